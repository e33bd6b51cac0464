// What a review of a game adds up to: each side's total and mean loss per move over the
// moves valued so far, the moves that lost most, and how much of the review is done (a
// cancelled one is incomplete). Losses are in discs as WertAlsSteine gives them, summed in
// the order of the moves, so that the command line and the desktop give the same figures.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Zug.h"
#include "game/PartieAnalyse.h"
#include "game/PartieEintrag.h"

struct TSeitenBilanz {
  double verlust = 0.0;  // discs, the moves valued so far
  int zuege = 0;         // moves valued so far
  int alleZuege = 0;     // moves of the side in the reviewed record

  double Mittel() const { return zuege > 0 ? verlust / zuege : 0.0; }
};

// A move of the review with its loss.
struct TVerlustZug {
  int nummer = 0;  // the entry's number, 1 ..
  int farbe = 0;
  TZug gespielt = kNullZug;
  TZug bester = kNullZug;
  int32_t gespielterWert = 0;
  int32_t besterWert = 0;
  int32_t verlust = 0;  // evaluation units
  bool exakt = false;
};

class TPruefungsBilanz {
 public:
  // Entries 1..n (index 0 unused) and positions 0..n, as the review gives them.
  TPruefungsBilanz(const std::vector<TPartieEintrag>& eintraege, const std::vector<TPositionsWert>& werte);

  // Colour 1 or 2.
  const TSeitenBilanz& Seite(int farbe) const { return seiten[farbe == 2 ? 2 : 1]; }
  // The moves that lost something, the largest loss first (equal ones in the order of
  // the game), at most `anzahl`.
  std::vector<TVerlustZug> GroessteVerluste(int anzahl) const;
  // Positions valued, of all the review has.
  int Fertig() const { return fertig; }
  int Gesamt() const { return gesamt; }
  bool Vollstaendig() const { return fertig == gesamt; }

 private:
  TSeitenBilanz seiten[3];
  std::vector<TVerlustZug> verluste;
  int fertig = 0;
  int gesamt = 0;
};
