// GGF into the protocol's game.
#include "game/NBoardGgf.h"

bool SpielAusGgf(std::string_view, TNBoardSpiel&, std::string& fehler) {
  fehler = "GGF is not read yet";
  return false;
}
