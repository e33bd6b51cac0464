// Training positions: the duplicate filter treats the eight symmetric images of a
// position and its colour swap (with the other side to move) as one position and keeps
// everything else apart; training lines read back as written and malformed ones fail.
#include "tools/Trainingsdaten.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "eval/TabellenAufbau.h"
#include "reference/ReferenzBrett.h"

namespace {

class DoppelFilterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// A position built square by square from a content array.
TStellung Aufbauen(const std::array<int, 64>& inhalt) {
  TStellung s;
  s.Leeren();
  for (int f = 0; f < 64; ++f) {
    if (inhalt[f] != 0) s.SteinSetzen(f, inhalt[f]);
  }
  return s;
}

std::array<int, 64> ZufallsInhalt(std::mt19937& zufall) {
  std::array<int, 64> inhalt{};
  for (int& i : inhalt) i = static_cast<int>(zufall() % 3);
  return inhalt;
}

TEST_F(DoppelFilterTest, SymmetrieUndFarbtauschSindDoppelt) {
  std::mt19937 zufall(5);
  for (int n = 0; n < 20; ++n) {
    const std::array<int, 64> inhalt = ZufallsInhalt(zufall);
    TDoppelFilter filter;
    ASSERT_TRUE(filter.Neu(Aufbauen(inhalt), 1));
    // The images come from the reference board's own turns and mirror.
    TReferenzBrett brett = TReferenzBrett::LeeresBrett();
    for (int f = 0; f < 64; ++f) brett.Setzen(f, inhalt[f]);
    for (int g = 0; g < 8; ++g) {
      const TReferenzBrett bild = brett.Bild(g);
      std::array<int, 64> b{}, getauscht{};
      for (int f = 0; f < 64; ++f) {
        b[f] = bild.Inhalt(f);
        getauscht[f] = bild.Getauscht().Inhalt(f);
      }
      EXPECT_FALSE(filter.Neu(Aufbauen(b), 1)) << "image " << g;
      EXPECT_FALSE(filter.Neu(Aufbauen(getauscht), 2)) << "swapped image " << g;
    }
    EXPECT_EQ(filter.Anzahl(), 1u);
    // The other side to move is another position (unless the board is its own swap).
    std::array<int, 64> getauscht{};
    for (int f = 0; f < 64; ++f) getauscht[f] = inhalt[f] == 0 ? 0 : 3 - inhalt[f];
    if (getauscht != inhalt) {
      EXPECT_TRUE(filter.Neu(Aufbauen(inhalt), 2));
    }
  }
}

TEST_F(DoppelFilterTest, VerschiedeneStellungenBleibenGetrennt) {
  std::mt19937 zufall(9);
  TDoppelFilter filter;
  TStellung s;
  s.Grundstellung();
  ASSERT_TRUE(filter.Neu(s, 1));
  // The four first moves are one position up to symmetry.
  int neu = 0;
  for (const int feld : {19, 26, 37, 44}) {
    TStellung t = s;
    t.ZugAusfuehren(TZug{1, feld});
    neu += filter.Neu(t, 2) ? 1 : 0;
  }
  EXPECT_EQ(neu, 1);
  // One changed square makes another position (random boards have no symmetry).
  for (int n = 0; n < 50; ++n) {
    std::array<int, 64> inhalt = ZufallsInhalt(zufall);
    TDoppelFilter f2;
    ASSERT_TRUE(f2.Neu(Aufbauen(inhalt), 1));
    const int feld = static_cast<int>(zufall() % 64);
    inhalt[feld] = (inhalt[feld] + 1) % 3;
    EXPECT_TRUE(f2.Neu(Aufbauen(inhalt), 1));
  }
}

TEST_F(DoppelFilterTest, TrainingsZeilen) {
  TTrainingsStellung t;
  t.p.stellung.Grundstellung();
  t.p.stellung.ZugAusfuehren(TZug{1, 19});
  t.p.farbe = 2;
  t.partie = 123456789012LL;
  t.wert = -1800;
  t.art = kArtExakt;
  const std::string zeile = TrainingsZeile(t);
  TTrainingsStellung zurueck;
  ASSERT_TRUE(TrainingsZeileLesen(zeile, zurueck)) << zeile;
  EXPECT_EQ(TrainingsZeile(zurueck), zeile);
  EXPECT_EQ(zurueck.partie, t.partie);
  EXPECT_EQ(zurueck.wert, t.wert);
  EXPECT_EQ(zurueck.art, kArtExakt);
  EXPECT_EQ(zurueck.p.farbe, 2);
  // Wrong empties count, unknown kind, missing fields.
  const std::string brett = zeile.substr(0, 66);
  for (const std::string& falsch : {brett + " 58 1 0 E", brett + " 59 1 0 Q", brett + " 59 1", std::string("X")}) {
    EXPECT_FALSE(TrainingsZeileLesen(falsch, zurueck)) << falsch;
  }
}

}  // namespace
