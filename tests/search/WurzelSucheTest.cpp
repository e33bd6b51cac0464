// The root decision: the random opening move, the only move, the book and its closure
// rule, the switch to the solves on the win/loss and exact levels, the variation's choice
// among near-equal moves, the time limit of a per-move level on a clock that moves with
// every reading, a per-game level without time left, and the expected reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/FeldListe.h"
#include "eval/TabellenAufbau.h"
#include "search/Meldungen.h"
#include "search/MittelspielSuche.h"
#include "search/SuchTestHilfen.h"
#include "search/WurzelSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

using TZeilen = std::vector<std::string>;

class WurzelSucheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

int Anzahl(const TZeilen& zeilen, const std::string& anfang) {
  return static_cast<int>(
      std::count_if(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.rfind(anfang, 0) == 0; }));
}

bool EndetMit(const std::string& text, const std::string& ende) {
  return text.size() >= ende.size() && text.compare(text.size() - ende.size(), ende.size(), ende) == 0;
}

// A root move line: a blank, then a move text and ',' or ':'.
bool IstZugZeile(const std::string& z) {
  return z.size() > 4 && z[0] == ' ' && z[1] >= 'a' && z[1] <= 'h' && z[2] >= '1' && z[2] <= '8' &&
         (z[3] == ',' || z[3] == ':');
}

// The first legal square of `farbe` in the fixed order.
int ErsterLegaler(const TReferenzBrett& b, int farbe) {
  for (int i = 0; i < 60; ++i) {
    if (b.IstLegal(kFesteReihenfolgeFelder[i], farbe)) return kFesteReihenfolgeFelder[i];
  }
  return -1;
}

TEST_F(WurzelSucheTest, StartstellungZufallsZugOhneBuchUndSuche) {
  const TReferenzBrett start = TReferenzBrett::Startstellung();
  const std::vector<int> legal = start.LegaleZuege(1);
  TTestBuch buch;
  buch.Eintragen(start, 1, 0, 30);
  std::set<int> gewaehlt;
  for (uint32_t t = 0; t < 8; ++t) {
    TSuchKontext k;
    TTestUhr uhr;
    uhr.wert = 1000 + t;
    TZeilenSammler sammler;
    k.ticks = &uhr;
    k.meldungen = &sammler;
    k.buchBenutzen = true;
    k.buch = &buch;
    KontextFuer(k, start, 1, 3, nullptr);
    const TWurzelErgebnis e = SucheAusfuehren(k);
    ASSERT_EQ(e.zug.farbe, 1);
    EXPECT_NE(std::find(legal.begin(), legal.end(), e.zug.feld), legal.end());
    EXPECT_TRUE(e.antwort.IstNull());
    gewaehlt.insert(e.zug.feld);
    ASSERT_EQ(sammler.zeilen.size(), 7u);
    EXPECT_EQ(sammler.zeilen[0], "Player 1: Starting search");
    EXPECT_EQ(sammler.zeilen[4], "Random move: " + FeldName(e.zug.feld));
    EXPECT_EQ(k.knoten, 0u);
  }
  EXPECT_EQ(gewaehlt, std::set<int>(legal.begin(), legal.end()));
  EXPECT_EQ(buch.anfragen, 0);
}

TEST_F(WurzelSucheTest, EinzigerZugOhneErwarteteAntwort) {
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      11,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() > 10 && s.brett.LegaleZuege(s.farbe).size() == 1;
      },
      p));
  TTestBuch buch;
  buch.Eintragen(p.brett, p.farbe, 0, 30);
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  k.buchBenutzen = true;
  k.buch = &buch;
  KontextFuer(k, p.brett, p.farbe, 5, nullptr);
  const TWurzelErgebnis e = SucheAusfuehren(k);
  EXPECT_EQ(e.zug.feld, p.brett.LegaleZuege(p.farbe)[0]);
  EXPECT_EQ(e.zug.farbe, p.farbe);
  EXPECT_TRUE(e.antwort.IstNull());
  ASSERT_EQ(sammler.zeilen.size(), 7u);
  EXPECT_EQ(sammler.zeilen[4], "Only move: " + FeldName(e.zug.feld));
  EXPECT_EQ(buch.anfragen, 0);
}

