// The end-game board against the reference board: construction from a position (words,
// counts and a hash that agrees with the position's row hash), the discs and legal
// squares as bit masks, and playing moves with the incremental hash, over the positions of
// random games and random boards.
#include "search/EndspielStellung.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"

namespace {

class EndspielStellungTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

::testing::AssertionResult BrettGleich(const TEndspielStellung& e, const TReferenzBrett& b) {
  if (e.steine1 != b.Steine(1)) return ::testing::AssertionFailure() << "colour-1 discs " << e.steine1;
  if (e.leer != b.LeereFelder()) return ::testing::AssertionFailure() << "empties " << e.leer;
  if (e.brett != SchluesselDirekt(b)) return ::testing::AssertionFailure() << "board words differ";
  if (e.hash != HashDirekt(b)) return ::testing::AssertionFailure() << "hash differs";
  for (int f = 0; f < 64; ++f) {
    if (e.Inhalt(f) != b.Inhalt(f)) return ::testing::AssertionFailure() << "square " << f;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(EndspielStellungTest, AufbauAusStellung) {
  const TEndspielStellung leer;
  EXPECT_EQ(leer.leer, 64);
  EXPECT_EQ(leer.steine1, 0);
  EXPECT_EQ(leer.hash, 0u);

  // Positions of random games, and random boards (empty centre squares among them).
  std::mt19937 zufall(70);
  std::vector<TReferenzBrett> bretter;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(71, 20)) bretter.push_back(p.brett);
  for (int i = 0; i < 200; ++i) bretter.push_back(ZufallsBrett(zufall, i % 101));
  for (const TReferenzBrett& b : bretter) {
    const TStellung s = StellungAusBrett(b);
    const TEndspielStellung e(s);
    ASSERT_TRUE(BrettGleich(e, b));
    // The three users of the square keys agree: the row hash parts, the key, this board.
    EXPECT_EQ(e.hash, s.Hash());
    EXPECT_EQ(e.brett, s.Schluessel());
  }
}

TEST_F(EndspielStellungTest, SpielenWieReferenz) {
  // Whole random games: after every move board, counts and hash equal the reference.
  std::mt19937 zufall(73);
  for (int partie = 0; partie < 60; ++partie) {
    const std::vector<TReferenzZug> zuege = ZufallsPartie(zufall);
    TReferenzBrett b = TReferenzBrett::Startstellung();
    TEndspielStellung e(StellungAusBrett(b));
    for (const TReferenzZug& z : zuege) {
      ASSERT_TRUE((e.LegaleFelder(z.farbe) >> z.feld) & 1);
      b.ZugAusfuehren(z.feld, z.farbe);
      e.Spielen(TZug{z.farbe, z.feld});
      ASSERT_TRUE(BrettGleich(e, b)) << "game " << partie;
    }
  }
}

TEST_F(EndspielStellungTest, MaskenUndZuegeWieReferenz) {
  // Boards of random games and random boards (centre squares empty among them): each
  // colour's discs and legal squares, and every legal move played.
  std::mt19937 zufall(6);
  std::vector<TReferenzBrett> bretter;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(74, 10)) bretter.push_back(p.brett);
  for (int i = 0; i < 300; ++i) bretter.push_back(ZufallsBrett(zufall, 20 + i % 75));
  for (const TReferenzBrett& b : bretter) {
    const TEndspielStellung e(StellungAusBrett(b));
    for (int farbe = 1; farbe <= 2; ++farbe) {
      uint64_t steine = 0, legal = 0;
      for (int f = 0; f < 64; ++f) {
        if (b.Inhalt(f) == farbe) steine |= uint64_t{1} << f;
        if (b.IstLegal(f, farbe)) legal |= uint64_t{1} << f;
      }
      ASSERT_EQ(e.Steine(farbe), steine);
      ASSERT_EQ(e.LegaleFelder(farbe), legal) << b.Text();
      for (int f : b.LegaleZuege(farbe)) {
        TEndspielStellung nach = e;
        nach.Spielen(TZug{farbe, f});
        TReferenzBrett erwartet = b;
        erwartet.ZugAusfuehren(f, farbe);
        ASSERT_TRUE(BrettGleich(nach, erwartet)) << "square " << f << " colour " << farbe << "\n" << b.Text();
      }
    }
  }
}

TEST_F(EndspielStellungTest, ZugInMehrereRichtungen) {
  // Colour 1 on 27 brackets colour 2 in three directions at once.
  TReferenzBrett b = TReferenzBrett::LeeresBrett();
  b.Setzen(28, 2);
  b.Setzen(29, 1);  // +1
  b.Setzen(35, 2);
  b.Setzen(43, 2);
  b.Setzen(51, 1);  // +8, two discs
  b.Setzen(36, 2);
  b.Setzen(45, 1);  // +9
  b.Setzen(26, 2);  // -1: not bracketed
  TEndspielStellung e(StellungAusBrett(b));
  e.Spielen(TZug{1, 27});
  b.ZugAusfuehren(27, 1);
  EXPECT_TRUE(BrettGleich(e, b));
  EXPECT_EQ(e.steine1, 3 + 1 + 4);
  EXPECT_EQ(e.Inhalt(26), 2);
}

}  // namespace
