// Move values on the board: each valued square shows its value in whole discs from the
// mover's view ("+4", "−2", "0") on a plaque sized to the cell. Midgame values stand on a
// dark, see-through plaque in light letters; exact values on a solid light plaque edged in
// black, in dark letters; the best move or moves get a gold ring edged in black in the
// cell, drawn around the plaque and never through it. All of it reads on every board
// colour, because it brings its own ground.
#pragma once

#include <QString>
#include <cstdint>

#include "game/Einstellungen.h"
#include "game/ZugWerte.h"

class QFont;
class QPainter;

// The text of a value: a sign and whole discs, "0" for an even game, U+2212 as the minus.
QString ZugWertText(int32_t wert);

// A value in discs with a sign: whole when exact, else with `stellen` decimals; U+2212 as
// the minus.
QString SteinText(int32_t wert, bool exakt, int stellen);
// A loss in discs, without a sign: whole when exact, else with `stellen` decimals.
QString VerlustText(int32_t verlust, bool exakt, int stellen);

// The plaque of a cell (l, t, r, b) with right and bottom outside: centred, nine tenths
// of the width and half the height; in small cells at least kMinTafelHoehe high and
// kMinTafelBreite wide where the cell has room, so that its text stays readable.
inline constexpr int kMinTafelHoehe = 12;
inline constexpr int kMinTafelBreite = 22;
TRechteck ZugWertRechteck(const TRechteck& zelle);

// Every valued square of `werte` inside the board rectangle `brett`, in the cells of the
// board geometry (square s in screen column s div 8 + 1, row s mod 8 + 1). `schrift` is the
// family to use; its size follows the cell.
void ZugWerteZeichnen(QPainter& dc, const TRechteck& brett, const TZugWerte& werte, const QFont& schrift);
