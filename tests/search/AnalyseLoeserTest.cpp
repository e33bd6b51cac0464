// The analysis solver against independent references: a plain minimax on the reference
// board near the end of random games (passes and early game ends included), the engine's
// own root solve (the best value, and every move's value from the complete solve) further
// out, and the public positions with their known results. Then the abort from another
// thread, which must never leave a wrong value behind, and instances on parallel threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <latch>
#include <thread>

#include "board/StellungText.h"
#include "eval/MusterBewertung.h"
#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "search/EndspielLoesen.h"
#include "search/HashTable.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/WurzelTestHilfen.h"
#include "search/ZugListe.h"

namespace {

TAnalyseSeiten Seiten(const TReferenzBrett& brett, int farbe) {
  TAnalyseSeiten s;
  for (int f = 0; f < 64; ++f) {
    if (brett.Inhalt(f) == farbe) s.eigen |= uint64_t{1} << f;
    if (brett.Inhalt(f) == 3 - farbe) s.gegner |= uint64_t{1} << f;
  }
  return s;
}

class AnalyseLoeserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// The engine's exact root solve of every root move (the complete level) or of the best
// (the plain level), value by square, 100 per disc.
std::map<int, int32_t> EngineWerte(const TReferenzSpielstand& p, int stufe, THashTable& tabelle) {
  TSuchKontext k;
  TTestUhr uhr;
  k.ticks = &uhr;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  KontextFuer(k, p.brett, p.farbe, stufe, &tabelle);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  tabelle.Clear();
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  EndspielLoesen(k, liste, kModusExakt);
  std::map<int, int32_t> werte;
  for (int i = 1; i <= liste.Anzahl(); ++i) werte[liste.Eintrag(i).zug.feld] = liste.Eintrag(i).wert;
  return werte;
}

TEST_F(AnalyseLoeserTest, WerteWieEinPlainerMinimax) {
  // Up to 8 empties, every position of the random games: passes and games that end with
  // empty squares come up on the way.
  TAnalyseLoeser loeser(12);
  int passe = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(17, 60)) {
    const int leer = p.brett.LeereFelder();
    if (leer > 8) continue;
    const TAnalyseErgebnis e = loeser.Loesen(Seiten(p.brett, p.farbe));
    ASSERT_FALSE(e.abgebrochen);
    ASSERT_EQ(e.wert * 100, ExaktReferenz(p.brett, p.farbe)) << p.brett.Text();
    if (p.brett.HatZug(p.farbe)) {
      // A best move: its value is the position's.
      ASSERT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
      TReferenzBrett kind = p.brett;
      kind.ZugAusfuehren(e.zug, p.farbe);
      ASSERT_EQ(-ExaktReferenz(kind, 3 - p.farbe), e.wert * 100) << p.brett.Text();
    } else {
      ASSERT_EQ(e.zug, -1);
      ++passe;
    }
  }
  // The side to move of a game's last position never has a move.
  EXPECT_GE(passe, 60);
}

