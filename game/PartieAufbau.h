// Builds a text game move by move with the readers' checks: each move must be legal,
// a written pass must stand where its colour has no move, a pass that the text leaves
// out is inserted where the side to move has no move but the other side has one (also
// after the last move, with Abschliessen), and nothing may follow the end of the game.
// Needs the board tables.
#pragma once

#include <cstdint>
#include <optional>

#include "board/Stellung.h"
#include "game/FormatFehler.h"
#include "game/TextPartie.h"

class TPartieAufbau {
 public:
  // Goes on from the end of the game's moves, which must be a checked game (the start
  // board and side to move when it has none).
  explicit TPartieAufbau(TTextPartie& partie);

  // Appends a move (square 0..63) or a written pass (-1) of `farbe`, or of the side to
  // move when `farbe` is 0. A move of the other colour is taken when the side to move
  // has no move (its pass is inserted). Returns Keiner, or IllegalerZug, FalscherPass
  // (amZug() then names the side that can move), FalscheFarbe or NachSpielende; after a
  // fault nothing was appended.
  TFormatFehlerArt Anhaengen(int32_t farbe, int32_t feld, std::optional<double> bewertung = {},
                             std::optional<double> zeit = {});

  // After the last move: the pass that the side to move owes there is appended, so that
  // a game ends the same whether its text wrote that pass or not. Nothing before the
  // first move: a start position keeps the side to move it was given.
  void Abschliessen();

  // The colour whose turn it is (it may have to pass), 0 when neither side can move.
  int32_t AmZug() const { return amZug; }
  const TStellung& Stellung() const { return stellung; }

 private:
  void PassEinfuegen();

  TTextPartie& partie;
  TStellung stellung;
  int32_t amZug;
};
