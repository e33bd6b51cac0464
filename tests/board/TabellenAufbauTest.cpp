// Table construction: the progress calls of the three stages, the record counts, and
// that a second construction changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "TabellenUmgebung.h"
#include "board/Feld.h"
#include "board/Gebiet.h"
#include "eval/GebietsTypus.h"
#include "eval/TabellenAufbau.h"

namespace {

// Stage progress as the construction reports it: at every multiple of 1000 of the
// record counter, counter * 100 / total, for counters up to `hoechsterZaehler`.
void StufeAnhaengen(std::vector<TFortschrittsMeldung>& m, int hoechsterZaehler, int gesamt) {
  m.push_back({true, 0});
  for (int zaehler = 1000; zaehler <= hoechsterZaehler; zaehler += 1000) m.push_back({false, zaehler * 100 / gesamt});
}

std::vector<TFortschrittsMeldung> Prozente(const std::vector<TFortschrittsMeldung>& m, size_t von, size_t bis) {
  return std::vector<TFortschrittsMeldung>(m.begin() + von, m.begin() + bis);
}

// Every configuration record's flip tables and value record, in table order.
std::vector<const void*> RecordZeiger() {
  std::vector<const void*> zeiger;
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    for (int e = 0; e < gGebiete[r].anzahlKonfigurationen; ++e) {
      const TStatusInfo& info = gGebiete[r].konfigurationen[e];
      zeiger.insert(zeiger.end(), {info.drehen1, info.drehen2, info.wert});
    }
  }
  return zeiger;
}

class TZaehlendeAnzeige : public TFortschrittsAnzeige {
 public:
  void NextStage() override { ++aufrufe; }
  void SetStagePercent(int) override { ++aufrufe; }
  int aufrufe = 0;
};

TEST(TabellenAufbau, MeldetDreiStufenInDerFestenFolge) {
  ASSERT_TRUE(AufbauAufgezeichnet()) << "the tables were built before the recording set-up ran";
  const std::vector<TFortschrittsMeldung>& m = AufgezeichneterAufbau();

  std::vector<TFortschrittsMeldung> erwartet = {{true, 0}, {false, 100}};
  StufeAnhaengen(erwartet, 131166, 131166);  // line configurations only
  StufeAnhaengen(erwartet, 37726, 37726);    // value records
  ASSERT_EQ(m.size(), erwartet.size());
  EXPECT_EQ(m, erwartet);

  // The same sequence, spelled out: 100; then 131 reports 0 .. 99; then 37 reports 2 .. 98.
  ASSERT_EQ(m.size(), 2u + 1u + 131u + 1u + 37u);
  EXPECT_TRUE(m[0].naechsteStufe);
  EXPECT_EQ(m[1], (TFortschrittsMeldung{false, 100}));
  EXPECT_TRUE(m[2].naechsteStufe);
  const auto zweite = Prozente(m, 3, 134);
  EXPECT_EQ(zweite.front().prozent, 0);
  EXPECT_EQ(zweite.back().prozent, 99);
  for (size_t i = 1; i < zweite.size(); ++i) {
    EXPECT_FALSE(zweite[i].naechsteStufe);
    EXPECT_LE(zweite[i - 1].prozent, zweite[i].prozent);
  }
  EXPECT_TRUE(m[134].naechsteStufe);
  const auto dritte = Prozente(m, 135, m.size());
  ASSERT_EQ(dritte.size(), 37u);
  EXPECT_EQ(dritte[0].prozent, 2);
  EXPECT_EQ(dritte[1].prozent, 5);
  EXPECT_EQ(dritte[2].prozent, 7);
  EXPECT_EQ(dritte.back().prozent, 98);
}

TEST(TabellenAufbau, ZaehltAlleKonfigurationenUndWerte) {
  EXPECT_TRUE(TabellenGebaut());
  EXPECT_EQ(KonfigurationsFortschritt(), 314874);
  EXPECT_EQ(WertFortschritt(), 37726);

  int linien = 0, alle = 0, kanonisch = 0;
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    alle += gGebiete[r].anzahlKonfigurationen;
    if (r < kAnzahlLinien) linien += gGebiete[r].anzahlKonfigurationen;
  }
  for (const TGebietsTypus* typ : gGebietsTypen) kanonisch += typ->kanonischeAnzahl;
  EXPECT_EQ(linien, kAnzahlLinienKonfigurationen);
  EXPECT_EQ(alle, kAnzahlKonfigurationen);
  EXPECT_EQ(kanonisch, kAnzahlWerte);
}

TEST(TabellenAufbau, ZweiterAufbauAendertNichts) {
  const void* konfigurationen[kAnzahlGebiete];
  const void* listen[kAnzahlFelder];
  const void* typen[kAnzahlTypen];
  const void* werte[kAnzahlTypen];
  for (int r = 0; r < kAnzahlGebiete; ++r) konfigurationen[r] = gGebiete[r].konfigurationen.get();
  for (int s = 0; s < kAnzahlFelder; ++s) listen[s] = gFelder[s].gebietsListe.get();
  for (int t = 0; t < kAnzahlTypen; ++t) {
    typen[t] = gGebietsTypen[t];
    werte[t] = gGebietsTypen[t]->werte.get();
  }
  const std::vector<const void*> eintraegeVorher = RecordZeiger();

  TZaehlendeAnzeige anzeige;
  TabellenAufbauen(&anzeige);
  TabellenAufbauen(nullptr);

  EXPECT_EQ(anzeige.aufrufe, 0);
  EXPECT_EQ(KonfigurationsFortschritt(), 314874);
  EXPECT_EQ(WertFortschritt(), 37726);
  for (int r = 0; r < kAnzahlGebiete; ++r) EXPECT_EQ(gGebiete[r].konfigurationen.get(), konfigurationen[r]) << r;
  for (int s = 0; s < kAnzahlFelder; ++s) {
    EXPECT_EQ(gFelder[s].gebietsListe.get(), listen[s]) << s;
    EXPECT_EQ(gFelder[s].fuellZaehler, gFelder[s].gebietsAnzahl) << s;
  }
  for (int t = 0; t < kAnzahlTypen; ++t) {
    EXPECT_EQ(gGebietsTypen[t], typen[t]) << t;
    EXPECT_EQ(gGebietsTypen[t]->werte.get(), werte[t]) << t;
  }
  for (int r = 0; r < kAnzahlGebiete; ++r) EXPECT_EQ(gGebiete[r].fuellZaehler, gGebiete[r].anzahlFelder) << r;
  EXPECT_TRUE(RecordZeiger() == eintraegeVorher);
}

}  // namespace
