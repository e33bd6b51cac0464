// The command table of orvandel-cli and what is made from it: every command fully
// described, the table and each command's parser naming the same options, the help texts
// within 80 columns and what the program prints for help, --version and bad arguments,
// the manual page (it renders without a warning, and the built one is the table's), and
// the bash completion run in bash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/BashErgaenzung.h"
#include "tools/BefehlsHilfe.h"
#include "tools/BefehlsTabelle.h"
#include "tools/CliProgramm.h"
#include "tools/ManSeite.h"

namespace {

namespace fs = std::filesystem;

std::string Quelle() {
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  return quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER;
}

std::string Lesen(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

bool NamensZeichen(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Every "--name" of a text (a lower-case letter after the dashes), or with `literal` only
// those that stand alone in double quotes, as a parser compares them.
std::set<std::string> OptionsNamen(const std::string& text, bool literal) {
  std::set<std::string> namen;
  for (size_t i = text.find("--"); i != std::string::npos; i = text.find("--", i + 2)) {
    if (i + 2 >= text.size() || text[i + 2] < 'a' || text[i + 2] > 'z') continue;
    if (i > 0 && NamensZeichen(text[i - 1])) continue;
    size_t ende = i + 2;
    while (ende < text.size() && NamensZeichen(text[ende])) ++ende;
    if (literal && (i == 0 || text[i - 1] != '"' || ende >= text.size() || text[ende] != '"')) continue;
    namen.insert(text.substr(i, ende - i));
  }
  return namen;
}

std::string Liste(const std::set<std::string>& namen) {
  std::string text;
  for (const std::string& n : namen) text += " " + n;
  return text.empty() ? " (none)" : text;
}

// What is missing from a command's entry, one line each; empty when it is complete.
std::string Maengel(const TBefehl& b) {
  const std::string name = b.name;
  if (b.kurz == nullptr || b.aufruf == nullptr || std::string(b.aufruf).rfind(name + " ", 0) == 0) {
    return "command '" + name +
           "' is described the old way (one help text): give it its synopsis without the name, a summary, a "
           "description and its options in tools/BefehlsTabelle.cpp\n";
  }
  std::string maengel;
  if (*b.kurz == '\0') maengel += "command '" + name + "' has no summary\n";
  if (b.text == nullptr || *b.text == '\0') maengel += "command '" + name + "' has no description\n";
  std::set<std::string> optionen;
  for (const TOption& o : b.optionen) {
    const std::string kopf = OptionsKopf(o);
    if (std::string(o.name).rfind("--", 0) != 0) maengel += name + " " + o.name + ": an option starts with --\n";
    if (o.text == nullptr || *o.text == '\0') maengel += name + " " + o.name + ": no description\n";
    if (!optionen.insert(o.name).second) maengel += name + " " + o.name + ": described twice\n";
    if (std::string(b.aufruf).find(kopf) == std::string::npos) {
      maengel += name + ": the synopsis does not show '" + kopf + "'\n";
    }
  }
  const std::set<std::string> imAufruf = OptionsNamen(b.aufruf, false);
  if (imAufruf != optionen) {
    maengel += name + ": the synopsis names" + Liste(imAufruf) + ", the option list" + Liste(optionen) + "\n";
  }
  return maengel;
}

TEST(BefehlsTabelleTest, EveryCommandIsFullyDescribed) {
  std::set<std::string> namen;
  for (const TBefehl& b : Befehle()) {
    EXPECT_EQ(Maengel(b), "");
    EXPECT_TRUE(namen.insert(b.name).second) << b.name << " is in the table twice";
    EXPECT_EQ(BefehlSuchen(b.name), &b);
  }
  EXPECT_EQ(BefehlSuchen("nosuch"), nullptr);
  // A command added the old way builds, and the check says what to do.
  const TBefehl alt{"fit-pattern", nullptr, "fit-pattern --data FILE   a fit of the pattern weights"};
  EXPECT_NE(Maengel(alt).find("described the old way"), std::string::npos);
}

// Each command's parser (tools/<Name>Befehl.cpp, whose first comment line starts with the
// command's name) reads exactly the options the table describes.
TEST(BefehlsTabelleTest, EachParserReadsTheDescribedOptions) {
  std::set<std::string> gesehen;
  int dateien = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(Quelle() + "/tools")) {
    const std::string datei = e.path().filename().string();
    if (datei.size() < 11 || datei.substr(datei.size() - 10) != "Befehl.cpp") continue;
    ++dateien;
    const std::string text = Lesen(e.path());
    ASSERT_EQ(text.rfind("// ", 0), 0u) << datei << ": no leading comment";
    const std::string kopf = text.substr(3, text.find_first_of(" :\n", 3) - 3);
    const TBefehl* b = BefehlSuchen(kopf);
    ASSERT_NE(b, nullptr) << "tools/" << datei << " starts with '// " << kopf
                          << "', which is no command of tools/BefehlsTabelle.cpp";
    gesehen.insert(b->name);
    std::set<std::string> beschrieben;
    for (const TOption& o : b->optionen) beschrieben.insert(o.name);
    EXPECT_EQ(OptionsNamen(text, true), beschrieben)
        << "tools/" << datei << " reads other options than the table describes for '" << b->name << "'";
  }
  EXPECT_GT(dateien, 10);
  for (const TBefehl& b : Befehle()) {
    if (std::string(b.name) != "help") {
      EXPECT_EQ(gesehen.count(b.name), 1u) << "no tools/*Befehl.cpp for " << b.name;
    }
  }
}

TEST(BefehlsTabelleTest, HelpTextsFitEightyColumns) {
  std::vector<std::pair<std::string, std::string>> texte = {{"overview", Uebersicht()}, {"version", VersionsText()}};
  for (const TBefehl& b : Befehle()) texte.emplace_back(b.name, BefehlsHilfe(b));
  for (const auto& [name, text] : texte) {
    std::istringstream zeilen(text);
    for (std::string zeile; std::getline(zeilen, zeile);) {
      EXPECT_LE(zeile.size(), 80u) << name << ": " << zeile;
      EXPECT_EQ(zeile.find_last_not_of(' ') + 1, zeile.size()) << name << ": trailing blank in '" << zeile << "'";
    }
  }
  // The overview names every option of every command (solve's --analysis and --threads too).
  const std::string uebersicht = Uebersicht();
  for (const TBefehl& b : Befehle()) {
    for (const TOption& o : b.optionen) EXPECT_NE(uebersicht.find(o.name), std::string::npos) << b.name << o.name;
  }
}

// The program's answers to the help and version requests and to wrong calls.
TEST(BefehlsTabelleTest, HelpVersionAndBadCallsOfTheProgram) {
  struct TFall {
    std::vector<std::string> argumente;
    int code;
    std::string ausgabe;  // standard output, exactly
    std::string fehler;   // part of standard error ("" : none at all)
  };
  const TBefehl& loesen = *BefehlSuchen("solve");
  const TFall faelle[] = {
      {{}, 2, "", Uebersicht()},
      {{"--help"}, 0, Uebersicht(), ""},
      {{"-h"}, 0, Uebersicht(), ""},
      {{"help"}, 0, Uebersicht(), ""},
      {{"--version"}, 0, VersionsText(), ""},
      {{"help", "solve"}, 0, BefehlsHilfe(loesen), ""},
      {{"solve", "--help"}, 0, BefehlsHilfe(loesen), ""},
      {{"nboard", "--level", "3", "-h"}, 0, BefehlsHilfe(*BefehlSuchen("nboard")), ""},
      {{"help", "--man"}, 0, ManSeite(), ""},
      {{"help", "--bash-completion"}, 0, BashErgaenzung(), ""},
      {{"help", "nosuch"}, 2, "", "orvandel-cli help: unknown command 'nosuch'"},
      {{"help", "solve", "eval"}, 2, "", "unexpected argument 'eval'"},
      {{"--bogus"}, 2, "", "orvandel-cli: unknown option '--bogus'"},
      {{"bogus"}, 2, "", "orvandel-cli: unknown command 'bogus'"},
  };
  for (const TFall& f : faelle) {
    const TCliLauf lauf = CliStarten(f.argumente);
    const std::string aufruf = f.argumente.empty() ? "(no arguments)" : f.argumente[0] + " ...";
    EXPECT_EQ(lauf.code, f.code) << aufruf << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe, f.ausgabe) << aufruf;
    if (f.fehler.empty()) {
      EXPECT_EQ(lauf.fehler, "") << aufruf;
    } else {
      EXPECT_NE(lauf.fehler.find(f.fehler), std::string::npos) << aufruf << ": " << lauf.fehler;
    }
  }
  EXPECT_EQ(VersionsText().rfind(std::string("orvandel-cli (Orvandel) ") + ORVANDEL_PROJEKT_VERSION + "\n", 0), 0u);
}

// Bad arguments of every command end with status 2 and the table's synopsis of it.
TEST(BefehlsTabelleTest, ErrorMessagesShowTheTablesSynopsis) {
  const std::vector<std::vector<std::string>> faelle = {
      {"perft", "x"},       {"eval"},          {"solve", "--hash", "9"}, {"search", "--level"}, {"play"},
      {"show"},             {"convert", "a"},  {"book", "x"},            {"gen"},               {"label", "a"},
      {"fit", "--bogus"},   {"match"},         {"nboard", "--bogus"},    {"analyze"},           {"help", "--bogus"},
  };
  for (const auto& argumente : faelle) {
    const TCliLauf lauf = CliStarten(argumente);
    EXPECT_EQ(lauf.code, 2) << argumente[0];
    EXPECT_NE(lauf.fehler.find(AufrufHinweis(argumente[0])), std::string::npos)
        << argumente[0] << ": " << lauf.fehler << "expected " << AufrufHinweis(argumente[0]);
    EXPECT_EQ(lauf.ausgabe, "") << argumente[0];
  }
  EXPECT_EQ(AufrufHinweis("book"),
            "(usage: book " + std::string(AufrufFormen(*BefehlSuchen("book"))[0]) + "\n     or book show FILE [POSITION])");
}

// A program's output and status, run through the shell.
std::pair<int, std::string> Shell(const std::string& befehl) {
  std::FILE* rohr = popen((befehl + " 2>&1").c_str(), "r");
  if (rohr == nullptr) return {-1, ""};
  std::string ausgabe;
  char puffer[4096];
  for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0;) ausgabe.append(puffer, n);
  const int status = pclose(rohr);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ausgabe};
}