TEST_F(AnalyseLoeserTest, LoesenImFensterWieEinPlainerMinimax) {
  // Up to 10 empties (passes and early ends on the way), windows around the value, beside
  // it and the win/loss window, on one thread and on four: the exact value inside the
  // window, a bound on the right side of it outside; a move where the value rises above
  // alpha, one that reaches the value (or beta), none below.
  TAnalyseLoeser loeser(14);
  TAnalyseLoeser geteilt(14);
  geteilt.ThreadsSetzen(4);
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(37, 20)) {
    const int leer = p.brett.LeereFelder();
    if (leer > 10 || (leer % 2 == 1 && leer > 6)) continue;
    const int wahr = ExaktReferenz(p.brett, p.farbe) / 100;
    for (const auto& [alpha, beta] : {std::pair{-1, 1}, {wahr - 1, wahr + 1}, {wahr, wahr + 2}, {wahr - 2, wahr},
                                      {wahr + 1, wahr + 5}, {wahr - 9, wahr - 3}, {-64, 64}}) {
      if (alpha < -64 || beta > 64 || alpha >= beta) continue;
      for (TAnalyseLoeser* l : {&loeser, &geteilt}) {
        const TAnalyseErgebnis e = l->Loesen(Seiten(p.brett, p.farbe), alpha, beta);
        ASSERT_FALSE(e.abgebrochen);
        const int v = e.wert;
        if (wahr <= alpha) {
          ASSERT_TRUE(v <= alpha && v >= wahr) << p.brett.Text() << alpha << " " << beta << " " << v;
        } else if (wahr >= beta) {
          ASSERT_TRUE(v >= beta && v <= wahr) << p.brett.Text() << alpha << " " << beta << " " << v;
        } else {
          ASSERT_EQ(v, wahr) << p.brett.Text() << alpha << " " << beta;
        }
        if (!p.brett.HatZug(p.farbe)) {
          ASSERT_EQ(e.zug, -1);
        } else if (v > alpha) {
          ASSERT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
          TReferenzBrett kind = p.brett;
          kind.ZugAusfuehren(e.zug, p.farbe);
          ASSERT_GE(-ExaktReferenz(kind, 3 - p.farbe) / 100, std::min(v, beta)) << p.brett.Text();
        } else {
          ASSERT_EQ(e.zug, -1) << p.brett.Text();
        }
        ++geprueft;
      }
    }
  }
  EXPECT_GT(geprueft, 500);
  // Beyond the split depth, where the threads share nodes: against the whole solve.
  int geteilte = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(41, 6)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 16 || leer > 17 || !p.brett.HatZug(p.farbe)) continue;
    const int wahr = loeser.Loesen(Seiten(p.brett, p.farbe)).wert;
    for (const auto& [alpha, beta] : {std::pair{-1, 1}, {wahr - 1, wahr + 1}, {wahr + 1, wahr + 5}, {wahr - 9, wahr - 3}}) {
      if (alpha < -64 || beta > 64) continue;
      const TAnalyseErgebnis e = geteilt.Loesen(Seiten(p.brett, p.farbe), alpha, beta);
      ASSERT_FALSE(e.abgebrochen);
      if (wahr <= alpha) ASSERT_TRUE(e.wert <= alpha && e.wert >= wahr) << p.brett.Text();
      if (wahr >= beta) ASSERT_TRUE(e.wert >= beta && e.wert <= wahr) << p.brett.Text();
      if (wahr > alpha && wahr < beta) ASSERT_EQ(e.wert, wahr) << p.brett.Text();
      ASSERT_EQ(e.zug >= 0, e.wert > alpha) << p.brett.Text();
      ++geteilte;
    }
  }
  EXPECT_GE(geteilte, 8);
}

TEST_F(AnalyseLoeserTest, ZugWerteWieEinPlainerMinimax) {
  TAnalyseLoeser loeser(12);
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(19, 25)) {
    const int leer = p.brett.LeereFelder();
    if (leer > 8) continue;
    TAnalyseZugWerte werte;
    const TAnalyseErgebnis e = loeser.ZugWerteLoesen(Seiten(p.brett, p.farbe), werte);
    ASSERT_FALSE(e.abgebrochen);
    std::map<int, int32_t> gefunden;
    for (int i = 0; i < werte.anzahl; ++i) {
      ASSERT_TRUE(werte.zuege[i].exakt);
      gefunden[werte.zuege[i].feld] = werte.zuege[i].wert * 100;
    }
    ASSERT_EQ(gefunden, ZugWerteReferenz(p.brett, p.farbe)) << p.brett.Text();
    ASSERT_EQ(e.wert * 100, ExaktReferenz(p.brett, p.farbe)) << p.brett.Text();
  }
}