TEST_F(WurzelSucheTest, OhneZugKeineWahl) {
  // Colour 1 cannot move (the player would pass instead of asking): no move, no search.
  TReferenzBrett b;
  b.Setzen(0, 2);
  b.Setzen(1, 1);
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  KontextFuer(k, b, 1, 3, nullptr);
  const TWurzelErgebnis e = SucheAusfuehren(k);
  EXPECT_TRUE(e.zug.IstNull());
  EXPECT_TRUE(e.antwort.IstNull());
  ASSERT_EQ(sammler.zeilen.size(), 7u);
  EXPECT_EQ(sammler.zeilen[4], "Move selected: --");
}

// After the first move of colour 1 from the start: colour 2 with three moves.
struct TBuchStellung {
  TReferenzBrett wurzel;
  std::vector<int> zuege;  // in the fixed order
  std::vector<TReferenzBrett> nachfolger;
};

TBuchStellung BuchStellung() {
  TBuchStellung b;
  b.wurzel = TReferenzBrett::Startstellung();
  b.wurzel.ZugAusfuehren(b.wurzel.LegaleZuege(1)[0], 1);
  for (int i = 0; i < 60; ++i) {
    const int feld = kFesteReihenfolgeFelder[i];
    if (!b.wurzel.IstLegal(feld, 2)) continue;
    b.zuege.push_back(feld);
    TReferenzBrett kind = b.wurzel;
    kind.ZugAusfuehren(feld, 2);
    b.nachfolger.push_back(kind);
  }
  return b;
}

struct TBuchLauf {
  TWurzelErgebnis ergebnis;
  TZeilen zeilen;
};

TBuchLauf MitBuch(const TBuchStellung& b, TTestBuch& buch, bool benutzen, int variation = 0, uint32_t ticks = 0) {
  TSuchKontext k;
  TTestUhr uhr;
  uhr.wert = ticks;
  TZeilenSammler sammler;
  k.ticks = &uhr;
  k.meldungen = &sammler;
  k.buchBenutzen = benutzen;
  k.buch = &buch;
  k.variation = variation;
  KontextFuer(k, b.wurzel, 2, 0, nullptr);
  TBuchLauf lauf;
  lauf.ergebnis = SucheAusfuehren(k);
  lauf.zeilen = sammler.zeilen;
  return lauf;
}

