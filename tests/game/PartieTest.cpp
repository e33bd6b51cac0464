// The game record: entering moves and passes, navigation around passes, the side to
// move, replay against the reference board, the move-list check, the text form and the
// observable record's notifications.
#include "game/Partie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/PartieInterface.h"
#include "game/ZugText.h"
#include "reference/ReferenzAbgleich.h"
#include "PartieSpiele.h"

namespace {

using TPartieTest = TPartieTestBasis;

::testing::AssertionResult EintragGleich(const TPartieEintrag& e, const TSpielSchritt& s, int feldBeiPass) {
  const int feld = s.pass ? feldBeiPass : s.feld;
  if (e.farbe == s.farbe && e.feld == feld && e.pass == s.pass && e.zugzeit.Wert() == s.zugzeit &&
      e.gesamtzeit.Wert() == s.gesamtzeit) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "entry {" << e.farbe << ", " << e.feld << ", " << e.pass << ", "
                                       << e.zugzeit.Wert() << ", " << e.gesamtzeit.Wert() << "} expected {"
                                       << s.farbe << ", " << feld << ", " << s.pass << ", " << s.zugzeit << ", "
                                       << s.gesamtzeit << "}";
}

bool IstLeererSlot(const TPartieEintrag& e) {
  return e.farbe == 0 && e.feld == -1 && !e.pass && e.zugzeit.Wert() == 0 && e.gesamtzeit.Wert() == 0;
}

// A short list with passes, not a legal game (the record does not check what it is given):
// 1 move c1, 2 move c2, 3 pass c1, 4 move c2, 5 move c1, 6 pass c2.
const std::vector<TSpielSchritt> kMitPassen = {
    {1, 19, false, 3, 3}, {2, 18, false, 4, 4}, {1, -1, true, 0, 3},
    {2, 26, false, 5, 9}, {1, 17, false, 6, 9}, {2, -1, true, 0, 9},
};

TEST_F(TPartieTest, LeereStartetAmAnfangOhneZiehenden) {
  TPartie partie;
  EXPECT_EQ(partie.Anzahl(), 0);
  EXPECT_EQ(partie.Index(), 0);
  EXPECT_TRUE(partie.AmAnfang());
  EXPECT_TRUE(partie.AmEnde());
  EXPECT_FALSE(partie.IstBeendet());
  EXPECT_FALSE(partie.IstGeaendert());
  EXPECT_EQ(partie.AmZug(), 0);
  EXPECT_EQ(partie.AlsText(), "");
  EXPECT_TRUE(partie.IstGueltig());
  EXPECT_EQ(partie.SucheZug(3, 4), 0);
  for (int k : {-7, 0, 1, 5, 200}) EXPECT_TRUE(IstLeererSlot(partie.Eintrag(k))) << k;
  partie.Rueckwaerts(1);
  EXPECT_EQ(partie.Index(), 0);
  partie.Vorwaerts(3);
  EXPECT_EQ(partie.Index(), 0);
  partie.Beenden();
  EXPECT_TRUE(partie.IstBeendet());
}

// Entering a whole game, entry by entry: count, index, the entry, the side to move.
TEST_F(TPartieTest, EintragenFolgtDemSpiel) {
  for (uint32_t saat : {1u, 2u, 3u}) {
    for (int erste : {1, 2}) {
      const TTestSpiel spiel = SpielMitPass(saat, erste);
      TPartie partie;
      for (int j = 1; j <= spiel.Anzahl(); ++j) {
        Eintragen(partie, {spiel.schritte[j - 1]});
        ASSERT_EQ(partie.Anzahl(), j);
        ASSERT_EQ(partie.Index(), j);
        ASSERT_TRUE(EintragGleich(partie.Eintrag(j), spiel.schritte[j - 1], 0));
        EXPECT_TRUE(partie.IstGeaendert());
        EXPECT_TRUE(partie.AmEnde());
        EXPECT_FALSE(partie.AmAnfang());
        // A pass that follows is not known yet: the colour that must pass is due.
        if (j < spiel.Anzahl()) {
          const int erwartet = spiel.schritte[j].pass ? spiel.schritte[j].farbe : spiel.amZug[j];
          EXPECT_EQ(partie.AmZug(), erwartet) << "saat " << saat << " entry " << j;
        }
      }
      // At the end nobody can move; only the game-over flag tells the record so.
      EXPECT_EQ(partie.AmZug(), 3 - spiel.schritte.back().farbe);
      partie.Beenden();
      EXPECT_TRUE(partie.IstBeendet());
      EXPECT_EQ(partie.AmZug(), 0);
      EXPECT_TRUE(partie.IstGueltig());
    }
  }
}

// Navigating a real game: the side to move at every resting index, and the resting places.
TEST_F(TPartieTest, NavigationRuhtNieAufEinemPass) {
  for (uint32_t saat : {5u, 6u, 7u, 8u}) {
    const TTestSpiel spiel = SpielMitPass(saat, 1 + saat % 2, 2);
    const int n = spiel.Anzahl();
    TPartie partie;
    Eintragen(partie, spiel.schritte);
    auto istPass = [&](int j) { return j >= 1 && spiel.schritte[j - 1].pass; };

    // Forward one step at a time from the start visits every index that is not a pass.
    partie.SetzeIndex(0);
    std::vector<int> vor{0}, erwartetVor{0};
    for (int j = 1; j <= n; ++j) {
      if (!istPass(j) || j == n) erwartetVor.push_back(j);
    }
    while (!partie.AmEnde()) {
      partie.Vorwaerts(1);
      vor.push_back(partie.Index());
      if (partie.Index() < n) {
        EXPECT_EQ(partie.AmZug(), spiel.amZug[partie.Index()]) << "saat " << saat << " index " << partie.Index();
      }
    }
    EXPECT_EQ(vor, erwartetVor);

    // Backward from the end visits the same indices in reverse, a pass at the end excepted.
    std::vector<int> zurueck{partie.Index()}, erwartetZurueck;
    for (int j = n; j >= 0; --j) {
      if (!istPass(j) || j == n) erwartetZurueck.push_back(j);
    }
    while (!partie.AmAnfang()) {
      partie.Rueckwaerts(1);
      zurueck.push_back(partie.Index());
    }
    EXPECT_EQ(zurueck, erwartetZurueck);

    // SetzeIndex from every resting index to every target: the clamped target, or its
    // neighbour in the direction of travel when the target is a pass (the last stays).
    for (int von : erwartetVor) {
      for (int k = -2; k <= n + 2; ++k) {
        partie.SetzeIndex(von);
        ASSERT_EQ(partie.Index(), von);
        partie.SetzeIndex(k);
        int erwartet = std::clamp(k, 0, n);
        if (k != von && istPass(erwartet) && erwartet != n) erwartet += k > von ? 1 : -1;
        EXPECT_EQ(partie.Index(), erwartet) << "from " << von << " to " << k;
      }
    }
  }
}

struct TIndexFall {
  int von;
  int nach;
  int erwartet;
};

TEST_F(TPartieTest, SetzeIndexSpringtUeberPasse) {
  const TIndexFall faelle[] = {
      {2, 3, 4},    // forward onto the pass in the middle: one further
      {4, 3, 2},    // backward onto it: one back
      {0, 3, 4},    {6, 3, 2},
      {5, 6, 6},    // forward onto the last entry, a pass: it is the resting place
      {0, 6, 6},    {0, 100, 6},  {6, 6, 6},  {6, -4, 0}, {4, 4, 4}, {6, 5, 5}, {1, 2, 2},
  };
  TPartie partie;
  Eintragen(partie, kMitPassen);
  for (const TIndexFall& f : faelle) {
    partie.SetzeIndex(f.von);
    ASSERT_EQ(partie.Index(), f.von);
    partie.SetzeIndex(f.nach);
    EXPECT_EQ(partie.Index(), f.erwartet) << f.von << " -> " << f.nach;
  }
  partie.SetzeIndex(2);
  partie.Vorwaerts(1);
  EXPECT_EQ(partie.Index(), 4);
  partie.Rueckwaerts(1);
  EXPECT_EQ(partie.Index(), 2);
}

TEST_F(TPartieTest, AmZugNachPassen) {
  TPartie partie;
  Eintragen(partie, kMitPassen);
  // At the final pass of colour 2 the colour that did not pass moves.
  EXPECT_EQ(partie.Index(), 6);
  EXPECT_EQ(partie.AmZug(), 1);
  const int faelle[][2] = {{0, 0}, {1, 2}, {2, 2}, {4, 1}, {5, 1}};
  for (const auto& f : faelle) {
    partie.SetzeIndex(f[0]);
    ASSERT_EQ(partie.Index(), f[0]);
    EXPECT_EQ(partie.AmZug(), f[1]) << "index " << f[0];
  }
  // The game-over flag only counts at the end.
  partie.Beenden();
  partie.SetzeIndex(4);
  EXPECT_FALSE(partie.IstBeendet());
  EXPECT_EQ(partie.AmZug(), 1);
  partie.SetzeIndex(6);
  EXPECT_TRUE(partie.IstBeendet());
  EXPECT_EQ(partie.AmZug(), 0);
}

// A move entered while browsing drops everything after it.
TEST_F(TPartieTest, NeuerZugSchneidetDenRestAb) {
  const TTestSpiel spiel = SpielMitPass(11, 1);
  const int n = spiel.Anzahl();
  for (int k = 0; k < n; ++k) {
    if (k > 0 && spiel.schritte[k - 1].pass) continue;  // not a resting place
    if (spiel.schritte[k].pass) continue;               // covered by the next test
    TPartie partie;
    Eintragen(partie, spiel.schritte);
    partie.Beenden();
    partie.SetzeIndex(k);
    ASSERT_EQ(partie.Index(), k);
    const TZug neu{spiel.schritte[k].farbe, 63};
    partie.ZugEintragen(neu, TZeit(7), TZeit(1000));
    ASSERT_EQ(partie.Anzahl(), k + 1);
    EXPECT_EQ(partie.Index(), k + 1);
    EXPECT_TRUE(partie.AmEnde());
    EXPECT_FALSE(partie.IstBeendet());
    for (int j = 1; j <= k; ++j) EXPECT_TRUE(EintragGleich(partie.Eintrag(j), spiel.schritte[j - 1], 0));
    EXPECT_TRUE(EintragGleich(partie.Eintrag(k + 1), {neu.farbe, 63, false, 7, 1000}, 0));
    EXPECT_TRUE(EintragGleich(partie.Eintrag(k + 5), {neu.farbe, 63, false, 7, 1000}, 0));
  }
}

TEST_F(TPartieTest, ZugVorEinemPassBehaeltDenPass) {
  TPartie partie;
  Eintragen(partie, kMitPassen);
  partie.SetzeIndex(2);  // entry 3 is colour 1's pass
  partie.ZugEintragen(TZug{2, 40}, TZeit(8), TZeit(12));
  ASSERT_EQ(partie.Anzahl(), 4);
  EXPECT_EQ(partie.Index(), 4);
  EXPECT_TRUE(EintragGleich(partie.Eintrag(3), kMitPassen[2], 0));
  EXPECT_TRUE(EintragGleich(partie.Eintrag(4), {2, 40, false, 8, 12}, 0));
  EXPECT_EQ(partie.AlsText(), "c4; c3; --; f1; ");

  // The same in a real game with a pass in the middle.
  const TTestSpiel spiel = SpielMitPass(12, 2);
  int p = 0;
  while (!spiel.schritte[p].pass) ++p;  // entry p + 1 is the first pass
  TPartie echt;
  Eintragen(echt, spiel.schritte);
  echt.SetzeIndex(p);
  ASSERT_EQ(echt.Index(), p);
  echt.ZugEintragen(TZug{spiel.schritte[p + 1].farbe, spiel.schritte[p + 1].feld}, TZeit(1), TZeit(2));
  EXPECT_EQ(echt.Anzahl(), p + 2);
  EXPECT_TRUE(echt.Eintrag(p + 1).pass);
  EXPECT_TRUE(echt.IstGueltig());
}

TEST_F(TPartieTest, PassBeimBlaetternSchneidetAbUndRuhtAufDemPass) {
  TPartie partie;
  Eintragen(partie, kMitPassen);
  partie.SetzeIndex(4);
  partie.PassEintragen(1, TZeit(0), TZeit(44));
  EXPECT_EQ(partie.Anzahl(), 5);
  EXPECT_EQ(partie.Index(), 5);
  EXPECT_TRUE(EintragGleich(partie.Eintrag(5), {1, -1, true, 0, 44}, 0));
  EXPECT_EQ(partie.AmZug(), 2);
}

TEST_F(TPartieTest, BeendetesSpielZuruecknehmenUndWeiterspielen) {
  const TTestSpiel spiel = SpielMitPass(13, 1);
  TPartie partie;
  Eintragen(partie, spiel.schritte);
  partie.Beenden();
  EXPECT_TRUE(partie.IstBeendet());
  partie.Rueckwaerts(1);
  EXPECT_FALSE(partie.IstBeendet());
  partie.SetzeIndex(partie.Anzahl());
  EXPECT_TRUE(partie.IstBeendet());  // the flag stays until a new entry
  partie.Rueckwaerts(1);
  // The next move of the game after the new index, possibly behind a pass.
  int naechster = partie.Index();
  while (spiel.schritte[naechster].pass) ++naechster;
  const TSpielSchritt& zug = spiel.schritte[naechster];
  partie.ZugEintragen(TZug{zug.farbe, zug.feld}, TZeit(0), TZeit(0));
  EXPECT_EQ(partie.Anzahl(), naechster + 1);
  EXPECT_TRUE(partie.AmEnde());
  EXPECT_FALSE(partie.IstBeendet());
  EXPECT_TRUE(partie.IstGueltig());
}

TEST_F(TPartieTest, GeaendertFlagge) {
  TPartie partie;
  EXPECT_FALSE(partie.IstGeaendert());
  partie.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));
  EXPECT_TRUE(partie.IstGeaendert());
  partie.Zuruecksetzen();
  EXPECT_FALSE(partie.IstGeaendert());
  partie.PassEintragen(2, TZeit(0), TZeit(0));
  EXPECT_TRUE(partie.IstGeaendert());
  partie.Zuruecksetzen();
  Eintragen(partie, kMitPassen);
  partie.Zuruecksetzen();
  // Navigation and the end of the game are no changes of the list.
  partie.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));
  partie.ZugEintragen(TZug{2, 18}, TZeit(1), TZeit(1));
  partie.Zuruecksetzen();
  EXPECT_FALSE(partie.IstGeaendert());
}

