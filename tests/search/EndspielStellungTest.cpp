// The end-game board against the reference board: construction from a position (words,
// counts and a hash that agrees with the position's row hash), the direction tables,
// flips per direction, legality and playing moves with the incremental hash, and the same
// on bit masks, over the positions of random games and random boards.
#include "search/EndspielStellung.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"

namespace {

class EndspielStellungTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// Row and column step of the directions +1, +9, +8, +7, -1, -9, -8, -7.
constexpr int kZeilenSchritt[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kSpaltenSchritt[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// Opponent discs bracketed along one direction, walked with row/column edge checks.
int UmdrehbarDirekt(const TReferenzBrett& b, int feld, int farbe, int richtung) {
  int z = feld / 8 + kZeilenSchritt[richtung], s = feld % 8 + kSpaltenSchritt[richtung], n = 0;
  while (z >= 0 && z < 8 && s >= 0 && s < 8 && b.Inhalt(8 * z + s) == 3 - farbe) {
    ++n;
    z += kZeilenSchritt[richtung];
    s += kSpaltenSchritt[richtung];
  }
  if (n > 0 && z >= 0 && z < 8 && s >= 0 && s < 8 && b.Inhalt(8 * z + s) == farbe) return n;
  return 0;
}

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

TEST_F(EndspielStellungTest, RichtungsTabellenFolgenDerGeometrie) {
  const TRichtungsTabellen& t = RichtungsTabellen();
  // Reach by counting steps until the edge.
  for (int f = 0; f < 64; ++f) {
    int nuetzlich = 0;
    for (int d = 0; d < 8; ++d) {
      int z = f / 8 + kZeilenSchritt[d], s = f % 8 + kSpaltenSchritt[d], n = 0;
      while (z >= 0 && z < 8 && s >= 0 && s < 8) {
        ++n;
        EXPECT_EQ(8 * z + s, f + n * kRichtungsSchritt[d]) << "step of direction " << d;
        z += kZeilenSchritt[d];
        s += kSpaltenSchritt[d];
      }
      EXPECT_EQ(t.reichweite[f][d], n) << "square " << f << " direction " << d;
      if (n >= 2) ++nuetzlich;
    }
    EXPECT_EQ(t.nuetzlich[f], nuetzlich) << "square " << f;
    // The list is a permutation of 0..7 with non-increasing reach.
    bool gesehen[8] = {};
    for (int i = 0; i < 8; ++i) {
      ASSERT_GE(t.liste[f][i], 0);
      ASSERT_LT(t.liste[f][i], 8);
      EXPECT_FALSE(gesehen[t.liste[f][i]]);
      gesehen[t.liste[f][i]] = true;
      if (i > 0) {
        EXPECT_GE(t.reichweite[f][t.liste[f][i - 1]], t.reichweite[f][t.liste[f][i]]);
      }
    }
  }
}

TEST_F(EndspielStellungTest, RichtungsListeEinzelfaelle) {
  // The exchange sort's order for ties is part of the visiting order of the flips.
  struct TFall {
    int feld;
    int liste[8];
    int nuetzlich;
  };
  const TFall faelle[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7}, 3},   // a corner: +1, +9, +8 reach 7, the others 0
      {63, {4, 5, 6, 3, 0, 1, 2, 7}, 3},  // the opposite corner: -1, -9, -8
      {27, {0, 1, 2, 3, 4, 5, 6, 7}, 8},  // reach 4 4 4 3 3 3 3 3
  };
  const TRichtungsTabellen& t = RichtungsTabellen();
  for (const TFall& fall : faelle) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.liste[fall.feld][i], fall.liste[i]) << fall.feld << " at " << i;
    EXPECT_EQ(t.nuetzlich[fall.feld], fall.nuetzlich) << fall.feld;
  }
}

