// Texts of the NBoard engine protocol: a square as "F5" (column letter, row digit, either
// case when read), a pass as "PA", a move command's "F5[/eval[/time]]", and values in
// discs from the side to move's view written "+1.50".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/Zug.h"

// A move as the protocol gives it: a square or a pass, with an optional value and time.
struct TNBoardZugAngabe {
  int32_t feld = -1;  // -1 for a pass
  bool hatWert = false;
  double wert = 0.0;  // as given (discs, or whatever the peer sends)
  bool hatZeit = false;
  double sekunden = 0.0;

  bool IstPass() const { return feld < 0; }
};

// "F5" for square 8 * 5 + 4; "PA" for a null move or a square outside the board.
std::string NBoardFeldText(int feld);
std::string NBoardZugText(const TZug& zug);

// "f5"/"F5" -> square; false for anything else.
bool NBoardFeldLesen(std::string_view text, int32_t& feld);

// "F5", "f5/1.50", "F5//2.3", "PA", "pass"; an eval may be blank or a pair "a,b" (the
// first is kept). False with a message naming the faulty part.
bool NBoardZugLesen(std::string_view text, TNBoardZugAngabe& angabe, std::string& fehler);

// "%+.2f" of a value in discs, within -64 to +64: "+1.50", "-3.00", "+0.00". Every value
// that goes out is written by it.
std::string NBoardWertText(double scheiben);

// A search value in discs for the side to move. `modus` is the report mode of the search
// that produced it (search/Meldungen.h): midgame values are evaluation points, with won
// and lost games beyond +-32700 as the final disc difference; exact solves are disc
// differences x 100; a win/loss solve gives +1, 0 or -1; book values are points.
double ScheibenAusWert(int32_t wert, int modus);

// A whole number in [minimum, maximum], nothing else in the text.
bool GanzzahlLesen(std::string_view text, long minimum, long maximum, long& wert);

// A piece of input as status lines quote it: "'text'", cut after 40 characters.
std::string NBoardZitat(std::string_view text);

// The text without leading and trailing white space (including a '\r' of a CRLF line).
std::string_view Getrimmt(std::string_view text);