TEST_F(TPartieTest, ZuruecksetzenLeertAlles) {
  TPartie partie;
  Eintragen(partie, kMitPassen);
  partie.Beenden();
  partie.Zuruecksetzen();
  EXPECT_EQ(partie.Anzahl(), 0);
  EXPECT_EQ(partie.Index(), 0);
  EXPECT_FALSE(partie.IstBeendet());
  EXPECT_FALSE(partie.IstGeaendert());
  EXPECT_EQ(partie.AlsText(), "");
  for (int k : {0, 1, 2, 6}) EXPECT_TRUE(IstLeererSlot(partie.Eintrag(k))) << k;
  // Appending again after a shorter list leaves no old entry behind.
  partie.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));
  EXPECT_TRUE(EintragGleich(partie.Eintrag(2), {1, 19, false, 1, 1}, 0));
}

// Positions replayed from the record against the reference board, also above the count.
TEST_F(TPartieTest, StellungBeiIndexWieDasGespielteSpiel) {
  for (uint32_t saat : {21u, 22u}) {
    for (int erste : {1, 2}) {
      const TTestSpiel spiel = SpielMitPass(saat, erste);
      const int n = spiel.Anzahl();
      TPartie partie;
      Eintragen(partie, spiel.schritte);
      for (int k = -3; k <= n + 3; ++k) {
        const TReferenzBrett& brett = spiel.brett[std::clamp(k, 0, n)];
        ASSERT_TRUE(StellungGleich(partie.StellungBeiIndex(k), brett)) << "saat " << saat << " k " << k;
      }
      EXPECT_TRUE(StellungGleich(partie.StellungBeiIndex(1000), spiel.brett[n]));
      // The replay does not move the index.
      EXPECT_EQ(partie.Index(), n);
    }
  }
}

