// Diagonal types. Only the long diagonal and the seven-square diagonals have templates;
// each entry is (feature, template) with position 0 first.
#include "eval/GebietsTypusDiagonale.h"

#include <array>

#include "eval/Belegung.h"
#include "eval/Schablone.h"

namespace {

// Square class per position, position 0 first.
constexpr std::array<int, 8> kDiag8Klassen = {0, 9, 18, 27, 27, 18, 9, 0};
constexpr std::array<int, 7> kDiag7Klassen = {1, 10, 19, 27, 19, 10, 1};
constexpr std::array<int, 6> kDiag6Klassen = {2, 11, 19, 19, 11, 2};
constexpr std::array<int, 5> kDiag5Klassen = {3, 11, 18, 11, 3};
constexpr std::array<int, 4> kDiag4Klassen = {3, 10, 10, 3};
constexpr std::array<int, 3> kDiag3Klassen = {2, 9, 2};

// Long diagonal: the opponent on an X-square before an empty corner (singles), the
// middle (chain 3) and the owner's access to a corner through the opponent's X (4, 5).
constexpr TSchablone kDiag8Einzeln1[] = {
    {5, ".-******"},
};
constexpr TSchablone kDiag8Einzeln2[] = {
    {5, "******-."},
};
constexpr TSchablone kDiag8Kette3[] = {
    {56, "..-++-.."}, {56, "..--+-.."}, {56, "..-+--.."}, {6, "..++++.."}, {8, ".------."},
};
constexpr TSchablone kDiag8Kette4[] = {
    {9, ".-+-****"}, {9, ".-o+-***"}, {9, ".-oo+-**"}, {9, ".-ooo+-*"},
    {9, ".-oooo+-"}, {9, ".-ooooo+"}, {7, ".-----.."},
};
constexpr TSchablone kDiag8Kette5[] = {
    {9, "****-+-."}, {9, "***-+o-."}, {9, "**-+oo-."}, {9, "*-+ooo-."},
    {9, "-+oooo-."}, {9, "+ooooo-."}, {7, "..-----."},
};
constexpr TSchablonenGruppe kDiag8Schablonen[] = {
    {TGruppenArt::kEinzeln, kDiag8Einzeln1}, {TGruppenArt::kEinzeln, kDiag8Einzeln2},
    {TGruppenArt::kKette, kDiag8Kette3},     {TGruppenArt::kKette, kDiag8Kette4},
    {TGruppenArt::kKette, kDiag8Kette5},
};
static_assert(SchablonenGueltig(kDiag8Schablonen, 8));

// Seven squares, C-square to C-square: the owner's access to a C-square (chains 3, 4).
constexpr TSchablone kDiag7Einzeln1[] = {
    {53, "o.-****"},
};
constexpr TSchablone kDiag7Einzeln2[] = {
    {53, "****-.o"},
};
constexpr TSchablone kDiag7Kette3[] = {
    {27, ".-+****"}, {27, ".--+***"}, {27, ".---+**"}, {27, ".----+*"}, {27, ".-----+"},
};
constexpr TSchablone kDiag7Kette4[] = {
    {27, "****+-."}, {27, "***+--."}, {27, "**+---."}, {27, "*+----."}, {27, "+-----."},
};
constexpr TSchablonenGruppe kDiag7Schablonen[] = {
    {TGruppenArt::kEinzeln, kDiag7Einzeln1},
    {TGruppenArt::kEinzeln, kDiag7Einzeln2},
    {TGruppenArt::kKette, kDiag7Kette3},
    {TGruppenArt::kKette, kDiag7Kette4},
};
static_assert(SchablonenGueltig(kDiag7Schablonen, 7));

}  // namespace

void TGebietsTypusDiag8::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusDiagonale::MerkmaleZaehlen(i, zaehler);
  SchablonenZaehlen(TBelegung(i, AnzahlFelder()), kDiag8Schablonen, zaehler);
}

int TGebietsTypusDiag8::FeldKlasse(int k) const { return kDiag8Klassen[k]; }

void TGebietsTypusDiag7::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusDiagonale::MerkmaleZaehlen(i, zaehler);
  SchablonenZaehlen(TBelegung(i, AnzahlFelder()), kDiag7Schablonen, zaehler);
}

int TGebietsTypusDiag7::FeldKlasse(int k) const { return kDiag7Klassen[k]; }
int TGebietsTypusDiag6::FeldKlasse(int k) const { return kDiag6Klassen[k]; }
int TGebietsTypusDiag5::FeldKlasse(int k) const { return kDiag5Klassen[k]; }
int TGebietsTypusDiag4::FeldKlasse(int k) const { return kDiag4Klassen[k]; }
int TGebietsTypusDiag3::FeldKlasse(int k) const { return kDiag3Klassen[k]; }