TEST_F(WurzelSucheTest, BuchEntscheidetNurWennJederNachfolgerDrinIst) {
  const TBuchStellung b = BuchStellung();
  ASSERT_EQ(b.zuege.size(), 3u);
  // Book values for colour 1 to move after each reply: 50, -120, 30, so the second
  // move is worth 120 for colour 2.
  const int32_t werte[3] = {50, -120, 30};
  const int32_t tiefen[3] = {10, 11, 12};
  TTestBuch buch;
  buch.Eintragen(b.wurzel, 2, 0, 9);
  for (int i = 0; i < 3; ++i) buch.Eintragen(b.nachfolger[i], 1, werte[i], tiefen[i]);

  const TBuchLauf geschlossen = MitBuch(b, buch, true);
  EXPECT_EQ(geschlossen.ergebnis.zug.feld, b.zuege[1]);
  EXPECT_TRUE(geschlossen.ergebnis.antwort.IstNull());
  const TZeilen& z = geschlossen.zeilen;
  ASSERT_EQ(z.size(), 4u + 3u + 5u + 3u);
  EXPECT_EQ(z[4], " " + FeldName(b.zuege[0]) + ":    -0.50 (book, 10)");
  EXPECT_EQ(z[5], " " + FeldName(b.zuege[1]) + ":     1.20 (book, 11)");
  EXPECT_EQ(z[6], " " + FeldName(b.zuege[2]) + ":    -0.30 (book, 12)");
  EXPECT_EQ(z[7], "");
  EXPECT_EQ(z[12], "Move selected: " + FeldName(b.zuege[1]));
  EXPECT_EQ(Anzahl(z, "Midgame search"), 0);

  // One successor missing: "not in book", and the deepening decides.
  buch.eintraege.erase({SchluesselDirekt(b.nachfolger[2]), 1});
  const TBuchLauf offen = MitBuch(b, buch, true);
  EXPECT_EQ(offen.zeilen[6], " " + FeldName(b.zuege[2]) + ":    not in book");
  EXPECT_EQ(Anzahl(offen.zeilen, "Midgame search, depth 2"), 1);
  EXPECT_NE(std::find(b.zuege.begin(), b.zuege.end(), offen.ergebnis.zug.feld), b.zuege.end());

  // The root not in the book: no book lines at all; one lookup.
  TTestBuch ohneWurzel = buch;
  ohneWurzel.eintraege.erase({SchluesselDirekt(b.wurzel), 2});
  ohneWurzel.anfragen = 0;
  const TBuchLauf fremd = MitBuch(b, ohneWurzel, true);
  EXPECT_EQ(fremd.zeilen[4], "Midgame search, depth 2");
  EXPECT_EQ(ohneWurzel.anfragen, 1);

  // A player without the book never asks.
  TTestBuch unbenutzt = buch;
  unbenutzt.anfragen = 0;
  MitBuch(b, unbenutzt, false);
  EXPECT_EQ(unbenutzt.anfragen, 0);
}

TEST_F(WurzelSucheTest, BuchWahlMitVariation) {
  const TBuchStellung b = BuchStellung();
  // Values for colour 2: -50, 120, 80. Low variation (50) also takes the 80.
  TTestBuch buch;
  buch.Eintragen(b.wurzel, 2, 0, 9);
  const int32_t werte[3] = {50, -120, -80};
  for (int i = 0; i < 3; ++i) buch.Eintragen(b.nachfolger[i], 1, werte[i], 5);
  std::set<int> keine, niedrig;
  for (uint32_t t = 0; t < 4; ++t) {
    keine.insert(MitBuch(b, buch, true, 0, t).ergebnis.zug.feld);
    niedrig.insert(MitBuch(b, buch, true, 1, t).ergebnis.zug.feld);
  }
  EXPECT_EQ(keine, (std::set<int>{b.zuege[1]}));
  EXPECT_EQ(niedrig, (std::set<int>{b.zuege[1], b.zuege[2]}));
}

struct TLoeseLauf {
  TWurzelErgebnis ergebnis;
  TZeilen zeilen;
};

TLoeseLauf StufeLaufen(const TReferenzSpielstand& p, int stufe, THashTable* tabelle) {
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  KontextFuer(k, p.brett, p.farbe, stufe, tabelle);
  TLoeseLauf lauf;
  lauf.ergebnis = SucheAusfuehren(k);
  lauf.zeilen = sammler.zeilen;
  return lauf;
}

TEST_F(WurzelSucheTest, SiegVerlustStufeBeiSechsUndFuenfLeeren) {
  THashTable tabelle(1 << 12);
  int sechs = 0, fuenf = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(41, 40)) {
    const int leer = p.brett.LeereFelder();
    if ((leer != 5 && leer != 6) || p.brett.LegaleZuege(p.farbe).size() < 2) continue;
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    int32_t bester = -6400;
    for (const auto& [feld, w] : referenz) bester = std::max(bester, w);
    for (int stufe : {18, 19}) {
      const TLoeseLauf lauf = StufeLaufen(p, stufe, &tabelle);
      const std::string kopf = "Endgame search, depth " + std::to_string(leer);
      EXPECT_EQ(Anzahl(lauf.zeilen, kopf), 1);
      EXPECT_EQ(Anzahl(lauf.zeilen, "Midgame search"), 0);
      const int32_t gewaehlt = referenz.at(lauf.ergebnis.zug.feld);
      bool scheiben = false;
      for (const std::string& z : lauf.zeilen) scheiben = scheiben || EndetMit(z, " discs");
      if (leer == 6) {
        // Win/loss only: the chosen move keeps the best outcome, values read Win/Draw/Loss.
        EXPECT_FALSE(scheiben);
        EXPECT_EQ(gewaehlt > 0, bester > 0);
        if (bester == 0) {
          EXPECT_EQ(gewaehlt, 0);
        }
        ++sechs;
      } else {
        // With five empties the exact solve runs at once.
        EXPECT_EQ(gewaehlt, bester);
        ++fuenf;
      }
    }
  }
  EXPECT_GT(sechs, 10);
  EXPECT_GT(fuenf, 10);
}