// Real games, and the same with one change each.
TEST_F(TPartieTest, IstGueltigPrueftZuegeFarbenUndPasse) {
  const TTestSpiel spiel = SpielMitPass(31, 1);
  const TTestSpiel spiel2 = SpielMitPass(32, 2);
  const TTestSpiel voll = SpielBisVoll(33, 1);
  int p = 0;
  while (!spiel.schritte[p].pass) ++p;  // index of the first pass in the steps

  auto pruefen = [](const std::vector<TSpielSchritt>& schritte) {
    TPartie partie;
    Eintragen(partie, schritte);
    return partie.IstGueltig();
  };

  EXPECT_TRUE(pruefen(spiel.schritte));
  EXPECT_TRUE(pruefen(spiel2.schritte));
  EXPECT_TRUE(pruefen(voll.schritte));
  for (int n = 0; n <= spiel.Anzahl(); ++n) {
    EXPECT_TRUE(pruefen({spiel.schritte.begin(), spiel.schritte.begin() + n})) << n;
  }

  // An illegal move: a square that flips nothing, and an occupied square.
  {
    std::vector<TSpielSchritt> s(spiel.schritte.begin(), spiel.schritte.begin() + 10);
    ASSERT_FALSE(s[9].pass);
    const TReferenzBrett& vorher = spiel.brett[9];
    int frei = 0;
    while (vorher.Inhalt(frei) != 0 || vorher.IstLegal(frei, s[9].farbe)) ++frei;
    s[9].feld = frei;
    EXPECT_FALSE(pruefen(s));
    s[9].feld = s[3].feld;
    EXPECT_FALSE(pruefen(s));
    s[9].feld = 28;
    EXPECT_FALSE(pruefen(s));
  }
  // Wrong colour order: the pass left out, and one move given to the other colour.
  {
    std::vector<TSpielSchritt> s = spiel.schritte;
    s.erase(s.begin() + p);
    EXPECT_FALSE(pruefen(s));
    std::vector<TSpielSchritt> t(spiel.schritte.begin(), spiel.schritte.begin() + 6);
    ASSERT_FALSE(t[4].pass);
    t[4].farbe = 3 - t[4].farbe;
    EXPECT_FALSE(pruefen(t));
  }
  // A pass while a move existed: colour 1 passing at the start before colour 2's game.
  {
    std::vector<TSpielSchritt> s = spiel2.schritte;
    s.insert(s.begin(), {1, -1, true, 0, 0});
    EXPECT_FALSE(pruefen(s));
    std::vector<TSpielSchritt> t(spiel.schritte.begin(), spiel.schritte.begin() + 10);
    ASSERT_EQ(spiel.amZug[10], 3 - t.back().farbe);  // that colour has a move
    t.push_back({3 - t.back().farbe, -1, true, 0, 0});
    EXPECT_FALSE(pruefen(t));
  }
  // A pass when no move existed, at the end of a game that stopped with empty squares or
  // on a full board, is valid.
  {
    std::vector<TSpielSchritt> s = voll.schritte;
    s.push_back({3 - s.back().farbe, -1, true, 0, 0});
    EXPECT_TRUE(pruefen(s));
    std::vector<TSpielSchritt> t(spiel.schritte.begin(), spiel.schritte.begin() + p + 1);
    EXPECT_TRUE(pruefen(t));  // ends on the pass
  }
  // Colours and squares out of range.
  {
    std::vector<TSpielSchritt> s(spiel.schritte.begin(), spiel.schritte.begin() + 3);
    s[0].farbe = 0;
    EXPECT_FALSE(pruefen(s));
    s = {{3, 19, false, 0, 0}};
    EXPECT_FALSE(pruefen(s));
    s = {{1, -1, false, 0, 0}};
    EXPECT_FALSE(pruefen(s));
    s = {{1, 64, false, 0, 0}};
    EXPECT_FALSE(pruefen(s));
    s = {{0, -1, true, 0, 0}};
    EXPECT_FALSE(pruefen(s));
  }
  // A move after the game ended.
  {
    std::vector<TSpielSchritt> s = voll.schritte;
    s.push_back({3 - s.back().farbe, 0, false, 0, 0});
    EXPECT_FALSE(pruefen(s));
  }
}

