// The root solve over the move list against a plain minimax of every root move: exact and
// win/loss mode, with the complete flag of levels 19 and 21 and without it, the raised
// window, the first proven win ending the loop, the marks of unsearched entries, the
// report lines, and a stop.
#include <gtest/gtest.h>

#include <map>

#include "eval/TabellenAufbau.h"
#include "search/EndspielLoesen.h"
#include "search/HashTable.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/WurzelTestHilfen.h"
#include "search/ZugListe.h"

namespace {

// The evaluation tables are built once for the whole suite, before its first test runs; the
// fixture itself holds no state.
class EndspielLoesenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// What one solve leaves behind. The values are keyed by square so that they compare directly with
// the reference map, whatever order the list has.
struct TLoeseLauf {
  TZugListe liste;
  TZeilenSammler sammler;
  std::map<int, int32_t> werte;  // value by square
};

void Loesen(const TReferenzSpielstand& p, int stufe, int modus, THashTable* tabelle, TLoeseLauf& lauf) {
  TSuchKontext k;
  TTestUhr uhr;
  k.ticks = &uhr;
  k.meldungen = &lauf.sammler;
  KontextFuer(k, p.brett, p.farbe, stufe, tabelle);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  // Callers reuse one table for many positions; emptying it keeps a run independent of the ones
  // before.
  if (tabelle != nullptr) tabelle->Clear();
  lauf.liste.Bauen(k.wurzel, k.farbe);
  EndspielLoesen(k, lauf.liste, modus);
  // List entries count from 1 up to and including Anzahl().
  for (int i = 1; i <= lauf.liste.Anzahl(); ++i)
    lauf.werte[lauf.liste.Eintrag(i).zug.feld] = lauf.liste.Eintrag(i).wert;
}

// Both limits are inclusive. At least two legal moves are required, so the root never passes and
// there is a second move to compare with the best. The fixed arguments give every test the same
// positions.
std::vector<TReferenzSpielstand> Stellungen(int minLeer, int maxLeer) {
  std::vector<TReferenzSpielstand> auswahl;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(31, 30)) {
    const int leer = p.brett.LeereFelder();
    if (leer >= minLeer && leer <= maxLeer && p.brett.LegaleZuege(p.farbe).size() >= 2) auswahl.push_back(p);
  }
  return auswahl;
}

int32_t Bester(const std::map<int, int32_t>& werte) {
  // Below every real score (-6400 at worst) yet above the marks of unsearched entries: entry 3
  // carries -32770 and so cannot become the best.
  int32_t b = -32767;
  for (const auto& [feld, w] : werte) b = std::max(b, w);
  return b;
}

TEST_F(EndspielLoesenTest, ExaktVollstaendigGibtJedemZugSeinenWert) {
  THashTable tabelle(1 << 12);
  int geprueft = 0;
  for (const TReferenzSpielstand& p : Stellungen(4, 7)) {
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    // The cast gives both list elements one type; a bare nullptr beside &tabelle would not
    // compile.
    for (THashTable* t : {static_cast<THashTable*>(nullptr), &tabelle}) {
      TLoeseLauf lauf;
      Loesen(p, kStufeExaktVollstaendig, kModusExakt, t, lauf);
      EXPECT_EQ(lauf.werte, referenz);
    }
    ++geprueft;
  }
  // Keeps the test from passing on an empty or tiny selection.
  EXPECT_GT(geprueft, 30);
}

TEST_F(EndspielLoesenTest, ExaktGibtDenBestenGenauUndDenRestAlsSchranke) {
  THashTable tabelle(1 << 12);
  int geprueft = 0, schranken = 0;
  for (const TReferenzSpielstand& p : Stellungen(4, 7)) {
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    const int32_t bester = Bester(referenz);
    TLoeseLauf lauf;
    Loesen(p, kStufeExakt, kModusExakt, &tabelle, lauf);
    for (const auto& [feld, wahr] : referenz) {
      const int32_t w = lauf.werte.at(feld);
      if (wahr == bester) {
        EXPECT_EQ(w, wahr) << "every move as good as the best is exact";
      } else {
        // A bound: never below the true value, never as high as the best.
        EXPECT_GE(w, wahr);
        // Scores are multiples of 200, and the window's lower edge sits 100 below the best so far.
        // With a best of 400 that edge is 300: another 400 still comes back exact, while a true
        // 200 may come back as 300.
        EXPECT_LE(w, bester - 100);
        if (w != wahr) ++schranken;
      }
    }
    EXPECT_EQ(Bester(lauf.werte), bester);
    ++geprueft;
  }
  EXPECT_GT(geprueft, 30);
  // At least one value must differ from the true one, which shows that the narrowed window took
  // effect.
  EXPECT_GT(schranken, 0);
}

TEST_F(EndspielLoesenTest, SiegVerlustEndetBeimErstenGewinn) {
  int geprueft = 0;
  for (const TReferenzSpielstand& p : Stellungen(4, 7)) {
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    TLoeseLauf lauf;
    Loesen(p, kStufeSiegVerlust, kModusSiegVerlust, nullptr, lauf);
    const TZugListe& l = lauf.liste;
    bool gewonnen = false;
    for (int i = 1; i <= l.Anzahl(); ++i) {
      const TListenEintrag& e = l.Eintrag(i);
      if (gewonnen) {
        // The mark depends on the list index: entry 4 holds -32771.
        EXPECT_EQ(e.wert, -32767 - i) << "not searched after the first win";
        continue;
      }
      const int32_t wahr = referenz.at(e.zug.feld);
      if (wahr > 0) {
        // Only the sign of the result is settled: a move truly worth 600 may come back as 100.
        EXPECT_GE(e.wert, 100);
        gewonnen = true;
      } else if (wahr == 0) {
        EXPECT_EQ(e.wert, 0);
      } else {
        EXPECT_LE(e.wert, -100);
        // A loss is bounded from the other side: for a true -1200, anything from -1200 to -100 is
        // accepted.
        EXPECT_GE(e.wert, wahr);
      }
    }
    if (Bester(referenz) > 0) {
      EXPECT_TRUE(gewonnen);
      ++geprueft;
    }
  }
  EXPECT_GT(geprueft, 10);
}

