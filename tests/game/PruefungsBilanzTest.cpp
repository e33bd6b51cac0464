// What a review adds up to, on a review made by hand: each side's loss in all and per move
// over the moves valued so far (a pass and the last position count for neither), the
// largest losses first with equal ones in the order of the game, and how much is done.
#include "game/PruefungsBilanz.h"

#include <gtest/gtest.h>

#include "board/Konstanten.h"

namespace {

TPartieEintrag Eintrag(int farbe, int feld, bool pass = false) {
  TPartieEintrag e;
  e.farbe = farbe;
  e.feld = pass ? 0 : feld;
  e.pass = pass;
  return e;
}

TPositionsWert Zug(int farbe, int feld, int32_t bester, int32_t gespielt, bool fertig = true) {
  TPositionsWert w;
  w.art = TPositionsWert::TArt::Zug;
  w.farbe = farbe;
  w.gespielt = {farbe, feld};
  w.bester = {farbe, feld + 1};
  w.besterWert = bester;
  w.gespielterWert = gespielt;
  w.fertig = fertig;
  return w;
}

TEST(PruefungsBilanz, AddsUpTheLossesOfTheMovesValuedSoFar) {
  // 1. X loses 2.5, 2. O loses 0, 3. X loses 4 (exact), 4. O passes, 5. X loses 2.5,
  // 6. O not valued yet; then the last position.
  const std::vector<TPartieEintrag> eintraege = {TPartieEintrag{}, Eintrag(1, 10), Eintrag(2, 11), Eintrag(1, 12),
                                                 Eintrag(2, 0, true), Eintrag(1, 13), Eintrag(2, 14)};
  std::vector<TPositionsWert> werte = {Zug(1, 10, 300, 50), Zug(2, 11, 100, 100), Zug(1, 12, 800, 400),
                                       TPositionsWert{},   Zug(1, 13, 250, 0),    Zug(2, 14, 0, -900, false),
                                       TPositionsWert{}};
  werte[2].exakt = true;
  werte[3].art = TPositionsWert::TArt::Pass;
  werte[3].farbe = 2;
  werte[3].fertig = true;
  werte[6].art = TPositionsWert::TArt::Ende;
  werte[6].farbe = 1;
  const TPruefungsBilanz bilanz(eintraege, werte);

  EXPECT_DOUBLE_EQ(bilanz.Seite(1).verlust, 2.5 + 4.0 + 2.5);
  EXPECT_EQ(bilanz.Seite(1).zuege, 3);
  EXPECT_EQ(bilanz.Seite(1).alleZuege, 3);
  EXPECT_DOUBLE_EQ(bilanz.Seite(1).Mittel(), 3.0);
  EXPECT_DOUBLE_EQ(bilanz.Seite(2).verlust, 0.0);
  EXPECT_EQ(bilanz.Seite(2).zuege, 1);
  EXPECT_EQ(bilanz.Seite(2).alleZuege, 2);
  // Six of seven positions: the last move's and the last position are missing.
  EXPECT_EQ(bilanz.Gesamt(), 7);
  EXPECT_EQ(bilanz.Fertig(), 5);
  EXPECT_FALSE(bilanz.Vollstaendig());

  // The largest first; the two of 2.5 in the order of the game; no move without a loss.
  const std::vector<TVerlustZug> verluste = bilanz.GroessteVerluste(10);
  ASSERT_EQ(verluste.size(), 3u);
  EXPECT_EQ(verluste[0].nummer, 3);
  EXPECT_TRUE(verluste[0].exakt);
  EXPECT_EQ(verluste[0].verlust, 400);
  EXPECT_EQ(verluste[1].nummer, 1);
  EXPECT_EQ(verluste[2].nummer, 5);
  EXPECT_EQ(verluste[1].gespielt, (TZug{1, 10}));
  EXPECT_EQ(verluste[1].bester, (TZug{1, 11}));
  EXPECT_EQ(bilanz.GroessteVerluste(2).size(), 2u);
  EXPECT_TRUE(bilanz.GroessteVerluste(0).empty());

  // All done: complete, and the last move counts.
  werte[5].fertig = true;
  werte[6].fertig = true;
  const TPruefungsBilanz fertig(eintraege, werte);
  EXPECT_TRUE(fertig.Vollstaendig());
  EXPECT_DOUBLE_EQ(fertig.Seite(2).verlust, 9.0);
  EXPECT_EQ(fertig.GroessteVerluste(1)[0].nummer, 6);
}

TEST(PruefungsBilanz, AnEmptyReviewHasNothing) {
  const TPruefungsBilanz bilanz({TPartieEintrag{}}, {TPositionsWert{}});
  EXPECT_EQ(bilanz.Seite(1).zuege, 0);
  EXPECT_DOUBLE_EQ(bilanz.Seite(2).Mittel(), 0.0);
  EXPECT_TRUE(bilanz.GroessteVerluste(5).empty());
  EXPECT_EQ(bilanz.Gesamt(), 1);
}

}  // namespace
