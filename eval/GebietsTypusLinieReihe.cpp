// Row and column types. Templates are listed per type in the order they are tried; each
// entry is (feature, template) with position 0 first. Line 0's position 0 is square 7.
#include "eval/GebietsTypusLinieReihe.h"

#include <array>

#include "eval/Belegung.h"
#include "eval/Schablone.h"

namespace {

// Square class per position, position 0 first.
constexpr std::array<int, 8> kRandKlassen = {0, 1, 2, 3, 3, 2, 1, 0};
constexpr std::array<int, 8> kReihe2Klassen = {1, 9, 10, 11, 11, 10, 9, 1};
constexpr std::array<int, 8> kReihe3Klassen = {2, 10, 18, 19, 19, 18, 10, 2};
constexpr std::array<int, 8> kReihe4Klassen = {3, 11, 19, 27, 27, 19, 11, 3};

// Edge: unbalanced edges and lone C-squares of the opponent (chains 1, 2), corner next
// to the opponent's discs (3, 4), one corner held with the opponent on the far C-square
// (5, 6, 8), wedges and holes (7, 10), full edges (9) and owner's anchored runs (10).
constexpr TSchablone kRandKette1[] = {
    {15, ".-----.."}, {14, ".----..."}, {13, ".---.*.."}, {12, ".--.**.."}, {11, ".-.***.."}, {0, ".-+-****"},
    {0, ".-o+-***"},  {0, ".-oo+-**"},  {0, ".-ooo+-*"},  {0, ".-oooo+-"},  {0, ".-ooooo+"},  {1, ".-+.+.**"},
    {1, ".-+.++.*"},  {1, ".-++.+.*"},  {2, ".-.+.+.."},  {2, ".-.+.++."},  {2, ".-.++.+."},  {2, ".--.+.+."},
    {3, ".-+.+++."},  {3, ".-+++.+."},  {3, ".-++.++."},  {3, ".--++.+."},  {3, ".--+.++."},  {3, ".---+.+."},
};
constexpr TSchablone kRandKette2[] = {
    {15, "..-----."}, {14, "...----."}, {13, "..*.---."}, {12, "..**.--."}, {11, "..***.-."}, {0, "****-+-."},
    {0, "***-+o-."},  {0, "**-+oo-."},  {0, "*-+ooo-."},  {0, "-+oooo-."},  {0, "+ooooo-."},  {1, "**.+.+-."},
    {1, "*.++.+-."},  {1, "*.+.++-."},  {2, "..+.+.-."},  {2, ".++.+.-."},  {2, ".+.++.-."},  {2, ".+.+.--."},
    {3, ".+++.+-."},  {3, ".+.+++-."},  {3, ".++.++-."},  {3, ".+.++--."},  {3, ".++.+--."},  {3, ".+.+---."},
};
constexpr TSchablone kRandKette3[] = {
    {4, "+-......"}, {4, "+o-....."}, {4, "+oo-...."}, {4, "+ooo-..."}, {4, "+-----.."},
    {4, "++----.."}, {4, "+++---.."}, {4, "++++--.."}, {4, "+++++-.."},
};
constexpr TSchablone kRandKette4[] = {
    {4, "......-+"}, {4, ".....-o+"}, {4, "....-oo+"}, {4, "...-ooo+"}, {4, "..-----+"},
    {4, "..----++"}, {4, "..---+++"}, {4, "..--++++"}, {4, "..-+++++"},
};
constexpr TSchablone kRandKette5[] = {
    {17, "+.oooo-."}, {17, "+*.ooo-."}, {17, "+**.oo-."}, {17, "+***.o-."}, {17, "+****.-."},
};
constexpr TSchablone kRandKette6[] = {
    {17, ".-oooo.+"}, {17, ".-ooo.*+"}, {17, ".-oo.**+"}, {17, ".-o.***+"}, {17, ".-.****+"},
};
constexpr TSchablone kRandKette7[] = {
    {19, ".----.+."}, {19, ".+.----."}, {20, ".---.++."}, {20, ".++.---."},
    {16, ".-.+++.."}, {16, ".-.++..."}, {16, ".-.+...."}, {16, ".--.++.."},
    {16, ".--.+..."}, {16, ".---.+.."}, {16, "..+++.-."}, {16, "...++.-."},
    {16, "....+.-."}, {16, "..++.--."}, {16, "...+.--."}, {16, "..+.---."},
};
constexpr TSchablone kRandKette8[] = {
    {18, "-.oooo-."}, {18, "-*.ooo-."}, {18, "-**.oo-."}, {18, "-***.o-."}, {18, "-****.-."},
};
constexpr TSchablone kRandKette9[] = {
    {107, "+++++++-"}, {108, "++++++--"}, {109, "+++++---"},
    {107, "-+++++++"}, {108, "--++++++"}, {109, "---+++++"},
};
constexpr TSchablone kRandKette10[] = {
    {54, "..-++-.."},  {54, "..-+--.."},  {54, "..--+-.."},  {55, "..-.++.."},  {55, "..++.-.."},
    {101, "..++++.."}, {102, "...+++.."}, {102, "..+++..."}, {96, "..-..-.."},  {97, ".-..-..."},
    {97, "...-..-."},  {97, "..-..--."},  {97, ".--..-.."},  {97, ".-..--.."},  {97, "..--..-."},
    {98, ".-..---."},  {98, ".---..-."},  {98, ".--..--."},  {99, "..-...-."},  {99, ".-...-.."},
    {100, ".--...-."}, {100, ".-...--."}, {57, "..-.--.."},  {57, "..--.-.."},  {25, ".------."},
    {110, ".-.++.-."}, {110, ".-.+.--."}, {110, ".--.+.-."}, {111, ".-.+.-.."}, {111, "..-.+.-."},
    {65, "++++++++"},  {103, "+++++++."}, {103, ".+++++++"}, {104, "++++++.."}, {104, "..++++++"},
    {105, "+++++..."}, {105, "...+++++"}, {106, "....++++"}, {106, "++++...."}, {112, "..-.-+.."},
    {112, "..+-.-.."}, {113, "..+-.--."}, {113, ".--.-+.."},
};
constexpr TSchablonenGruppe kRandSchablonen[] = {
    {TGruppenArt::kKette, kRandKette1}, {TGruppenArt::kKette, kRandKette2},
    {TGruppenArt::kKette, kRandKette3}, {TGruppenArt::kKette, kRandKette4},
    {TGruppenArt::kKette, kRandKette5}, {TGruppenArt::kKette, kRandKette6},
    {TGruppenArt::kKette, kRandKette7}, {TGruppenArt::kKette, kRandKette8},
    {TGruppenArt::kKette, kRandKette9}, {TGruppenArt::kKette, kRandKette10},
};
static_assert(SchablonenGueltig(kRandSchablonen, 8));

// Second row: the opponent's discs behind the edge, with and without X-squares.
constexpr TSchablone kReihe2Kette1[] = {
    {50, "..----.."},
    {51, ".-----.."},
    {51, "..-----."},
    {52, ".------."},
};
constexpr TSchablonenGruppe kReihe2Schablonen[] = {
    {TGruppenArt::kKette, kReihe2Kette1},
};
static_assert(SchablonenGueltig(kReihe2Schablonen, 8));

// Third row: walls of the opponent.
constexpr TSchablone kReihe3Kette1[] = {
    {49, "------.."}, {49, "..------"}, {48, ".-----.."}, {48, "..-----."}, {47, "..----.."},
    {47, ".----..."}, {47, "...----."}, {46, "...---.."}, {46, "..---..."},
};
constexpr TSchablonenGruppe kReihe3Schablonen[] = {
    {TGruppenArt::kKette, kReihe3Kette1},
};
static_assert(SchablonenGueltig(kReihe3Schablonen, 8));

}  // namespace