TEST_F(WurzelSucheTest, ExakteStufeLoestNachDemSiegVerlust) {
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(43, 30)) {
    if (p.brett.LeereFelder() != 6 || p.brett.LegaleZuege(p.farbe).size() < 2) continue;
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    int32_t bester = -6400;
    for (const auto& [feld, w] : referenz) bester = std::max(bester, w);
    for (int stufe : {20, 21}) {
      const TLoeseLauf lauf = StufeLaufen(p, stufe, nullptr);
      EXPECT_EQ(Anzahl(lauf.zeilen, "Endgame search, depth 6"), 2);
      EXPECT_EQ(referenz.at(lauf.ergebnis.zug.feld), bester);
    }
    ++geprueft;
  }
  EXPECT_GT(geprueft, 5);
}

// Depth-2 values of every root move with the full window, by square.
std::map<int, int32_t> TiefeZweiWerte(const TReferenzSpielstand& p) {
  TSuchKontext k;
  KontextFuer(k, p.brett, p.farbe, 0, nullptr);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  std::map<int, int32_t> werte;
  for (int feld : p.brett.LegaleZuege(p.farbe)) {
    TReferenzBrett kind = p.brett;
    kind.ZugAusfuehren(feld, p.farbe);
    TZug antwort = kNullZug;
    werte[feld] = -MittelspielSuche(k, StellungAusBrett(kind), false, 3 - p.farbe, antwort, 1, -32767, 32767,
                                    TSuchGrenzen{5, kNie, kNie});
  }
  return werte;
}

// The moves chosen over the tick counts 0 .. n-1 (n legal moves): every residue of any
// candidate count.
std::set<int> GewaehltBeiVariation(const TReferenzSpielstand& p, int variation) {
  std::set<int> felder;
  const uint32_t n = static_cast<uint32_t>(p.brett.LegaleZuege(p.farbe).size());
  for (uint32_t t = 0; t < n; ++t) {
    TSuchKontext k;
    TTestUhr uhr;
    uhr.wert = t;
    k.ticks = &uhr;
    k.variation = variation;
    KontextFuer(k, p.brett, p.farbe, 0, nullptr);
    felder.insert(SucheAusfuehren(k).zug.feld);
  }
  return felder;
}

TEST_F(WurzelSucheTest, VariationWaehltUnterFastGleichen) {
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(47, 3)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 20 || leer > 50 || p.brett.LegaleZuege(p.farbe).size() < 3) continue;
    const std::map<int, int32_t> werte = TiefeZweiWerte(p);
    int32_t bester = -32767;
    for (const auto& [feld, w] : werte) bester = std::max(bester, w);
    std::set<int> gleich, nahe;
    for (const auto& [feld, w] : werte) {
      if (w == bester) gleich.insert(feld);
      if (w >= bester - 100) nahe.insert(feld);
    }
    EXPECT_EQ(GewaehltBeiVariation(p, 0), gleich);
    EXPECT_EQ(GewaehltBeiVariation(p, 2), nahe);
    if (nahe.size() > gleich.size()) ++geprueft;
  }
  EXPECT_GT(geprueft, 3);
}

