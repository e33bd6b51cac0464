// The hint search follows the level's deepening plan as the root search does: its typed
// progress begins the plan's iterations in order (midgame depths, then the solves by
// their empty squares) and every midgame iteration does every move; each finished stage
// is reported with the same mode and depth.
#include "nboard/HinweisSuche.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/HashTable.h"
#include "search/Meldungen.h"
#include "search/VertiefungsPlan.h"
#include "search/WurzelTestHilfen.h"

namespace {

class TProtokoll : public TSuchBeobachter {
 public:
  void IterationBeginnt(const TSuchKontext&, const TIterationsBeginn& b) override {
    schritte.push_back(IterationsText(b.modus, b.tiefe));
    zuege.push_back(0);
  }
  void ZugFertig(const TSuchKontext&, const TZugFertig&) override { ++zuege.back(); }
  std::vector<std::string> schritte;
  std::vector<int> zuege;
};

TEST(HinweisSucheTest, TheHintSearchFollowsTheLevelsPlan) {
  TabellenAufbauen();
  THashTable tabelle(1 << 14);
  struct TFall {
    uint32_t saat;
    int32_t leer;
    int stufe;
    int anzahl;
  };
  const std::vector<TFall> faelle = {{3, 30, 2, 1}, {4, 12, 2, 3}, {5, 10, 2, 2}, {6, 9, 1, 1}, {7, 40, 3, 4}};
  for (const TFall& f : faelle) {
    SCOPED_TRACE("level " + std::to_string(f.stufe) + ", " + std::to_string(f.leer) + " empties");
    TSuchKontext k;
    ASSERT_TRUE(KontextAufSpielstand(k, f.saat, f.leer, 3, f.stufe, &tabelle));
    TProtokoll protokoll;
    k.beobachter = &protokoll;
    TZugListe liste;
    std::vector<std::string> staende;
    ASSERT_TRUE(HinweiseSuchen(k, liste, f.anzahl, [&](const THinweisStand& stand) {
      staende.push_back(IterationsText(stand.modus, stand.tiefe));
      EXPECT_EQ(stand.zuege.size(), static_cast<size_t>(f.anzahl));
    }));
    const std::vector<std::string> erwartet = PlanFolge(TVertiefungsPlan(f.stufe, f.leer), f.leer);
    EXPECT_EQ(protokoll.schritte, erwartet);
    EXPECT_EQ(staende, erwartet);
    for (size_t i = 0; i < erwartet.size(); ++i) {
      if (erwartet[i][0] == 'M' || f.anzahl > 1) {
        EXPECT_EQ(protokoll.zuege[i], liste.Anzahl()) << erwartet[i] << ": every move";
      }
    }
  }
}

}  // namespace
