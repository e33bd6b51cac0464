// ProbCut at a node, read from the leaf and node counts: from depth 11 the depth - 8 test
// with margin 700 runs first, from depth 7 the depth - 4 test with margin 400 follows when
// the first did not decide, each as a search above beta and then one below alpha with the
// shallow limits; a decided test returns beta or alpha before any move is searched, and
// below depth 7 the search is the same as without ProbCut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/MittelspielSuche.h"
#include "search/SuchTestHilfen.h"

namespace {

class ProbCutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

constexpr int32_t kInf = 32767;
constexpr TSuchGrenzen kHaupt{5, kNie, kNie};  // ProbCut from depth 5, no table

struct TErgebnis {
  int32_t wert;
  TZug zug;
  uint64_t knoten;
  uint64_t blaetter;
};

TErgebnis Suchen(const TReferenzSpielstand& p, int tiefe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen,
                 TZug zug = kNullZug) {
  TSuchKontext k;
  KontextVorbereiten(k, p.brett, p.farbe, nullptr);
  const int32_t wert = MittelspielSuche(k, k.wurzel, false, p.farbe, zug, tiefe, alpha, beta, grenzen);
  return {wert, zug, k.knoten, k.blaetter};
}

// The two shallow searches of one test, sharing one scratch move record.
bool PruefungDirekt(TSuchKontext& k, int farbe, int reduziert, int32_t alpha, int32_t beta, int32_t marge,
                    int32_t& wert) {
  TZug probe = kNullZug;
  const int32_t h = beta + marge;
  if (MittelspielSuche(k, k.wurzel, false, farbe, probe, reduziert, h - 1, h, k.flacheGrenzen) >= h) {
    wert = beta;
    return true;
  }
  const int32_t l = alpha - marge;
  if (MittelspielSuche(k, k.wurzel, false, farbe, probe, reduziert, l, l + 1, k.flacheGrenzen) <= l) {
    wert = alpha;
    return true;
  }
  return false;
}

// What a node of depth `tiefe` does when ProbCut decides: 1 for the depth - 8 test, 2 for
// the depth - 4 test, 0 when neither decides (then the moves would be searched).
int ErwartetEntschieden(const TReferenzSpielstand& p, int tiefe, int32_t alpha, int32_t beta, TErgebnis& e) {
  TSuchKontext k;
  KontextVorbereiten(k, p.brett, p.farbe, nullptr);
  k.knoten = 1;  // the node itself
  int art = 0;
  int32_t wert = 0;
  if (tiefe > 10 && PruefungDirekt(k, p.farbe, tiefe - 8, alpha, beta, 700, wert)) {
    art = 1;
  } else if (tiefe > 6 && PruefungDirekt(k, p.farbe, tiefe - 4, alpha, beta, 400, wert)) {
    art = 2;
  }
  e = {wert, kNullZug, k.knoten, k.blaetter};
  return art;
}

std::vector<TReferenzSpielstand> Stellungen() {
  std::vector<TReferenzSpielstand> auswahl;
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(501, 6, 24, 24)) {
    if (p.brett.HatZug(p.farbe)) auswahl.push_back(p);
    if (auswahl.size() == 3) break;
  }
  return auswahl;
}

