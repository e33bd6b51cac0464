// Corner and edge blocks: templates, then the disc counts, and for the 3x3 block last
// the parity of the corner. Each template entry is (feature, template), position 0 first.
#include "eval/GebietsTypusEckGebiet.h"

#include <array>
#include <bit>

#include "eval/Belegung.h"
#include "eval/Schablone.h"

namespace {

// Square class per position of the type's first region, position 0 first.
constexpr std::array<int, 9> kEcke3x3Klassen = {0, 1, 1, 9, 2, 10, 18, 10, 2};
constexpr std::array<int, 8> kEcke4x2Klassen = {0, 1, 2, 3, 1, 9, 10, 11};
constexpr std::array<int, 8> kEckKombiKlassen = {1, 0, 1, 2, 2, 1, 0, 1};
constexpr std::array<int, 8> kRand4x2Klassen = {2, 3, 11, 10, 10, 11, 3, 2};

// 3x3 block (0 corner, 1 and 2 C-squares, 3 X-square): the owner's X before an empty
// corner (singles 1, 2), the owner's solid corner (chain 4), the opponent's discs
// around an empty corner (chains 5, 6, singles 7, 8).
constexpr TSchablone kEcke3x3Einzeln1[] = {
    {28, "...+-***."},
};
constexpr TSchablone kEcke3x3Einzeln2[] = {
    {28, "...+.***-"},
};
constexpr TSchablone kEcke3x3Einzeln3[] = {
    {10, "-..--*-*-"},
};
constexpr TSchablone kEcke3x3Kette4[] = {
    {58, "+++++***+"}, {59, "++++****+"}, {59, "+++++****"}, {61, "++++*****"}, {60, "+++******"},
};
constexpr TSchablone kEcke3x3Kette5[] = {
    {114, "-**.*---*"},
    {41, "....---**"},
    {41, ".-..---**"},
};
constexpr TSchablone kEcke3x3Kette6[] = {
    {41, "....**---"},
    {41, "..-.**---"},
};
constexpr TSchablone kEcke3x3Einzeln7[] = {
    {42, "....**--."},
};
constexpr TSchablone kEcke3x3Einzeln8[] = {
    {42, ".....--*."},
};
constexpr TSchablonenGruppe kEcke3x3Schablonen[] = {
    {TGruppenArt::kEinzeln, kEcke3x3Einzeln1}, {TGruppenArt::kEinzeln, kEcke3x3Einzeln2},
    {TGruppenArt::kEinzeln, kEcke3x3Einzeln3}, {TGruppenArt::kKette, kEcke3x3Kette4},
    {TGruppenArt::kKette, kEcke3x3Kette5},     {TGruppenArt::kKette, kEcke3x3Kette6},
    {TGruppenArt::kEinzeln, kEcke3x3Einzeln7}, {TGruppenArt::kEinzeln, kEcke3x3Einzeln8},
};
static_assert(SchablonenGueltig(kEcke3x3Schablonen, 9));

// 4x2 block (0 corner, 1 to 3 along the edge, 4 C-square, 5 X-square): the opponent
// near an empty corner, and the owner's solid corner (62, 63).
constexpr TSchablone kEcke4x2Einzeln1[] = {
    {115, "-.-**-**"},
};
constexpr TSchablone kEcke4x2Einzeln2[] = {
    {115, "-.-***-*"},
};
constexpr TSchablone kEcke4x2Kette3[] = {
    {44, "..-*---*"}, {43, "..**.---"}, {43, "...----*"}, {45, "...-.--*"}, {45, "..-*.--*"},
    {62, "++++++**"}, {63, "+++*+***"}, {63, "+++*++**"}, {64, "..--..--"},
};
constexpr TSchablonenGruppe kEcke4x2Schablonen[] = {
    {TGruppenArt::kEinzeln, kEcke4x2Einzeln1},
    {TGruppenArt::kEinzeln, kEcke4x2Einzeln2},
    {TGruppenArt::kKette, kEcke4x2Kette3},
};
static_assert(SchablonenGueltig(kEcke4x2Schablonen, 8));

// Corner pair of one edge with the four C-squares (1 and 6 corners): the opponent on
// C-squares of both corners.
constexpr TSchablone kEckKombiKette1[] = {
    {21, "-....-.*"},
    {22, "-...--.*"},
    {23, "-..---.*"},
    {24, "-.----.*"},
};
constexpr TSchablone kEckKombiKette2[] = {
    {21, "*.-....-"},
    {22, "*.--...-"},
    {23, "*.---..-"},
    {24, "*.----.-"},
};
constexpr TSchablonenGruppe kEckKombiSchablonen[] = {
    {TGruppenArt::kKette, kEckKombiKette1},
    {TGruppenArt::kKette, kEckKombiKette2},
};
static_assert(SchablonenGueltig(kEckKombiSchablonen, 8));

// Edge block (0, 1, 6, 7 the middle of the edge, 2 to 5 the middle of the second row).
constexpr TSchablone kRand4x2Kette1[] = {
    {116, "--------"}, {117, "-.----.-"}, {118, "-.------"}, {118, "------.-"}, {119, "..----.."},
};
constexpr TSchablone kRand4x2Kette2[] = {
    {120, "-.--*-.*"}, {120, "*.-*--.-"}, {121, "..--.-.."}, {121, "..-.--.."}, {122, "..--+-.."},
    {122, "..-+--.."}, {123, "+.-*--.-"}, {123, "-.--*-.+"}, {123, "+.-*----"}, {123, "----*-.+"},
};
constexpr TSchablonenGruppe kRand4x2Schablonen[] = {
    {TGruppenArt::kKette, kRand4x2Kette1},
    {TGruppenArt::kKette, kRand4x2Kette2},
};
static_assert(SchablonenGueltig(kRand4x2Schablonen, 8));

// Parity: the outer ring (positions 4 to 8) of the 3x3 block held by one colour, the
// owner, around an odd number of empties in the 2x2 block at the corner (0 to 3).
constexpr int kEckParitaet = 26;
constexpr TSchablone kEckRing = {kEckParitaet, "****+++++"};
constexpr int kEckViererFelder = 4;

constexpr TSteinMerkmale kEcke3x3Steine = {29, 30, 31, 32};
constexpr TSteinMerkmale kRand4x2Steine = {33, 34, 35, 36};
constexpr TSteinMerkmale kEcke4x2Steine = {37, 38, 39, 40};

}  // namespace