// Games from set-up starts (random boards, a third of them with a pass first): every index
// replays the reference board, the side to move at every resting place is the reference's,
// and the list is a legal game; the same list with one fault, or from a start where
// neither side can move, is not.
TEST_F(TPartieTest, EinAufgestellterStartSpieltWieDieReferenz) {
  std::mt19937 zufall(5);
  int passZuerst = 0;
  for (const TAufgestellt& a : ZufallsAufstellungen(41, 24, 55)) {
    SCOPED_TRACE(a.brett.Text() + " to move " + std::to_string(a.farbe));
    const TTestSpiel spiel = ZufallsTestSpielAb(zufall, a.brett, a.farbe);
    ASSERT_GT(spiel.Anzahl(), 0);
    TPartie partie;
    partie.StartSetzen(StartVon(a.brett, a.farbe));
    ASSERT_FALSE(partie.IstStandardStart());
    EXPECT_EQ(partie.StartFarbe(), a.farbe);
    EXPECT_EQ(partie.AmZug(), a.farbe);
    EXPECT_TRUE(StellungGleich(partie.StellungBeiIndex(0), a.brett));
    Eintragen(partie, spiel.schritte);
    EXPECT_TRUE(partie.IstGueltig());
    if (spiel.schritte[0].pass) ++passZuerst;
    const int n = spiel.Anzahl();
    for (int k = 0; k <= n + 1; ++k) {
      ASSERT_TRUE(StellungGleich(partie.StellungBeiIndex(k), spiel.brett[std::min(k, n)])) << k;
    }
    // Every resting place from the end back to the start, as Take back goes.
    partie.SetzeIndex(n);
    while (!partie.AmAnfang()) {
      partie.Rueckwaerts(1);
      const int k = partie.Index();
      ASSERT_FALSE(k > 0 && partie.Eintrag(k).pass) << k;
      EXPECT_EQ(partie.AmZug(), spiel.amZug[k]) << k;
    }
    EXPECT_EQ(partie.AmZug(), spiel.amZug[0]);
    // One step forward from the start steps over a pass first.
    partie.Vorwaerts(1);
    EXPECT_EQ(partie.Index(), spiel.schritte[0].pass ? std::min(2, n) : 1);

    // Faults: the other colour first, a pass where a move existed, an illegal square.
    TPartie falsch;
    falsch.StartSetzen(StartVon(a.brett, 3 - a.farbe));
    Eintragen(falsch, spiel.schritte);
    EXPECT_FALSE(falsch.IstGueltig());
    if (!spiel.schritte[0].pass) {
      TPartie pass;
      pass.StartSetzen(StartVon(a.brett, a.farbe));
      pass.PassEintragen(a.farbe, TZeit(0), TZeit(0));
      EXPECT_FALSE(pass.IstGueltig()) << "a pass while the side to move has a move";
      int frei = 0;
      while (frei < 64 && (a.brett.Inhalt(frei) != 0 || a.brett.IstLegal(frei, a.farbe))) ++frei;
      if (frei < 64) {
        TPartie illegal;
        illegal.StartSetzen(StartVon(a.brett, a.farbe));
        illegal.ZugEintragen(TZug{a.farbe, frei}, TZeit(0), TZeit(0));
        EXPECT_FALSE(illegal.IstGueltig()) << frei;
      }
    }
  }
  EXPECT_GE(passZuerst, 4);
}

