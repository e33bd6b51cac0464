// Line features. A line is walked once for frontier discs and once for moves; the flags
// are counted after the walk, once per colour whatever the number of moves.
#include "eval/GebietsTypusDrehGebiet.h"

#include "eval/Belegung.h"

namespace {

// Row of the move and disc tables per square class; kKeineZeile for the centre.
constexpr int kKeineZeile = -1;

constexpr int KlassenZeile(int klasse) {
  switch (klasse) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 9:
      return 4;
    case 10:
      return 5;
    case 11:
      return 6;
    case 18:
      return 7;
    case 19:
      return 8;
    default:
      return kKeineZeile;
  }
}

constexpr int kErsterZug = 66;  // corner, one flip; +1 per class row, +9 per flip
constexpr int kZugZentrum = 84;
constexpr int kErsteScheibe = 124;  // corner; +1 per class row
constexpr int kScheibeZentrum = 133;

}  // namespace

int ZugMerkmal(int klasse, int gedreht) {
  const int zeile = KlassenZeile(klasse);
  if (zeile == kKeineZeile) return kZugZentrum;
  const int spalte = gedreht >= 3 ? 2 : gedreht - 1;
  return kErsterZug + zeile + 9 * spalte;
}

int ScheibenMerkmal(int klasse) {
  const int zeile = KlassenZeile(klasse);
  return zeile == kKeineZeile ? kScheibeZentrum : kErsteScheibe + zeile;
}

void TGebietsTypusDrehGebiet::MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const {
  const int n = AnzahlFelder();
  const TBelegung b(i, n);
  int klassen[kMaxGebietsFelder];
  for (int k = 0; k < n; ++k) klassen[k] = FeldKlasse(k);

  // 1. Frontier: discs next to an empty square, never on the first or last position.
  for (int k = 0; k < n; ++k) {
    if (!b.Leer(k)) continue;
    const int f = FrontMerkmal(klassen[k]);
    if (k + 1 <= n - 2 && !b.Leer(k + 1)) Beitrag(zaehler, f, b.Farbe(k + 1));
    if (k - 1 >= 1 && !b.Leer(k - 1)) Beitrag(zaehler, f, b.Farbe(k - 1));
  }

  // 2. Moves, each direction of the line on its own; flags per colour (index 1, 2).
  bool freierZug[3] = {false, false, false};
  bool eckZug[3] = {false, false, false};
  auto zug = [&](int klasse, int gedreht, int ziehender) {
    Beitrag(zaehler, ZugMerkmal(klasse, gedreht), ziehender);
    if (klasse == 0) eckZug[ziehender] = true;
    if (klasse != 1 && klasse != 9) freierZug[ziehender] = true;
  };
  for (int k = 0; k < n; ++k) {
    if (!b.Leer(k)) continue;
    const int klasse = klassen[k];
    if (k <= n - 3 && !b.Leer(k + 1)) {  // upwards
      const int a = b.Farbe(k + 1);
      int j = k + 2;
      while (j < n && b.Farbe(j) == a) ++j;
      if (j < n && b.Farbe(j) == Gegner(a)) zug(klasse, j - k - 1, Gegner(a));
    }
    if (k >= 2 && !b.Leer(k - 1)) {  // downwards
      const int a = b.Farbe(k - 1);
      int j = k - 2;
      while (j >= 0 && b.Farbe(j) == a) --j;
      if (j >= 0 && b.Farbe(j) == Gegner(a)) zug(klasse, k - j - 1, Gegner(a));
    }
  }

  // 3. Flags.
  const bool flaggen[4] = {freierZug[kFarbe1], eckZug[kFarbe1], freierZug[kFarbe2], eckZug[kFarbe2]};
  const int zaehlerNummer[4] = {kZaehlerFreierZug1, kZaehlerEckZug1, kZaehlerFreierZug2, kZaehlerEckZug2};
  for (int f = 0; f < 4; ++f) {
    if (!flaggen[f]) continue;
    ++zaehler[zaehlerNummer[f]];
    ++zaehler[kZaehlerBeitraege];
  }
}