void TGebietsTypusEckGebiet::MerkmaleZaehlen(int32_t, TMerkmalZaehler&) const {}

void TGebietsTypusEckGebiet::SteineZaehlen(const TBelegung& b, TSteinMerkmale m, TMerkmalZaehler& zaehler) {
  // 1. Empties and discs of each colour.
  const int leer = std::popcount(b.bits[kLeer]);
  const int steine1 = std::popcount(b.bits[kFarbe1]);
  const int steine2 = std::popcount(b.bits[kFarbe2]);
  // 2. Nothing for a full or an empty block.
  if (leer == 0 || (steine1 == 0 && steine2 == 0)) return;
  // 3. Only one colour present: in favour of the colour without discs.
  if (steine1 == 0)
    Beitrag(zaehler, m.s, kFarbe1);
  else if (steine2 == 0)
    Beitrag(zaehler, m.s, kFarbe2);
  // 4. The lead in discs.
  const int d = steine1 - steine2;
  const int betrag = d < 0 ? -d : d;
  const int fuehrend = d > 0 ? kFarbe1 : kFarbe2;
  if (betrag >= 6)
    Beitrag(zaehler, m.d6, fuehrend);
  else if (betrag >= 4)
    Beitrag(zaehler, m.d4, fuehrend);
  else if (betrag >= 2)
    Beitrag(zaehler, m.d2, fuehrend);
}

void TGebietsTypusEcke3x3::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusEckGebiet::MerkmaleZaehlen(i, zaehler);
  const TBelegung b(i, AnzahlFelder());
  SchablonenZaehlen(b, kEcke3x3Schablonen, zaehler);
  SteineZaehlen(b, kEcke3x3Steine, zaehler);
  // Parity of the corner.
  const int besitzer = SchabloneTreffer(b, kEckRing);
  if (besitzer == kLeer) return;
  int leer = 0;
  for (int k = 0; k < kEckViererFelder; ++k) leer += b.Leer(k) ? 1 : 0;
  if (leer % 2 == 1) Beitrag(zaehler, kEckParitaet, besitzer);
}

int TGebietsTypusEcke3x3::FeldKlasse(int k) const { return kEcke3x3Klassen[k]; }

void TGebietsTypusEcke4x2::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusEckGebiet::MerkmaleZaehlen(i, zaehler);
  const TBelegung b(i, AnzahlFelder());
  SchablonenZaehlen(b, kEcke4x2Schablonen, zaehler);
  SteineZaehlen(b, kEcke4x2Steine, zaehler);
}

int TGebietsTypusEcke4x2::FeldKlasse(int k) const { return kEcke4x2Klassen[k]; }

void TGebietsTypusEckKombi::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusEckGebiet::MerkmaleZaehlen(i, zaehler);
  SchablonenZaehlen(TBelegung(i, AnzahlFelder()), kEckKombiSchablonen, zaehler);
}

// Never consulted by the evaluation; answers the classes of the first region's squares.
int TGebietsTypusEckKombi::FeldKlasse(int k) const { return kEckKombiKlassen[k]; }

void TGebietsTypusRand4x2::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusEckGebiet::MerkmaleZaehlen(i, zaehler);
  const TBelegung b(i, AnzahlFelder());
  SchablonenZaehlen(b, kRand4x2Schablonen, zaehler);
  SteineZaehlen(b, kRand4x2Steine, zaehler);
}

int TGebietsTypusRand4x2::FeldKlasse(int k) const { return kRand4x2Klassen[k]; }