// What the record knows of a set-up start and when it forgets it.
TEST_F(TPartieTest, DerStartBleibtBisZumZuruecksetzen) {
  // The standard board with either side to move is the standard start: the first entry
  // tells the first mover, and at index 0 nobody is to move.
  for (int farbe : {1, 2}) {
    TPartie partie;
    partie.StartSetzen(StartVon(TReferenzBrett::Startstellung(), farbe));
    EXPECT_TRUE(partie.IstStandardStart());
    EXPECT_EQ(partie.StartFarbe(), 0);
    EXPECT_EQ(partie.AmZug(), 0);
  }
  // A start where neither side can move is no game, with or without entries.
  TReferenzBrett nurSchwarz = TReferenzBrett::Startstellung();
  nurSchwarz.Setzen(27, 1);
  nurSchwarz.Setzen(36, 1);
  TPartie tot;
  tot.StartSetzen(StartVon(nurSchwarz, 2));
  EXPECT_EQ(tot.Start().Art(), TStartStellung::TArt::KeinZug);
  EXPECT_FALSE(tot.IstGueltig());
  // The start goes with the entries into another record, and Zuruecksetzen forgets it.
  const TAufgestellt a = ZufallsAufstellungen(7, 1, 40).front();
  TPartie partie;
  partie.StartSetzen(StartVon(a.brett, a.farbe));
  TPartie kopie;
  kopie.Uebernehmen(partie);
  EXPECT_EQ(kopie.Start(), partie.Start());
  EXPECT_EQ(kopie.AmZug(), a.farbe);
  kopie.Zuruecksetzen();
  EXPECT_TRUE(kopie.IstStandardStart());
  EXPECT_EQ(kopie.AmZug(), 0);
  EXPECT_TRUE(StellungGleich(kopie.StellungBeiIndex(0), TReferenzBrett::Startstellung()));
}