TEST_F(ProbCutTest, TestsInDerRichtigenReihenfolgeUndTiefe) {
  int gesehen[12][3] = {};
  for (const TReferenzSpielstand& p : Stellungen()) {
    const int32_t v3 = Suchen(p, 3, -kInf, kInf, kMeldeGrenzen).wert;
    const int legal = p.brett.LegaleZuege(p.farbe).front();
    // Null windows far and near either side of the shallow value, and one wide window.
    struct TFenster {
      int32_t alpha, beta;
    };
    const TFenster fenster[] = {{v3 - 1001, v3 - 1000}, {v3 + 999, v3 + 1000}, {v3 - 551, v3 - 550},
                                {v3 + 549, v3 + 550},   {v3 + 900, v3 + 1400}};
    for (const TFenster& f : fenster) {
      for (int tiefe : {7, 10, 11}) {
        TErgebnis erwartet{};
        const int art = ErwartetEntschieden(p, tiefe, f.alpha, f.beta, erwartet);
        if (art == 0) continue;  // the moves would be searched: too deep for this test
        ++gesehen[tiefe][art];
        const TZug vorher{p.farbe, legal};
        const TErgebnis e = Suchen(p, tiefe, f.alpha, f.beta, kHaupt, vorher);
        const std::string ort = "depth " + std::to_string(tiefe) + " window " + std::to_string(f.alpha) + " " +
                                std::to_string(f.beta) + " test " + std::to_string(art);
        EXPECT_EQ(e.wert, erwartet.wert) << ort;
        EXPECT_EQ(e.knoten, erwartet.knoten) << ort;
        EXPECT_EQ(e.blaetter, erwartet.blaetter) << ort;
        EXPECT_TRUE(e.zug == vorher) << ort;  // decided before any move
      }
    }
  }
  // Every kind of decision was met: the wide test at 11, the narrow one at 11 after the
  // wide one failed, and the narrow one alone at 10 and at 7.
  EXPECT_GT(gesehen[11][1], 0);
  EXPECT_GT(gesehen[11][2], 0);
  EXPECT_GT(gesehen[10][2], 0);
  EXPECT_GT(gesehen[7][2], 0);
}

TEST_F(ProbCutTest, UnterTiefeSiebenNie) {
  // Depths 5 and 6 with ProbCut allowed from depth 5 search exactly as without ProbCut,
  // even in windows where a test at that depth would decide.
  for (const TReferenzSpielstand& p : Stellungen()) {
    const int32_t v3 = Suchen(p, 3, -kInf, kInf, kMeldeGrenzen).wert;
    for (int32_t beta : {v3 - 1000, v3, v3 + 1000}) {
      for (int tiefe : {5, 6}) {
        const TErgebnis mit = Suchen(p, tiefe, beta - 1, beta, kHaupt);
        const TErgebnis ohne = Suchen(p, tiefe, beta - 1, beta, kMeldeGrenzen);
        EXPECT_EQ(mit.wert, ohne.wert);
        EXPECT_EQ(mit.knoten, ohne.knoten);
        EXPECT_EQ(mit.blaetter, ohne.blaetter);
      }
    }
  }
}

TEST_F(ProbCutTest, SchwelleDerGrenzen) {
  // With the ProbCut threshold above the depth no test runs; at the depth, the node tests.
  for (const TReferenzSpielstand& p : Stellungen()) {
    const int32_t v3 = Suchen(p, 3, -kInf, kInf, kMeldeGrenzen).wert;
    const int32_t beta = v3 - 1000;
    TErgebnis erwartet{};
    if (ErwartetEntschieden(p, 7, beta - 1, beta, erwartet) == 0) continue;
    const TErgebnis an = Suchen(p, 7, beta - 1, beta, {7, kNie, kNie});
    EXPECT_EQ(an.knoten, erwartet.knoten);
    EXPECT_EQ(an.blaetter, erwartet.blaetter);
    const TErgebnis aus = Suchen(p, 7, beta - 1, beta, {8, kNie, kNie});
    const TErgebnis ohne = Suchen(p, 7, beta - 1, beta, kMeldeGrenzen);
    EXPECT_EQ(aus.knoten, ohne.knoten);
    EXPECT_EQ(aus.blaetter, ohne.blaetter);
    EXPECT_EQ(aus.wert, ohne.wert);
  }
}

TEST_F(ProbCutTest, FlacheSuchenProbenDieTabelle) {
  // With a table the shallow searches probe it at every depth but never store: a search
  // whose limits store nothing leaves the table as it was.
  for (const TReferenzSpielstand& p : Stellungen()) {
    THashTable tabelle(1 << 12);
    TSuchKontext k;
    KontextVorbereiten(k, p.brett, p.farbe, &tabelle);
    EXPECT_EQ(k.flacheGrenzen.probe, kImmer);
    EXPECT_EQ(k.flacheGrenzen.speichern, kNie);
    EXPECT_EQ(k.flacheGrenzen.probCut, kNie);
    TZug zug = kNullZug;
    MittelspielSuche(k, k.wurzel, false, p.farbe, zug, 7, -1, 0, {5, kNie, kNie});
    EXPECT_EQ(tabelle.Belegt(), 0u);
    EXPECT_GE(tabelle.ZuletztGeprueft(), 0);  // probed
  }
}

}  // namespace
