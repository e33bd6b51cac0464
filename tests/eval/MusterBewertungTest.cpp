// The pattern evaluation against plain references: indices from the instances' square
// lists on the reference board, the same indices along random games, the evaluation as
// the sum of the fitter's columns, symmetric images valued alike, and the weights file
// (round trip, damaged files).
#include "eval/MusterBewertung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <set>

#include <sys/stat.h>

#include "reference/ReferenzBrett.h"

namespace {

struct TSeiten {
  uint64_t eigen = 0, gegner = 0;
};

TSeiten SeitenVon(const TReferenzBrett& b, int farbe) {
  TSeiten s;
  for (int f = 0; f < 64; ++f) {
    if (b.Inhalt(f) == farbe) s.eigen |= uint64_t{1} << f;
    if (b.Inhalt(f) == 3 - farbe) s.gegner |= uint64_t{1} << f;
  }
  return s;
}

// Positions of random games with their side to move, passes included.
std::vector<std::pair<TReferenzBrett, int>> ZufallsStellungen(int partien, uint32_t saat) {
  std::mt19937 zufall(saat);
  std::vector<std::pair<TReferenzBrett, int>> aus;
  for (int p = 0; p < partien; ++p) {
    TReferenzBrett b = TReferenzBrett::Startstellung();
    int farbe = 1;
    while (true) {
      if (!b.HatZug(farbe)) farbe = 3 - farbe;
      if (!b.HatZug(farbe)) break;
      aus.emplace_back(b, farbe);
      const std::vector<int> zuege = b.LegaleZuege(farbe);
      b.ZugAusfuehren(zuege[zufall() % zuege.size()], farbe);
      farbe = 3 - farbe;
    }
  }
  return aus;
}

// Index of an instance from its squares: own disc digit 1, the opponent's 2.
int ReferenzIndex(const TReferenzBrett& b, int farbe, int instanz) {
  const std::vector<int> felder = TMusterBewertung::InstanzFelder(instanz);
  int index = 0, potenz = 1;
  for (int f : felder) {
    const int inhalt = b.Inhalt(f);
    index += potenz * (inhalt == 0 ? 0 : inhalt == farbe ? 1 : 2);
    potenz *= 3;
  }
  return index;
}

// Random weights in a few phases.
TMusterBewertung ZufallsGewichte(uint32_t saat, uint32_t merkmale) {
  std::mt19937 zufall(saat);
  const int phasen = 3;
  std::array<uint8_t, 61> phaseVonLeer{};
  for (int e = 0; e <= 60; ++e) phaseVonLeer[static_cast<size_t>(e)] = static_cast<uint8_t>(e % phasen);
  std::vector<int16_t> werte(static_cast<size_t>(phasen) * static_cast<size_t>(TMusterBewertung::SpaltenProPhase()));
  for (int16_t& w : werte) w = static_cast<int16_t>(static_cast<int>(zufall() % 601) - 300);
  TMusterBewertung b;
  EXPECT_TRUE(b.Setzen(phasen, phaseVonLeer, merkmale, werte));
  return b;
}

// The value as the fitter sees it: the sum of the position's columns.
int32_t SpaltenSumme(const std::vector<int16_t>& werte, int phase, const TSeiten& s, uint32_t merkmale) {
  std::array<uint32_t, 64> spalten{};
  const int n = TMusterBewertung::Spalten(s.eigen, s.gegner, merkmale, spalten.data());
  int32_t summe = 0;
  for (int k = 0; k < n; ++k) {
    summe += werte[static_cast<size_t>(phase) * static_cast<size_t>(TMusterBewertung::SpaltenProPhase()) + spalten[static_cast<size_t>(k)]];
  }
  return std::clamp(summe, -TMusterBewertung::kGrenze, TMusterBewertung::kGrenze);
}

TEST(MusterBewertungTest, InstanzenSindVerschiedenUndDeckenJedesFeldDesRandesAb) {
  std::set<std::vector<int>> mengen;
  std::array<int, 64> belegt{};
  for (int j = 0; j < TMusterBewertung::kInstanzen; ++j) {
    std::vector<int> f = TMusterBewertung::InstanzFelder(j);
    for (int x : f) ++belegt[static_cast<size_t>(x)];
    std::sort(f.begin(), f.end());
    EXPECT_EQ(std::adjacent_find(f.begin(), f.end()), f.end()) << "instance " << j;
    EXPECT_TRUE(mengen.insert(f).second) << "instance " << j << " repeats another";
  }
  for (int f = 0; f < 64; ++f) EXPECT_GE(belegt[static_cast<size_t>(f)], 3) << "square " << f;
}

TEST(MusterBewertungTest, IndizesWieDieFelderDerInstanzen) {
  for (const auto& [brett, farbe] : ZufallsStellungen(30, 1)) {
    const TSeiten s = SeitenVon(brett, farbe);
    TMusterIndizes ind;
    TMusterBewertung::IndizesBerechnen(s.eigen, s.gegner, ind);
    for (int j = 0; j < TMusterBewertung::kInstanzen; ++j) {
      ASSERT_EQ(ind.ansicht[0][static_cast<size_t>(j)], ReferenzIndex(brett, farbe, j)) << brett.Text() << " instance " << j;
      ASSERT_EQ(ind.ansicht[1][static_cast<size_t>(j)], ReferenzIndex(brett, 3 - farbe, j)) << brett.Text();
    }
  }
}

TEST(MusterBewertungTest, IndizesLaengsDerZuegeWieNeuBerechnet) {
  std::mt19937 zufall(7);
  for (int partie = 0; partie < 40; ++partie) {
    TReferenzBrett b = TReferenzBrett::Startstellung();
    int farbe = 1;
    TSeiten s = SeitenVon(b, farbe);
    TMusterIndizes ind;
    TMusterBewertung::IndizesBerechnen(s.eigen, s.gegner, ind);
    while (true) {
      if (!b.HatZug(farbe)) {
        if (!b.HatZug(3 - farbe)) break;
        farbe = 3 - farbe;
        TMusterBewertung::PassAnwenden(ind);
      }
      const std::vector<int> zuege = b.LegaleZuege(farbe);
      const int feld = zuege[zufall() % zuege.size()];
      const uint64_t umgedreht = b.ZugAusfuehren(feld, farbe);
      TMusterIndizes nachher;
      TMusterBewertung::ZugAnwenden(ind, feld, umgedreht, nachher);
      ind = nachher;
      farbe = 3 - farbe;
      s = SeitenVon(b, farbe);
      TMusterIndizes neu;
      TMusterBewertung::IndizesBerechnen(s.eigen, s.gegner, neu);
      for (int j = 0; j < TMusterBewertung::kInstanzen; ++j) {
        ASSERT_EQ(ind.ansicht[0][static_cast<size_t>(j)], neu.ansicht[0][static_cast<size_t>(j)]) << b.Text();
        ASSERT_EQ(ind.ansicht[1][static_cast<size_t>(j)], neu.ansicht[1][static_cast<size_t>(j)]) << b.Text();
      }
    }
  }
}

TEST(MusterBewertungTest, WertIstDieSummeDerSpaltenAufJedemWeg) {
  for (const uint32_t merkmale : {0u, TMusterBewertung::kMitMobilitaet}) {
    const TMusterBewertung bewertung = ZufallsGewichte(3 + merkmale, merkmale);
    std::mt19937 zufall(5);
    const int phasen = 3;
    std::vector<int16_t> werte;  // the same random stream as ZufallsGewichte
    {
      std::mt19937 z(3 + merkmale);
      werte.resize(static_cast<size_t>(phasen) * static_cast<size_t>(TMusterBewertung::SpaltenProPhase()));
      for (int16_t& w : werte) w = static_cast<int16_t>(static_cast<int>(z() % 601) - 300);
    }
    for (const auto& [brett, farbe] : ZufallsStellungen(10, 2)) {
      const TSeiten s = SeitenVon(brett, farbe);
      const int phase = brett.LeereFelder() % phasen;
      const int32_t erwartet = SpaltenSumme(werte, phase, s, merkmale);
      TMusterIndizes ind;
      TMusterBewertung::IndizesBerechnen(s.eigen, s.gegner, ind);
      ASSERT_EQ(bewertung.Bewerten(s.eigen, s.gegner), erwartet) << brett.Text();
      ASSERT_EQ(bewertung.Bewerten(ind, s.eigen, s.gegner), erwartet) << brett.Text();
    }
  }
}

TEST(MusterBewertungTest, SymmetrischeBilderGleichBewertet) {
  const TMusterBewertung bewertung = ZufallsGewichte(11, TMusterBewertung::kMitMobilitaet);
  for (const auto& [brett, farbe] : ZufallsStellungen(8, 3)) {
    const TSeiten s = SeitenVon(brett, farbe);
    const int32_t wert = bewertung.Bewerten(s.eigen, s.gegner);
    for (int g = 1; g < 8; ++g) {
      const TSeiten t = SeitenVon(brett.Bild(g), farbe);
      ASSERT_EQ(bewertung.Bewerten(t.eigen, t.gegner), wert) << brett.Text() << " image " << g;
    }
  }
}

class MusterDateiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = std::filesystem::temp_directory_path() /
              ("muster-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(ordner_);
  }
  void TearDown() override { std::filesystem::remove_all(ordner_); }
  std::string Datei(const std::string& name) const { return (ordner_ / name).string(); }
  std::filesystem::path ordner_;
};