TEST_F(AnalyseLoeserTest, WieDieWurzelLoesungDerEngine) {
  // A table of positions from random games, one a game with 10 to 14 empties in turn; one
  // instance solves them all, so its table carries bounds from one position to the next.
  THashTable tabelle(1 << 16);
  ASSERT_TRUE(tabelle.Gueltig());
  TAnalyseLoeser loeser(16);
  int geprueft = 0;
  for (uint32_t partie = 0; partie < 20; ++partie) {
    const std::vector<TReferenzSpielstand> staende = ZufallsSpielstaende(100 + partie, 1);
    const auto gefunden = std::find_if(staende.begin(), staende.end(), [&](const TReferenzSpielstand& s) {
      return s.brett.LeereFelder() == 10 + static_cast<int>(partie % 5) && s.brett.HatZug(s.farbe);
    });
    if (gefunden == staende.end()) continue;
    const TReferenzSpielstand& p = *gefunden;
    const std::map<int, int32_t> engine = EngineWerte(p, kStufeExakt, tabelle);
    int32_t bester = -32767;
    for (const auto& [feld, w] : engine) bester = std::max(bester, w);
    const TAnalyseErgebnis e = loeser.Loesen(Seiten(p.brett, p.farbe));
    ASSERT_EQ(e.wert * 100, bester) << p.brett.Text();
    ASSERT_EQ(engine.at(e.zug), bester) << "a best move, square " << e.zug << "\n" << p.brett.Text();
    ++geprueft;
  }
  EXPECT_GE(geprueft, 16);
}

TEST_F(AnalyseLoeserTest, ZugWerteWieDieVollstaendigeLoesungDerEngine) {
  THashTable tabelle(1 << 16);
  ASSERT_TRUE(tabelle.Gueltig());
  TAnalyseLoeser loeser(16);
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(29, 6)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 10 || leer > 13 || !p.brett.HatZug(p.farbe)) continue;
    const std::map<int, int32_t> engine = EngineWerte(p, kStufeExaktVollstaendig, tabelle);
    TAnalyseZugWerte werte;
    const TAnalyseErgebnis e = loeser.ZugWerteLoesen(Seiten(p.brett, p.farbe), werte);
    std::map<int, int32_t> gefunden;
    for (int i = 0; i < werte.anzahl; ++i) gefunden[werte.zuege[i].feld] = werte.zuege[i].wert * 100;
    ASSERT_EQ(gefunden, engine) << p.brett.Text();
    ASSERT_EQ(engine.at(e.zug), e.wert * 100);
    ++geprueft;
  }
  EXPECT_GE(geprueft, 15);
}

// The public positions: board, side, the best result and the moves that reach it.
struct TOeffentlich {
  TStellungUndFarbe p;
  int bester = 0;
  std::vector<int> besteZuege;
  int leer = 0;
};

std::vector<TOeffentlich> OeffentlicheStellungen() {
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  std::ifstream ein(std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/tests/data/endgame-public.txt");
  std::vector<TOeffentlich> alle;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    TOeffentlich o;
    std::string fehler;
    if (!StellungLesen(zeile, o.p, fehler, true)) continue;
    o.leer = o.p.stellung.Leer();
    bool erster = true;
    for (size_t i = zeile.find(':'); i != std::string::npos; i = zeile.find(':', i + 1)) {
      const int wert = std::stoi(zeile.substr(i + 1));
      if (erster) o.bester = wert;
      erster = false;
      if (wert == o.bester) o.besteZuege.push_back(8 * (zeile[i - 2] - 'A') + (zeile[i - 1] - '1'));
    }
    alle.push_back(o);
  }
  return alle;
}

TEST_F(AnalyseLoeserTest, OeffentlicheStellungen) {
  // 14 and 16 empties; the 20-empty line is a benchmark.
  TAnalyseLoeser loeser(18);
  int geprueft = 0;
  for (const TOeffentlich& o : OeffentlicheStellungen()) {
    if (o.leer > 16) continue;
    TAnalyseZugWerte werte;
    const TAnalyseErgebnis e = loeser.ZugWerteLoesen(TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe), werte);
    EXPECT_EQ(e.wert, o.bester) << StellungSchreiben(o.p.stellung, o.p.farbe);
    std::vector<int> beste;
    for (int i = 0; i < werte.anzahl; ++i) {
      if (werte.zuege[i].wert == o.bester) beste.push_back(werte.zuege[i].feld);
    }
    std::vector<int> erwartet = o.besteZuege;
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(beste, erwartet) << StellungSchreiben(o.p.stellung, o.p.farbe);
    // The engine's units: colour 1's view, 100 per disc.
    EXPECT_EQ(TAnalyseLoeser::EngineWert(e.wert, o.p.farbe), o.p.farbe == kFarbe1 ? 100 * o.bester : -100 * o.bester);
    ++geprueft;
  }
  EXPECT_EQ(geprueft, 10);
}

