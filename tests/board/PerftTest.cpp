// perft: the position's move generator and move execution against the reference board,
// from the start position (with the well-known leaf counts) and from late positions
// where passes and finished games occur. A pass is one ply; a game that ends before
// the depth is one leaf.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "board/Perft.h"
#include "board/Stellung.h"
#include "reference/ReferenzAbgleich.h"

namespace {

// Leaf count over the move generator (over every square), making every move down to
// depth 0.
uint64_t PerftStellung(const TStellung& s, int farbe, int tiefe, bool gepasst = false) {
  if (tiefe == 0) return 1;
  uint64_t blaetter = 0;
  bool gezogen = false;
  TZugGenerator g = ZugGeneratorStarten(s, farbe, kAlleFelder);
  for (s.NaechsterZug(g); g.Gefunden(); s.NaechsterZug(g)) {
    gezogen = true;
    TStellung kind = s;
    kind.ZugAusfuehren(g.aktuell);
    blaetter += PerftStellung(kind, Gegner(farbe), tiefe - 1);
  }
  if (gezogen) return blaetter;
  if (gepasst) return 1;  // the opponent passed and this side cannot move either
  return PerftStellung(s, Gegner(farbe), tiefe - 1, true);
}

TEST(Perft, GrundstellungBisTiefeAcht) {
  const uint64_t bekannt[9] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216};
  TStellung s;
  s.Grundstellung();
  const TReferenzBrett start = TReferenzBrett::Startstellung();
  for (int tiefe = 0; tiefe <= 8; ++tiefe) {
    const uint64_t referenz = start.Perft(1, tiefe);
    EXPECT_EQ(referenz, bekannt[tiefe]) << "depth " << tiefe;
    EXPECT_EQ(PerftStellung(s, 1, tiefe), referenz) << "depth " << tiefe;
    EXPECT_EQ(Perft(s, 1, tiefe), referenz) << "depth " << tiefe;
  }
  // The position itself is unchanged by the search.
  EXPECT_TRUE(StellungGleich(s, start));
}

// Late positions of random games: passes and game ends inside the search horizon.
TEST(Perft, SpaeteStellungenMitPassen) {
  int mitPass = 0, geprueft = 0;
  const std::vector<TReferenzSpielstand> staende = ZufallsSpielstaende(31, 40);
  for (size_t i = 0; i < staende.size(); ++i) {
    const TReferenzSpielstand& stand = staende[i];
    if (stand.brett.LeereFelder() > 10) continue;
    const TStellung s = StellungAusBrett(stand.brett);
    for (int tiefe = 1; tiefe <= 4; ++tiefe) {
      const uint64_t referenz = stand.brett.Perft(stand.farbe, tiefe);
      ASSERT_EQ(PerftStellung(s, stand.farbe, tiefe), referenz) << "depth " << tiefe << "\n" << stand.brett.Text();
      ASSERT_EQ(Perft(s, stand.farbe, tiefe), referenz) << "depth " << tiefe << "\n" << stand.brett.Text();
    }
    mitPass += !stand.brett.HatZug(stand.farbe) || !stand.brett.HatZug(3 - stand.farbe) ? 1 : 0;
    ++geprueft;
  }
  EXPECT_GT(geprueft, 100);
  EXPECT_GT(mitPass, 5);
}

// Boards with empty centre squares (no game from the start reaches one), among them
// boards where the side to move can play only there.
TEST(Perft, MitLeeremZentrum) {
  std::mt19937 zufall(47);
  int nurMitte = 0;
  for (int i = 0; i < 400; ++i) {
    const TReferenzBrett brett = ZufallsBrettMitLeeremZentrum(zufall, 2 + i % 9);
    const int farbe = 1 + i % 2;
    const std::vector<int> zuege = brett.LegaleZuege(farbe);
    bool mitte = !zuege.empty();
    for (int f : zuege) mitte = mitte && (f == 27 || f == 28 || f == 35 || f == 36);
    nurMitte += mitte ? 1 : 0;
    const TStellung s = StellungAusBrett(brett);
    for (int tiefe = 1; tiefe <= 4; ++tiefe) {
      const uint64_t referenz = brett.Perft(farbe, tiefe);
      ASSERT_EQ(PerftStellung(s, farbe, tiefe), referenz) << "depth " << tiefe << "\n" << brett.Text();
      ASSERT_EQ(Perft(s, farbe, tiefe), referenz) << "depth " << tiefe << "\n" << brett.Text();
    }
  }
  EXPECT_GT(nurMitte, 20);
}

TEST(Perft, PassUndSpielende) {
  // Colour 1 cannot move, colour 2 can: the pass is one ply.
  TReferenzBrett pass;
  pass.Setzen(0, 2);
  pass.Setzen(1, 1);
  ASSERT_FALSE(pass.HatZug(1));
  ASSERT_TRUE(pass.HatZug(2));
  EXPECT_EQ(pass.Perft(1, 1), 1u);
  EXPECT_EQ(pass.Perft(1, 2), pass.Perft(2, 1));
  // Neither side can move: one leaf at every depth.
  TReferenzBrett ende;
  ende.Setzen(0, 1);
  ende.Setzen(63, 2);
  const TStellung p = StellungAusBrett(pass), e = StellungAusBrett(ende);
  for (int tiefe = 0; tiefe <= 4; ++tiefe) {
    EXPECT_EQ(ende.Perft(1, tiefe), 1u);
    EXPECT_EQ(PerftStellung(e, 1, tiefe), 1u);
    EXPECT_EQ(Perft(e, 1, tiefe), 1u);
    EXPECT_EQ(PerftStellung(p, 1, tiefe), pass.Perft(1, tiefe));
    EXPECT_EQ(Perft(p, 1, tiefe), pass.Perft(1, tiefe));
  }
}

}  // namespace
