// Feature counting of the 14 region types: the line features against a reference over
// every configuration, hand-made configurations with their complete counters, template
// features of every type, disc counts and corner parity, and the colour swap.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KonfigurationsText.h"
#include "LinienReferenz.h"
#include "TypGeometrie.h"

namespace {

using TErwartung = std::vector<std::pair<int, int>>;  // (counter, value); the rest 0

TMerkmalZaehler Erwartet(const TErwartung& werte) {
  TMerkmalZaehler z{};
  for (auto [zaehler, wert] : werte) z[zaehler] = wert;
  return z;
}

std::string Abweichungen(const TMerkmalZaehler& ist, const TMerkmalZaehler& soll) {
  std::string text;
  for (size_t f = 0; f < ist.size(); ++f) {
    if (ist[f] != soll[f])
      text += " [" + std::to_string(f) + "] " + std::to_string(ist[f]) + " statt " + std::to_string(soll[f]);
  }
  return text;
}

int32_t Hoechster(int typ) {
  GebietsTypenAnlegen();
  return (kPotenz3[gGebietsTypen[typ]->AnzahlFelder()] - 1) / 2;
}

// Line features of every line configuration (both signs) against the reference. Types
// without templates must agree on every counter; the others on the line features.
TEST(Merkmale, LinienWieReferenz) {
  GebietsTypenAnlegen();
  for (int typ = kRand; typ <= kDiag8; ++typ) {
    const int n = gGebietsTypen[typ]->AnzahlFelder();
    const bool reihe = typ <= kReihe4;
    const bool ohneSchablonen = typ == kReihe4 || (typ >= kDiag3 && typ <= kDiag6);
    const std::vector<int> klassen = ErsteKlassen(typ);
    for (int32_t i = -Hoechster(typ); i <= Hoechster(typ); ++i) {
      const std::string text = KonfigurationsText(i, n);
      const TMerkmalZaehler ist = ZaehlerVon(typ, i);
      const TMerkmalZaehler soll = linien_referenz::LinienMerkmale(text, klassen, reihe);
      if (ohneSchablonen) {
        ASSERT_EQ(ist, soll) << "type " << typ << " " << text << Abweichungen(ist, soll);
        continue;
      }
      for (int f = 66; f <= 139; ++f) {
        if (f >= 96 && f <= 123) continue;  // template features of the edge
        ASSERT_EQ(ist[f], soll[f]) << "type " << typ << " " << text << " counter " << f;
      }
    }
  }
}

struct TFall {
  int typ;
  const char* konfiguration;
  TErwartung erwartet;  // every counter, 140 included
};

// Complete counters of hand-made configurations.
TEST(Merkmale, HandgemachteKonfigurationen) {
  const TFall faelle[] = {
      // Colour 1 on both C-squares of an edge: four frontier discs (empty corner and
      // A-square beside each), two C-square discs, no template, no move, no flag.
      {kRand, ".X....X.", {{93, 4}, {125, 2}, {140, 6}}},
      // The empty middle square flips one disc each way: two move features, one flag.
      {kDiag5, "XO.OX", {{93, -2}, {73, 2}, {136, 1}, {140, 5}}},
      // Corner move of X with the corner flag; O answers on the B-square. The two
      // frontier discs cancel but count as contributions.
      {kRand,
       ".OX.....",
       {{93, 0}, {66, 1}, {69, -1}, {125, -1}, {126, 1}, {136, 1}, {137, 1}, {138, 1}, {140, 9}}},
      // Both directions again in a row, with discs by class and both safe flags.
      {kReihe4,
       "XO.OX...",
       {{93, -1}, {74, 1}, {127, 1}, {130, -1}, {133, 0}, {136, 1}, {138, 1}, {140, 12}}},
      // A move onto a centre-class square is 84 whatever it flips; the X-square move
      // of O sets no flag.
      {kDiag8, "..XO....", {{84, 1}, {70, -1}, {93, -1}, {95, 1}, {136, 1}, {140, 5}}},
      {kDiag8, "XOO.X...", {{84, 1}, {93, 1}, {136, 1}, {140, 5}}},
      {kDiag8, "XOOO....", {{84, 1}, {93, -1}, {136, 1}, {140, 3}}},
      // Frontier next to an empty C-square (94) and an ordinary square (93).
      {kDiag7, ".X.....", {{94, 1}, {93, 1}, {140, 2}}},
      // Four colour-1 discs and four empties in a 4x2 block: S for colour 2, D4 for 1.
      {kEcke4x2, "XXXX....", {{37, -1}, {39, 1}, {140, 2}}},
      // Outer ring of colour 2 around one empty square at the corner: parity for O;
      // the disc lead of 2 gives D2.
      {kEcke3x3, ".XXXOOOOO", {{26, -1}, {32, -1}, {140, 2}}},
      // Three empties at the corner inside the ring: odd as well.
      {kEcke3x3, "...OOOOOO", {{26, -1}, {29, 1}, {30, -1}, {140, 3}}},
      // Two empties: even, no parity.
      {kEcke3x3, "..OOOOOOO", {{29, 1}, {30, -1}, {140, 2}}},
      // A full block and an empty one count no discs.
      {kRand4x2, "XOXOXOXO", {}},
      {kEckKombi, "........", {}},
  };
  for (const TFall& f : faelle) {
    const TMerkmalZaehler ist = ZaehlerVon(f.typ, f.konfiguration);
    const TMerkmalZaehler soll = Erwartet(f.erwartet);
    EXPECT_EQ(ist, soll) << "type " << f.typ << " " << f.konfiguration << Abweichungen(ist, soll);
  }
}

struct TSchablonenFall {
  int typ;
  const char* konfiguration;
  TErwartung erwartet;  // only these features are checked
};

// Template features of every type with templates; zeros show the chains stopping.
TEST(Merkmale, SchablonenDerTypen) {
  const TSchablonenFall faelle[] = {
      // Lone C-square of O: 11 comes before 2 in its chain.
      {kRand, ".O.X.X..", {{11, 1}, {2, 0}}},
      {kRand, ".OXO....", {{0, 1}}},
      {kRand, "XO......", {{4, 1}}},
      {kRand, ".OOOOOO.", {{25, 1}}},
      {kRand, "XXXXXXXX", {{65, 1}, {103, 0}, {104, 0}, {105, 0}, {106, 0}, {107, 0}}},
      {kRand, "OXXXXXXX", {{107, 1}, {65, 0}}},
      {kRand, "XXXXXXXO", {{107, 1}}},
      {kRand, "OOOOOOO.", {{103, -1}, {105, 0}}},
      {kRand, "..XXXX..", {{101, 1}, {102, 0}}},
      {kRand, "..OOO...", {{102, -1}}},
      {kReihe2, ".OOOOOO.", {{52, 1}}},
      {kReihe2, "..OOOO..", {{50, 1}, {52, 0}}},
      {kReihe3, "OOOOOO..", {{49, 1}}},
      {kReihe3, "..XXX...", {{46, -1}}},
      {kDiag8, ".OX.....", {{5, 1}, {9, 0}}},
      // Singles and chains are independent: 5 and 9 both count.
      {kDiag8, ".OXO....", {{5, 1}, {9, 1}}},
      {kDiag8, ".OOOOOO.", {{5, 2}, {8, 1}, {7, 0}}},
      {kDiag7, ".OX....", {{27, 1}}},
      {kDiag7, "X.O....", {{53, 1}}},
      {kEcke3x3, "XXXXXXXXX", {{58, 1}, {59, 0}, {60, 0}, {61, 0}}},
      {kEcke3x3, "XXX......", {{60, 1}}},
      {kEcke3x3, "...XO....", {{28, 1}}},
      {kEcke4x2, "XXXXXXXX", {{62, 1}, {63, 0}}},
      {kEcke4x2, "..O.OOO.", {{44, 1}, {37, 1}, {39, -1}}},
      {kEckKombi, "O....O..", {{21, 1}}},
      {kEckKombi, "..O....O", {{21, 1}}},
      {kEckKombi, "O.OOOO..", {{24, 1}}},
      {kEckKombi, "X...XX.X", {{22, -1}}},
      {kRand4x2, "OOOOOOOO", {{116, 1}}},
      {kRand4x2, "..OOOO..", {{119, 1}, {33, 1}, {35, -1}}},
  };
  for (const TSchablonenFall& f : faelle) {
    const TMerkmalZaehler ist = ZaehlerVon(f.typ, f.konfiguration);
    for (auto [merkmal, wert] : f.erwartet) {
      EXPECT_EQ(ist[merkmal], wert) << "type " << f.typ << " " << f.konfiguration << " feature " << merkmal;
    }
  }
}

// Disc counts of the three counting blocks and the parity of the 3x3 block over every
// configuration, against the rules written out here.
TEST(Merkmale, SteineUndParitaetWieRegeln) {
  GebietsTypenAnlegen();
  struct TBlock {
    int typ, s, d6, d4, d2;
  };
  const TBlock bloecke[] = {
      {kEcke3x3, 29, 30, 31, 32}, {kRand4x2, 33, 34, 35, 36}, {kEcke4x2, 37, 38, 39, 40}};
  for (const TBlock& b : bloecke) {
    const int n = gGebietsTypen[b.typ]->AnzahlFelder();
    for (int32_t i = -Hoechster(b.typ); i <= Hoechster(b.typ); ++i) {
      const std::string text = KonfigurationsText(i, n);
      int leer = 0, x = 0, o = 0;
      for (char c : text) (c == 'X' ? x : (c == 'O' ? o : leer))++;
      TMerkmalZaehler soll{};
      if (leer > 0 && x + o > 0) {
        if (x == 0) soll[b.s] = 1;
        if (o == 0) soll[b.s] = -1;
        const int d = x - o, vorzeichen = d > 0 ? 1 : -1, betrag = d * vorzeichen;
        if (betrag >= 6)
          soll[b.d6] = vorzeichen;
        else if (betrag >= 4)
          soll[b.d4] = vorzeichen;
        else if (betrag >= 2)
          soll[b.d2] = vorzeichen;
      }
      if (b.typ == kEcke3x3) {
        const std::string ring = text.substr(4);
        int eckLeer = 0;
        for (int k = 0; k < 4; ++k) eckLeer += text[k] == '.';
        if ((ring == "XXXXX" || ring == "OOOOO") && eckLeer % 2 == 1) soll[26] = ring[0] == 'X' ? 1 : -1;
      }
      const TMerkmalZaehler ist = ZaehlerVon(b.typ, i);
      for (int f : {26, b.s, b.d6, b.d4, b.d2}) {
        ASSERT_EQ(ist[f], soll[f]) << "type " << b.typ << " " << text << " feature " << f;
      }
    }
  }
}

// Block types count no line features and set no flags; the corner pair counts
// nothing but its templates.
TEST(Merkmale, BloeckeOhneLinienMerkmale) {
  for (int typ = kEcke3x3; typ <= kRand4x2; ++typ) {
    for (int32_t i = -Hoechster(typ); i <= Hoechster(typ); ++i) {
      const TMerkmalZaehler z = ZaehlerVon(typ, i);
      for (int f = 66; f <= 95; ++f) ASSERT_EQ(z[f], 0) << typ << " " << i;
      for (int f = 124; f <= 139; ++f) ASSERT_EQ(z[f], 0) << typ << " " << i;
      if (typ == kEckKombi) {
        for (int f = 0; f < kAnzahlMerkmale; ++f) {
          if (f < 21 || f > 24) {
            ASSERT_EQ(z[f], 0) << i << " feature " << f;
          }
        }
      }
    }
  }
}

// Swapping the colours (index -i) negates every feature, swaps the flags of the two
// colours and leaves the number of contributions.
TEST(Merkmale, FarbtauschNegiert) {
  for (int typ = 0; typ < kAnzahlTypen; ++typ) {
    for (int32_t i = 0; i <= Hoechster(typ); ++i) {
      const TMerkmalZaehler a = ZaehlerVon(typ, i), b = ZaehlerVon(typ, -i);
      TMerkmalZaehler soll{};
      for (int f = 0; f < kAnzahlMerkmale; ++f) soll[f] = -a[f];
      soll[kZaehlerFreierZug1] = a[kZaehlerFreierZug2];
      soll[kZaehlerFreierZug2] = a[kZaehlerFreierZug1];
      soll[kZaehlerEckZug1] = a[kZaehlerEckZug2];
      soll[kZaehlerEckZug2] = a[kZaehlerEckZug1];
      soll[kZaehlerBeitraege] = a[kZaehlerBeitraege];
      ASSERT_EQ(b, soll) << "type " << typ << " index " << i;
    }
  }
}

TEST(Merkmale, LeereKonfigurationOhneMerkmale) {
  for (int typ = 0; typ < kAnzahlTypen; ++typ) EXPECT_EQ(ZaehlerVon(typ, 0), TMerkmalZaehler{}) << typ;
}

// Counters 134 and 135 are never counted; every counted feature leaves a contribution.
TEST(Merkmale, UngezaehlteZaehlerUndBeitraege) {
  for (int typ = 0; typ < kAnzahlTypen; ++typ) {
    for (int32_t i = 0; i <= Hoechster(typ); ++i) {
      const TMerkmalZaehler z = ZaehlerVon(typ, i);
      ASSERT_EQ(z[134], 0);
      ASSERT_EQ(z[135], 0);
      int32_t mindestens = 0;
      for (int f = 0; f < kAnzahlMerkmale; ++f) mindestens += z[f] < 0 ? -z[f] : z[f];
      for (int f = 136; f <= 139; ++f) {
        ASSERT_TRUE(z[f] == 0 || z[f] == 1);
        mindestens += z[f];
      }
      ASSERT_GE(z[kZaehlerBeitraege], mindestens) << typ << " " << i;
    }
  }
}

}  // namespace