TEST_F(TPartieTest, AlsTextJeEintragZugtextUndSemikolon) {
  TPartie partie;
  partie.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));
  partie.PassEintragen(2, TZeit(0), TZeit(0));
  EXPECT_EQ(partie.AlsText(), "c4; --; ");

  const TTestSpiel spiel = SpielMitPass(41, 2);
  TPartie echt;
  Eintragen(echt, spiel.schritte);
  for (bool schach : {false, true}) {
    gSchachNotation = schach;
    std::string erwartet;
    for (const TSpielSchritt& s : spiel.schritte) {
      if (s.pass) {
        erwartet += "--; ";
      } else {
        erwartet += std::string{static_cast<char>('a' + s.feld / 8),
                                static_cast<char>(schach ? '8' - s.feld % 8 : '1' + s.feld % 8)} + "; ";
      }
    }
    EXPECT_EQ(echt.AlsText(), erwartet);
  }
  gSchachNotation = false;
}

TEST_F(TPartieTest, EintragKlemmt) {
  TPartie partie;
  Eintragen(partie, kMitPassen);
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(EintragGleich(partie.Eintrag(k), kMitPassen[k - 1], 0)) << k;
  for (int k : {0, -1, -1000}) EXPECT_TRUE(EintragGleich(partie.Eintrag(k), kMitPassen[0], 0)) << k;
  for (int k : {7, 128, 129, 100000}) EXPECT_TRUE(EintragGleich(partie.Eintrag(k), kMitPassen[5], 0)) << k;
}

