// The Expert search's root against independent references: exact values and every move's
// value near the end (the reference board's minimax), every move's midgame value without
// selectivity (the plain negamax), the same move, value and nodes on every run of one
// thread, the same exact values on several, and a stop from another thread or the time
// limit that leaves a legal move.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "search/ExpertSuche.h"
#include "search/ExpertTestHilfen.h"

namespace {

TExpertAuftrag AuftragFuer(const TReferenzBrett& b, int farbe) {
  const TMasken m = MaskenVon(b, farbe);
  TExpertAuftrag a;
  a.eigen = m.eigen;
  a.gegner = m.gegner;
  return a;
}

// Positions of the random games with empties in [von, bis] where the side to move can move.
std::vector<TReferenzSpielstand> Stellungen(uint32_t saat, int partien, int von, int bis, int schritt = 1) {
  std::vector<TReferenzSpielstand> s;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(saat, partien)) {
    const int leer = p.brett.LeereFelder();
    if (leer >= von && leer <= bis && (leer - von) % schritt == 0 && p.brett.HatZug(p.farbe)) s.push_back(p);
  }
  return s;
}

TEST(ExpertSucheTest, ExaktAmEndeMitJedemZugwert) {
  // Up to 10 empties the deepening reaches the end and the solver gives the value; with
  // every move's value asked for, each move has its exact value.
  TExpertSuche suche(14, 14);
  suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
  int einzige = 0;
  for (const TReferenzSpielstand& p : Stellungen(43, 12, 4, 10, 3)) {
    TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
    const TExpertErgebnis e = suche.Suchen(a);
    if (p.brett.LegaleZuege(p.farbe).size() == 1) {
      // The only move, at once.
      ASSERT_EQ(e.zug, p.brett.LegaleZuege(p.farbe)[0]);
      ASSERT_EQ(e.tiefe, 0);
      ++einzige;
    } else {
      ASSERT_TRUE(e.exakt);
      ASSERT_EQ(e.wert, ExaktReferenz(p.brett, p.farbe)) << p.brett.Text();
    }
    TReferenzBrett kind = p.brett;
    ASSERT_TRUE(kind.IstLegal(e.zug, p.farbe));
    kind.ZugAusfuehren(e.zug, p.farbe);
    ASSERT_EQ(-ExaktReferenz(kind, 3 - p.farbe), ExaktReferenz(p.brett, p.farbe)) << p.brett.Text();

    a.alleWerte = true;
    const TExpertErgebnis alle = suche.Suchen(a);
    std::map<int, int32_t> werte;
    for (int i = 0; i < alle.anzahl; ++i) {
      ASSERT_TRUE(alle.zuege[i].exakt);
      werte[alle.zuege[i].feld] = alle.zuege[i].wert;
      if (i > 0) {
        ASSERT_GE(alle.zuege[i - 1].wert, alle.zuege[i].wert);  // best first
      }
    }
    ASSERT_EQ(werte, ZugWerteReferenz(p.brett, p.farbe)) << p.brett.Text();
    ASSERT_EQ(alle.zuege[0].feld, alle.zug);
  }
  EXPECT_GT(einzige, 0);
}

