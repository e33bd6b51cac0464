// Shared parsing of command-line arguments: positions, numbers, options.
#pragma once

#include <string>

#include "board/StellungText.h"
#include "tools/Befehle.h"

// A position given as one argument ("board side") or two (board, side) starting at
// argumente[ab]; `verbraucht` tells how many arguments it took.
bool PositionLesen(const TArgumente& argumente, size_t ab, TStellungUndFarbe& ergebnis, size_t& verbraucht,
                   std::string& fehler);
// The same as bit masks, without the tables.
bool PositionLesen(const TArgumente& argumente, size_t ab, TSteineUndFarbe& ergebnis, size_t& verbraucht,
                   std::string& fehler);

// The range "A-B" after the option at argumente[i] (i is advanced), minimum <= A <= B <=
// maximum; false with the message "OPTION needs a range A-B<was> (minimum <= A <= B <= maximum)".
bool BereichLesen(const TArgumente& argumente, size_t& i, long minimum, long maximum, const char* was, long& von,
                  long& bis, std::string& fehler);

// A whole decimal number in [minimum, maximum].
bool ZahlLesen(const std::string& text, long minimum, long maximum, long& wert);

// Message "orvandel-cli <befehl>: <text>" on stderr; returns kFehlerCode.
int Fehler(const std::string& befehl, const std::string& text);
