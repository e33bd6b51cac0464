// The text form of a position: 64 characters in screen order a1 b1 ... h1 a2 ... h8
// ('X' or '*' colour 1, 'O' colour 2, '-' or '.' empty), white space, the side to move
// ('X' or 'O'). Character i is square 8 * (i mod 8) + (i div 8).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/Stellung.h"

struct TStellungUndFarbe {
  TStellung stellung;
  int farbe = 1;  // side to move
};

// The same position as two bit masks (bit s for square s), for code that needs no
// TStellung and so none of the tables behind it.
struct TSteineUndFarbe {
  uint64_t farbe1 = 0;
  uint64_t farbe2 = 0;
  int farbe = 1;  // side to move
};

// Parses board and side; anything after the side is ignored when `restErlaubt`.
// On failure returns false and sets `fehler` to a message for the user.
bool StellungLesen(std::string_view text, TStellungUndFarbe& ergebnis, std::string& fehler,
                   bool restErlaubt = false);
// The same text and messages, into bit masks; needs no tables.
bool SteineLesen(std::string_view text, TSteineUndFarbe& ergebnis, std::string& fehler, bool restErlaubt = false);

// The 64-character board, a blank and the side to move.
std::string StellungSchreiben(const TStellung& stellung, int farbe);
std::string SteineSchreiben(const TSteineUndFarbe& steine);

// An eight-line diagram with coordinates, screen rows 1..8 from the top.
std::string StellungDiagramm(const TStellung& stellung);

// Move text: letter 'a' + square / 8, digit '1' + square % 8; "--" for none.
std::string FeldText(int feld);
