// Board geometry: the region table, the square and region records built from it, the
// balanced-ternary encoding and the square classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "board/Definition.h"
#include "board/Feld.h"
#include "board/Gebiet.h"
#include "board/Konstanten.h"
#include "eval/GebietsTypus.h"
#include "reference/ReferenzAbgleich.h"

namespace {

struct TGebietsZeile {
  int typ;
  int n;
  std::array<int, 9> felder;
};

// The 58 regions: type number, square count, squares in digit order (digit 0 first).
constexpr TGebietsZeile kGebietsTabelle[58] = {
    {0, 8, {7, 6, 5, 4, 3, 2, 1, 0}},
    {1, 8, {15, 14, 13, 12, 11, 10, 9, 8}},
    {2, 8, {23, 22, 21, 20, 19, 18, 17, 16}},
    {3, 8, {31, 30, 29, 28, 27, 26, 25, 24}},
    {3, 8, {32, 33, 34, 35, 36, 37, 38, 39}},
    {2, 8, {40, 41, 42, 43, 44, 45, 46, 47}},
    {1, 8, {48, 49, 50, 51, 52, 53, 54, 55}},
    {0, 8, {56, 57, 58, 59, 60, 61, 62, 63}},
    {0, 8, {0, 8, 16, 24, 32, 40, 48, 56}},
    {1, 8, {1, 9, 17, 25, 33, 41, 49, 57}},
    {2, 8, {2, 10, 18, 26, 34, 42, 50, 58}},
    {3, 8, {3, 11, 19, 27, 35, 43, 51, 59}},
    {3, 8, {60, 52, 44, 36, 28, 20, 12, 4}},
    {2, 8, {61, 53, 45, 37, 29, 21, 13, 5}},
    {1, 8, {62, 54, 46, 38, 30, 22, 14, 6}},
    {0, 8, {63, 55, 47, 39, 31, 23, 15, 7}},
    {4, 3, {2, 9, 16}},
    {5, 4, {3, 10, 17, 24}},
    {6, 5, {4, 11, 18, 25, 32}},
    {7, 6, {5, 12, 19, 26, 33, 40}},
    {8, 7, {6, 13, 20, 27, 34, 41, 48}},
    {9, 8, {56, 49, 42, 35, 28, 21, 14, 7}},
    {8, 7, {57, 50, 43, 36, 29, 22, 15}},
    {7, 6, {58, 51, 44, 37, 30, 23}},
    {6, 5, {59, 52, 45, 38, 31}},
    {5, 4, {60, 53, 46, 39}},
    {4, 3, {61, 54, 47}},
    {4, 3, {40, 49, 58}},
    {5, 4, {32, 41, 50, 59}},
    {6, 5, {24, 33, 42, 51, 60}},
    {7, 6, {16, 25, 34, 43, 52, 61}},
    {8, 7, {8, 17, 26, 35, 44, 53, 62}},
    {9, 8, {0, 9, 18, 27, 36, 45, 54, 63}},
    {8, 7, {55, 46, 37, 28, 19, 10, 1}},
    {7, 6, {47, 38, 29, 20, 11, 2}},
    {6, 5, {39, 30, 21, 12, 3}},
    {5, 4, {31, 22, 13, 4}},
    {4, 3, {23, 14, 5}},
    {10, 9, {0, 8, 1, 9, 16, 17, 18, 10, 2}},
    {10, 9, {56, 57, 48, 49, 58, 50, 42, 41, 40}},
    {10, 9, {63, 55, 62, 54, 47, 46, 45, 53, 61}},
    {10, 9, {7, 6, 15, 14, 5, 13, 21, 22, 23}},
    {11, 8, {0, 1, 2, 3, 8, 9, 10, 11}},
    {11, 8, {0, 8, 16, 24, 1, 9, 17, 25}},
    {11, 8, {56, 57, 58, 59, 48, 49, 50, 51}},
    {11, 8, {56, 48, 40, 32, 57, 49, 41, 33}},
    {11, 8, {63, 62, 61, 60, 55, 54, 53, 52}},
    {11, 8, {63, 55, 47, 39, 62, 54, 46, 38}},
    {11, 8, {7, 6, 5, 4, 15, 14, 13, 12}},
    {11, 8, {7, 15, 23, 31, 6, 14, 22, 30}},
    {12, 8, {1, 0, 8, 16, 40, 48, 56, 57}},
    {12, 8, {48, 56, 57, 58, 61, 62, 63, 55}},
    {12, 8, {62, 63, 55, 47, 23, 15, 7, 6}},
    {12, 8, {15, 7, 6, 5, 2, 1, 0, 8}},
    {13, 8, {2, 3, 11, 10, 13, 12, 4, 5}},
    {13, 8, {23, 31, 30, 22, 46, 38, 39, 47}},
    {13, 8, {61, 60, 52, 53, 50, 51, 59, 58}},
    {13, 8, {40, 32, 33, 41, 17, 25, 24, 16}},
};

// Order of the regions' blocks in the definition table.
constexpr int kDefinitionsFolge[58] = {3,  4,  11, 12, 21, 32, 2,  5,  10, 13, 20, 22, 31, 33, 19,
                                       23, 30, 34, 9,  14, 1,  6,  18, 24, 29, 35, 17, 25, 28, 36,
                                       8,  15, 0,  7,  16, 26, 27, 37, 38, 39, 40, 41, 42, 43, 44,
                                       45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};

// The eight symmetries of the board as maps of squares; 0..3 are the rotations by
// 0, 90, 180 and 270 degrees, rot90 taking (row, column) to (column, 7 - row).
int Symmetrie(int nummer, int feld) {
  int r = feld / 8, c = feld % 8;
  if (nummer >= 4) c = 7 - c;  // reflection first, then the rotation
  for (int i = 0; i < nummer % 4; ++i) {
    const int neu = c;
    c = 7 - r;
    r = neu;
  }
  return 8 * r + c;
}

int Potenz3(int n) {
  int p = 1;
  for (int i = 0; i < n; ++i) p *= 3;
  return p;
}

TEST(Geometrie, DefinitionstabelleEntsprichtDenGebieten) {
  const TDefinitionsGebiete& d = DefinitionsGebiete();
  for (int r = 0; r < 58; ++r) {
    const TGebietsZeile& z = kGebietsTabelle[r];
    EXPECT_EQ(kGebietsTypNummer[r], z.typ) << "region " << r;
    EXPECT_EQ(kTypFelderAnzahl[z.typ], z.n) << "region " << r;
    ASSERT_EQ(d.anzahl[r], z.n) << "region " << r;
    for (int k = 0; k < z.n; ++k) EXPECT_EQ(d.felder[r][k], z.felder[k]) << "region " << r << " digit " << k;
  }
}

TEST(Geometrie, DefinitionstabelleStehtInDerFestenFolge) {
  ASSERT_EQ(kGebietsDefinition.size(), 408u);
  std::vector<int> folge;
  int linienPaare = 0;
  for (size_t i = 0; i < kGebietsDefinition.size(); ++i) {
    const int r = kGebietsDefinition[i].gebiet;
    if (i == 0 || kGebietsDefinition[i - 1].gebiet != r) folge.push_back(r);
    if (r < 38) {
      ++linienPaare;
      // Every line pair precedes every block pair.
      if (i > 0) {
        EXPECT_LT(kGebietsDefinition[i - 1].gebiet, 38) << "pair " << i;
      }
    }
  }
  EXPECT_EQ(linienPaare, 244);
  EXPECT_EQ(folge, std::vector<int>(std::begin(kDefinitionsFolge), std::end(kDefinitionsFolge)));
}

// The 38 lines are all rows, columns and diagonals of three or more squares, each
// walked in one direction from one end to the other.
TEST(Geometrie, LinienSindVolleGeraden) {
  std::set<std::set<int>> gesehen;
  for (int r = 0; r < 38; ++r) {
    const TGebietsZeile& z = kGebietsTabelle[r];
    const int dz = z.felder[1] / 8 - z.felder[0] / 8, ds = z.felder[1] % 8 - z.felder[0] % 8;
    ASSERT_TRUE(std::abs(dz) <= 1 && std::abs(ds) <= 1 && (dz != 0 || ds != 0)) << "region " << r;
    for (int k = 1; k < z.n; ++k) {
      EXPECT_EQ(z.felder[k] / 8 - z.felder[k - 1] / 8, dz) << "region " << r;
      EXPECT_EQ(z.felder[k] % 8 - z.felder[k - 1] % 8, ds) << "region " << r;
    }
    auto aufDemBrett = [](int zeile, int spalte) { return zeile >= 0 && zeile < 8 && spalte >= 0 && spalte < 8; };
    EXPECT_FALSE(aufDemBrett(z.felder[0] / 8 - dz, z.felder[0] % 8 - ds)) << "region " << r << " does not start at the edge";
    EXPECT_FALSE(aufDemBrett(z.felder[z.n - 1] / 8 + dz, z.felder[z.n - 1] % 8 + ds)) << "region " << r << " does not end at the edge";
    EXPECT_GE(z.n, 3);
    gesehen.insert(std::set<int>(z.felder.begin(), z.felder.begin() + z.n));
  }
  EXPECT_EQ(gesehen.size(), 38u);  // 8 rows + 8 columns + 2 * 11 diagonals of 3..8 squares
}

// The regions of one type are images of the type's first region, digit by digit: under a
// rotation, or for the 4x2 blocks under all eight symmetries, each used once.
TEST(Geometrie, GebieteEinesTypsSindSymmetriebilder) {
  for (int typ = 0; typ < 14; ++typ) {
    int erstes = -1;
    std::set<int> benutzt;
    for (int r = 0; r < 58; ++r) {
      if (kGebietsTypNummer[r] != typ) continue;
      if (erstes < 0) erstes = r;
      const int symmetrien = typ == 11 ? 8 : 4;
      int gefunden = -1;
      for (int sym = 0; sym < symmetrien && gefunden < 0; ++sym) {
        bool passt = true;
        for (int k = 0; k < gGebiete[r].anzahlFelder; ++k) {
          passt = passt && Symmetrie(sym, gGebiete[erstes].felder[k]) == gGebiete[r].felder[k];
        }
        if (passt) gefunden = sym;
      }
      EXPECT_GE(gefunden, 0) << "region " << r << " is no image of region " << erstes;
      if (typ == 11) {
        EXPECT_TRUE(benutzt.insert(gefunden).second) << "region " << r;
      }
    }
  }
}

TEST(Geometrie, GebietsRecords) {
  for (int r = 0; r < 58; ++r) {
    const TGebiet& g = gGebiete[r];
    const TGebietsZeile& z = kGebietsTabelle[r];
    EXPECT_EQ(g.nummer, r);
    EXPECT_EQ(g.typ, gGebietsTypen[z.typ]) << "region " << r;
    ASSERT_EQ(g.anzahlFelder, z.n) << "region " << r;
    EXPECT_EQ(g.anzahlKonfigurationen, Potenz3(z.n)) << "region " << r;
    EXPECT_EQ(g.fuellZaehler, z.n) << "region " << r;
    for (int k = 0; k < z.n; ++k) EXPECT_EQ(g.felder[k], z.felder[k]) << "region " << r << " digit " << k;
  }
}

// Square records against the definition table: the regions containing the square in
// table order (so lines first), with the square's digit in each.
TEST(Geometrie, FeldRecords) {
  for (int s = 0; s < 64; ++s) {
    std::vector<std::pair<int, int>> erwartet;
    for (int r : kDefinitionsFolge) {
      for (int k = 0; k < kGebietsTabelle[r].n; ++k) {
        if (kGebietsTabelle[r].felder[k] == s) erwartet.push_back({r, k});
      }
    }
    const TFeld& f = gFelder[s];
    EXPECT_EQ(f.feldNummer, s);
    ASSERT_EQ(f.gebietsAnzahl, static_cast<int>(erwartet.size())) << "square " << s;
    EXPECT_EQ(f.fuellZaehler, f.gebietsAnzahl) << "square " << s;
    const int linien = static_cast<int>(std::count_if(erwartet.begin(), erwartet.end(), [](auto p) { return p.first < 38; }));
    EXPECT_EQ(f.linienAnzahl, linien) << "square " << s;
    for (int j = 0; j < f.gebietsAnzahl; ++j) {
      EXPECT_EQ(f.gebietsListe[j], erwartet[j].first) << "square " << s << " entry " << j;
      EXPECT_EQ(f.ziffernListe[j], erwartet[j].second) << "square " << s << " entry " << j;
      EXPECT_EQ(gGebiete[f.gebietsListe[j]].felder[f.ziffernListe[j]], s) << "square " << s << " entry " << j;
      EXPECT_EQ(f.gebietsListe[j] < 38, j < f.linienAnzahl) << "square " << s << ": lines must come first";
    }
    // Lines through s from the geometry alone: its row, its column, and each diagonal
    // that has at least three squares.
    const int zeile = s / 8, spalte = s % 8;
    const int summe = zeile + spalte, differenz = spalte - zeile;
    const int geometrisch = 2 + (summe >= 2 && summe <= 12 ? 1 : 0) + (std::abs(differenz) <= 5 ? 1 : 0);
    EXPECT_EQ(f.linienAnzahl, geometrisch) << "square " << s;
  }
}

TEST(Geometrie, EckeUndZentrum) {
  struct TFall {
    int feld;
    int linien;
    int gebiete;
    std::set<int> erwartet;
  };
  const TFall faelle[] = {
      {0, 3, 8, {0, 8, 32, 38, 42, 43, 50, 53}},
      {7, 3, 8, {0, 15, 21, 41, 48, 49, 52, 53}},
      {56, 3, 8, {7, 8, 21, 39, 44, 45, 50, 51}},
      {63, 3, 8, {7, 15, 32, 40, 46, 47, 51, 52}},
      {27, 4, 4, {3, 11, 20, 32}},
  };
  for (const TFall& fall : faelle) {
    const TFeld& f = gFelder[fall.feld];
    EXPECT_EQ(f.linienAnzahl, fall.linien) << "square " << fall.feld;
    ASSERT_EQ(f.gebietsAnzahl, fall.gebiete) << "square " << fall.feld;
    EXPECT_EQ(std::set<int>(f.gebietsListe.get(), f.gebietsListe.get() + f.gebietsAnzahl), fall.erwartet)
        << "square " << fall.feld;
  }
}

// Every configuration record holds its own index, entry = index + (3^n - 1) / 2, and
// refers to the value record of |index| of its region's type.
TEST(Geometrie, KonfigurationsTabellen) {
  for (int r = 0; r < 58; ++r) {
    const TGebiet& g = gGebiete[r];
    const int versatz = (Potenz3(g.anzahlFelder) - 1) / 2;
    EXPECT_EQ(g.Versatz(), versatz);
    EXPECT_EQ(g.LeereKonfiguration(), &g.konfigurationen[versatz]) << "region " << r;
    EXPECT_EQ(g.konfigurationen[versatz].index, 0) << "region " << r;
    TGebietsTypus* typ = gGebietsTypen[kGebietsTypNummer[r]];
    int falscherIndex = 0, falscherWert = 0;
    for (int e = 0; e < g.anzahlKonfigurationen; ++e) {
      const TStatusInfo& info = g.konfigurationen[e];
      falscherIndex += info.index != e - versatz ? 1 : 0;
      falscherWert += info.wert != &typ->Wert(std::abs(e - versatz)) ? 1 : 0;
    }
    EXPECT_EQ(falscherIndex, 0) << "region " << r;
    EXPECT_EQ(falscherWert, 0) << "region " << r;
  }
  EXPECT_EQ(gGebiete[0].Versatz(), 3280);
  EXPECT_EQ(gGebiete[38].Versatz(), 9841);
  EXPECT_EQ(gGebiete[16].Versatz(), 13);
}

// Digit k of index i, by repeated balanced-ternary division (remainder -1, 0 or +1).
int BalancierteZiffer(int32_t i, int k) {
  for (int j = 0; j <= k; ++j) {
    int rest = ((i % 3) + 3) % 3;  // 0, 1, 2
    if (rest == 2) rest = -1;
    if (j == k) return rest;
    i = (i - rest) / 3;
  }
  return 0;
}

TEST(Geometrie, ZiffernEinesNeunerGebiets) {
  const int versatz = (Potenz3(9) - 1) / 2;
  int fehler = 0;
  for (int32_t i = -versatz; i <= versatz; ++i) {
    int32_t wieder = 0;
    for (int k = 0; k < 9; ++k) {
      const int z = Ziffer(i, k);
      fehler += (z < 0 || z > 2) ? 1 : 0;
      fehler += z - 1 != BalancierteZiffer(i, k) ? 1 : 0;
      wieder += (z - 1) * Potenz3(k);
    }
    fehler += wieder != i ? 1 : 0;
    // Digits above the region's squares read as empty.
    fehler += Ziffer(i, 9) != 1 || Ziffer(i, 10) != 1 ? 1 : 0;
  }
  EXPECT_EQ(fehler, 0);
  EXPECT_EQ(ZifferFarbe(0), 2);
  EXPECT_EQ(ZifferFarbe(1), 0);
  EXPECT_EQ(ZifferFarbe(2), 1);
  EXPECT_EQ(kZiffernVersatz, (Potenz3(11) - 1) / 2);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(kPotenz3[k], Potenz3(k));
  EXPECT_EQ(Gegner(1), 2);
  EXPECT_EQ(Gegner(2), 1);
}

TEST(Geometrie, Feldklassen) {
  // The example square of each class is its own class.
  for (int klasse : {0, 1, 2, 3, 9, 10, 11, 18, 19, 27}) EXPECT_EQ(FeldKlasse(klasse), klasse);
  std::array<int, 64> anzahl{};
  for (int s = 0; s < 64; ++s) {
    ++anzahl[FeldKlasse(s)];
    for (int sym = 0; sym < 8; ++sym) EXPECT_EQ(FeldKlasse(Symmetrie(sym, s)), FeldKlasse(s)) << "square " << s;
    EXPECT_EQ(IstEcke(s), FeldKlasse(s) == 0) << "square " << s;
  }
  const std::array<std::pair<int, int>, 10> erwartet = {
      {{0, 4}, {1, 8}, {2, 8}, {3, 8}, {9, 4}, {10, 8}, {11, 8}, {18, 4}, {19, 8}, {27, 4}}};
  for (auto [klasse, n] : erwartet) EXPECT_EQ(anzahl[klasse], n) << "class " << klasse;
  // A few squares by name: C-squares, X-squares and the centre.
  for (int s : {1, 6, 8, 15, 48, 55, 57, 62}) EXPECT_EQ(FeldKlasse(s), 1) << s;
  for (int s : {9, 14, 49, 54}) EXPECT_EQ(FeldKlasse(s), 9) << s;
  for (int s : {27, 28, 35, 36}) EXPECT_EQ(FeldKlasse(s), 27) << s;
  EXPECT_EQ(FeldKlasse(17), 10);
  EXPECT_EQ(FeldKlasse(26), 19);
}

}  // namespace
