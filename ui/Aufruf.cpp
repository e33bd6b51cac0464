// The desktop program's --help, --version and the refusal of other arguments.
#include "ui/Aufruf.h"

#include <string_view>

#include "packaging/ProgrammInfo.h"

// Scans argv from index 1, past the program's name, and returns at the first match, so "-v --help"
// gives Version. Any other argument is passed over: unknown ones still end in Starten, and naming
// them is left to AufrufRest once Qt has taken its own.
TAufrufArt AufrufArt(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") return TAufrufArt::Hilfe;
    if (a == "--version" || a == "-v") return TAufrufArt::Version;
  }
  return TAufrufArt::Starten;
}

// The exit statuses are plain text here, so the 2 has to be changed together with kAufrufFehler.
std::string AufrufHilfe() {
  return "usage: orvandel [--help | --version] [QT-OPTION ...]\n"
         "\n"
         "Orvandel plays Othello (Reversi): against its computer opponent, between two\n"
         "people, or the computer against itself, in a window with the board, the\n"
         "notation, a clock and the computer's analysis. Games are loaded and saved\n"
         "through the File menu; the program takes no file names.\n"
         "\n"
         "options:\n"
         "  -h, --help        this help, then exit\n"
         "  -v, --version     the version, then exit\n"
         "  QT-OPTION         Qt's own options, such as -platform NAME, -style NAME,\n"
         "                    -display DISPLAY or -reverse\n"
         "\n"
         "environment:\n"
         "  ORVANDEL_SETTINGS_DIR\n"
         "                    the settings folder (default: $XDG_CONFIG_HOME/Orvandel,\n"
         "                    else ~/.config/Orvandel)\n"
         "  ORVANDEL_STARTZEIT\n"
         "                    when set, print the milliseconds from launch to the\n"
         "                    first game and end\n"
         "\n"
         "Exit status 0, 1 when the program cannot start, 2 for a wrong argument.\n"
         "The manual page orvandel(6) says more.\n";
}

std::string AufrufVersion() {
  // The macros have to be string literals, since the compiler joins them with their neighbours
  // into one.
  std::string text = "orvandel (Orvandel) " ORVANDEL_VERSION "\n" ORVANDEL_COPYRIGHT_ZEILE "\n";
  text += ORVANDEL_LIZENZ_ZEILEN;
  return text;
}

// Names argv[1] alone, however many arguments are left.
std::string AufrufRest(int argc, const char* const* argv) {
  if (argc < 2) return {};
  const std::string a = argv[1];
  // A lone "-" is too short for an option: "-x" is an unknown option, "-" and "spiel.ggf" are
  // unexpected arguments.
  const bool option = a.size() > 1 && a[0] == '-';
  return "orvandel: " + std::string(option ? "unknown option '" : "unexpected argument '") + a +
         "'; orvandel --help lists the options\n";
}