TEST_F(AnalyseLoeserTest, GeleerteTabelleWieEineNeue) {
  // One instance for all public positions, its table emptied before each: every solve
  // finds what a new instance finds, node for node, whether the clear walks the buckets in
  // use (a large table) or the whole table (a small one that the solves fill).
  for (const int bits : {11, 18}) {
    TAnalyseLoeser eins(bits);
    for (const TOeffentlich& o : OeffentlicheStellungen()) {
      if (o.leer > 16) continue;
      const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe);
      for (const bool zugWerte : {false, true}) {
        TAnalyseLoeser neu(bits);
        TAnalyseZugWerte w1, w2;
        eins.TabelleLeeren();
        const TAnalyseErgebnis a = zugWerte ? eins.ZugWerteLoesen(seiten, w1) : eins.Loesen(seiten);
        const TAnalyseErgebnis b = zugWerte ? neu.ZugWerteLoesen(seiten, w2) : neu.Loesen(seiten);
        const std::string text = StellungSchreiben(o.p.stellung, o.p.farbe) + " bits " + std::to_string(bits);
        EXPECT_EQ(a.wert, b.wert) << text;
        EXPECT_EQ(a.zug, b.zug) << text;
        EXPECT_EQ(a.knoten, b.knoten) << text;
      }
    }
  }
}

TEST_F(AnalyseLoeserTest, MitDerMusterBewertungDieselbenWerte) {
  // The pattern evaluation orders the moves from 14 empties: every move's value stays that
  // of the order without it, and the order is really another one (other node counts).
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  TMusterBewertung muster;
  std::string fehler;
  ASSERT_TRUE(muster.Laden(std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat", fehler))
      << fehler;
  TAnalyseLoeser mit(16), ohne(16);
  mit.MusterSetzen(&muster);
  int andereKnoten = 0;
  for (const TOeffentlich& o : OeffentlicheStellungen()) {
    if (o.leer > 16) continue;
    const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe);
    mit.TabelleLeeren();
    ohne.TabelleLeeren();
    TAnalyseZugWerte a, b;
    const TAnalyseErgebnis e = mit.ZugWerteLoesen(seiten, a);
    const TAnalyseErgebnis f = ohne.ZugWerteLoesen(seiten, b);
    EXPECT_EQ(e.wert, o.bester) << StellungSchreiben(o.p.stellung, o.p.farbe);
    ASSERT_EQ(a.anzahl, b.anzahl);
    for (int i = 0; i < a.anzahl; ++i) EXPECT_EQ(a.zuege[i].wert, b.zuege[i].wert) << "square " << a.zuege[i].feld;
    if (e.knoten != f.knoten) ++andereKnoten;
  }
  EXPECT_GT(andereKnoten, 0);
}

TEST_F(AnalyseLoeserTest, SeitenAusDerStellung) {
  // The start position: colour 1 on 28 and 35, colour 2 on 27 and 36.
  TReferenzBrett start = TReferenzBrett::Startstellung();
  const TStellung s = StellungAusBrett(start);
  const TAnalyseSeiten eins = TAnalyseLoeser::Seiten(s, kFarbe1), zwei = TAnalyseLoeser::Seiten(s, kFarbe2);
  EXPECT_EQ(eins.eigen, (uint64_t{1} << 28) | (uint64_t{1} << 35));
  EXPECT_EQ(eins.gegner, (uint64_t{1} << 27) | (uint64_t{1} << 36));
  EXPECT_EQ(zwei.eigen, eins.gegner);
  EXPECT_EQ(zwei.gegner, eins.eigen);
}

TEST_F(AnalyseLoeserTest, AbbruchVorDemStart) {
  // A request made before the solve starts is not lost: the solve ends at once, and so does
  // every later one until the request is lifted.
  const std::vector<TOeffentlich> alle = OeffentlicheStellungen();
  ASSERT_FALSE(alle.empty());
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(alle[0].p.stellung, alle[0].p.farbe);
  TAnalyseLoeser loeser(12);
  loeser.Abbrechen();
  TAnalyseZugWerte werte;
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(loeser.Loesen(seiten).abgebrochen);
    const TAnalyseErgebnis e = loeser.ZugWerteLoesen(seiten, werte);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(e.zug, -1);
    ASSERT_GT(werte.anzahl, 0);
    for (int j = 0; j < werte.anzahl; ++j) EXPECT_FALSE(werte.zuege[j].exakt);
  }
  loeser.AbbruchAufheben();
  const TAnalyseErgebnis e = loeser.Loesen(seiten);
  EXPECT_FALSE(e.abgebrochen);
  EXPECT_EQ(e.wert, alle[0].bester);
}

