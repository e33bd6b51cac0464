// The position: start position, making moves, flips in several lines, legality of
// occupied squares and the colour-swap symmetry of the shared flip tables.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <set>
#include <vector>

#include "board/Stellung.h"
#include "reference/ReferenzAbgleich.h"

namespace {

TStellung Start() {
  TStellung s;
  s.Grundstellung();
  return s;
}

std::vector<int> LegaleFelder(const TStellung& s, int farbe) {
  std::vector<int> felder;
  for (int f = 0; f < 64; ++f) {
    if (s.IstLegal(f, farbe)) felder.push_back(f);
  }
  return felder;
}

// Regions containing any of the squares, from the definition table.
std::set<int> GebieteMit(std::initializer_list<int> felder) {
  std::set<int> gebiete;
  for (const TDefinitionsPaar& p : kGebietsDefinition) {
    for (int f : felder) {
      if (p.feld == f) gebiete.insert(p.gebiet);
    }
  }
  return gebiete;
}

TEST(Stellung, Grundstellung) {
  const TStellung s = Start();
  EXPECT_EQ(s.Leer(), 60);
  EXPECT_EQ(s.Steine1(), 2);
  EXPECT_EQ(s.Steine2(), 2);
  EXPECT_EQ(s.FeldInhalt(28), 1);
  EXPECT_EQ(s.FeldInhalt(35), 1);
  EXPECT_EQ(s.FeldInhalt(27), 2);
  EXPECT_EQ(s.FeldInhalt(36), 2);
  EXPECT_TRUE(StellungGleich(s, TReferenzBrett::Startstellung()));
  EXPECT_EQ(LegaleFelder(s, 1), (std::vector<int>{19, 26, 37, 44}));
  EXPECT_EQ(LegaleFelder(s, 2), (std::vector<int>{20, 29, 34, 43}));
  EXPECT_FALSE(s.HatEckzug(1));
  EXPECT_FALSE(s.HatEckzug(2));
  EXPECT_TRUE(s.HatFreienZug(1));
  EXPECT_TRUE(s.HatFreienZug(2));
}

TEST(Stellung, GrundstellungSetztAllesZurueck) {
  TStellung s = Start();
  s.ZugAusfuehren({1, 19});
  s.ZugAusfuehren({2, 18});
  s.Grundstellung();
  EXPECT_TRUE(StellungGleich(s, TReferenzBrett::Startstellung()));
  s.Leeren();
  EXPECT_TRUE(StellungGleich(s, TReferenzBrett::LeeresBrett()));
}

TEST(Stellung, ErsterZugDrehtFeld27) {
  const TStellung vorher = Start();
  TStellung s = vorher;
  s.ZugAusfuehren({1, 19});
  EXPECT_EQ(s.Leer(), 59);
  EXPECT_EQ(s.Steine1(), 4);
  EXPECT_EQ(s.Steine2(), 1);
  EXPECT_EQ(s.FeldInhalt(19), 1);
  EXPECT_EQ(s.FeldInhalt(27), 1);
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  EXPECT_EQ(brett.ZugAusfuehren(19, 1), uint64_t{1} << 27);
  EXPECT_TRUE(StellungGleich(s, brett));
  // Exactly the regions containing 19 or 27 change.
  std::set<int> geaendert;
  for (int r = 0; r < 58; ++r) {
    if (s.gebiete[r] != vorher.gebiete[r]) geaendert.insert(r);
  }
  EXPECT_EQ(geaendert, GebieteMit({19, 27}));
}

// Moves flipping in several lines at once (and in both directions of one line).
TEST(Stellung, ZugDrehtInMehrerenLinien) {
  struct TFall {
    const char* name;
    std::vector<int> farbe1;
    std::vector<int> farbe2;
    TReferenzZug zug;
    int gedreht;
  };
  const TFall faelle[] = {
      // 27 in the middle: row 3 both ways, column 3 both ways, both diagonals both ways.
      {"all eight directions", {9, 11, 13, 25, 29, 41, 43, 45}, {18, 19, 20, 26, 28, 34, 35, 36}, {1, 27}, 8},
      {"all eight directions, colour 2", {18, 19, 20, 26, 28, 34, 35, 36}, {9, 11, 13, 25, 29, 41, 43, 45}, {2, 27}, 8},
      // Corner 0 along row 0, column 0 and the long diagonal, several discs each.
      {"corner, three lines", {4, 32, 36}, {1, 2, 3, 8, 16, 24, 9, 18, 27}, {1, 0}, 9},
      // Both directions of row 0 through square 3: 1 2 2 _ 2 1.
      {"one line, both directions", {0, 5}, {1, 2, 4}, {1, 3}, 3},
      // Column 3 and the long diagonal flip; row 3 (26, then empty) does not.
      {"two of four lines", {11, 45}, {19, 36, 26}, {1, 27}, 2},
  };
  for (const TFall& fall : faelle) {
    TReferenzBrett brett;
    for (int f : fall.farbe1) brett.Setzen(f, 1);
    for (int f : fall.farbe2) brett.Setzen(f, 2);
    TStellung s = StellungAusBrett(brett);
    const int steine1 = s.Steine1();
    ASSERT_TRUE(s.IstLegal(fall.zug.feld, fall.zug.farbe)) << fall.name;
    s.ZugAusfuehren({fall.zug.farbe, fall.zug.feld});
    const uint64_t gedreht = brett.ZugAusfuehren(fall.zug.feld, fall.zug.farbe);
    ASSERT_EQ(std::popcount(gedreht), fall.gedreht) << fall.name;
    EXPECT_TRUE(StellungGleich(s, brett)) << fall.name;
    const int erwartet = fall.zug.farbe == 1 ? fall.gedreht + 1 : -fall.gedreht;
    EXPECT_EQ(s.Steine1() - steine1, erwartet) << fall.name;
  }
}

TEST(Stellung, BesetzteFelderSindNieLegal) {
  const TStellung start = Start();
  for (int f : {27, 28, 35, 36}) {
    EXPECT_FALSE(start.IstLegal(f, 1)) << f;
    EXPECT_FALSE(start.IstLegal(f, 2)) << f;
  }
  // Every occupied square of positions from random games, for both colours.
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(7, 20)) {
    const TStellung s = StellungAusBrett(stand.brett);
    for (int f = 0; f < 64; ++f) {
      if (stand.brett.Inhalt(f) == 0) continue;
      ASSERT_FALSE(s.IstLegal(f, 1)) << "square " << f << "\n" << stand.brett.Text();
      ASSERT_FALSE(s.IstLegal(f, 2)) << "square " << f << "\n" << stand.brett.Text();
      ASSERT_FALSE(s.IstLegal(gFelder[f], 1));
    }
  }
}

