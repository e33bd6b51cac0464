// Abstract region type: its square count, the class of each position and the feature
// counting of a canonical configuration. Each type turns its canonical configurations
// (index 0 .. (3^n - 1) / 2) into value records once at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "board/GebietsWert.h"
#include "eval/MerkmalZaehler.h"

class TGebietsTypus {
 public:
  virtual ~TGebietsTypus() = default;

  // Adds the features of canonical configuration i to the counters.
  virtual void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const = 0;
  virtual int AnzahlFelder() const = 0;
  // Square class of position k.
  virtual int FeldKlasse(int k) const = 0;

  // Square count, canonical count and the value record array (flags 0).
  void Initialisieren();

  // Computes every value record in ascending index; `gezaehlt` runs first for each.
  void WerteBerechnen(const std::function<void()>& gezaehlt);

  const TGebietsWert& Wert(int32_t kanonisch) const { return werte[kanonisch]; }
  TGebietsWert& Wert(int32_t kanonisch) { return werte[kanonisch]; }

  int32_t anzahlFelder = 0;
  int32_t kanonischeAnzahl = 0;
  std::unique_ptr<TGebietsWert[]> werte;
};

constexpr int kAnzahlTypen = 14;

// The 14 shared type objects in type-number order; empty until GebietsTypenAnlegen.
extern TGebietsTypus* gGebietsTypen[kAnzahlTypen];

// Creates (once) and initialises the 14 type objects in type-number order.
void GebietsTypenAnlegen();