// One search at "2 sec / move" (limit 2666 ms) on a clock that moves 1 ms per reading;
// after the second iteration's summary the clock jumps to `sprung` ms after the start,
// and from the next iteration header on it moves `danach` ms per reading.
struct TZeitLauf {
  TZeilen zeilen;
  std::vector<uint32_t> vergangen;  // ms since the limit started, per line
  TWurzelErgebnis ergebnis;
  bool abgelaufen = false;
  uint32_t ende = 0;
  int32_t limit = 0;
};

TZeitLauf ZweiSekunden(const TReferenzSpielstand& p, uint32_t sprung, uint32_t danach) {
  TSuchKontext k;
  TSchrittUhr uhr(1, 5000);
  TZeilenSammler sammler;
  sammler.uhr = &uhr;
  int summen = 0;
  bool gesprungen = false;
  sammler.beiZeile = [&](const std::string& z) {
    if (z.find(" total, ") != std::string::npos && ++summen == 2) {
      uhr.jetzt = static_cast<uint32_t>(k.limitStart) + sprung;
      gesprungen = true;
    } else if (gesprungen && z.find(" search, depth ") != std::string::npos) {
      // From here every clock read moves on by `danach`, and the next poll reads the clock,
      // however few nodes the iteration needs.
      uhr.schritt = danach;
      k.pollZaehler = 4096;
    }
  };
  k.ticks = &uhr;
  k.meldungen = &sammler;
  KontextFuer(k, p.brett, p.farbe, 6, nullptr);
  TZeitLauf lauf;
  lauf.ergebnis = SucheAusfuehren(k);
  const uint32_t start = static_cast<uint32_t>(k.limitStart);
  lauf.zeilen = sammler.zeilen;
  for (uint32_t t : sammler.zeiten) lauf.vergangen.push_back(t - start);
  lauf.abgelaufen = k.zeitUeberschritten;
  lauf.ende = uhr.jetzt - start;
  lauf.limit = k.zeitLimit;
  return lauf;
}

// Elapsed ms at each iteration header.
std::vector<uint32_t> KopfZeiten(const TZeitLauf& lauf) {
  std::vector<uint32_t> zeiten;
  for (size_t i = 0; i < lauf.zeilen.size(); ++i) {
    if (lauf.zeilen[i].find(" search, depth ") != std::string::npos) zeiten.push_back(lauf.vergangen[i]);
  }
  return zeiten;
}

TEST_F(WurzelSucheTest, ZweiSekundenProZug) {
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      13,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == 40 && s.brett.LegaleZuege(s.farbe).size() >= 6;
      },
      p));
  // Just before half the limit one more iteration starts; the limit cuts it off.
  const TZeitLauf vorher = ZweiSekunden(p, 1320, 1400);
  EXPECT_EQ(vorher.limit, 2666);
  const std::vector<uint32_t> koepfe = KopfZeiten(vorher);
  ASSERT_EQ(koepfe.size(), 3u);
  EXPECT_GE(koepfe[2], 1320u);
  EXPECT_LT(koepfe[2], 1333u);
  EXPECT_TRUE(vorher.abgelaufen);
  for (size_t i = 0; i < vorher.zeilen.size(); ++i) {
    if (IstZugZeile(vorher.zeilen[i])) {
      EXPECT_LT(vorher.vergangen[i], 2666u) << "move searched after the limit: " << vorher.zeilen[i];
    }
  }
  // After the cut only the summary, the choice and the result follow.
  EXPECT_LT(vorher.ende, 2666u + 4 * 1400);
  EXPECT_TRUE(p.brett.IstLegal(vorher.ergebnis.zug.feld, p.farbe));

  // At half the limit no iteration starts.
  const TZeitLauf nachher = ZweiSekunden(p, 1333, 1400);
  EXPECT_EQ(KopfZeiten(nachher).size(), 2u);
  EXPECT_FALSE(nachher.abgelaufen);
  EXPECT_TRUE(p.brett.IstLegal(nachher.ergebnis.zug.feld, p.farbe));
}

// One midgame iteration as the report shows it.
struct TIteration {
  int tiefe = 0;
  bool fenster = false;  // a window line
  int32_t alpha = -32767, beta = 32767, toleranz = 0;
  std::vector<std::string> marken;
  std::vector<int32_t> werte;
};

