// The deepening's plan: the iterations of levels of each kind at chosen numbers of empty
// squares, as the rules of the deepening give them (the solves from depth + 4 and depth + 2
// reaching the empties, the win/loss levels ending after their win/loss solve). Then whole
// root searches at such levels: their typed progress follows the plan, every move of an
// iteration is done once with its node count growing, and the report lines are the
// rendering of the same events (each header line the beginning's text, in order).
#include "search/VertiefungsPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/HashTable.h"
#include "search/Meldungen.h"
#include "search/WurzelSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

// The plan's iterations by the depth at which they run: "M4", "W6", "E8".
std::vector<std::string> Schritte(const TVertiefungsPlan& plan) {
  std::vector<std::string> schritte;
  for (int32_t tiefe = plan.StartTiefe(); plan.Enthaelt(tiefe); tiefe = plan.Naechste(tiefe)) {
    schritte.push_back(IterationsText(plan.Modus(tiefe), tiefe));
    if (plan.EndetNach(plan.Modus(tiefe))) break;
  }
  return schritte;
}

TEST(VertiefungsPlanTest, TheIterationsOfEachKindOfLevel) {
  struct TFall {
    int stufe;
    int32_t leer;
    std::vector<std::string> schritte;
  };
  const std::vector<TFall> faelle = {
      // Fixed depths 2, 5, 8, 15: from 3 or 2 in steps of 2; win/loss from depth + 4
      // reaching the empties, exact (the last) from depth + 2.
      {0, 30, {"M2"}},
      {0, 6, {"W2"}},
      {0, 5, {"W2"}},
      {0, 4, {"E2"}},
      {1, 10, {"M3", "M5"}},
      {1, 9, {"M3", "W5"}},
      {1, 7, {"W3", "E5"}},
      {1, 5, {"E3"}},
      {2, 12, {"M2", "M4", "M6", "W8"}},
      {2, 10, {"M2", "M4", "W6", "E8"}},
      {5, 19, {"M3", "M5", "M7", "M9", "M11", "M13", "W15"}},
      {5, 17, {"M3", "M5", "M7", "M9", "M11", "W13", "E15"}},
      // A time level deepens from 2 to the empties.
      {6, 20, {"M2", "M4", "M6", "M8", "M10", "M12", "M14", "W16", "E18"}},
      {13, 9, {"M2", "M4", "W6", "E8"}},
      // The win/loss levels end after the win/loss solve, unless the first iteration is
      // already the exact one.
      {18, 6, {"W2"}},
      {19, 9, {"M3", "W5"}},
      {18, 5, {"E3"}},
      {20, 10, {"M2", "M4", "W6", "E8"}},
      {20, 9, {"M3", "W5", "E7"}},
      {21, 1, {"E1"}},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE("level " + std::to_string(f.stufe) + ", " + std::to_string(f.leer) + " empties");
    EXPECT_EQ(Schritte(TVertiefungsPlan(f.stufe, f.leer)), f.schritte);
  }
}

// Records the typed progress and, through the report sink, the lines.
class TProtokoll : public TSuchBeobachter {
 public:
  void IterationBeginnt(const TSuchKontext&, const TIterationsBeginn& b) override {
    schritte.push_back(IterationsText(b.modus, b.tiefe));
    koepfe.push_back(KopfText(b.modus, b.tiefe));
    zuegeJeSchritt.push_back(0);
    offen = true;
  }
  void ZugFertig(const TSuchKontext& k, const TZugFertig& z) override {
    EXPECT_TRUE(offen || z.modus == kModusBuch);
    EXPECT_GE(z.knoten, knoten);
    EXPECT_EQ(z.knoten, k.blaetter + k.knoten);
    knoten = z.knoten;
    if (!zuegeJeSchritt.empty()) ++zuegeJeSchritt.back();
  }
  void IterationFertig(const TSuchKontext&, const TIterationsEnde&) override {
    ++enden;
    offen = false;
  }
  std::vector<std::string> schritte;
  std::vector<std::string> koepfe;
  std::vector<int> zuegeJeSchritt;
  int enden = 0;
  bool offen = false;
  uint64_t knoten = 0;
};

TEST(VertiefungsPlanTest, RootSearchesFollowThePlanAndTheirLinesRenderTheEvents) {
  TabellenAufbauen();
  THashTable tabelle(1 << 14);
  struct TFall {
    uint32_t saat;
    int32_t leer;
    int stufe;
  };
  const std::vector<TFall> faelle = {{3, 30, 1}, {4, 12, 2}, {5, 10, 2}, {6, 9, 19}, {7, 8, 20}};
  for (const TFall& f : faelle) {
    SCOPED_TRACE("level " + std::to_string(f.stufe) + ", " + std::to_string(f.leer) + " empties");
    TSuchKontext k;
    ASSERT_TRUE(KontextAufSpielstand(k, f.saat, f.leer, 2, f.stufe, &tabelle));
    TZeilenSammler zeilen;
    TProtokoll protokoll;
    k.meldungen = &zeilen;
    k.beobachter = &protokoll;
    TZugListe liste;
    WurzelSuche(k, liste);
    const std::vector<std::string> erwartet = PlanFolge(TVertiefungsPlan(f.stufe, f.leer), f.leer);
    EXPECT_EQ(protokoll.schritte, erwartet);
    EXPECT_EQ(protokoll.enden, static_cast<int>(erwartet.size()));
    // Every move of a midgame iteration, at most every move of a solve.
    for (size_t i = 0; i < protokoll.schritte.size(); ++i) {
      if (protokoll.schritte[i][0] == 'M') {
        EXPECT_EQ(protokoll.zuegeJeSchritt[i], liste.Anzahl()) << protokoll.schritte[i];
      } else {
        EXPECT_GE(protokoll.zuegeJeSchritt[i], 1) << protokoll.schritte[i];
        EXPECT_LE(protokoll.zuegeJeSchritt[i], liste.Anzahl()) << protokoll.schritte[i];
      }
    }
    // The header lines are the beginnings' texts, in order.
    std::vector<std::string> koepfe;
    for (const std::string& z : zeilen.zeilen) {
      if (z.rfind("Midgame search, depth ", 0) == 0 || z.rfind("Endgame search, depth ", 0) == 0) koepfe.push_back(z);
    }
    EXPECT_EQ(koepfe, protokoll.koepfe);
  }
}

}  // namespace