TEST_F(EndspielStellungTest, TabellenVonMehrerenFadenGleichzeitig) {
  // First use from several threads at once yields one table.
  std::vector<const TRichtungsTabellen*> zeiger(4, nullptr);
  std::vector<std::thread> faeden;
  for (int i = 0; i < 4; ++i) faeden.emplace_back([&zeiger, i] { zeiger[i] = &RichtungsTabellen(); });
  for (std::thread& f : faeden) f.join();
  for (const TRichtungsTabellen* z : zeiger) EXPECT_EQ(z, zeiger[0]);
}

TEST_F(EndspielStellungTest, AufbauAusStellung) {
  const TEndspielStellung leer;
  EXPECT_EQ(leer.leer, 64);
  EXPECT_EQ(leer.steine1, 0);
  EXPECT_EQ(leer.hash, 0u);

  for (const TReferenzSpielstand& p : ZufallsSpielstaende(71, 20)) {
    const TStellung s = StellungAusBrett(p.brett);
    const TEndspielStellung e(s);
    ASSERT_TRUE(BrettGleich(e, p.brett));
    // The three users of the square keys agree: the row hash parts, the key, this board.
    EXPECT_EQ(e.hash, s.Hash());
    EXPECT_EQ(e.brett, s.Schluessel());
  }
}

TEST_F(EndspielStellungTest, UmdrehbarUndLegalWieReferenz) {
  std::mt19937 zufall(5);
  std::vector<TReferenzBrett> bretter;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(72, 10)) bretter.push_back(p.brett);
  for (int i = 0; i < 300; ++i) bretter.push_back(ZufallsBrett(zufall, 20 + i % 70));
  for (const TReferenzBrett& b : bretter) {
    const TEndspielStellung e(StellungAusBrett(b));
    for (int f = 0; f < 64; ++f) {
      for (int farbe = 1; farbe <= 2; ++farbe) {
        for (int d = 0; d < 8; ++d) {
          // Only meaningful from an empty square; the walk itself does not look at it.
          if (b.Inhalt(f) == 0) {
            ASSERT_EQ(e.Umdrehbar(f, farbe, d), UmdrehbarDirekt(b, f, farbe, d));
          }
        }
        ASSERT_EQ(e.IstLegal(TZug{farbe, f}), b.IstLegal(f, farbe)) << "square " << f << " colour " << farbe;
      }
    }
    EXPECT_FALSE(e.IstLegal(kNullZug));
    EXPECT_FALSE(e.IstLegal(TZug{0, 19}));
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
      ASSERT_TRUE(e.IstLegal(TZug{z.farbe, z.feld}));
      b.ZugAusfuehren(z.feld, z.farbe);
      e.Spielen(TZug{z.farbe, z.feld});
      ASSERT_TRUE(BrettGleich(e, b)) << "game " << partie;
    }
  }
}

TEST_F(EndspielStellungTest, MaskenWieReferenz) {
  // The bit-mask forms: discs, legal squares, turned discs, and playing with known flips.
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
        const uint64_t umgedreht = TEndspielStellung::Umdrehungen(f, e.Steine(farbe), e.Steine(3 - farbe));
        ASSERT_EQ(umgedreht, b.Umdrehungen(f, farbe));
        TEndspielStellung mit = e, direkt = e;
        mit.SpielenMit(TZug{farbe, f}, umgedreht);
        direkt.Spielen(TZug{farbe, f});
        ASSERT_EQ(mit.brett, direkt.brett);
        ASSERT_EQ(mit.hash, direkt.hash);
        ASSERT_EQ(mit.steine1, direkt.steine1);
        ASSERT_EQ(mit.leer, direkt.leer);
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
  EXPECT_EQ(e.Umdrehbar(27, 1, 0), 1);
  EXPECT_EQ(e.Umdrehbar(27, 1, 1), 1);
  EXPECT_EQ(e.Umdrehbar(27, 1, 2), 2);
  EXPECT_EQ(e.Umdrehbar(27, 1, 4), 0);
  e.Spielen(TZug{1, 27});
  b.ZugAusfuehren(27, 1);
  EXPECT_TRUE(BrettGleich(e, b));
  EXPECT_EQ(e.steine1, 3 + 1 + 4);
  EXPECT_EQ(e.Inhalt(26), 2);
}

}  // namespace