void TGebietsTypusLinieReihe::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusDrehGebiet::MerkmaleZaehlen(i, zaehler);
  const TBelegung b(i, AnzahlFelder());
  for (int k = 0; k < b.anzahl; ++k) {
    if (!b.Leer(k)) Beitrag(zaehler, ScheibenMerkmal(FeldKlasse(k)), b.Farbe(k));
  }
}

void TGebietsTypusRand::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusLinieReihe::MerkmaleZaehlen(i, zaehler);
  SchablonenZaehlen(TBelegung(i, AnzahlFelder()), kRandSchablonen, zaehler);
}

int TGebietsTypusRand::FeldKlasse(int k) const { return kRandKlassen[k]; }

void TGebietsTypusReihe2::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusLinieReihe::MerkmaleZaehlen(i, zaehler);
  SchablonenZaehlen(TBelegung(i, AnzahlFelder()), kReihe2Schablonen, zaehler);
}

int TGebietsTypusReihe2::FeldKlasse(int k) const { return kReihe2Klassen[k]; }

void TGebietsTypusReihe3::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  TGebietsTypusLinieReihe::MerkmaleZaehlen(i, zaehler);
  SchablonenZaehlen(TBelegung(i, AnzahlFelder()), kReihe3Schablonen, zaehler);
}

int TGebietsTypusReihe3::FeldKlasse(int k) const { return kReihe3Klassen[k]; }

int TGebietsTypusReihe4::FeldKlasse(int k) const { return kReihe4Klassen[k]; }
