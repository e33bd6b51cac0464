// A game as the text formats carry it (transcript, board text, GGF): a start board with
// the side to move, the moves and passes in order with their optional evals and times,
// and the GGF's game information. Readers hand out only checked games: every move is
// legal where it stands and every pass stands where its colour had no move while the
// other colour had one (passes a text leaves out are inserted, the one that the side to
// move owes after the last move too). Colour 1 is Black, colour 2 White.
// The conversions to and from the game record are at the end; the record keeps the start.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/Stellung.h"
#include "game/FormatFehler.h"
#include "game/StartStellung.h"

class TPartie;

struct TTextZug {
  int32_t farbe = 0;  // 1 Black, 2 White
  int32_t feld = -1;  // square 0..63; -1 for a pass
  // As written: GGF evals are discs from the mover's point of view, times seconds.
  std::optional<double> bewertung;
  std::optional<double> zeit;

  bool IstPass() const { return feld < 0; }
  bool operator==(const TTextZug&) const = default;
};

struct TTextPartie {
  // The start: the content of every square by square number (0 empty, 1 Black,
  // 2 White; the standard start after construction) and the side to move there.
  std::array<int8_t, 64> start = StandardBrett();
  int32_t amZug = 1;
  std::vector<TTextZug> zuege;

  // Game information of a GGF game, as written; empty when absent.
  std::string ort;             // PC
  std::string datum;           // DT
  std::string spielerSchwarz;  // PB
  std::string spielerWeiss;    // PW
  std::string wertungSchwarz;  // RB
  std::string wertungWeiss;    // RW
  std::string ergebnis;        // RE, for Black: "+12.00", "-4", "?", "+64.00:r"
  std::string uhr;             // TI, the clock of both sides, e.g. "15:00"
  std::string uhrSchwarz;      // TB
  std::string uhrWeiss;        // TW

  static std::array<int8_t, 64> StandardBrett();

  // The standard start board (with either side to move).
  bool IstStandardStart() const { return start == StandardBrett(); }
  TStellung StartStellung() const;
  // The position after the first k moves and passes (all of them for k above their
  // number), and the colour to move there: 0 when neither side can move, else the colour
  // whose turn it is (which may have to pass). Needs the board tables.
  TStellung StellungNach(size_t k, int32_t* amZugDanach = nullptr) const;

  // The GGF clock of `farbe` in seconds: TB or TW, else TI; none without a readable one.
  std::optional<double> Uhr(int32_t farbe) const;
  // Seconds that `farbe` used: the times of its listed moves and passes.
  double VerbrauchteZeit(int32_t farbe) const;
  // Seconds left on that clock at the end of the listed moves: Uhr less VerbrauchteZeit.
  std::optional<double> Restzeit(int32_t farbe) const;

  bool operator==(const TTextPartie&) const = default;
};

// Seconds of a GGF clock or move time: "[[h:]m:]s" with an optional fraction; whatever
// follows the first part of a clock ("15:00//02:00", "5:00,N") is ignored. False for
// anything else.
bool GgfZeitLesen(const std::string& text, double& sekunden);

// A result for the GGF from Black's point of view: the disc difference with the empty
// squares counted for the winner ("+12.00", "-64.00", "+0.00") when neither side can
// move, else "?".
std::string GgfErgebnis(const TStellung& ende);

// The same game with the colours exchanged and the board mirrored top to bottom (digit
// d becomes 9 - d): a game from the standard start in which White moved first becomes
// one in which Black moves first.
TTextPartie Gespiegelt(const TTextPartie& partie);

// The record's entries 1 .. min(bis, count) as a text game from the record's start: at
// the standard start the first mover is the colour of entry 1, or `erster` for an empty
// list; at a set-up start its side to move; each move's time is the record's move time;
// the result is GgfErgebnis of the last position.
TTextPartie TextPartieAusPartie(const TPartie& partie, int32_t bis, int32_t erster);

// The record of a checked text game. Move times are the whole seconds of the text's
// times (0 where there is none), each total the whole seconds of the mover's times so
// far. A pass that the side to move owes at the end is entered, the game-over flag is set
// when neither side can move, the index rests at the end and the modified flag is set.
// The record keeps the start board and side to move. False, with the record as it was,
// for a start where neither side can move (KeinZugMoeglich) or times that add up to
// more than a game can hold (ZeitZuLang, at the move where they do).
bool PartieAusTextPartie(const TTextPartie& text, TPartie& partie, TFormatFehler& fehler);
