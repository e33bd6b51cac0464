// Move generator state: walks an order list and stops at each legal square for one
// colour; a pending skip move is passed over once. Callers test index < anzahl after
// each call of TStellung::NaechsterZug.
#pragma once

#include <cstdint>

#include "board/FeldListe.h"
#include "board/Zug.h"

class TStellung;

struct TZugGenerator {
  const TStellung* stellung = nullptr;
  int32_t farbe = 0;
  const TFeldListe* reihenfolge = nullptr;
  TZug aktuell = kNullZug;
  TZug ueberspringen = kNullZug;
  bool ueberspringenAusstehend = false;
  int32_t index = -1;
  int32_t anzahl = 0;

  bool Gefunden() const { return index < anzahl; }
};

inline TZugGenerator ZugGeneratorStarten(const TStellung& stellung, int farbe,
                                         const TFeldListe& reihenfolge = kFesteReihenfolge) {
  TZugGenerator g;
  g.stellung = &stellung;
  g.farbe = farbe;
  g.reihenfolge = &reihenfolge;
  g.anzahl = reihenfolge.laenge;
  return g;
}
