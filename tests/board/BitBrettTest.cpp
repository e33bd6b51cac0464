// The bit-mask board against the plain reference board: legal squares and the flips of every
// empty square on positions of random games and on random (also unreachable) boards, for
// both colours, and a table of boards built to catch a run that wraps round an edge or stops
// one square short.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "board/BitBrett.h"
#include "reference/ReferenzBrett.h"

namespace {

struct TMasken {
  uint64_t eigen = 0, gegner = 0;
};

TMasken Masken(const TReferenzBrett& brett, int farbe) {
  TMasken m;
  for (int f = 0; f < 64; ++f) {
    if (brett.Inhalt(f) == farbe) m.eigen |= uint64_t{1} << f;
    if (brett.Inhalt(f) == 3 - farbe) m.gegner |= uint64_t{1} << f;
  }
  return m;
}

::testing::AssertionResult WieReferenz(const TReferenzBrett& brett) {
  for (const int farbe : {1, 2}) {
    const TMasken m = Masken(brett, farbe);
    uint64_t legal = 0;
    for (const int feld : brett.LegaleZuege(farbe)) legal |= uint64_t{1} << feld;
    if (TBitBrett::LegaleFelder(m.eigen, m.gegner) != legal) {
      return ::testing::AssertionFailure() << "legal squares of colour " << farbe << "\n" << brett.Text();
    }
    for (int feld = 0; feld < 64; ++feld) {
      if (brett.Inhalt(feld) != 0) continue;
      if (TBitBrett::Umdrehungen(feld, m.eigen, m.gegner) != brett.Umdrehungen(feld, farbe)) {
        return ::testing::AssertionFailure() << "flips of colour " << farbe << " on square " << feld << "\n"
                                             << brett.Text();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(BitBrettTest, ZufallsPartienWieReferenz) {
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(41, 40)) ASSERT_TRUE(WieReferenz(p.brett));
}

TEST(BitBrettTest, ZufallsBretterWieReferenz) {
  // From nearly empty to nearly full boards, which need not be reachable in play.
  std::mt19937 zufall(5);
  for (int n = 0; n < 4000; ++n) ASSERT_TRUE(WieReferenz(ZufallsBrett(zufall, 5 + n % 95)));
}

TEST(BitBrettTest, JedeLinieErschoepfend) {
  // Every square, each of its four lines alone on the board, every filling of the line's
  // other squares with empties and discs of both colours: a move's flips as the reference.
  constexpr int kSchritt[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};  // row, column step
  for (int feld = 0; feld < 64; ++feld) {
    for (const auto& schritt : kSchritt) {
      std::vector<int> linie;
      for (const int vorzeichen : {-1, 1}) {
        int r = feld / 8 + vorzeichen * schritt[0], c = feld % 8 + vorzeichen * schritt[1];
        for (; r >= 0 && r < 8 && c >= 0 && c < 8; r += vorzeichen * schritt[0], c += vorzeichen * schritt[1]) {
          linie.push_back(8 * r + c);
        }
      }
      int muster = 1;
      for (size_t i = 0; i < linie.size(); ++i) muster *= 3;
      for (int m = 0; m < muster; ++m) {
        TReferenzBrett brett = TReferenzBrett::LeeresBrett();
        for (int i = 0, rest = m; i < static_cast<int>(linie.size()); ++i, rest /= 3) brett.Setzen(linie[i], rest % 3);
        const TMasken x = Masken(brett, 1);
        ASSERT_EQ(TBitBrett::Umdrehungen(feld, x.eigen, x.gegner), brett.Umdrehungen(feld, 1))
            << "square " << feld << "\n" << brett.Text();
      }
    }
  }
}

TEST(BitBrettTest, LetztesFeldWieReferenz) {
  // Full random boards with one square emptied in turn, both colours to move.
  std::mt19937 zufall(8);
  for (int n = 0; n < 300; ++n) {
    const TReferenzBrett voll = ZufallsBrett(zufall, 100);
    for (int feld = 0; feld < 64; ++feld) {
      TReferenzBrett brett = voll;
      brett.Setzen(feld, 0);
      for (const int farbe : {1, 2}) {
        ASSERT_EQ(TBitBrett::LetzteUmdrehungen(feld, Masken(brett, farbe).eigen),
                  std::popcount(brett.Umdrehungen(feld, farbe)))
            << "square " << feld << " colour " << farbe << "\n" << brett.Text();
      }
    }
  }
}

// A board from rows of text, row 0 first: 'X' colour 1, 'O' colour 2, '.' empty; square
// = 8 * row + column.
TReferenzBrett Brett(const std::string& reihen) {
  TReferenzBrett b;
  for (int f = 0; f < 64; ++f) b.Setzen(f, reihen[static_cast<size_t>(f)] == 'X' ? 1 : (reihen[static_cast<size_t>(f)] == 'O' ? 2 : 0));
  return b;
}

TEST(BitBrettTest, RaenderUndLangeLaeufe) {
  const char* const kBretter[] = {
      // Runs that would bracket only by wrapping from column 7 to column 0 of the next row.
      "......OX" "O......." "........" "........" "........" "........" "........" "........",
      "X......O" "O......." ".O......" "........" "........" "........" "........" "........",
      "........" ".......O" "X......." "........" "........" "........" "........" "......X.",
      // Six-disc runs along a row, a column and both diagonals, bracketed and not.
      ".OOOOOOX" "O......." "O......." "O......." "O......." "O......." "O......." "X.......",
      "........" ".O....O." "..O..O.." "...OO..." "...OO..." "..O..O.." ".O....O." "X......X",
      "XOOOOOO." "........" "........" "........" "........" "........" "........" "........",
      // Corners and a full row; an empty and a full board.
      ".O.....X" "OO......" "........" "........" "........" "........" "OO......" ".O.....X",
      "........" "........" "........" "........" "........" "........" "........" "........",
      "XOXOXOXO" "OXOXOXOX" "XOXOXOXO" "OXOXOXOX" "XOXOXOXO" "OXOXOXOX" "XOXOXOXO" "OXOXOXO.",
  };
  for (const char* text : kBretter) EXPECT_TRUE(WieReferenz(Brett(text))) << text;
}

}  // namespace