// The 26-empty line: a solve that lasts far longer than an abort request takes to arrive.
TAnalyseSeiten Gross() {
  TStellungUndFarbe gross;
  std::string fehler;
  EXPECT_TRUE(StellungLesen("--OX-O----XXOO--OOOOOXX-OOOOOX--OOOXOXX-OOOOXX-----OOX----X-O--- X", gross, fehler, true));
  return TAnalyseLoeser::Seiten(gross.stellung, gross.farbe);
}

// The public positions up to 16 empties with every move's value from a solver of its own.
struct TMitZugWerten {
  TOeffentlich o;
  TAnalyseSeiten seiten;
  TAnalyseZugWerte werte;
};

std::vector<TMitZugWerten> KleineMitZugWerten() {
  TAnalyseLoeser referenz(16);
  std::vector<TMitZugWerten> alle;
  for (const TOeffentlich& o : OeffentlicheStellungen()) {
    if (o.leer > 16) continue;
    TMitZugWerten m{o, TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe), {}};
    referenz.ZugWerteLoesen(m.seiten, m.werte);
    alle.push_back(m);
  }
  return alle;
}

// What an aborted solve leaves: the moves it solved with their right values, the others
// marked as unsolved.
void ErwarteTeilWerte(const TAnalyseErgebnis& e, const TAnalyseZugWerte& werte, const TMitZugWerten& m) {
  const std::string text = StellungSchreiben(m.o.p.stellung, m.o.p.farbe);
  ASSERT_EQ(werte.anzahl, m.werte.anzahl) << text;
  for (int i = 0; i < werte.anzahl; ++i) {
    EXPECT_EQ(werte.zuege[i].feld, m.werte.zuege[i].feld) << text;
    EXPECT_TRUE(werte.zuege[i].exakt || e.abgebrochen) << text;
    EXPECT_EQ(werte.zuege[i].exakt ? werte.zuege[i].wert : m.werte.zuege[i].wert, m.werte.zuege[i].wert) << text;
  }
  if (e.abgebrochen) {
    EXPECT_EQ(e.zug, -1);
  } else {
    EXPECT_EQ(e.wert, m.o.bester) << text;
  }
}

// Then the same instance, its table holding whatever the aborted solves left, solves them
// all again: every value is still right.
void ErwarteRichtigNachAbbruechen(TAnalyseLoeser& loeser, const std::vector<TMitZugWerten>& alle) {
  loeser.KnotenGrenzeSetzen(0);
  loeser.AbbruchAufheben();
  for (const TMitZugWerten& m : alle) {
    const TAnalyseErgebnis r = loeser.Loesen(m.seiten);
    EXPECT_FALSE(r.abgebrochen);
    EXPECT_EQ(r.wert, m.o.bester) << StellungSchreiben(m.o.p.stellung, m.o.p.farbe);
  }
}

TEST_F(AnalyseLoeserTest, AbbruchAusEinemAnderenThread) {
  // The request comes once the solve has begun (a latch); whether it reaches the search
  // at its first node or later, the solve returns aborted. The same for every move's
  // value: the moves solved before the request keep their right values.
  TAnalyseLoeser loeser(16);
  TAnalyseErgebnis e;
  {
    std::latch begonnen(1);
    std::thread solve([&] {
      begonnen.count_down();
      e = loeser.Loesen(Gross());
    });
    begonnen.wait();
    loeser.Abbrechen();
    solve.join();
  }
  EXPECT_TRUE(e.abgebrochen);
  EXPECT_EQ(e.zug, -1);

  const std::vector<TMitZugWerten> alle = KleineMitZugWerten();
  for (const TMitZugWerten& m : alle) {
    loeser.AbbruchAufheben();
    TAnalyseZugWerte werte;
    std::latch begonnen(1);
    std::thread t([&] {
      begonnen.count_down();
      e = loeser.ZugWerteLoesen(m.seiten, werte);
    });
    begonnen.wait();
    loeser.Abbrechen();
    t.join();
    ErwarteTeilWerte(e, werte, m);
  }
  ErwarteRichtigNachAbbruechen(loeser, alle);
}

