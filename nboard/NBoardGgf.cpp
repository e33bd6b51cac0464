// GGF into the protocol's game: the game-text reader, then every move entered again.
#include "nboard/NBoardGgf.h"

#include "game/Ggf.h"
#include "game/TextPartie.h"

bool SpielAusGgf(std::string_view ggf, TNBoardSpiel& spiel, std::string& fehler) {
  // As written: a pass that the side to move owes at the end is left to its move.
  TTextPartie partie;
  TFormatFehler formatFehler;
  if (!GgfPartieLesen(ggf, partie, formatFehler, TPassAmEnde::Offen)) {
    fehler = formatFehler.Text();
    return false;
  }
  // The reader has checked the moves; the game's own check is the second opinion, and
  // it refuses times beyond what a game holds.
  return spiel.Uebernehmen(partie, fehler);
}
