// The one error of the game-text readers (transcript, board text, GGF): what is wrong
// and where. The place is the game (for files with several), the line and column of
// the faulty text, and for a move its number and text. Text() gives the message the
// user reads, built from the string table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TFormatFehlerArt : int32_t {
  Keiner = 0,
  LeererText,           // nothing but white space and comments
  UnbekanntesFormat,    // neither transcript, board text nor GGF
  KeinZug,              // transcript: text that is no move, pass or separator
  IllegalerZug,         // a move that is not legal where it stands
  FalscherPass,         // a written pass where the side to move has a move
  NachSpielende,        // a move or pass after neither side can move
  FalscheFarbe,         // GGF: a move of the colour that is not to move
  BrettLaenge,          // board text: fewer than 64 squares
  BrettZeichen,         // board text: a character that is no square
  SeiteFehlt,           // board text: no side to move after the board
  SeiteFalsch,          // board text: a side to move that is neither X nor O
  TextNachSeite,        // board text: more than a comment after the side to move
  GgfAnfang,            // GGF: no "(;" where a game must start
  GgfWertOffen,         // GGF: a value without its closing ']'
  GgfEndeFehlt,         // GGF: a game without its closing ";)"
  GgfEigenschaft,       // GGF: no property name where one must stand
  GgfKeinOthello,       // GGF: GM is not Othello
  GgfTyp,               // GGF: TY other than 8
  GgfBrett,             // GGF: BO is not an 8x8 board with a side to move
  GgfZugWert,           // GGF: a move value that is no square or pass with eval/time
  KeinStandardStart,    // the start position is not the standard one
  ZeitZuLang,           // the times add up to more than a game can take
  KeinZugMoeglich,      // neither side can move at the start
};

struct TFormatFehler {
  TFormatFehlerArt art = TFormatFehlerArt::Keiner;
  // Place; 0 where it does not apply.
  int32_t partie = 0;     // game number in a file with several games, from 1
  int32_t zeile = 0;      // line, from 1
  int32_t spalte = 0;     // column (character in the line), from 1
  int32_t zugNummer = 0;  // number of the move or pass, from 1
  // The faulty text: a move as written, a character, a value.
  std::string text;
  // The colour to move where a pass or a move of the wrong colour stands, else 0.
  int32_t amZug = 0;

  bool Vorhanden() const { return art != TFormatFehlerArt::Keiner; }
  // For example "Line 1, column 23: move 12 (c4) is not legal."; a long faulty text is
  // cut after 40 characters.
  std::string Text() const;
};

// A faulty text as messages quote it: its first 40 characters (UTF-8 sequences kept
// whole), then "..." when there is more.
std::string TextAusschnitt(std::string_view text);

// "Black" for colour 1, "White" for colour 2, from the string table.
std::string SeitenName(int32_t farbe);