TEST_F(MusterDateiTest, GeschriebenUndGelesenGleichBewertet) {
  const TMusterBewertung vorher = ZufallsGewichte(13, TMusterBewertung::kMitMobilitaet);
  std::string fehler;
  ASSERT_TRUE(vorher.Speichern(Datei("w.dat"), fehler)) << fehler;
  TMusterBewertung gelesen;
  ASSERT_TRUE(gelesen.Laden(Datei("w.dat"), fehler)) << fehler;
  EXPECT_EQ(gelesen.Merkmale(), TMusterBewertung::kMitMobilitaet);
  EXPECT_EQ(gelesen.Phasen(), 3);
  for (const auto& [brett, farbe] : ZufallsStellungen(5, 4)) {
    const TSeiten s = SeitenVon(brett, farbe);
    ASSERT_EQ(gelesen.Bewerten(s.eigen, s.gegner), vorher.Bewerten(s.eigen, s.gegner));
  }
}

TEST_F(MusterDateiTest, FehlendeOderBeschaedigteDateiAbgelehnt) {
  const TMusterBewertung gut = ZufallsGewichte(17, 0);
  std::string fehler;
  ASSERT_TRUE(gut.Speichern(Datei("gut.dat"), fehler)) << fehler;
  std::vector<char> bytes;
  {
    std::ifstream f(Datei("gut.dat"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  struct TFall {
    const char* name;
    std::function<void(std::vector<char>&)> aendern;
    const char* meldung;
  };
  const std::vector<TFall> faelle = {
      {"empty", [](std::vector<char>& b) { b.clear(); }, "damaged (size)"},
      {"magic", [](std::vector<char>& b) { b[0] = 'X'; }, "is not a pattern weights file"},
      {"version", [](std::vector<char>& b) { b[8] = 9; }, "version 9"},
      {"weight", [](std::vector<char>& b) { b[b.size() / 2] ^= 1; }, "damaged (checksum)"},
      {"checksum", [](std::vector<char>& b) { b.back() ^= 0x40; }, "damaged (checksum)"},
      {"truncated", [](std::vector<char>& b) { b.resize(b.size() - 100); }, "damaged (checksum)"},
  };
  TMusterBewertung geladen;
  ASSERT_TRUE(geladen.Laden(Datei("gut.dat"), fehler));
  const TSeiten start = SeitenVon(TReferenzBrett::Startstellung(), 1);
  const int32_t wert = geladen.Bewerten(start.eigen, start.gegner);
  for (const TFall& fall : faelle) {
    std::vector<char> b = bytes;
    fall.aendern(b);
    {
      std::ofstream f(Datei(fall.name), std::ios::binary);
      f.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    fehler.clear();
    EXPECT_FALSE(geladen.Laden(Datei(fall.name), fehler)) << fall.name;
    EXPECT_NE(fehler.find(fall.meldung), std::string::npos) << fall.name << ": " << fehler;
    // The weights read before stay in place.
    EXPECT_TRUE(geladen.Geladen());
    EXPECT_EQ(geladen.Bewerten(start.eigen, start.gegner), wert) << fall.name;
  }
  TMusterBewertung leer;
  EXPECT_FALSE(leer.Laden(Datei("missing.dat"), fehler));
  EXPECT_NE(fehler.find("cannot open"), std::string::npos) << fehler;
  // A folder and a pipe are refused at once (a pipe is never opened, so nothing waits).
  ASSERT_EQ(::mkfifo(Datei("rohr").c_str(), 0600), 0);
  for (const std::string& keineDatei : {ordner_.string(), Datei("rohr")}) {
    EXPECT_FALSE(leer.Laden(keineDatei, fehler));
    EXPECT_NE(fehler.find("not a regular file"), std::string::npos) << fehler;
  }
  EXPECT_FALSE(leer.Geladen());
}

TEST(MusterBewertungTest, AusgelieferteGewichteLesbar) {
  TMusterBewertung bewertung;
  std::string fehler;
  const std::filesystem::path datei = std::filesystem::path(ORVANDEL_QUELLORDNER) / "data" / TMusterBewertung::kDatei;
  ASSERT_TRUE(bewertung.Laden(datei.string(), fehler)) << fehler;
  // The start position is about even, the four symmetric first moves alike.
  const TSeiten start = SeitenVon(TReferenzBrett::Startstellung(), 1);
  EXPECT_LE(std::abs(bewertung.Bewerten(start.eigen, start.gegner)), 800);
  TReferenzBrett nach = TReferenzBrett::Startstellung();
  nach.ZugAusfuehren(19, 1);
  const int32_t d3 = bewertung.Bewerten(SeitenVon(nach, 2).eigen, SeitenVon(nach, 2).gegner);
  for (const int feld : {26, 37, 44}) {
    TReferenzBrett b = TReferenzBrett::Startstellung();
    b.ZugAusfuehren(feld, 1);
    const TSeiten s = SeitenVon(b, 2);
    EXPECT_EQ(bewertung.Bewerten(s.eigen, s.gegner), d3) << feld;
  }
}

}  // namespace
