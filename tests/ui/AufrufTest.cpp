// The desktop program's command line: --help and --version answered without a display,
// Qt's own options taken, anything else refused with status 2, and the manual page naming
// what --help names.
#include "ui/Aufruf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/CliProgramm.h"

namespace {

namespace fs = std::filesystem;

// The result only borrows the text of `woerter`, so those strings must outlive it. The program
// name takes slot 0 as in main, so an empty list still gives a count of 1. No null pointer ends
// the array, so callers pass its size along.
std::vector<const char*> Argumente(const std::vector<std::string>& woerter) {
  std::vector<const char*> argv = {"orvandel"};
  for (const std::string& w : woerter) argv.push_back(w.c_str());
  return argv;
}

TEST(AufrufTest, WhatTheArgumentsAskFor) {
  // Where both are asked for, the first wins: --version before --help gives Version. An unknown
  // word does not end the search, so --bogus before --help still gives Hilfe.
  const std::pair<std::vector<std::string>, TAufrufArt> faelle[] = {
      {{}, TAufrufArt::Starten},
      {{"--help"}, TAufrufArt::Hilfe},
      {{"-h"}, TAufrufArt::Hilfe},
      {{"--version"}, TAufrufArt::Version},
      {{"-v"}, TAufrufArt::Version},
      {{"-platform", "offscreen", "--version"}, TAufrufArt::Version},
      {{"--version", "--help"}, TAufrufArt::Version},
      {{"--bogus", "--help"}, TAufrufArt::Hilfe},
      {{"-style", "Fusion", "game.rev"}, TAufrufArt::Starten},
  };
  for (const auto& [woerter, art] : faelle) {
    const std::vector<const char*> argv = Argumente(woerter);
    // An empty list has no first word to label a failure with, hence the guard.
    EXPECT_EQ(AufrufArt(static_cast<int>(argv.size()), argv.data()), art) << (woerter.empty() ? "" : woerter[0]);
  }
}

TEST(AufrufTest, WhatQtLeavesOverIsRefused) {
  // The whole message is compared, line end included. Only the first leftover word is named: -x y
  // complains of -x alone. A lone dash counts as an argument, not as an option.
  const std::pair<std::vector<std::string>, std::string> faelle[] = {
      {{}, ""},
      {{"--bogus"}, "orvandel: unknown option '--bogus'; orvandel --help lists the options\n"},
      {{"-x", "y"}, "orvandel: unknown option '-x'; orvandel --help lists the options\n"},
      {{"game.rev"}, "orvandel: unexpected argument 'game.rev'; orvandel --help lists the options\n"},
      {{"-"}, "orvandel: unexpected argument '-'; orvandel --help lists the options\n"},
  };
  for (const auto& [woerter, meldung] : faelle) {
    const std::vector<const char*> argv = Argumente(woerter);
    EXPECT_EQ(AufrufRest(static_cast<int>(argv.size()), argv.data()), meldung);
  }
}

// The program itself: without any display for --help and --version, on Qt's offscreen
// platform for the rest (each refused before any window or message box).
TEST(AufrufTest, TheProgramAnswersWithoutADisplay) {
  const std::vector<std::string> ohneAnzeige = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  struct TFall {
    std::vector<std::string> argumente;
    std::vector<std::string> umgebung;
    int code;
    // Compared whole, so an empty text means that nothing may be printed.
    std::string ausgabe;
    std::string fehler;  // a part of standard error
  };
  // The process id keeps test runs at the same time out of each other's folder, which is deleted
  // at the end.
  const fs::path einstellungen = fs::temp_directory_path() / ("orvandel-aufruf-" + std::to_string(getpid()));
  fs::create_directories(einstellungen);
  const std::vector<std::string> offscreen = {"QT_QPA_PLATFORM=offscreen", "ORVANDEL_SETTINGS_DIR=" + einstellungen.string()};
  // The expected texts come from the functions linked into this test, so the cases check that the
  // program prints them unchanged, not their wording.
  const TFall faelle[] = {
      {{"--help"}, ohneAnzeige, 0, AufrufHilfe(), ""},
      {{"-h"}, ohneAnzeige, 0, AufrufHilfe(), ""},
      {{"--version"}, ohneAnzeige, 0, AufrufVersion(), ""},
      {{"--bogus"}, offscreen, 2, "", "orvandel: unknown option '--bogus'"},
      // Qt takes its own options (with one or two dashes) and leaves the rest.
      {{"-platform", "offscreen", "--style", "Fusion", "game.rev"}, offscreen, 2, "", "unexpected argument 'game.rev'"},
  };
  for (const TFall& f : faelle) {
    TCliOptionen o;
    o.programm = ORVANDEL_PROGRAMM;
    o.umgebung = f.umgebung;
    o.fristSekunden = 60;
    const TCliLauf lauf = CliStarten(f.argumente, o);
    // EXPECT lets the other cases and the removal of the folder still run after a failure. The
    // label takes the last argument, so no case may have an empty list.
    EXPECT_EQ(lauf.code, f.code) << f.argumente.back() << ": " << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe, f.ausgabe) << f.argumente.back();
    // Searching for an empty text would succeed in any output, so silence needs a comparison of
    // its own.
    if (f.fehler.empty()) {
      EXPECT_EQ(lauf.fehler, "") << f.argumente.back();
    } else {
      EXPECT_NE(lauf.fehler.find(f.fehler), std::string::npos) << lauf.fehler;
    }
  }
  fs::remove_all(einstellungen);
  // With start position 0, rfind can match only at the very beginning, so 0 means the version text
  // has this prefix.
  EXPECT_EQ(AufrufVersion().rfind("orvandel (Orvandel) ", 0), 0u);
}

TEST(AufrufTest, TheManualPageNamesWhatHelpNames) {
  std::ifstream ein(ORVANDEL_MANSEITE);
  ASSERT_TRUE(ein.good()) << ORVANDEL_MANSEITE;
  std::stringstream seite;
  seite << ein.rdbuf();
  // These are pieces of roff source, where \fB turns on bold and \- is a minus sign, so a change
  // of markup alone fails the test.
  for (const char* teil : {"\\fB\\-h\\fR, \\fB\\-\\-help\\fR", "\\fB\\-v\\fR, \\fB\\-\\-version\\fR", "\\fB\\-platform\\fR",
                           "\\fB\\-style\\fR", "\\fB\\-display\\fR", "\\fB\\-reverse\\fR", ".B ORVANDEL_SETTINGS_DIR",
                           ".B ORVANDEL_STARTZEIT", ".B XDG_CONFIG_HOME", ".SH EXIT STATUS", "@"}) {
    // The last entry is reversed: the page passes only if it holds no @ at all.
    const bool gesucht = std::string(teil) != "@";
    EXPECT_EQ(seite.str().find(teil) != std::string::npos, gesucht) << teil;
  }
  // Both lists are kept by hand: an option missing from both goes unnoticed.
  for (const char* teil : {"--help", "--version", "-platform", "-style", "-display", "-reverse",
                           "ORVANDEL_SETTINGS_DIR", "ORVANDEL_STARTZEIT", "XDG_CONFIG_HOME", "orvandel(6)"}) {
    EXPECT_NE(AufrufHilfe().find(teil), std::string::npos) << teil;
  }
}

}  // namespace
