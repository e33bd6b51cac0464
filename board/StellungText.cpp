// Reading and writing positions as text.
#include "board/StellungText.h"

#include <cctype>

namespace {

int FeldVonZeichenIndex(int i) { return 8 * (i % 8) + i / 8; }

}  // namespace

bool SteineLesen(std::string_view text, TSteineUndFarbe& ergebnis, std::string& fehler, bool restErlaubt) {
  size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  if (text.size() - pos < 64) {
    fehler = "a position needs 64 board characters, got " + std::to_string(text.size() - pos);
    return false;
  }
  TSteineUndFarbe s;
  for (int i = 0; i < 64; ++i) {
    const char c = text[pos + i];
    const uint64_t feld = uint64_t{1} << FeldVonZeichenIndex(i);
    if (c == 'X' || c == '*') {
      s.farbe1 |= feld;
    } else if (c == 'O') {
      s.farbe2 |= feld;
    } else if (c != '-' && c != '.') {
      fehler = std::string("invalid board character '") + c + "' at position " + std::to_string(i + 1);
      return false;
    }
  }
  pos += 64;
  const size_t vorLuecke = pos;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos == vorLuecke || pos >= text.size()) {
    fehler = "the board must be followed by white space and the side to move (X or O)";
    return false;
  }
  const char seite = text[pos++];
  if (seite == 'X' || seite == '*') {
    s.farbe = kFarbe1;
  } else if (seite == 'O') {
    s.farbe = kFarbe2;
  } else {
    fehler = std::string("invalid side to move '") + seite + "' (expected X or O)";
    return false;
  }
  if (!restErlaubt) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos != text.size()) {
      fehler = "unexpected text after the side to move: '" + std::string(text.substr(pos)) + "'";
      return false;
    }
  }
  ergebnis = s;
  return true;
}

bool StellungLesen(std::string_view text, TStellungUndFarbe& ergebnis, std::string& fehler,
                   bool restErlaubt) {
  TSteineUndFarbe steine;
  if (!SteineLesen(text, steine, fehler, restErlaubt)) return false;
  TStellung s;
  s.Leeren();
  for (int i = 0; i < 64; ++i) {
    const int feld = FeldVonZeichenIndex(i);
    if ((steine.farbe1 >> feld) & 1) s.SteinSetzen(feld, kFarbe1);
    if ((steine.farbe2 >> feld) & 1) s.SteinSetzen(feld, kFarbe2);
  }
  ergebnis.stellung = s;
  ergebnis.farbe = steine.farbe;
  return true;
}

std::string StellungSchreiben(const TStellung& stellung, int farbe) {
  std::string text;
  for (int i = 0; i < 64; ++i) {
    const int inhalt = stellung.FeldInhalt(FeldVonZeichenIndex(i));
    text += inhalt == kFarbe1 ? 'X' : (inhalt == kFarbe2 ? 'O' : '-');
  }
  text += ' ';
  text += farbe == kFarbe1 ? 'X' : 'O';
  return text;
}

std::string SteineSchreiben(const TSteineUndFarbe& steine) {
  std::string text;
  for (int i = 0; i < 64; ++i) {
    const int feld = FeldVonZeichenIndex(i);
    text += (steine.farbe1 >> feld) & 1 ? 'X' : ((steine.farbe2 >> feld) & 1 ? 'O' : '-');
  }
  text += ' ';
  text += steine.farbe == kFarbe1 ? 'X' : 'O';
  return text;
}

std::string StellungDiagramm(const TStellung& stellung) {
  std::string text = "  a b c d e f g h\n";
  for (int zeile = 0; zeile < 8; ++zeile) {
    text += static_cast<char>('1' + zeile);
    for (int spalte = 0; spalte < 8; ++spalte) {
      const int inhalt = stellung.FeldInhalt(8 * spalte + zeile);
      text += ' ';
      text += inhalt == kFarbe1 ? 'X' : (inhalt == kFarbe2 ? 'O' : '-');
    }
    text += '\n';
  }
  return text;
}

std::string FeldText(int feld) {
  if (feld < 0 || feld >= kAnzahlFelder) return "--";
  return std::string{static_cast<char>('a' + feld / 8), static_cast<char>('1' + feld % 8)};
}
