// One entry of the game record: a move or a pass of one colour with its times.
// An empty slot holds colour 0, square -1 and both times 0.
#pragma once

#include <cstdint>

#include "board/Zug.h"
#include "game/Zeit.h"

struct TPartieEintrag {
  int32_t farbe = 0;    // colour that moved or passed
  int32_t feld = -1;    // square of the move; 0 for a pass made in play, -1 for a loaded one
  bool pass = false;
  TZeit zugzeit{0};     // seconds the mover used on this entry
  TZeit gesamtzeit{0};  // the mover's total after this entry

  TZug Zug() const { return {farbe, feld}; }
};
