// The desktop program's own command line. --help and --version are answered before Qt
// starts, so they need no display; Qt then takes its own options (-platform, -style,
// -display, ...) out of the arguments, and whatever is left over is refused with a message
// and exit status kAufrufFehler.
#pragma once

#include <string>

constexpr int kAufrufFehler = 2;

enum class TAufrufArt { Starten, Hilfe, Version };

// What the arguments ask for; the first of --help (-h) and --version (-v) counts.
TAufrufArt AufrufArt(int argc, const char* const* argv);

// The answers to --help and --version.
std::string AufrufHilfe();
std::string AufrufVersion();

// The message for the first argument Qt left over ("orvandel: unknown option '-x'" and a
// hint); empty when none is left.
std::string AufrufRest(int argc, const char* const* argv);