TEST_F(AnalyseLoeserTest, AbbruchAnDerKnotenGrenze) {
  // Aborts at fixed moments: the solve makes the request itself once it has visited so
  // many nodes. The smallest budget stops every solve at its first inner node; the larger
  // ones leave some moves solved and some positions finished.
  const std::vector<TMitZugWerten> alle = KleineMitZugWerten();
  TAnalyseLoeser loeser(16);
  int abgebrochen = 0, fertig = 0;
  for (const uint64_t grenze : {uint64_t{1}, uint64_t{700}, uint64_t{30000}, uint64_t{600000}}) {
    for (const TMitZugWerten& m : alle) {
      loeser.AbbruchAufheben();
      loeser.KnotenGrenzeSetzen(grenze);
      TAnalyseZugWerte werte;
      const TAnalyseErgebnis e = loeser.ZugWerteLoesen(m.seiten, werte);
      ErwarteTeilWerte(e, werte, m);
      // An aborted solve leaves the request standing, as Abbrechen does.
      EXPECT_EQ(loeser.AbbruchVerlangt(), e.abgebrochen);
      EXPECT_TRUE(e.abgebrochen || grenze > 1);
      e.abgebrochen ? ++abgebrochen : ++fertig;
    }
  }
  EXPECT_GT(abgebrochen, static_cast<int>(alle.size()));
  EXPECT_GT(fertig, 0);
  ErwarteRichtigNachAbbruechen(loeser, alle);
}

TEST_F(AnalyseLoeserTest, MehrAls32Zuege) {
  // 33 legal moves (more than the move lists of the labelling solver this one replaced could
  // hold): every move is listed, and a solve that runs for a while and is aborted keeps
  // within its move lists.
  TStellungUndFarbe p;
  std::string fehler;
  ASSERT_TRUE(StellungLesen("-OX---------OOO-OO--OXO-XX-OOX--X-X-XXO--OOX-OX--XO-XOO-O------- X", p, fehler, true));
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(p.stellung, p.farbe);
  ASSERT_EQ(std::popcount(p.stellung.LegaleFelder(p.farbe)), 33);
  TAnalyseLoeser loeser(14);
  loeser.KnotenGrenzeSetzen(300000);
  TAnalyseZugWerte werte;
  const TAnalyseErgebnis e = loeser.ZugWerteLoesen(seiten, werte);
  EXPECT_TRUE(e.abgebrochen);
  ASSERT_EQ(werte.anzahl, 33);
  for (int i = 0; i < werte.anzahl; ++i) EXPECT_TRUE(p.stellung.IstLegal(werte.zuege[i].feld, p.farbe));
}

TEST_F(AnalyseLoeserTest, EineLoesungAufMehrerenThreads) {
  // The splits (at the root too) and the shared table give the values of one thread, for
  // the position and for every move; best moves are among the best.
  TAnalyseLoeser einer(16);
  for (const int threads : {2, 3, 4}) {
    TAnalyseLoeser mehrere(16);
    mehrere.ThreadsSetzen(threads);
    for (const TOeffentlich& o : OeffentlicheStellungen()) {
      if (o.leer > 16) continue;
      const std::string text = StellungSchreiben(o.p.stellung, o.p.farbe) + " threads " + std::to_string(threads);
      const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe);
      const TAnalyseErgebnis e = mehrere.Loesen(seiten);
      EXPECT_EQ(e.wert, o.bester) << text;
      EXPECT_NE(std::find(o.besteZuege.begin(), o.besteZuege.end(), e.zug), o.besteZuege.end()) << text;
      TAnalyseZugWerte w1, wn;
      einer.ZugWerteLoesen(seiten, w1);
      const TAnalyseErgebnis z = mehrere.ZugWerteLoesen(seiten, wn);
      ASSERT_EQ(wn.anzahl, w1.anzahl);
      for (int i = 0; i < w1.anzahl; ++i) {
        EXPECT_EQ(wn.zuege[i].feld, w1.zuege[i].feld);
        EXPECT_EQ(wn.zuege[i].wert, w1.zuege[i].wert) << text << " square " << w1.zuege[i].feld;
        EXPECT_TRUE(wn.zuege[i].exakt);
      }
      EXPECT_EQ(z.wert, o.bester) << text;
    }
  }
}

