// Region record: its squares in digit order and the table of its 3^n configurations,
// stored with offset (3^n - 1) / 2 so that entry = signed index + offset.
// The record owns the configuration table and the flip tables of its configurations.
#pragma once

#include <cstdint>
#include <memory>

#include "board/Konstanten.h"
#include "board/StatusInfo.h"
#include "board/TabellenSpeicher.h"

class TGebietsTypus;

class TGebiet {
 public:
  void Initialisieren(int nummer, const TGebietsTypus* typ, int anzahlFelder);
  void Leeren();

  int32_t Versatz() const { return (anzahlKonfigurationen - 1) / 2; }
  TStatusInfo* Konfiguration(int32_t index) { return mitte + index; }
  const TStatusInfo* Konfiguration(int32_t index) const { return mitte + index; }
  const TStatusInfo* LeereKonfiguration() const { return mitte; }

  int32_t anzahlFelder = 0;
  std::unique_ptr<int32_t[]> felder;
  int32_t fuellZaehler = 0;
  int32_t anzahlKonfigurationen = 0;
  std::unique_ptr<TStatusInfo[]> konfigurationen;
  TStatusInfo* mitte = nullptr;  // the empty configuration's record, entry (3^n - 1) / 2
  int32_t nummer = -1;
  const TGebietsTypus* typ = nullptr;
  TTabellenSpeicher drehSpeicher;  // deltas and flip records of the line configurations
};

// The 58 region records, filled once by the table construction.
extern TGebiet gGebiete[kAnzahlGebiete];
