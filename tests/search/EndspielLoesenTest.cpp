// The root solve over the move list against a plain minimax of every root move: exact and
// win/loss mode, with the complete flag of levels 19 and 21 and without it, the raised
// window, the first proven win ending the loop, the marks of unsearched entries, the
// report lines, and a stop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "eval/TabellenAufbau.h"
#include "search/EndspielLoesen.h"
#include "search/HashTable.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/SuchTestHilfen.h"
#include "search/WurzelTestHilfen.h"
#include "search/ZugListe.h"

namespace {

// The evaluation tables are built once for the whole suite, before its first test runs; the
// fixture itself holds no state.
class EndspielLoesenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

struct TLoeseLauf {
  TZugListe liste;
  TZeilenSammler sammler;
  std::map<int, int32_t> werte;  // value by square
  // Called with the solve's context after each report line.
  std::function<void(TSuchKontext&, const std::string&)> beiZeile;
};

void Loesen(const TReferenzSpielstand& p, int stufe, int modus, THashTable* tabelle, TLoeseLauf& lauf) {
  TSuchKontext k;
  TTestUhr uhr;
  k.ticks = &uhr;
  k.meldungen = &lauf.sammler;
  if (lauf.beiZeile) lauf.sammler.beiZeile = [&](const std::string& zeile) { lauf.beiZeile(k, zeile); };
  KontextFuer(k, p.brett, p.farbe, stufe, tabelle);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  if (tabelle != nullptr) tabelle->Clear();
  lauf.liste.Bauen(k.wurzel, k.farbe);
  EndspielLoesen(k, lauf.liste, modus);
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

// A position of a random game with `leer` empties where the side to move has `zuege` moves
// or more.
TReferenzSpielstand StellungMit(uint32_t saat, int leer, size_t zuege) {
  TReferenzSpielstand p;
  const bool gefunden = SpielstandFinden(
      saat,
      [&](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == leer && s.brett.LegaleZuege(s.farbe).size() >= zuege;
      },
      p);
  EXPECT_TRUE(gefunden);
  return p;
}

// A win/loss value against the exact one: a draw exactly, a win at least one disc and at
// most the exact win, a loss at most minus one disc and at least the exact loss.
::testing::AssertionResult SiegVerlustPasst(int32_t w, int32_t wahr) {
  const bool passt = wahr > 0 ? w >= 100 && w <= wahr : wahr == 0 ? w == 0 : w <= -100 && w >= wahr;
  if (passt) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "win/loss value " << w << " for the exact " << wahr;
}

int32_t Bester(const std::map<int, int32_t>& werte) {
  // Below every real score (-6400 at worst) yet above the marks of unsearched entries: entry 3
  // carries -32770 and so cannot become the best.
  int32_t b = -32767;
  for (const auto& [feld, w] : werte) b = std::max(b, w);
  return b;
}

TEST_F(EndspielLoesenTest, ExaktVollstaendigGibtJedemZugSeinenWert) {
  // Positions of random games, and boards with empty centre squares.
  THashTable tabelle(1 << 12);
  int geprueft = 0;
  std::vector<TReferenzSpielstand> staende = Stellungen(4, 7);
  for (const TReferenzSpielstand& p : StaendeMitLeeremZentrum(32, 30, 2, 8)) staende.push_back(p);
  for (const TReferenzSpielstand& p : staende) {
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    for (THashTable* t : {static_cast<THashTable*>(nullptr), &tabelle}) {
      TLoeseLauf lauf;
      Loesen(p, kStufeExaktVollstaendig, kModusExakt, t, lauf);
      EXPECT_EQ(lauf.werte, referenz);
    }
    ++geprueft;
  }
  EXPECT_GT(geprueft, 60);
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
        EXPECT_EQ(e.wert, -32767 - i) << "not searched after the first win";
        continue;
      }
      const int32_t wahr = referenz.at(e.zug.feld);
      // The first win ends the loop, its value a bound.
      if (wahr > 0) {
        EXPECT_GE(e.wert, 100);
        gewonnen = true;
      } else {
        EXPECT_TRUE(SiegVerlustPasst(e.wert, wahr));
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
      EXPECT_TRUE(SiegVerlustPasst(lauf.werte.at(feld), wahr));
      if (wahr > 0) ++gewinne;
    }
    if (gewinne >= 2) ++mitZweitemGewinn;
  }
  EXPECT_GT(mitZweitemGewinn, 5);
}

TEST_F(EndspielLoesenTest, ZeilenDesLaufs) {
  // Exact, not complete: header with the empties, one line per move (mark "<=" on the
  // bounds, none on exact values), the summary without table line.
  const TReferenzSpielstand p = StellungMit(3, 6, 3);
  TLoeseLauf lauf;
  Loesen(p, kStufeExakt, kModusExakt, nullptr, lauf);
  const std::vector<std::string>& z = lauf.sammler.zeilen;
  const int n = lauf.liste.Anzahl();
  ASSERT_EQ(static_cast<int>(z.size()), 1 + n + 5);
  EXPECT_EQ(z[0], "Endgame search, depth 6");
  // The lines follow the fixed order; the list itself is not sorted by the solve.
  int32_t alpha = -6400;
  TZugListe ordnung;
  ordnung.Bauen(StellungAusBrett(p.brett), p.farbe);
  for (int i = 1; i <= n; ++i) {
    const int feld = ordnung.Eintrag(i).zug.feld;
    const int32_t w = lauf.werte.at(feld);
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
  const TReferenzSpielstand p = StellungMit(5, 8, 4);
  // The abort request arrives while the second move's line is written: "Abort by user"
  // follows it, the third move's solve stops and it and all later entries are marked.
  TLoeseLauf lauf;
  int zugZeilen = 0;
  lauf.beiZeile = [&](TSuchKontext& k, const std::string& zeile) {
    if (zeile.size() > 3 && zeile[0] == ' ' && zeile[3] == ',' && ++zugZeilen == 2) k.abbruch = true;
  };
  Loesen(p, kStufeExaktVollstaendig, kModusExakt, nullptr, lauf);
  const TZugListe& liste = lauf.liste;
  const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
  EXPECT_EQ(liste.Eintrag(1).wert, referenz.at(liste.Eintrag(1).zug.feld));
  EXPECT_EQ(liste.Eintrag(2).wert, referenz.at(liste.Eintrag(2).zug.feld));
  for (int i = 3; i <= liste.Anzahl(); ++i) EXPECT_EQ(liste.Eintrag(i).wert, -32767 - i);
  const std::vector<std::string>& zeilen = lauf.sammler.zeilen;
  ASSERT_EQ(zeilen.size(), 1u + 2u + 1u + 5u);
  EXPECT_EQ(zeilen[3], "Abort by user");
  EXPECT_EQ(zeilen[4], "");
}

}  // namespace