TEST(ExpertSucheTest, SiegOderVerlustJenseitsDerExaktenReichweite) {
  // One empty beyond the exact solve's reach the root is solved for win, draw or loss
  // first (a winning move where there is one, else a drawing one), then exactly where the
  // time allows.
  TExpertSuche suche(14, 12);
  suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
  int geprueft = 0;
  for (const TReferenzSpielstand& p : Stellungen(71, 16, 9, 10)) {
    if (p.brett.LegaleZuege(p.farbe).size() < 2) continue;
    TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
    a.maxTiefe = 4;
    a.exaktAb = p.brett.LeereFelder() - 1;
    a.siegVerlustZuerst = true;
    TZeilenSammler zeilen;
    a.meldungen = &zeilen;
    const TExpertErgebnis e = suche.Suchen(a);
    const int wahr = ExaktReferenz(p.brett, p.farbe);
    // The win/loss solve first, then (with time left, here without a limit) the exact one.
    const std::string wl = std::string("Expert win/loss ") + std::to_string(p.brett.LeereFelder()) + " empties  ";
    ASSERT_TRUE(std::any_of(zeilen.zeilen.begin(), zeilen.zeilen.end(),
                            [&](const std::string& z) { return z.rfind(wl, 0) == 0; }));
    const std::string wlAusgang = wahr > 0 ? "win" : (wahr < 0 ? "loss" : "draw");
    ASSERT_TRUE(std::any_of(zeilen.zeilen.begin(), zeilen.zeilen.end(), [&](const std::string& z) {
      return z.rfind(wl, 0) == 0 && z.size() >= wlAusgang.size() &&
             z.compare(z.size() - wlAusgang.size(), wlAusgang.size(), wlAusgang) == 0;
    })) << p.brett.Text();
    ASSERT_TRUE(e.exakt);
    ASSERT_FALSE(e.siegVerlust);
    ASSERT_EQ(e.wert, wahr) << p.brett.Text();
    TReferenzBrett kind = p.brett;
    ASSERT_TRUE(kind.IstLegal(e.zug, p.farbe));
    kind.ZugAusfuehren(e.zug, p.farbe);
    const int nach = -ExaktReferenz(kind, 3 - p.farbe);
    ASSERT_EQ(nach, wahr) << p.brett.Text();
    ++geprueft;
  }
  EXPECT_GE(geprueft, 4);
}

TEST(ExpertSucheTest, JederZugwertWieDerNegamax) {
  // Without selectivity, every root move's value at depth 4 is the negamax of depth 3 of
  // the position after it; the best of them is the result.
  TExpertSuche suche(14, 14);
  suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
  for (const TReferenzSpielstand& p : Stellungen(47, 4, 30, 44, 7)) {
    TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
    a.maxTiefe = 4;
    a.selekt = kExpertSelektExakt;
    a.alleWerte = true;
    suche.Leeren();
    const TExpertErgebnis e = suche.Suchen(a);
    ASSERT_EQ(e.tiefe, 4);
    ASSERT_FALSE(e.exakt);
    std::map<int, int> erwartet, gefunden;
    int bester = -100000;
    for (int feld : p.brett.LegaleZuege(p.farbe)) {
      TReferenzBrett kind = p.brett;
      kind.ZugAusfuehren(feld, p.farbe);
      erwartet[feld] = -NegamaxReferenz(kind, 3 - p.farbe, 3);
      bester = std::max(bester, erwartet[feld]);
    }
    for (int i = 0; i < e.anzahl; ++i) gefunden[e.zuege[i].feld] = e.zuege[i].wert;
    ASSERT_EQ(gefunden, erwartet) << p.brett.Text();
    ASSERT_EQ(e.wert, bester);
    ASSERT_EQ(erwartet[e.zug], bester);
  }
}

TEST(ExpertSucheTest, EinThreadGibtJedesMalDasSelbe) {
  const std::vector<TReferenzSpielstand> s = Stellungen(53, 3, 28, 40, 4);
  ASSERT_GE(s.size(), 3u);
  for (const TReferenzSpielstand& p : s) {
    TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
    a.maxTiefe = 9;
    TExpertErgebnis e[2];
    for (TExpertErgebnis& x : e) {
      TExpertSuche suche(16, 12);
      suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
      x = suche.Suchen(a);
    }
    EXPECT_EQ(e[0].zug, e[1].zug);
    EXPECT_EQ(e[0].wert, e[1].wert);
    EXPECT_EQ(e[0].knoten, e[1].knoten);
    EXPECT_EQ(e[0].tiefe, 9);
    EXPECT_TRUE(p.brett.IstLegal(e[0].zug, p.farbe));
  }
}