TEST_F(AnalyseLoeserTest, ZwanzigLeereAufMehrerenKernen) {
  // The hardest public position: its first move in the solver's order is not the best, so
  // at the root and below, moves that beat the best so far stop the tests beside them and
  // are solved while the others wait. The known value and a best move on 1, 2 and 4
  // threads, with a new table and with the one the previous solve left.
  std::vector<TOeffentlich> zwanzig;
  for (const TOeffentlich& o : OeffentlicheStellungen()) {
    if (o.leer == 20) zwanzig.push_back(o);
  }
  ASSERT_EQ(zwanzig.size(), 1u);
  const TOeffentlich& o = zwanzig.front();
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe);
  for (const int threads : {1, 2, 4}) {
    TAnalyseLoeser loeser(20);
    loeser.ThreadsSetzen(threads);
    for (int lauf = 0; lauf < 2; ++lauf) {
      const TAnalyseErgebnis e = loeser.Loesen(seiten);
      EXPECT_FALSE(e.abgebrochen);
      EXPECT_EQ(e.wert, o.bester) << threads << " threads, run " << lauf;
      EXPECT_NE(std::find(o.besteZuege.begin(), o.besteZuege.end(), e.zug), o.besteZuege.end()) << threads;
    }
  }
}

TEST_F(AnalyseLoeserTest, HelferThreadsUeberVieleLoesungen) {
  // The helpers started by ThreadsSetzen serve solve after solve, also after the number
  // changes (down to the calling thread alone), and end with the instance.
  TAnalyseLoeser loeser(16);
  for (const int threads : {4, 2, 1, 3}) {
    loeser.ThreadsSetzen(threads);
    EXPECT_EQ(loeser.Threads(), threads);
    for (const TOeffentlich& o : OeffentlicheStellungen()) {
      if (o.leer > 14) continue;
      loeser.TabelleLeeren();
      EXPECT_EQ(loeser.Loesen(TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe)).wert, o.bester) << threads;
    }
  }
}

TEST_F(AnalyseLoeserTest, AbbruchAufMehrerenThreads) {
  // From another thread once the solve has begun, and from the node budget of one of its
  // threads, which the others must see as well; for the value and for every move's value.
  TAnalyseLoeser loeser(16);
  loeser.ThreadsSetzen(4);
  const TAnalyseSeiten gross = Gross();
  for (const bool zugWerte : {false, true}) {
    for (const bool grenze : {false, true}) {
      loeser.AbbruchAufheben();
      loeser.KnotenGrenzeSetzen(grenze ? 200000 : 0);
      TAnalyseErgebnis e;
      TAnalyseZugWerte werte;
      std::latch begonnen(1);
      std::thread solve([&] {
        begonnen.count_down();
        e = zugWerte ? loeser.ZugWerteLoesen(gross, werte) : loeser.Loesen(gross);
      });
      begonnen.wait();
      if (!grenze) loeser.Abbrechen();
      solve.join();
      EXPECT_TRUE(e.abgebrochen);
    }
  }
  // What the aborted threads left in the table does no harm.
  ErwarteRichtigNachAbbruechen(loeser, KleineMitZugWerten());
}

TEST_F(AnalyseLoeserTest, InstanzenAufParallelenThreads) {
  const std::vector<TOeffentlich> alle = OeffentlicheStellungen();
  std::vector<TOeffentlich> klein;
  for (const TOeffentlich& o : alle) {
    if (o.leer == 14) klein.push_back(o);
  }
  ASSERT_GE(klein.size(), 4u);
  std::atomic<int> falsch{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      TAnalyseLoeser loeser(14);
      for (size_t i = 0; i < klein.size(); ++i) {
        const TOeffentlich& o = klein[(i + static_cast<size_t>(t)) % klein.size()];
        if (loeser.Loesen(TAnalyseLoeser::Seiten(o.p.stellung, o.p.farbe)).wert != o.bester) ++falsch;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(falsch.load(), 0);
}

}  // namespace