TEST_F(TPartieTest, SucheZugFindetDenErstenZugAufDemFeld) {
  const TTestSpiel spiel = SpielMitPass(51, 1);
  TPartie partie;
  Eintragen(partie, spiel.schritte);
  for (int buchstabe = 0; buchstabe <= 9; ++buchstabe) {
    for (int ziffer = 0; ziffer <= 9; ++ziffer) {
      int erwartet = 0;
      for (int j = 1; j <= spiel.Anzahl() && erwartet == 0; ++j) {
        const TSpielSchritt& s = spiel.schritte[j - 1];
        if (!s.pass && s.feld == 8 * (buchstabe - 1) + (ziffer - 1) && buchstabe >= 1 && ziffer >= 1 &&
            buchstabe <= 8 && ziffer <= 8) {
          erwartet = j;
        }
      }
      EXPECT_EQ(partie.SucheZug(buchstabe, ziffer), erwartet) << buchstabe << ", " << ziffer;
    }
  }
  // A pass made in play holds square 0 but is never found.
  TPartie mitPass;
  mitPass.PassEintragen(1, TZeit(0), TZeit(0));
  EXPECT_EQ(mitPass.SucheZug(1, 1), 0);
  mitPass.ZugEintragen(TZug{2, 0}, TZeit(0), TZeit(0));
  EXPECT_EQ(mitPass.SucheZug(1, 1), 2);
  mitPass.ZugEintragen(TZug{1, 0}, TZeit(0), TZeit(0));
  EXPECT_EQ(mitPass.SucheZug(1, 1), 2);
}