int32_t Hundertstel(const std::string& text) {
  if (text.find("inf") != std::string::npos) return text[0] == '-' ? -32767 : 32767;
  const double v = std::stod(text);
  return static_cast<int32_t>(v < 0 ? v * 100 - 0.5 : v * 100 + 0.5);
}

std::vector<TIteration> Iterationen(const TZeilen& zeilen) {
  std::vector<TIteration> it;
  for (const std::string& z : zeilen) {
    if (z.rfind("Midgame search, depth ", 0) == 0) {
      it.emplace_back();
      it.back().tiefe = std::stoi(z.substr(22));
    } else if (z.rfind("interval [", 0) == 0 && !it.empty()) {
      // "interval [A, B], tolerance T"
      const size_t komma = z.find(", ", 10), zu = z.find("], ");
      it.back().fenster = true;
      it.back().alpha = Hundertstel(z.substr(10, komma - 10));
      it.back().beta = Hundertstel(z.substr(komma + 2, zu - komma - 2));
      it.back().toleranz = Hundertstel(z.substr(z.rfind(' ') + 1));
    } else if (IstZugZeile(z) && !it.empty()) {
      it.back().marken.push_back(z.substr(9, 2));
      it.back().werte.push_back(Hundertstel(z.substr(11)));
    }
  }
  return it;
}

TEST_F(WurzelSucheTest, VertiefenFensterToleranzUndMarken) {
  // Level 2 (depth 8): iterations 2, 4, 6, 8; the root tolerance is wide in the early
  // iterations and tv = variation + 1 in the last; each window follows the best value
  // of the iteration before.
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(59, 2)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 24 || leer > 44 || leer % 4 != 0 || p.brett.LegaleZuege(p.farbe).size() < 4) continue;
    if (geprueft == 2) break;
    for (int variation : {0, 2}) {
      const int32_t tv = variation == 0 ? 1 : 101;
      TSuchKontext k;
      TZeilenSammler sammler;
      k.meldungen = &sammler;
      k.variation = variation;
      THashTable tabelle(1 << 14);
      KontextFuer(k, p.brett, p.farbe, 2, &tabelle);
      SucheAusfuehren(k);
      const std::vector<TIteration> it = Iterationen(sammler.zeilen);
      ASSERT_EQ(it.size(), 4u);
      const int32_t toleranzen[4] = {0, (12 - 4) * 50 + 100 + tv, (12 - 6) * 50 + 100 + tv, tv};
      for (size_t i = 0; i < 4; ++i) {
        const TIteration& d = it[i];
        EXPECT_EQ(d.tiefe, static_cast<int>(2 + 2 * i));
        EXPECT_EQ(d.fenster, i > 0);
        if (i > 0) {
          EXPECT_EQ(d.toleranz, toleranzen[i]);
          // The window around the previous best value b.
          const TIteration& v = it[i - 1];
          const int32_t b = *std::max_element(v.werte.begin(), v.werte.end());
          int32_t alpha = b - 600, beta = b + 300;
          if (b > v.alpha - tv + 100) {
            alpha = b - 300;
            beta = b < v.beta - 100 ? b + 300 : b + 600;
          }
          EXPECT_EQ(d.alpha, alpha);
          EXPECT_EQ(d.beta, beta);
        }
        // Marks: "<=" at or below the raised alpha, ">=" at or above beta.
        const int32_t t = i == 0 ? (12 - 2) * 50 + 100 + tv : d.toleranz;
        int32_t alpha = d.alpha;
        ASSERT_EQ(d.werte.size(), p.brett.LegaleZuege(p.farbe).size());
        for (size_t j = 0; j < d.werte.size(); ++j) {
          const int32_t w = d.werte[j];
          alpha = std::max(alpha, w - t - 1);
          EXPECT_EQ(d.marken[j], w >= d.beta ? ">=" : (w <= alpha ? "<=" : "  ")) << "value " << w;
        }
      }
    }
    ++geprueft;
  }
  EXPECT_EQ(geprueft, 2);
}

