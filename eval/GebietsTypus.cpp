// The shared type objects and the computation of their value records: each canonical
// configuration's feature counts times the weight table give its 13 stage values.
#include "eval/GebietsTypus.h"

#include "board/Konstanten.h"
#include "eval/GebietsTypusDiagonale.h"
#include "eval/GebietsTypusEckGebiet.h"
#include "eval/GebietsTypusLinieReihe.h"
#include "eval/Gewichte.h"

TGebietsTypus* gGebietsTypen[kAnzahlTypen] = {};

void TGebietsTypus::Initialisieren() {
  anzahlFelder = AnzahlFelder();
  kanonischeAnzahl = (kPotenz3[anzahlFelder] + 1) / 2;
  werte = std::make_unique<TGebietsWert[]>(kanonischeAnzahl);
}

void TGebietsTypus::WerteBerechnen(const std::function<void()>& gezaehlt) {
  TMerkmalZaehler zaehler;
  for (int32_t i = 0; i < kanonischeAnzahl; ++i) {
    // 1. Progress.
    if (gezaehlt) gezaehlt();
    // 2. Clear the counters.
    zaehler.fill(0);
    // 3. Count the features.
    MerkmaleZaehlen(i, zaehler);
    // 4. Clear the stage values.
    TGebietsWert& w = werte[i];
    for (int32_t& v : w.stufenWerte) v = 0;
    // 5. Weighted sum per stage.
    if (zaehler[kZaehlerBeitraege] != 0) {
      for (int f = 0; f < kAnzahlMerkmale; ++f) {
        if (zaehler[f] == 0) continue;
        for (int c = 0; c < kAnzahlStufen; ++c) w.stufenWerte[c] += zaehler[f] * kGewichte[f][c];
      }
    }
    // 6. Move flags.
    if (zaehler[kZaehlerFreierZug1] != 0) w.flags |= kFreierZug1;
    if (zaehler[kZaehlerFreierZug2] != 0) w.flags |= kFreierZug2;
    if (zaehler[kZaehlerEckZug1] != 0) w.flags |= kEckZug1;
    if (zaehler[kZaehlerEckZug2] != 0) w.flags |= kEckZug2;
  }
}

void GebietsTypenAnlegen() {
  if (gGebietsTypen[0] != nullptr) return;
  // Created once in type-number order and kept for the whole run; the configuration
  // records of every region point into their value records.
  TGebietsTypus* const typen[kAnzahlTypen] = {
      new TGebietsTypusRand,     new TGebietsTypusReihe2,  new TGebietsTypusReihe3,  new TGebietsTypusReihe4,
      new TGebietsTypusDiag3,    new TGebietsTypusDiag4,   new TGebietsTypusDiag5,   new TGebietsTypusDiag6,
      new TGebietsTypusDiag7,    new TGebietsTypusDiag8,   new TGebietsTypusEcke3x3, new TGebietsTypusEcke4x2,
      new TGebietsTypusEckKombi, new TGebietsTypusRand4x2,
  };
  for (int t = 0; t < kAnzahlTypen; ++t) {
    typen[t]->Initialisieren();
    gGebietsTypen[t] = typen[t];
  }
}
