// Move texts for the notation, the analysis reports and the record's text form.
#include "game/ZugText.h"

bool gSchachNotation = false;

std::string ZugText(const TZug& zug) {
  if (zug.feld == -1 || zug.farbe == 0) return "--";
  const int spalte = zug.feld / 8, zeile = zug.feld % 8;
  std::string text(2, ' ');
  text[0] = static_cast<char>('a' + spalte);
  text[1] = static_cast<char>(gSchachNotation ? '8' - zeile : '1' + zeile);
  return text;
}