bool Vorhanden(const std::string& programm) { return Shell("command -v " + programm + " >/dev/null").first == 0; }

class ManSeiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner = fs::temp_directory_path() / ("orvandel-man-" + std::to_string(getpid()));
    fs::create_directories(ordner);
  }
  void TearDown() override { fs::remove_all(ordner); }
  fs::path ordner;
};

TEST_F(ManSeiteTest, TheBuiltPageIsTheTablesAndRendersWithoutWarnings) {
  const std::string seite = ManSeite();
  // What the build installs is what the table makes now.
  const fs::path gebaut = fs::path(Programm()).parent_path() / "doku" / "orvandel-cli.6";
  EXPECT_EQ(Lesen(gebaut), seite) << gebaut;
  EXPECT_EQ(Lesen(fs::path(Programm()).parent_path() / "doku" / "orvandel-cli.bash"), BashErgaenzung());
  // Every command and option has its place.
  for (const TBefehl& b : Befehle()) {
    std::string name = b.name;
    for (size_t i = name.find('-'); i != std::string::npos; i = name.find('-', i + 2)) name.insert(i, "\\");
    EXPECT_NE(seite.find(".SS " + name + "\n"), std::string::npos) << b.name;
    for (const TOption& o : b.optionen) {
      const std::string kopf = OptionsKopf(o);
      EXPECT_NE(seite.find(".TP\n" + RoffAufruf(kopf) + "\n"), std::string::npos) << b.name << " " << kopf;
    }
  }
  for (const char* teil : {".SH SYNOPSIS", ".SH FILES", ".SH ENVIRONMENT\n.TP\n.B ORVANDEL_SETTINGS_DIR",
                           ".SH EXIT STATUS", ".SH EXAMPLES", ".SH SEE ALSO"}) {
    EXPECT_NE(seite.find(teil), std::string::npos) << teil;
  }
  if (!Vorhanden("groff")) GTEST_SKIP() << "groff is not installed";
  const fs::path datei = ordner / "orvandel-cli.6";
  std::ofstream(datei) << seite;
  // Every warning groff knows, as lintian asks man for them.
  const auto [code, meldungen] = Shell("LC_ALL=C.UTF-8 groff -man -ww -z '" + datei.string() + "'");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(meldungen, "");
  // Rendered for 80 columns, no line is longer.
  const auto [code80, text] = Shell("LC_ALL=C.UTF-8 groff -man -Tascii -rLL=78n -P-cbou '" + datei.string() + "'");
  EXPECT_EQ(code80, 0);
  std::istringstream zeilen(text);
  for (std::string zeile; std::getline(zeilen, zeile);) EXPECT_LE(zeile.size(), 80u) << zeile;
}