// Records the notation window's calls.
class TAnzeigeProtokoll : public TNotationsAnzeige {
 public:
  void Aktualisieren() override { ++aktualisiert; }
  void SetzePartie(TPartie* p) override {
    ++gesetzt;
    partie = p;
  }
  int aktualisiert = 0;
  int gesetzt = 0;
  TPartie* partie = nullptr;
};

TEST_F(TPartieTest, InterfaceMeldetJedeAenderung) {
  TPartieInterface partie;
  TAnzeigeProtokoll anzeige;
  partie.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));  // no window yet
  partie.SetzeAnzeige(&anzeige);
  EXPECT_EQ(anzeige.gesetzt, 1);
  EXPECT_EQ(anzeige.partie, &partie);
  EXPECT_EQ(anzeige.aktualisiert, 0);

  struct TSchritt {
    const char* name;
    void (*aktion)(TPartie&);
  };
  const TSchritt schritte[] = {
      {"ZugEintragen", [](TPartie& p) { p.ZugEintragen(TZug{2, 18}, TZeit(1), TZeit(1)); }},
      {"PassEintragen", [](TPartie& p) { p.PassEintragen(1, TZeit(0), TZeit(1)); }},
      {"SetzeIndex", [](TPartie& p) { p.SetzeIndex(1); }},
      {"SetzeIndex unchanged", [](TPartie& p) { p.SetzeIndex(1); }},
      {"Vorwaerts", [](TPartie& p) { p.Vorwaerts(1); }},
      {"Rueckwaerts", [](TPartie& p) { p.Rueckwaerts(1); }},
      {"Beenden", [](TPartie& p) { p.Beenden(); }},
      {"Zuruecksetzen", [](TPartie& p) { p.Zuruecksetzen(); }},
  };
  for (const TSchritt& s : schritte) {
    const int vorher = anzeige.aktualisiert;
    s.aktion(partie);  // through the base, as the controller's callers see it
    EXPECT_EQ(anzeige.aktualisiert, vorher + 1) << s.name;
  }
  // Reading operations tell nothing.
  const int vorher = anzeige.aktualisiert;
  (void)partie.AmZug();
  (void)partie.AlsText();
  (void)partie.StellungBeiIndex(3);
  (void)partie.IstGueltig();
  EXPECT_EQ(anzeige.aktualisiert, vorher);

  // Detaching only clears the pointer.
  partie.SetzeAnzeige(nullptr);
  EXPECT_EQ(anzeige.gesetzt, 1);
  partie.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));
  EXPECT_EQ(anzeige.aktualisiert, vorher);
}

}  // namespace