TEST_F(EndspielLoesenTest, SiegVerlustVollstaendigLoestJedenZug) {
  int mitZweitemGewinn = 0;
  for (const TReferenzSpielstand& p : Stellungen(4, 7)) {
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    TLoeseLauf lauf;
    Loesen(p, kStufeSiegVerlustVollstaendig, kModusSiegVerlust, nullptr, lauf);
    int gewinne = 0;
    for (const auto& [feld, wahr] : referenz) {
      const int32_t w = lauf.werte.at(feld);
      if (wahr > 0) {
        EXPECT_GE(w, 100);
        EXPECT_LE(w, wahr);
        ++gewinne;
      } else if (wahr == 0) {
        EXPECT_EQ(w, 0);
      } else {
        EXPECT_LE(w, -100);
        EXPECT_GE(w, wahr);
      }
    }
    // Only positions with two or more winning moves tell this level from the one that stops early,
    // where the second win would hold a mark and fail the check against 100.
    if (gewinne >= 2) ++mitZweitemGewinn;
  }
  EXPECT_GT(mitZweitemGewinn, 5);
}

TEST_F(EndspielLoesenTest, ZeilenDesLaufs) {
  // Exact, not complete: header with the empties, one line per move (mark "<=" on the
  // bounds, none on exact values), the summary without table line.
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      3,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == 6 && s.brett.LegaleZuege(s.farbe).size() >= 3;
      },
      p));
  TLoeseLauf lauf;
  Loesen(p, kStufeExakt, kModusExakt, nullptr, lauf);
  const std::vector<std::string>& z = lauf.sammler.zeilen;
  const int n = lauf.liste.Anzahl();
  // One header, n move lines, then five closing lines: blank, leaves, nodes, total, blank.
  ASSERT_EQ(static_cast<int>(z.size()), 1 + n + 5);
  EXPECT_EQ(z[0], "Endgame search, depth 6");
  // The lines follow the fixed order; the list itself is not sorted by the solve.
  int32_t alpha = -6400;
  TZugListe ordnung;
  ordnung.Bauen(StellungAusBrett(p.brett), p.farbe);
  for (int i = 1; i <= n; ++i) {
    const int feld = ordnung.Eintrag(i).zug.feld;
    const int32_t w = lauf.werte.at(feld);
    // Follows the solve's lower window edge. After a first value of 400 it is 300, so a later 300
    // is marked "<=". A first value of -6400 is marked too, as the edge starts there.
    alpha = std::max(alpha, w - 100);
    const std::string marke = w <= alpha ? "<=" : "  ";
    std::string erwartet = " ";
    erwartet += FeldName(feld) + ", " + MeldeZugText(lauf.liste.Eintrag(i).antwort) + ": " + marke;
    erwartet += WertText(w, kModusExakt);
    EXPECT_EQ(z[i], erwartet);
    EXPECT_EQ(lauf.liste.Eintrag(i).zug.feld, feld);
  }
  EXPECT_EQ(z[n + 1], "");
  EXPECT_NE(z[n + 2].find(" leafs, "), std::string::npos);
  EXPECT_NE(z[n + 3].find(" nodes, "), std::string::npos);
  EXPECT_NE(z[n + 4].find(" total, "), std::string::npos);
  EXPECT_EQ(z[n + 5], "");
}

TEST_F(EndspielLoesenTest, AbbruchMarkiertDenRest) {
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      5,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == 8 && s.brett.LegaleZuege(s.farbe).size() >= 4;
      },
      p));
  // The abort request arrives while the second move's line is written: "Abort by user"
  // follows it, the third move's solve stops and it and all later entries are marked.
  TSuchKontext k;
  TTestUhr uhr;
  TZeilenSammler sammler;
  int zugZeilen = 0;
  // The callback must reach the running context, so this test sets it up itself instead of calling
  // Loesen.
  sammler.beiZeile = [&](const std::string& zeile) {
    // A move line is a blank, a two-character square and a comma; the size check guards zeile[3].
    // The counter comes last in the condition, so other lines do not advance it.
    if (zeile.size() > 3 && zeile[0] == ' ' && zeile[3] == ',' && ++zugZeilen == 2) k.abbruch = true;
  };
  k.ticks = &uhr;
  k.meldungen = &sammler;
  // The complete level makes the second value exact as well; otherwise it could be a mere bound
  // and miss the reference.
  KontextFuer(k, p.brett, p.farbe, kStufeExaktVollstaendig, nullptr);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
  EndspielLoesen(k, liste, kModusExakt);
  EXPECT_EQ(liste.Eintrag(1).wert, referenz.at(liste.Eintrag(1).zug.feld));
  EXPECT_EQ(liste.Eintrag(2).wert, referenz.at(liste.Eintrag(2).zug.feld));
  for (int i = 3; i <= liste.Anzahl(); ++i) EXPECT_EQ(liste.Eintrag(i).wert, -32767 - i);
  // Header, two move lines, the abort line at index 3, then the five closing lines, which are
  // written even after a stop.
  ASSERT_EQ(sammler.zeilen.size(), 1u + 2u + 1u + 5u);
  EXPECT_EQ(sammler.zeilen[3], "Abort by user");
  EXPECT_EQ(sammler.zeilen[4], "");
}

}  // namespace