TEST_F(WurzelSucheTest, GrenzenDerIterationen) {
  struct TFall {
    int hashIndex;
    bool letzte;
    int32_t probCut, probe, speichern;
  };
  const TFall faelle[] = {
      {1, false, 5, 3, 1}, {1, true, 5, 4, 2}, {8, true, 5, 4, 2}, {0, false, 5, kNie, kNie}, {0, true, 5, kNie, kNie}};
  for (const TFall& f : faelle) {
    TSuchKontext k;
    k.hashIndex = f.hashIndex;
    const TSuchGrenzen g = IterationsGrenzen(k, f.letzte);
    EXPECT_EQ(g.probCut, f.probCut);
    EXPECT_EQ(g.probe, f.probe);
    EXPECT_EQ(g.speichern, f.speichern);
  }
}

TEST_F(WurzelSucheTest, ZeitstufeEndetNachDemSiegVerlust) {
  // "2 sec / move" at 8 empties: a midgame iteration at depth 2, then the win/loss solve;
  // the clock then stands past half the limit, so the exact solve never starts. The
  // choice after the solve ignores the variation: with a win at hand no draw is taken.
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(61, 40)) {
    if (p.brett.LeereFelder() != 8 || p.brett.LegaleZuege(p.farbe).size() < 3) continue;
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    int32_t bester = -6400;
    bool remis = false;
    for (const auto& [feld, w] : referenz) {
      bester = std::max(bester, w);
      remis = remis || w == 0;
    }
    if (bester <= 0 || !remis) continue;
    for (uint32_t sprung = 1400; sprung < 1408; ++sprung) {
      TSuchKontext k;
      TSchrittUhr uhr(1, 700);
      TZeilenSammler sammler;
      int summen = 0;
      sammler.beiZeile = [&](const std::string& z) {
        if (z.find(" total, ") != std::string::npos && ++summen == 2) {
          uhr.jetzt = static_cast<uint32_t>(k.limitStart) + sprung;
        }
      };
      k.ticks = &uhr;
      k.meldungen = &sammler;
      k.variation = 2;
      KontextFuer(k, p.brett, p.farbe, 6, nullptr);
      const TWurzelErgebnis e = SucheAusfuehren(k);
      EXPECT_EQ(Anzahl(sammler.zeilen, "Endgame search, depth 8"), 1);
      EXPECT_GT(referenz.at(e.zug.feld), 0) << "jump " << sprung;
    }
    if (++geprueft == 4) break;
  }
  EXPECT_GT(geprueft, 0);
}

TEST_F(WurzelSucheTest, ProPartieOhneRestzeit) {
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      19,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == 30 && s.brett.LegaleZuege(s.farbe).size() >= 4;
      },
      p));
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  k.verbrauchteZeit = [] { return int64_t{125000}; };  // more than 2 minutes
  KontextFuer(k, p.brett, p.farbe, 12, nullptr);
  const TWurzelErgebnis e = SucheAusfuehren(k);
  EXPECT_EQ(k.zeitLimit, 0);
  EXPECT_EQ(e.zug.feld, ErsterLegaler(p.brett, p.farbe));
  EXPECT_TRUE(e.antwort.IstNull());
  EXPECT_EQ(Anzahl(sammler.zeilen, "Midgame search"), 0);

  // A closed book still decides.
  const TBuchStellung b = BuchStellung();
  TTestBuch buch;
  buch.Eintragen(b.wurzel, 2, 0, 9);
  const int32_t werte[3] = {50, 60, -70};
  for (int i = 0; i < 3; ++i) buch.Eintragen(b.nachfolger[i], 1, werte[i], 5);
  TSuchKontext kb;
  kb.buchBenutzen = true;
  kb.buch = &buch;
  kb.verbrauchteZeit = [] { return int64_t{125000}; };
  KontextFuer(kb, b.wurzel, 2, 12, nullptr);
  EXPECT_EQ(SucheAusfuehren(kb).zug.feld, b.zuege[2]);
}