// SteinSetzen on an occupied square would step the references past their tables: an
// assert stops it in the builds that keep asserts (the sanitizer builds).
TEST(StellungDeathTest, SteinSetzenAufBesetztemFeld) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are compiled out";
#else
  TStellung s = Start();
  for (int farbe = 1; farbe <= 2; ++farbe) {
    EXPECT_DEATH(s.SteinSetzen(27, farbe), "FeldInhalt") << farbe;
    EXPECT_DEATH(s.SteinSetzen(28, farbe), "FeldInhalt") << farbe;
  }
#endif
}

TEST(Stellung, KopieIstUnabhaengig) {
  TStellung a = Start();
  TStellung b = a;
  b.ZugAusfuehren({1, 19});
  EXPECT_TRUE(StellungGleich(a, TReferenzBrett::Startstellung()));
  EXPECT_EQ(b.Leer(), 59);
}

// The colour swap of a position: every region at index -i, and making the swapped
// move gives the swapped result. This runs the positive-index records, which share
// the tables of -i with the colours exchanged and apply the deltas negated.
TEST(Stellung, FarbtauschIstSymmetrisch) {
  std::mt19937 zufall(11);
  std::vector<TReferenzBrett> bretter;
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(3, 30)) bretter.push_back(stand.brett);
  for (int i = 0; i < 300; ++i) bretter.push_back(ZufallsBrett(zufall, 20 + i % 70));
  int zuege = 0;
  for (const TReferenzBrett& brett : bretter) {
    const TReferenzBrett tausch = brett.Getauscht();
    const TStellung s = StellungAusBrett(brett);
    const TStellung t = StellungAusBrett(tausch);
    for (int r = 0; r < 58; ++r) ASSERT_EQ(t.gebiete[r], -s.gebiete[r]) << "region " << r;
    for (int farbe = 1; farbe <= 2; ++farbe) {
      EXPECT_EQ(s.HatEckzug(farbe), t.HatEckzug(3 - farbe)) << brett.Text();
      EXPECT_EQ(s.HatFreienZug(farbe), t.HatFreienZug(3 - farbe)) << brett.Text();
      for (int f = 0; f < 64; ++f) {
        ASSERT_EQ(s.IstLegal(f, farbe), t.IstLegal(f, 3 - farbe)) << "square " << f << "\n" << brett.Text();
        if (!s.IstLegal(f, farbe)) continue;
        TStellung nach = s, nachTausch = t;
        nach.ZugAusfuehren({farbe, f});
        nachTausch.ZugAusfuehren({3 - farbe, f});
        ASSERT_EQ(nachTausch.Steine1(), nach.Steine2());
        ASSERT_EQ(nachTausch.Leer(), nach.Leer());
        for (int r = 0; r < 58; ++r) ASSERT_EQ(nachTausch.gebiete[r], -nach.gebiete[r]) << "region " << r;
        TReferenzBrett b = brett;
        b.ZugAusfuehren(f, farbe);
        ASSERT_TRUE(StellungGleich(nach, b));
        ASSERT_TRUE(StellungGleich(nachTausch, b.Getauscht()));
        ++zuege;
      }
    }
  }
  EXPECT_GT(zuege, 1000);
}

}  // namespace
