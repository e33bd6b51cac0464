// The review of whole games against a plain exact minimax on the reference board: near
// the end every position's best value, the value of the move played and the loss are
// known exactly; passes (their position takes the value of the next), a game that ends
// with empty squares, an unfinished game, a record with an illegal entry. Then the same
// results whatever the number of workers, and pause and cancel.
#include "game/PartieAnalyse.h"

#include <gtest/gtest.h>

#include "ComputerTestHilfen.h"
#include "game/Eroeffnungsbuch.h"
#include "game/PartieSpiele.h"
#include "search/WurzelTestHilfen.h"

namespace {

// Exact from this many empties: small enough for the plain minimax.
constexpr int kExaktAb = 8;

class PartieAnalyseTest : public TPartieTestBasis {
 protected:
  static TPruefungsOptionen Optionen(int tiefe, int arbeiter) {
    TPruefungsOptionen o;
    o.tiefe = tiefe;
    o.exaktAb = kExaktAb;
    o.arbeiter = arbeiter;
    o.hashIndex = 1;
    o.loeserBits = 14;
    return o;
  }
  // The record of the game, from its own start when that is not the standard one.
  static TPartie Partie(const TTestSpiel& spiel, int bis = -1) {
    TPartie partie;
    if (!(spiel.brett[0] == TReferenzBrett::Startstellung())) {
      partie.StartSetzen(StartVon(spiel.brett[0], spiel.schritte[0].farbe));
    }
    std::vector<TSpielSchritt> schritte = spiel.schritte;
    if (bis >= 0) schritte.resize(static_cast<size_t>(bis));
    Eintragen(partie, schritte);
    return partie;
  }
  static std::vector<TPositionsWert> Pruefen(const TPartie& partie, const TPruefungsOptionen& o) {
    TPartieAnalyse analyse(partie, o);
    analyse.Ausfuehren();
    EXPECT_TRUE(analyse.Fertig());
    return analyse.Ergebnisse();
  }
};

// A game whose board fills up, games with passes, and one that ends with empty squares.
TTestSpiel SpielMitLeerenFeldernAmEnde(uint32_t saat) {
  std::mt19937 zufall(saat);
  for (;;) {
    TTestSpiel spiel = ZufallsTestSpiel(zufall, 1);
    if (spiel.brett.back().LeereFelder() > 0) return spiel;
  }
}

// Games from set-up starts with few empties, some with empty centre squares, one of them
// with a pass first.
std::vector<TTestSpiel> AufgestellteSpiele() {
  std::mt19937 zufall(31);
  std::vector<TTestSpiel> spiele;
  int mitteLeer = 0;
  for (const TAufgestellt& a : ZufallsAufstellungen(6, 30, 82)) {
    if (a.brett.LeereFelder() > 14 || a.brett.LeereFelder() < 9) continue;
    mitteLeer += !a.brett.Inhalt(27) || !a.brett.Inhalt(28) || !a.brett.Inhalt(35) || !a.brett.Inhalt(36) ? 1 : 0;
    spiele.push_back(ZufallsTestSpielAb(zufall, a.brett, a.farbe));
  }
  EXPECT_GE(mitteLeer, 1);
  const TTestSpiel spiel = SpielMitPass(17, 1, 2);
  for (int j = 0; j < spiel.Anzahl(); ++j) {
    if (spiel.schritte[j].pass && spiel.brett[j].LeereFelder() <= 14) {
      spiele.push_back(ZufallsTestSpielAb(zufall, spiel.brett[j], spiel.schritte[j].farbe));
      break;
    }
  }
  return spiele;
}

TEST_F(PartieAnalyseTest, NearTheEndEveryValueAndLossIsTheMinimaxOne) {
  std::vector<TTestSpiel> spiele = {SpielBisVoll(5, 1), SpielMitPass(3, 1, 1), SpielMitPass(17, 1, 2),
                                    SpielMitLeerenFeldernAmEnde(2)};
  const std::vector<TTestSpiel> aufgestellt = AufgestellteSpiele();
  EXPECT_GE(aufgestellt.size(), 3u);
  EXPECT_TRUE(aufgestellt.back().schritte[0].pass);
  spiele.insert(spiele.end(), aufgestellt.begin(), aufgestellt.end());
  for (size_t s = 0; s < spiele.size(); ++s) {
    const TTestSpiel& spiel = spiele[s];
    SCOPED_TRACE("game " + std::to_string(s));
    const std::vector<TPositionsWert> werte = Pruefen(Partie(spiel), Optionen(2, 2));
    const int n = spiel.Anzahl();
    ASSERT_EQ(werte.size(), static_cast<size_t>(n + 1));
    int exakte = 0;
    for (int k = 0; k < n; ++k) {
      const TSpielSchritt& schritt = spiel.schritte[static_cast<size_t>(k)];
      const TPositionsWert& w = werte[static_cast<size_t>(k)];
      const TReferenzBrett& brett = spiel.brett[static_cast<size_t>(k)];
      SCOPED_TRACE("position " + std::to_string(k));
      ASSERT_TRUE(w.fertig);
      EXPECT_EQ(w.farbe, schritt.farbe);
      if (schritt.pass) {
        // The same discs with the other side to move.
        EXPECT_EQ(w.art, TPositionsWert::TArt::Pass);
        const TPositionsWert& danach = werte[static_cast<size_t>(k + 1)];
        EXPECT_EQ(w.WertFuer1(), danach.WertFuer1());
        continue;
      }
      ASSERT_EQ(w.art, TPositionsWert::TArt::Zug);
      EXPECT_EQ(w.gespielt, (TZug{schritt.farbe, schritt.feld}));
      ASSERT_TRUE(brett.IstLegal(w.bester.feld, schritt.farbe)) << FeldName(w.bester.feld);
      EXPECT_LE(w.gespielterWert, w.besterWert);
      EXPECT_EQ(w.exakt, brett.LeereFelder() <= kExaktAb);
      if (!w.exakt) continue;
      ++exakte;
      const std::map<int, int32_t> referenz = ZugWerteReferenz(brett, schritt.farbe);
      const int32_t bester = ExaktReferenz(brett, schritt.farbe);
      EXPECT_EQ(w.besterWert, bester);
      EXPECT_EQ(referenz.at(w.bester.feld), bester) << "the best move has the best value";
      EXPECT_EQ(w.gespielterWert, referenz.at(schritt.feld));
      EXPECT_EQ(w.Verlust(), bester - referenz.at(schritt.feld));
      // A tie with the best names the move played.
      if (w.Verlust() == 0) {
        EXPECT_EQ(w.bester.feld, schritt.feld);
      }
    }
    EXPECT_GE(exakte, std::min(5, n - spiel.PassAnzahl()));
    // The end: the final result with the empties to the winner.
    const TPositionsWert& ende = werte.back();
    EXPECT_EQ(ende.art, TPositionsWert::TArt::SpielEnde);
    EXPECT_EQ(ende.WertFuer1(), ErgebnisReferenz(spiel.brett.back(), 1));
    EXPECT_TRUE(ende.exakt);
  }
}

TEST_F(PartieAnalyseTest, AnUnfinishedGameEndsWithTheValueOfItsLastPosition) {
  const TTestSpiel spiel = SpielBisVoll(5, 1);
  // Stopped in the midgame and near the end; the last position's mover is the one due.
  for (int bis : {30, spiel.Anzahl() - 4}) {
    SCOPED_TRACE(bis);
    const std::vector<TPositionsWert> werte = Pruefen(Partie(spiel, bis), Optionen(3, 1));
    ASSERT_EQ(werte.size(), static_cast<size_t>(bis + 1));
    const TPositionsWert& ende = werte.back();
    const TReferenzBrett& brett = spiel.brett[static_cast<size_t>(bis)];
    EXPECT_EQ(ende.art, TPositionsWert::TArt::Ende);
    ASSERT_TRUE(ende.fertig);
    EXPECT_EQ(ende.farbe, spiel.amZug[static_cast<size_t>(bis)]);
    EXPECT_TRUE(brett.IstLegal(ende.bester.feld, ende.farbe));
    if (brett.LeereFelder() <= kExaktAb) {
      EXPECT_EQ(ende.besterWert, ExaktReferenz(brett, ende.farbe));
    }
  }
}

TEST_F(PartieAnalyseTest, ARecordIsReviewedUpToItsFirstIllegalEntry) {
  const TTestSpiel spiel = SpielBisVoll(5, 1);
  TPartie partie = Partie(spiel, 10);
  // An occupied square as the eleventh entry, then a legal-looking twelfth.
  partie.ZugEintragen(TZug{spiel.schritte[10].farbe, spiel.schritte[0].feld}, TZeit(0), TZeit(0));
  partie.ZugEintragen(TZug{spiel.schritte[11].farbe, spiel.schritte[11].feld}, TZeit(0), TZeit(0));
  TPartieAnalyse analyse(partie, Optionen(1, 1));
  EXPECT_EQ(analyse.Anzahl(), 10);
  analyse.Ausfuehren();
  EXPECT_EQ(analyse.Ergebnisse().size(), 11u);
}

bool Gleich(const TPositionsWert& a, const TPositionsWert& b) {
  return a.art == b.art && a.farbe == b.farbe && a.gespielt == b.gespielt && a.bester == b.bester &&
         a.besterWert == b.besterWert && a.gespielterWert == b.gespielterWert && a.exakt == b.exakt &&
         a.fertig == b.fertig;
}

TEST_F(PartieAnalyseTest, TheNumberOfWorkersPausesAndCancelsChangeNoValue) {
  computerhilfen::TWachhund wachhund;
  const TPartie partie = Partie(SpielMitPass(3, 1, 1));
  const std::vector<TPositionsWert> allein = Pruefen(partie, Optionen(5, 1));
  const std::vector<TPositionsWert> zu_dritt = Pruefen(partie, Optionen(5, 3));
  ASSERT_EQ(allein.size(), zu_dritt.size());
  for (size_t k = 0; k < allein.size(); ++k) EXPECT_TRUE(Gleich(allein[k], zu_dritt[k])) << k;

  // Paused: once every worker waits, nothing was done; going on ends with the same values.
  {
    TPartieAnalyse analyse(partie, Optionen(5, 3));
    analyse.Pausieren(true);
    ASSERT_TRUE(analyse.Starten());
    ASSERT_TRUE(analyse.WartenBisRuhig(20000));
    EXPECT_EQ(analyse.AnzahlFertig(), 0);
    analyse.Pausieren(false);
    // Paused again while it runs: the running positions start again later, and nothing
    // is counted after Pausieren has returned.
    analyse.Pausieren(true);
    const int bisher = analyse.AnzahlFertig();
    ASSERT_TRUE(analyse.WartenBisRuhig(20000));
    EXPECT_EQ(analyse.AnzahlFertig(), bisher);
    analyse.Pausieren(false);
    analyse.Warten();
    ASSERT_TRUE(analyse.Fertig());
    const std::vector<TPositionsWert> werte = analyse.Ergebnisse();
    for (size_t k = 0; k < allein.size(); ++k) EXPECT_TRUE(Gleich(allein[k], werte[k])) << k;
  }
  // Cancelled: the workers end, and what was done is right.
  {
    TPartieAnalyse analyse(partie, Optionen(5, 2));
    ASSERT_TRUE(analyse.Starten());
    analyse.Abbrechen();
    analyse.Warten();
    EXPECT_TRUE(analyse.Abgebrochen());
    const std::vector<TPositionsWert> werte = analyse.Ergebnisse();
    for (size_t k = 0; k < allein.size(); ++k) {
      if (werte[k].fertig) {
        EXPECT_TRUE(Gleich(allein[k], werte[k])) << k;
      }
    }
  }
}

// The shipped pattern weights, from the source folder.
const TMusterBewertung& Muster() {
  static const TMusterBewertung muster = [] {
    TMusterBewertung m;
    const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
    std::string fehler;
    EXPECT_TRUE(m.Laden(std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat", fehler))
        << fehler;
    return m;
  }();
  return muster;
}

TEST_F(PartieAnalyseTest, TheExpertSearchReviewsTheMidgameAlikeOnAnyNumberOfWorkers) {
  // The midgame by the Expert search: each played move's value at most the best one, the
  // best move legal, and the same results on one worker and on three; near the end the
  // exact values as before.
  const TTestSpiel spiel = SpielBisVoll(9, 1);
  const TPartie partie = Partie(spiel);
  TPruefungsOptionen o = Optionen(6, 1);
  o.muster = &Muster();
  o.expertBits = 14;
  const std::vector<TPositionsWert> allein = Pruefen(partie, o);
  o.arbeiter = 3;
  const std::vector<TPositionsWert> zu_dritt = Pruefen(partie, o);
  ASSERT_EQ(allein.size(), zu_dritt.size());
  for (size_t k = 0; k < allein.size(); ++k) {
    EXPECT_TRUE(Gleich(allein[k], zu_dritt[k])) << k;
    const TPositionsWert& w = allein[k];
    if (w.art != TPositionsWert::TArt::Zug) continue;
    EXPECT_GE(w.besterWert, w.gespielterWert) << k;
    EXPECT_GE(w.Verlust(), 0) << k;
    EXPECT_TRUE(spiel.brett[k].IstLegal(w.bester.feld, w.farbe)) << k;
    if (spiel.brett[k].LeereFelder() <= kExaktAb) {
      EXPECT_EQ(w.besterWert, ExaktReferenz(spiel.brett[k], w.farbe)) << k;
    }
  }
}

TEST_F(PartieAnalyseTest, TheExpertSearchChargesNoMoveANegativeLoss) {
  // The played move's search (a ply less, selective) may value it above the root's best:
  // it is then the best found, with no loss, never a gain.
  int gezaehlt = 0;
  for (const uint32_t saat : {5u, 9u, 13u, 21u}) {
    const TTestSpiel spiel = SpielBisVoll(saat, 1);
    TPruefungsOptionen o = Optionen(9, 4);
    o.muster = &Muster();
    o.expertBits = 16;
    for (const TPositionsWert& w : Pruefen(Partie(spiel), o)) {
      if (w.art != TPositionsWert::TArt::Zug) continue;
      EXPECT_GE(w.Verlust(), 0);
      if (w.gespielt == w.bester) EXPECT_EQ(w.Verlust(), 0);
      ++gezaehlt;
    }
  }
  EXPECT_GT(gezaehlt, 200);
}

TEST_F(PartieAnalyseTest, TheBooksValuesAreMeasuredFromTheStartPosition) {
  // A book that values the start +2.49 for its mover (as the shipped one does, from its
  // evaluation): its four moves, and two replies to f5 of which d6 is worse by 1.8 discs.
  // The review shows the start's moves as equal and even, and the worse reply as its loss.
  TEroeffnungsbuch buch;
  TStellung start;
  start.Grundstellung();
  const auto eintragen = [&](const TStellung& s, int farbe, int32_t wert) {
    buch.Einfuegen(TBuchEntry{TEroeffnungsbuch::Schluessel(s, farbe), 20, wert});
  };
  const auto gespielt = [](TStellung s, int farbe, const char* zug) {
    const int feld = 8 * (zug[0] - 'a') + (zug[1] - '1');
    s.SteineUmdrehen(feld, farbe);
    s.SteinSetzen(feld, farbe);
    return s;
  };
  eintragen(start, 1, 249);
  const TStellung f5 = gespielt(start, 1, "f5");
  for (const char* zug : {"f5", "d3", "c4", "e6"}) eintragen(gespielt(start, 1, zug), 2, -249);
  // After f5 (white to move): f4 +2.49 for black as before, d6 +4.29 for black, f6 +2.49.
  for (const auto& [zug, wert] : {std::pair{"f4", 249}, {"f6", 249}, {"d6", 429}}) {
    eintragen(gespielt(f5, 2, zug), 1, wert);
  }
  TPartie partie;
  partie.ZugEintragen(TZug{1, 8 * 5 + 4}, TZeit(0), TZeit(0));  // f5
  partie.ZugEintragen(TZug{2, 8 * 3 + 5}, TZeit(0), TZeit(0));  // d6
  TPruefungsOptionen o = Optionen(4, 1);
  o.muster = &Muster();
  o.buch = &buch;
  o.expertBits = 14;
  const std::vector<TPositionsWert> werte = Pruefen(partie, o);
  ASSERT_GE(werte.size(), 3u);
  EXPECT_EQ(werte[0].besterWert, 0);
  EXPECT_EQ(werte[0].gespielterWert, 0);
  EXPECT_EQ(werte[0].Verlust(), 0);
  EXPECT_EQ(werte[1].besterWert, 0);       // f4 or f6, even
  EXPECT_EQ(werte[1].gespielterWert, -180);  // d6: 1.8 discs worse for white
  EXPECT_EQ(werte[1].Verlust(), 180);
  // Without the book the Expert search values the same positions.
  o.buch = nullptr;
  const std::vector<TPositionsWert> ohne = Pruefen(partie, o);
  EXPECT_TRUE(ohne[0].fertig);
  EXPECT_GE(ohne[0].besterWert, ohne[0].gespielterWert);
}

}  // namespace