TEST_F(WurzelSucheTest, ErwarteteAntwortIstLegal) {
  THashTable tabelle(1 << 14);
  int mitAntwort = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(53, 2)) {
    const int leer = p.brett.LeereFelder();
    if (leer < 14 || leer > 56 || leer % 3 != 0 || p.brett.LegaleZuege(p.farbe).size() < 2) continue;
    TSuchKontext k;
    KontextFuer(k, p.brett, p.farbe, 1, &tabelle);
    const TWurzelErgebnis e = SucheAusfuehren(k);
    ASSERT_TRUE(p.brett.IstLegal(e.zug.feld, p.farbe));
    TReferenzBrett nach = p.brett;
    nach.ZugAusfuehren(e.zug.feld, p.farbe);
    if (e.antwort.IstNull()) {
      EXPECT_FALSE(nach.HatZug(3 - p.farbe));
    } else {
      EXPECT_EQ(e.antwort.farbe, 3 - p.farbe);
      EXPECT_TRUE(nach.IstLegal(e.antwort.feld, 3 - p.farbe));
      ++mitAntwort;
    }
  }
  EXPECT_GT(mitAntwort, 5);
}

TEST_F(WurzelSucheTest, ZuegeAufMittelfeldernAufJederStufe) {
  // Positions whose side to move can play only onto centre squares (off the standard
  // start only), one of them or several: every level plays a legal centre move, the
  // solving levels one of the best by the exact values of all moves (the win/loss levels
  // one of the same outcome), with a table and without.
  const std::vector<TReferenzSpielstand> wenige = NurZentrumsZuege(60, 12, 3, 10);
  const std::vector<TReferenzSpielstand> viele = NurZentrumsZuege(61, 6, 50, 60, 2);
  ASSERT_EQ(wenige.size(), 12u);
  ASSERT_EQ(viele.size(), 6u);
  const auto ausgang = [](int32_t w) { return w > 0 ? 1 : (w < 0 ? -1 : 0); };
  THashTable tabelle(1 << 14);
  int mehrere = 0;
  for (const int stufe : {0, 1, 2, kStufeSiegVerlust, kStufeSiegVerlustVollstaendig, kStufeExakt,
                          kStufeExaktVollstaendig}) {
    SCOPED_TRACE(stufe);
    const bool loest = stufe >= kStufeSiegVerlust;
    std::vector<TReferenzSpielstand> staende = wenige;
    if (!loest) staende.insert(staende.end(), viele.begin(), viele.end());
    for (size_t i = 0; i < staende.size(); ++i) {
      const TReferenzSpielstand& p = staende[i];
      TSuchKontext k;
      TTestUhr uhr;
      k.ticks = &uhr;
      KontextFuer(k, p.brett, p.farbe, stufe, i % 2 == 0 ? &tabelle : nullptr);
      if (i % 2 == 0) tabelle.Clear();
      const TWurzelErgebnis e = SucheAusfuehren(k);
      ASSERT_EQ(e.zug.farbe, p.farbe) << p.brett.Text();
      ASSERT_TRUE(IstMittelfeld(e.zug.feld) && p.brett.IstLegal(e.zug.feld, p.farbe)) << e.zug.feld << "\n"
                                                                                        << p.brett.Text();
      if (p.brett.LegaleZuege(p.farbe).size() > 1) ++mehrere;
      if (!loest) continue;
      const std::map<int, int32_t> werte = ZugWerteReferenz(p.brett, p.farbe);
      int32_t bester = -6401;
      for (const auto& [feld, w] : werte) bester = std::max(bester, w);
      if (stufe >= kStufeExakt) {
        EXPECT_EQ(werte.at(e.zug.feld), bester) << p.brett.Text();
      } else {
        EXPECT_EQ(ausgang(werte.at(e.zug.feld)), ausgang(bester)) << p.brett.Text();
      }
    }
  }
  EXPECT_GT(mehrere, 20);
}

}  // namespace