TEST(ManSeiteTextTest, RoffEscapes) {
  const std::pair<std::string, std::string> faelle[] = {
      {"--hash N", "\\fB\\-\\-hash\\fR N"},
      {"end-game solve", "end-game solve"},
      {"(with --analysis: a line)", "(with \\fB\\-\\-analysis\\fR: a line)"},
      {"- or . empty", "\\- or . empty"},
      {"2-12 and a\\b", "2\\-12 and a\\eb"},
  };
  for (const auto& [text, roff] : faelle) EXPECT_EQ(RoffText(text), roff) << text;
  EXPECT_EQ(RoffAufruf("FILE [--book FILE | --no-book] [--data FILE ...]"),
            "\\fIFILE\\fR [\\fB\\-\\-book\\fR\\ \\fIFILE\\fR\\ |\\ \\fB\\-\\-no\\-book\\fR] "
            "[\\fB\\-\\-data\\fR\\ \\fIFILE\\fR\\ ...]");
  EXPECT_EQ(RoffAufruf("build OUT"), "\\fBbuild\\fR \\fIOUT\\fR");
}

// The completion in bash: the words it offers after a command line, in a folder with a
// game file, a text file, a weight file and a subfolder.
TEST_F(ManSeiteTest, TheCompletionOffersWhatTheTableDescribes) {
  if (!Vorhanden("bash")) GTEST_SKIP() << "bash is not installed";
  const std::string skriptDatei = ordner.string() + ".bash";
  std::ofstream(skriptDatei) << BashErgaenzung();
  for (const char* d : {"game.rev", "notes.txt", "old.cpp"}) std::ofstream(ordner / d) << "x";
  fs::create_directories(ordner / "sub");
  struct TFall {
    std::vector<std::string> woerter;  // after orvandel-cli, the last one being completed
    std::string angebot;                // the words offered, sorted, blank-separated
  };
  const TFall faelle[] = {
      {{"so"}, "solve"},
      {{"--v"}, "--version"},
      {{"solve", "--an"}, "--analysis"},
      {{"solve", "--hash", ""}, "0 1 2 3 4 5 6 7 8"},
      {{"gen", "--hash", ""}, "1 2 3 4 5 6 7 8"},
      {{"convert", "game.rev", "--to", ""}, "ggf rev txt"},
      {{"book", ""}, "build show"},
      {{"book", "build", "--w"}, "--workers"},
      {{"help", "an"}, "analyze"},
      {{"show", ""}, "game.rev sub"},
      {{"convert", ""}, "game.rev notes.txt old.cpp sub"},
      {{"match", "--weights", ""}, "old.cpp sub"},
      {{"play", "--save", "g"}, "game.rev"},
      {{"search", "--level", "2"}, "2 20 21"},
      {{"bench", "--"}, "--expert --help --patterns"},
      {{"eval", ""}, ""},
      {{"nboard", "--book", "n"}, "notes.txt"},
      {{"gen-pattern", "--dir", ""}, "sub"},
      {{"eval", "x", "--pat"}, "--patterns"},
  };
  for (const TFall& f : faelle) {
    std::string woerter = "orvandel-cli";
    for (const std::string& w : f.woerter) woerter += " '" + w + "'";
    const std::string skript = "cd '" + ordner.string() + "' && source '" + skriptDatei + "' && COMP_WORDS=(" + woerter +
                               ") && COMP_CWORD=" + std::to_string(f.woerter.size()) +
                               " && _orvandel_cli && printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
    const auto [code, ausgabe] = Shell("bash -c \"$(cat <<'ENDE'\n" + skript + "\nENDE\n)\"");
    std::string angebot;
    std::istringstream zeilen(ausgabe);
    for (std::string z; std::getline(zeilen, z);) {
      if (!z.empty()) angebot += (angebot.empty() ? "" : " ") + z;
    }
    EXPECT_EQ(code, 0) << woerter << ": " << ausgabe;
    EXPECT_EQ(angebot, f.angebot) << woerter;
  }
  fs::remove(skriptDatei);
}

}  // namespace
