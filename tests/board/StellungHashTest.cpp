// Hash and exact key of a position: the square key table, the row records' hash parts
// and codes, and TStellung::Hash / Schluessel against values computed from the squares.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board/FeldSchluessel.h"
#include "board/Gebiet.h"
#include "board/ReihenDaten.h"
#include "board/Stellung.h"
#include "reference/ReferenzAbgleich.h"

namespace {

TEST(FeldSchluessel, LeerIstNullSonstVerschieden) {
  std::set<uint32_t> werte;
  for (int s = 0; s < 64; ++s) {
    EXPECT_EQ(kFeldSchluessel[s][0], 0u) << s;
    for (int c = 1; c <= 2; ++c) {
      EXPECT_NE(kFeldSchluessel[s][c], 0u) << s;
      werte.insert(kFeldSchluessel[s][c]);
    }
  }
  EXPECT_EQ(werte.size(), 128u);
}

// Every configuration of every row: hash part = XOR of the keys of its discs, code =
// two bits per column (column 0 lowest); all other regions keep 0. The packed row data
// hold the same hash and code and the columns of each colour's discs.
TEST(ReihenDaten, JedeKonfigurationJederReihe) {
  const TDefinitionsGebiete& d = DefinitionsGebiete();
  for (int r = 0; r < 58; ++r) {
    const TGebiet& g = gGebiete[r];
    int fehler = 0;
    for (int e = 0; e < g.anzahlKonfigurationen; ++e) {
      const TStatusInfo& info = g.konfigurationen[e];
      if (r >= 8) {
        fehler += info.reihenHash != 0 || info.reihenCode != 0 ? 1 : 0;
        continue;
      }
      uint32_t hash = 0, code = 0, spalten1 = 0, spalten2 = 0;
      int32_t rest = info.index;
      for (int k = 0; k < d.anzahl[r]; ++k) {
        int ziffer = ((rest % 3) + 3) % 3;
        if (ziffer == 2) ziffer = -1;
        rest = (rest - ziffer) / 3;
        const int feld = d.felder[r][k];
        const int farbe = ziffer == 1 ? 1 : (ziffer == -1 ? 2 : 0);
        hash ^= kFeldSchluessel[feld][farbe];
        code |= static_cast<uint32_t>(farbe) << (2 * (feld % 8));
        if (farbe == 1) spalten1 |= 1u << (feld % 8);
        if (farbe == 2) spalten2 |= 1u << (feld % 8);
      }
      fehler += info.reihenHash != hash || info.reihenCode != code ? 1 : 0;
      const TReihenDaten& gepackt = ReihenDaten(r, info.index);
      fehler += gepackt.hash != hash || gepackt.code != code ? 1 : 0;
      fehler += gepackt.steine1 != spalten1 || gepackt.steine2 != spalten2 ? 1 : 0;
      fehler += code >> 16 != 0 ? 1 : 0;
    }
    EXPECT_EQ(fehler, 0) << "region " << r;
  }
}

TEST(StellungHash, GrundstellungUndLeeresBrett) {
  TStellung s;
  s.Leeren();
  EXPECT_EQ(s.Hash(), 0u);
  EXPECT_EQ(s.Schluessel(), (std::array<uint32_t, 4>{}));
  s.Grundstellung();
  const TReferenzBrett start = TReferenzBrett::Startstellung();
  EXPECT_EQ(s.Hash(), kFeldSchluessel[27][2] ^ kFeldSchluessel[28][1] ^ kFeldSchluessel[35][1] ^ kFeldSchluessel[36][2]);
  EXPECT_EQ(s.Hash(), HashDirekt(start));
  // Squares 27 and 28 in word 1 at bits 22 and 24; 35 and 36 in word 2 at bits 6 and 8.
  EXPECT_EQ(s.Schluessel(), (std::array<uint32_t, 4>{0, (2u << 22) | (1u << 24), (1u << 6) | (2u << 8), 0}));
  EXPECT_EQ(s.Schluessel(), SchluesselDirekt(start));
}

TEST(StellungHash, ZufallsPartienUndBretter) {
  std::mt19937 zufall(5);
  std::set<uint32_t> hashes;
  std::set<std::array<int8_t, 64>> bretter;
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(123, 60)) {
    const TStellung s = StellungAusBrett(stand.brett);
    ASSERT_EQ(s.Hash(), HashDirekt(stand.brett)) << stand.brett.Text();
    ASSERT_EQ(s.Schluessel(), SchluesselDirekt(stand.brett)) << stand.brett.Text();
    hashes.insert(s.Hash());
    bretter.insert(stand.brett.felder);
  }
  for (int i = 0; i < 2000; ++i) {
    const TReferenzBrett brett = ZufallsBrett(zufall, i % 101);
    const TStellung s = StellungAusBrett(brett);
    ASSERT_EQ(s.Hash(), HashDirekt(brett)) << brett.Text();
    ASSERT_EQ(s.Schluessel(), SchluesselDirekt(brett)) << brett.Text();
  }
  // A few thousand different positions practically never share a 32-bit hash.
  EXPECT_GE(hashes.size() + 2, bretter.size());
}

// After a move the hash is the old one with the placed and the flipped discs' keys
// exchanged, which is how an incremental user would see it.
TEST(StellungHash, ZugAendertDenHashUmDieGedrehtenSteine) {
  for (const TReferenzSpielstand& stand : ZufallsSpielstaende(8, 5)) {
    const TStellung s = StellungAusBrett(stand.brett);
    for (int f : stand.brett.LegaleZuege(stand.farbe)) {
      TStellung t = s;
      t.ZugAusfuehren({stand.farbe, f});
      uint32_t erwartet = s.Hash() ^ kFeldSchluessel[f][stand.farbe];
      const uint64_t gedreht = stand.brett.Umdrehungen(f, stand.farbe);
      for (int g = 0; g < 64; ++g) {
        if ((gedreht >> g) & 1) erwartet ^= kFeldSchluessel[g][1] ^ kFeldSchluessel[g][2];
      }
      ASSERT_EQ(t.Hash(), erwartet);
    }
  }
}

}  // namespace
