// The linearity the weight fit relies on: for positions of random games, Bewertung at a
// stage threshold equals the sum of the position's feature counts (taken region by
// region from the types' own feature counting) times that column of the weight table,
// and between thresholds the blend of two columns up to one point of truncation per
// region; the same holds for a random table installed at run time. Also the weight
// source file: the one in the tree reads back as the built-in table, and a written file
// reads back as written.
#include "tools/Merkmale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "board/Definition.h"
#include "eval/GebietsTypus.h"
#include "eval/Gewichte.h"
#include "eval/Stufen.h"
#include "eval/TabellenAufbau.h"

namespace {

class MerkmaleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TabellenAufbauen();
    MerkmaleVorbereiten();
  }
};

// Feature counts summed over the regions straight from the types' counting.
TMerkmalVektor DirekteMerkmale(const TStellung& s) {
  TMerkmalVektor x{};
  TMerkmalZaehler z;
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const int32_t index = s.gebiete[r];
    z.fill(0);
    gGebietsTypen[kGebietsTypNummer[r]]->MerkmaleZaehlen(index < 0 ? -index : index, z);
    for (int f = 0; f < kAnzahlMerkmale; ++f) x[f] += index < 0 ? -z[f] : z[f];
  }
  return x;
}

// Every position of a few random games, passes included.
std::vector<TStellung> ZufallsStellungen(int partien, unsigned saat) {
  std::mt19937 zufall(saat);
  std::vector<TStellung> stellungen;
  for (int p = 0; p < partien; ++p) {
    TStellung s;
    s.Grundstellung();
    int farbe = 1;
    for (int passe = 0; passe < 2 && s.Leer() > 0;) {
      const uint64_t felder = s.LegaleFelder(farbe);
      if (felder == 0) {
        ++passe;
      } else {
        passe = 0;
        std::vector<int> zuege;
        for (int f = 0; f < 64; ++f) {
          if ((felder >> f) & 1u) zuege.push_back(f);
        }
        s.ZugAusfuehren(TZug{farbe, zuege[zufall() % zuege.size()]});
        stellungen.push_back(s);
      }
      farbe = 3 - farbe;
    }
  }
  return stellungen;
}

// Exact at the thresholds, within one point per region between them.
void LinearitaetPruefen(const std::vector<TStellung>& stellungen, const TGewichtsTabelle& tabelle) {
  for (const TStellung& s : stellungen) {
    TMerkmalVektor x;
    StellungsMerkmale(s, x);
    ASSERT_EQ(x, DirekteMerkmale(s)) << "empties " << s.Leer();
    const int e = s.Leer();
    const int32_t b = s.Bewertung();
    if (e % 4 == 0 || e < 4 || e > 52) {
      const int spalte = e <= 4 ? 0 : (e >= 52 ? 12 : e / 4 - 1);
      int64_t summe = 0;
      for (int f = 0; f < kAnzahlMerkmale; ++f) summe += static_cast<int64_t>(x[f]) * tabelle[f][spalte];
      EXPECT_EQ(b, summe) << "empties " << e;
      EXPECT_EQ(b, std::lround(LineareBewertung(x, e, tabelle))) << "empties " << e;
    } else {
      EXPECT_LE(std::abs(b - LineareBewertung(x, e, tabelle)), kAnzahlGebiete) << "empties " << e;
    }
  }
}

TEST_F(MerkmaleTest, BewertungIstLinearInDerEingebautenTabelle) {
  LinearitaetPruefen(ZufallsStellungen(12, 7), kGewichte);
}

TEST_F(MerkmaleTest, BewertungIstLinearInEinerGesetztenTabelle) {
  std::mt19937 zufall(11);
  TGewichtsTabelle tabelle;
  for (auto& zeile : tabelle) {
    for (int32_t& w : zeile) w = static_cast<int32_t>(zufall() % 2001) - 1000;
  }
  const std::vector<TStellung> stellungen = ZufallsStellungen(8, 3);
  std::vector<int32_t> vorher;
  for (const TStellung& s : stellungen) vorher.push_back(s.Bewertung());
  WerteSetzen(tabelle);
  LinearitaetPruefen(stellungen, tabelle);
  // Back to the built-in table: the values of the start-up return.
  WerteSetzen(kGewichte);
  for (size_t i = 0; i < stellungen.size(); ++i) EXPECT_EQ(stellungen[i].Bewertung(), vorher[i]);
}

TEST_F(MerkmaleTest, GewichtsDateiLiestUndSchreibt) {
  std::string quelle = ORVANDEL_QUELLORDNER;
  quelle += "/eval/Gewichte.cpp";
  TGewichtsTabelle gelesen;
  std::string fehler;
  ASSERT_TRUE(GewichteLesen(quelle, gelesen, fehler)) << fehler;
  EXPECT_EQ(gelesen, kGewichte);

  TGewichtsTabelle tabelle = kGewichte;
  tabelle[0][0] = -12345;
  tabelle[133][12] = 777;
  const std::string datei = ::testing::TempDir() + "gewichte-test.cpp";
  ASSERT_TRUE(GewichteSchreiben(datei, tabelle, "first line\n\nthird line", quelle));
  TGewichtsTabelle zurueck;
  ASSERT_TRUE(GewichteLesen(datei, zurueck, fehler)) << fehler;
  EXPECT_EQ(zurueck, tabelle);
  std::remove(datei.c_str());

  EXPECT_FALSE(GewichteLesen(::testing::TempDir() + "gibt-es-nicht.cpp", zurueck, fehler));
  EXPECT_FALSE(fehler.empty());
}

TEST_F(MerkmaleTest, FesteZeilen) {
  for (int f = 0; f < kAnzahlMerkmale; ++f) EXPECT_EQ(IstFesteZeile(f), f == 5 || f == 66 || f == 93 || f == 124) << f;
}

}  // namespace