TEST(ExpertSucheTest, MehrereThreadsGebenDieSelbenExaktenWerte) {
  TExpertSuche suche(16, 14);
  suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
  suche.ThreadsSetzen(4);
  for (const TReferenzSpielstand& p : Stellungen(59, 8, 8, 10, 2)) {
    TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
    const TExpertErgebnis e = suche.Suchen(a);
    ASSERT_TRUE(e.exakt);
    ASSERT_EQ(e.wert, ExaktReferenz(p.brett, p.farbe)) << p.brett.Text();
  }
  // Midgame without selectivity: the shared nodes give the plain negamax's value (the
  // table holds each position at one depth only); with it a legal move and the depth.
  for (const TReferenzSpielstand& p : Stellungen(61, 3, 30, 40, 5)) {
    TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
    a.maxTiefe = 6;
    a.selekt = kExpertSelektExakt;
    suche.Leeren();
    TExpertErgebnis e = suche.Suchen(a);
    EXPECT_EQ(e.tiefe, 6);
    EXPECT_EQ(e.wert, NegamaxReferenz(p.brett, p.farbe, 6)) << p.brett.Text();
    a.maxTiefe = 9;
    a.selekt = 1;
    e = suche.Suchen(a);
    EXPECT_EQ(e.tiefe, 9);
    EXPECT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
  }
}

TEST(ExpertSucheTest, AbbruchUndZeitLassenEinenLegalenZug) {
  const std::vector<TReferenzSpielstand> s = Stellungen(67, 1, 36, 40);
  ASSERT_FALSE(s.empty());
  const TReferenzSpielstand& p = s.front();
  TExpertSuche suche(16, 12);
  suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
  TExpertAuftrag a = AuftragFuer(p.brett, p.farbe);
  // No time at all.
  a.zeitMs = 0;
  a.maxZeitMs = 0;
  TExpertErgebnis e = suche.Suchen(a);
  EXPECT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
  EXPECT_FALSE(e.abgebrochen);
  // Times that start only when another thread says so (a search on the opponent's time
  // that is adopted): no limit until then, the limit from then on.
  std::atomic<int64_t> zeitStart{-1};
  a.zeitStart = &zeitStart;
  a.maxTiefe = 40;
  std::thread starter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    zeitStart.store(ExpertJetzt());
  });
  e = suche.Suchen(a);
  starter.join();
  EXPECT_FALSE(e.abgebrochen);
  EXPECT_LT(e.tiefe, 40);
  EXPECT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
  a.zeitStart = nullptr;
  // A stop from another thread ends a search that would run for hours.
  a.zeitMs = a.maxZeitMs = -1;
  a.maxTiefe = 40;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    suche.Abbrechen();
  });
  e = suche.Suchen(a);
  stopper.join();
  EXPECT_TRUE(e.abgebrochen);
  EXPECT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
  EXPECT_LT(e.tiefe, 40);
  // Stopped stays stopped until lifted.
  e = suche.Suchen(a);
  EXPECT_TRUE(e.abgebrochen);
  EXPECT_TRUE(p.brett.IstLegal(e.zug, p.farbe));
  suche.AbbruchAufheben();
  a.maxTiefe = 3;
  e = suche.Suchen(a);
  EXPECT_FALSE(e.abgebrochen);
  EXPECT_EQ(e.tiefe, 3);
}

TEST(ExpertSucheTest, OhneZugKeinZug) {
  TExpertSuche suche(12, 12);
  suche.BewertungSetzen(TExpertBewertungsArt::Einfach);
  // A finished game (one colour only) and a position where the side to move must pass.
  TReferenzBrett voll = TReferenzBrett::LeeresBrett();
  for (int f = 0; f < 20; ++f) voll.Setzen(f, 1);
  TExpertErgebnis e = suche.Suchen(AuftragFuer(voll, 1));
  EXPECT_EQ(e.zug, -1);
  EXPECT_TRUE(e.exakt);
  EXPECT_EQ(e.wert, 6400);
  TReferenzBrett pass = TReferenzBrett::LeeresBrett();
  pass.Setzen(0, 1);
  pass.Setzen(1, 2);
  e = suche.Suchen(AuftragFuer(pass, 2));
  EXPECT_EQ(e.zug, -1);
}

}  // namespace
