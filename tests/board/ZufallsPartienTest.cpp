// Thousands of positions from seeded random games (and random, unreachable boards)
// against the reference board: every square's legality for both colours, the corner
// and free-move tests, disc counts, every square's content, the discs as bit masks, and
// moves made with the turned discs given (ZugAusfuehrenMit) against ZugAusfuehren.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/Stellung.h"
#include "reference/ReferenzAbgleich.h"

namespace {

bool HatEckzugDirekt(const TReferenzBrett& brett, int farbe) {
  for (int ecke : {0, 7, 56, 63}) {
    if (brett.IstLegal(ecke, farbe)) return true;
  }
  return false;
}

// A legal move onto a square that is neither a C-square (class 1) nor an X-square (9).
bool HatFreienZugDirekt(const TReferenzBrett& brett, int farbe) {
  for (int f = 0; f < 64; ++f) {
    if (FeldKlasse(f) != 1 && FeldKlasse(f) != 9 && brett.IstLegal(f, farbe)) return true;
  }
  return false;
}

// Whether `farbe` has such a move that flips discs of line `gebiet`.
bool FreierZugInLinie(const TReferenzBrett& brett, int farbe, int gebiet) {
  const TDefinitionsGebiete& d = DefinitionsGebiete();
  uint64_t linie = 0;
  for (int k = 0; k < d.anzahl[gebiet]; ++k) linie |= uint64_t{1} << d.felder[gebiet][k];
  for (int k = 0; k < d.anzahl[gebiet]; ++k) {
    const int f = d.felder[gebiet][k];
    if (FeldKlasse(f) != 1 && FeldKlasse(f) != 9 && (brett.Umdrehungen(f, farbe) & linie) != 0) return true;
  }
  return false;
}

::testing::AssertionResult ZuegeUndFlagsGleich(const TStellung& s, const TReferenzBrett& brett) {
  for (int farbe = 1; farbe <= 2; ++farbe) {
    for (int f = 0; f < 64; ++f) {
      if (s.IstLegal(f, farbe) != brett.IstLegal(f, farbe)) {
        return ::testing::AssertionFailure() << "legality of square " << f << " for colour " << farbe << "\n" << brett.Text();
      }
    }
    uint64_t legal = 0;
    for (int f : brett.LegaleZuege(farbe)) legal |= uint64_t{1} << f;
    if (s.LegaleFelder(farbe) != legal) return ::testing::AssertionFailure() << "LegaleFelder(" << farbe << ")\n" << brett.Text();
    if (s.HatZug(farbe) != brett.HatZug(farbe)) return ::testing::AssertionFailure() << "HatZug(" << farbe << ")\n" << brett.Text();
    uint64_t steine = 0;
    for (int f = 0; f < 64; ++f) steine |= brett.Inhalt(f) == farbe ? uint64_t{1} << f : 0;
    if (s.Steine(farbe) != steine) return ::testing::AssertionFailure() << "Steine(" << farbe << ")\n" << brett.Text();
    if (s.HatEckzug(farbe) != HatEckzugDirekt(brett, farbe)) {
      return ::testing::AssertionFailure() << "HatEckzug(" << farbe << ") is " << s.HatEckzug(farbe) << "\n" << brett.Text();
    }
    if (s.HatFreienZug(farbe) != HatFreienZugDirekt(brett, farbe)) {
      return ::testing::AssertionFailure() << "HatFreienZug(" << farbe << ") is " << s.HatFreienZug(farbe) << "\n" << brett.Text();
    }
  }
  return ::testing::AssertionSuccess();
}

// Games played move by move on both boards; checked after every move.
TEST(ZufallsPartien, ZugFuerZugWieDasReferenzbrett) {
  std::mt19937 zufall(20240611);
  int stellungen = 0, paesse = 0, eckzuege = 0, ohneFreienZug = 0;
  for (int partie = 0; partie < 150; ++partie) {
    TStellung s, mit;
    s.Grundstellung();
    mit.Grundstellung();
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    const std::vector<TReferenzZug> zuege = ZufallsPartie(zufall);
    int farbe = 1;
    for (const TReferenzZug& zug : zuege) {
      if (zug.farbe != farbe) ++paesse;
      farbe = zug.farbe;
      ASSERT_TRUE(s.IstLegal(zug.feld, zug.farbe)) << "game " << partie << " square " << zug.feld << "\n" << brett.Text();
      s.ZugAusfuehren({zug.farbe, zug.feld});
      mit.ZugAusfuehrenMit({zug.farbe, zug.feld}, brett.Umdrehungen(zug.feld, zug.farbe));
      brett.ZugAusfuehren(zug.feld, zug.farbe);
      ASSERT_EQ(mit.gebiete, s.gebiete) << "game " << partie;
      ASSERT_EQ(mit.Leer(), s.Leer());
      ASSERT_EQ(mit.Steine1(), s.Steine1());
      farbe = 3 - farbe;
      ASSERT_TRUE(StellungGleich(s, brett)) << "game " << partie;
      ASSERT_TRUE(ZuegeUndFlagsGleich(s, brett)) << "game " << partie;
      // The same position built disc by disc refers to the same records.
      ASSERT_EQ(StellungAusBrett(brett).gebiete, s.gebiete);
      ++stellungen;
      eckzuege += HatEckzugDirekt(brett, farbe) ? 1 : 0;
      ohneFreienZug += brett.HatZug(farbe) && !HatFreienZugDirekt(brett, farbe) ? 1 : 0;
    }
    // The game is over: neither side can move.
    EXPECT_FALSE(s.HatZug(1));
    EXPECT_FALSE(s.HatZug(2));
  }
  EXPECT_GT(stellungen, 5000);
  // The games must reach the cases the flags distinguish.
  EXPECT_GT(paesse, 0);
  EXPECT_GT(eckzuege, 100);
  EXPECT_GT(ohneFreienZug, 10);
}

// Random boards hold line configurations that no game reaches (lone discs, empty
// centres, moves onto centre squares), so every record's flags and flip entries get
// exercised; every tenth board's moves are made both ways and compared with the
// reference's.
TEST(ZufallsPartien, BeliebigeBretter) {
  std::mt19937 zufall(77);
  int mittelzuege = 0;
  for (int i = 0; i < 4000; ++i) {
    const TReferenzBrett brett =
        i < 3000 ? ZufallsBrett(zufall, 5 + i % 95) : ZufallsBrettMitLeeremZentrum(zufall, 1 + i % 63);
    const TStellung s = StellungAusBrett(brett);
    ASSERT_TRUE(StellungGleich(s, brett));
    ASSERT_TRUE(ZuegeUndFlagsGleich(s, brett)) << "board " << i;
    if (i % 10 != 0 && i < 3000) continue;
    for (int farbe = 1; farbe <= 2; ++farbe) {
      for (int f : brett.LegaleZuege(farbe)) {
        TStellung nach = s, mit = s;
        nach.ZugAusfuehren({farbe, f});
        mit.ZugAusfuehrenMit({farbe, f}, brett.Umdrehungen(f, farbe));
        TReferenzBrett erwartet = brett;
        erwartet.ZugAusfuehren(f, farbe);
        ASSERT_TRUE(StellungGleich(nach, erwartet)) << "board " << i << " square " << f << " colour " << farbe;
        ASSERT_EQ(mit.gebiete, nach.gebiete) << "board " << i << " square " << f << " colour " << farbe;
        ASSERT_EQ(mit.Steine1(), nach.Steine1());
        ASSERT_EQ(mit.Leer(), nach.Leer());
        if (f == 27 || f == 28 || f == 35 || f == 36) ++mittelzuege;
      }
    }
  }
  EXPECT_GT(mittelzuege, 500);
}

// The free-move hint only speeds the search: the answer is the same from any start,
// and after a free move was found the hint names a line holding one.
TEST(ZufallsPartien, FreierZugUnabhaengigVomHinweis) {
  const std::vector<TReferenzSpielstand> staende = ZufallsSpielstaende(99, 6);
  for (size_t i = 0; i < staende.size(); i += 3) {
    const TStellung s = StellungAusBrett(staende[i].brett);
    for (int farbe = 1; farbe <= 2; ++farbe) {
      const bool erwartet = HatFreienZugDirekt(staende[i].brett, farbe);
      for (int hinweis = 0; hinweis < kAnzahlLinien; ++hinweis) {
        gFreierZugHinweis[farbe] = hinweis;
        ASSERT_EQ(s.HatFreienZug(farbe), erwartet) << "hint " << hinweis << "\n" << staende[i].brett.Text();
        const int32_t danach = gFreierZugHinweis[farbe];
        ASSERT_GE(danach, 0);
        ASSERT_LT(danach, kAnzahlLinien);
        if (erwartet) {
          ASSERT_TRUE(FreierZugInLinie(staende[i].brett, farbe, danach)) << "hint " << hinweis << " -> " << danach;
        }
      }
    }
  }
  gFreierZugHinweis[1] = 0;
  gFreierZugHinweis[2] = 0;
}

}  // namespace
