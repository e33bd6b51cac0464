// orvandel-cli(6) in roff, from the command table and the texts below.
#include "tools/ManSeite.h"

#include <cctype>
#include <cstdio>

#include "game/StufenTexte.h"
#include "packaging/ProgrammInfo.h"
#include "search/Spielstaerke.h"
#include "tools/BefehlsHilfe.h"
#include "tools/BefehlsTabelle.h"

namespace {

// Builds the complete manual page as one roff string, which ManSeite returns after appending the
// sections in page order. The command entries, levels, table sizes and examples come from the
// program's own tables at each call, the rest from the constant texts here. Prose passes through
// RoffText, synopsis forms through RoffAufruf and literal words through Strich; Zeile then ends
// the line and guards its start. The section builders return text that ends in a newline, so their
// results can simply be joined, and they share no changing state.
constexpr size_t kBeispielBreite = 64;  // an example's lines, indented in the page
constexpr const char* kStartStellung = "---------------------------OX------XO--------------------------- X";

// The cast keeps bytes above 127 from reaching std::isalpha as negative values, for which its
// behaviour is undefined.
bool Buchstabe(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Turns each '-' into "\-", which roff sets as a real minus sign that can be copied into a shell;
// "--hash" becomes "\-\-hash". A backslash passes unchanged, so text that may hold one belongs in
// RoffText.
std::string Strich(std::string_view wort) {
  std::string text;
  for (const char c : wort) text += c == '-' ? std::string("\\-") : std::string(1, c);
  return text;
}

// A line of text that roff would take for a request is kept as text.
std::string Zeile(const std::string& text) {
  // "\&" has no width: it prints nothing but moves the dot or quote away from the line start. Only
  // the first character is looked at, so the guard covers one output line.
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) return "\\&" + text + "\n";
  return text + "\n";
}

// The text is escaped before Zeile adds its guard; the other way round, RoffText would turn the
// guard's own backslash into a printed one.
std::string Absatz(std::string_view text) { return ".PP\n" + Zeile(RoffText(text)); }

std::string Befehl(const TBefehl& b) {
  std::string seite = ".SS " + Strich(b.name) + "\n";
  // The forms unjustified, one a line.
  seite += ".ad l\n";
  // The break goes between the forms, not after each, so none is left over before the adjustment
  // is switched back on.
  bool erste = true;
  for (const std::string& form : AufrufFormen(b)) {
    if (!erste) seite += ".br\n";
    seite += ".B orvandel\\-cli " + Strich(b.name) + "\n";
    if (!form.empty()) seite += Zeile(RoffAufruf(form));
    erste = false;
  }
  // Restored ahead of the early return below, or all later sections would stay unjustified as
  // well.
  seite += ".ad b\n";
  if (b.kurz == nullptr) return seite;  // described the old way: the synopsis holds all
  // The long text wins and the short one is the fallback, which is known to be non-null after the
  // return above.
  for (const std::string& absatz : Absaetze(b.text != nullptr ? b.text : b.kurz)) seite += Absatz(absatz);
  for (const TOption& o : b.optionen) {
    // .TP takes the next line as the tag and what follows as the indented body, so the head has to
    // stay on a single line. A null option text becomes an empty one, since a string_view must not
    // be built from a null pointer.
    seite += ".TP\n" + Zeile(RoffAufruf(OptionsKopf(o))) + Zeile(RoffText(o.text != nullptr ? o.text : ""));
  }
  return seite;
}

// The level ranges in this prose are fixed, while the list under it is generated. Whoever
// renumbers the levels has to change the sentence too. No-fill mode keeps the lines and their
// padded columns as they are.
std::string Stufen() {
  std::string seite =
      ".SH LEVELS\n"
      "The levels of the computer player, by index as the options take them, with the names the desktop "
      "program's levels dialog shows: 0 to 5 search to a fixed depth, 6 to 11 take seconds or minutes per move, "
      "12 to 17 divide a time for the whole game, 18 to 21 solve the end game from any position.\n"
      ".PP\n.RS\n.nf\n";
  for (int stufe = 0; stufe < kAnzahlSpielstaerken; ++stufe) {
    char zeile[96];
    std::string art;
    // The depth table is read only for levels that search to a fixed depth; the others keep an
    // empty last column.
    if (IstTiefenStufe(stufe)) art = "midgame depth " + std::to_string(kStufenTiefen[stufe]);
    std::snprintf(zeile, sizeof zeile, "%2d  %-24s%s", stufe, StufenText(stufe).c_str(), art.c_str());
    seite += Zeile(RoffText(zeile));
  }
  seite += ".fi\n.RE\n.PP\nThe table sizes of --hash, by index:\n.PP\n.RS\n.nf\n";
  for (int i = 0; i < kAnzahlHashGroessen; ++i) {
    seite += Zeile(RoffText(std::to_string(i) + "  " + HashText(i)));
  }
  return seite + ".fi\n.RE\n";
}

// Every command's examples, each command line wrapped with a backslash.
std::string Beispiele() {
  std::string seite = ".SH EXAMPLES\n";
  for (const TBefehl& b : Befehle()) {
    for (const char* beispiel : b.beispiele) {
      const std::string_view text = beispiel;
      // Two spaces, '#' and a space divide the command from its remark. Without a remark, find
      // gives npos and substr takes the whole text.
      const size_t kommentar = text.find("  # ");
      const std::string zeilen = Umbrechen(Woerter(text.substr(0, kommentar)), "orvandel-cli ", 2, kBeispielBreite);
      seite += ".PP\n.nf\n";
      // Only lines ended by a newline are written, so the wrapped text must end with one.
      for (size_t anfang = 0, ende; (ende = zeilen.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
        // A line with more text after it gets a printed backslash, the shell's continuation sign.
        // With "ab\ncd\n", size 6, the first newline is at 2 and 3 < 6 adds it; the second is at 5
        // and 6 < 6 does not.
        seite += Zeile("\\fB" + Strich(zeilen.substr(anfang, ende - anfang)) + "\\fR" +
                       (ende + 1 < zeilen.size() ? " \\e" : ""));
      }
      seite += ".fi\n";
      if (kommentar != std::string_view::npos) seite += ".RS\n" + Zeile(RoffText(text.substr(kommentar + 4))) + ".RE\n";
    }
  }
  return seite;
}

constexpr const char* kBeschreibung =
    "orvandel-cli is the command line of Orvandel's computer opponent, the engine of the desktop program "
    "orvandel(6). It searches and solves positions at the desktop program's levels, plays games of the computer "
    "against itself, shows, converts and reviews games, builds and shows the opening book, makes the training "
    "data and the weight table of the evaluation, and plays as an engine in NBoard-compatible programs.\n\n"
    "The first argument names the command; the arguments after it are its own. orvandel-cli alone prints the "
    "overview of the commands on standard error; help COMMAND or COMMAND --help prints what a command does and "
    "its options.";

// Pairs of tag and description, kept as plain text: the markup is added in ManSeite, and a
// backslash written here would be printed. The folder macro has to be a string literal, as it is
// joined to its neighbours at compile time.
constexpr const char* kDateien[][2] = {
    {"Book.dat",
     "The opening book. nboard reads Book.dat from its working folder when it is there, else the installed one; "
     "search, play, nboard and book show take a book with --book, book build writes one. The desktop program's "
     "book is installed as PREFIX/" ORVANDEL_DATEN_ORDNER "/Book.dat (PREFIX is /usr in the Debian package)."},
    {"Patterns.dat",
     "The weights of the pattern evaluation, for the Expert search and the analysis solver's move order. A "
     "command that is given no --patterns reads Patterns.dat from its working folder when it is there, else "
     "the installed PREFIX/" ORVANDEL_DATEN_ORDNER "/Patterns.dat; without weights the Expert search uses the "
     "levels' evaluation. fit-pattern writes the file."},
    {"OUT.journal",
     "The searches book build has finished, kept next to its OUT file so that an interrupted run resumes."},
    {"*.rev",
     "Game files, as the desktop program saves them: read by show, convert and analyze, written by convert and "
     "play --save."},
    {"*.txt, *.ggf",
     "Games as text: transcripts (the moves in a row, f5d6c3...) and GGF, read and written by convert, read by "
     "analyze."},
    {"FILE",
     "For solve, one position a line. For gen, label and fit, training positions, one a line: the board, the "
     "side to move, the empties, the game number, the label (the disc difference times 100 from black's view) "
     "and its kind, E exact or G the game's result."},
    {"FILE.cpp",
     "A weight table as the source file eval/Gewichte.cpp of the program's sources: written by fit --out, read "
     "by fit --before, gen --weights and match --weights."},
};

constexpr const char* kUmgebung =
    "play runs the game controller of the desktop program, which keeps settings: in the folder "
    "ORVANDEL_SETTINGS_DIR names, else in a fresh temporary folder that is removed at the end.";

constexpr const char* kAusgang[][2] = {
    {"0", "Success, also for help, --help and --version."},
    {"1",
     "show, convert and analyze: a file that cannot be read, holds no such game or cannot be written; play: the "
     "game file of --save could not be written."},
    {"2",
     "Wrong arguments: no command, an unknown command or option, a missing or out-of-range value. The other "
     "commands also end with 2 when a file cannot be read or written or a job fails; the message on standard "
     "error says which."},
};

}  // namespace

// Escapes prose and sets long options in bold. An option starts with "--" and a letter, at the
// start of the text or after a space, bracket, quote or slash; "-h" fails that test and only gets
// its minus escaped.
std::string RoffText(std::string_view text) {
  std::string roff;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-' && (i == 0 || std::string_view(" (\"'[/").find(text[i - 1]) != std::string_view::npos) &&
               i + 2 < text.size() && text[i + 1] == '-' && Buchstabe(text[i + 2])) {
      // Takes letters, digits and hyphens, so "--max-empties" is one bold word and a following
      // comma or bracket stays outside.
      size_t ende = i;
      while (ende < text.size() && (std::isalnum(static_cast<unsigned char>(text[ende])) || text[ende] == '-')) ++ende;
      roff += "\\fB" + Strich(text.substr(i, ende - i)) + "\\fR";
      // One short of the end, because the loop's own ++i follows.
      i = ende - 1;
    } else if (c == '-') {
      // Between two letters it is a true hyphen, as in "end-game", and stays bare; "0-5" or a dash
      // between spaces becomes a minus.
      const bool bindestrich = i > 0 && i + 1 < text.size() && Buchstabe(text[i - 1]) && Buchstabe(text[i + 1]);
      roff += bindestrich ? "-" : "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

// Sets a synopsis form: "IN [--jobs J]" gives IN and J in italics as placeholders and --jobs in
// bold as typed. A word's first character decides, upper case meaning placeholder; brackets, bars
// and words of dots alone stay plain.
std::string RoffAufruf(std::string_view form) {
  std::string roff;
  int tiefe = 0;
  for (size_t i = 0; i < form.size();) {
    const char c = form[i];
    if (c == '[' || c == ']' || c == '|' || c == ' ') {
      if (c == '[') ++tiefe;
      if (c == ']') --tiefe;
      // Inside brackets a space becomes unbreakable, so an option is not parted from its value at
      // a line end; lines may break only between the outer parts.
      roff += c == ' ' && tiefe > 0 ? std::string("\\ ") : std::string(1, c);
      ++i;
      continue;
    }
    // The character at i is no separator here, so the word has at least one character: wort[0]
    // exists and the loop moves on. At the end of the form, min replaces npos by the length.
    const size_t ende = std::min(form.find_first_of("[]| ", i), form.size());
    const std::string_view wort = form.substr(i, ende - i);
    if (wort.find_first_not_of('.') == std::string_view::npos) {
      roff += wort;
    } else if (std::isupper(static_cast<unsigned char>(wort[0]))) {
      roff += "\\fI" + Strich(wort) + "\\fR";
    } else {
      roff += "\\fB" + Strich(wort) + "\\fR";
    }
    i = ende;
  }
  return roff;
}

std::string ManSeite() {
  std::string seite = ".\\\" orvandel-cli(6), written by \"orvandel-cli help --man\" from its command table.\n";
  // .nh turns hyphenation off for the whole page, so that command and option names are not split
  // at line ends.
  seite += std::string(".TH ORVANDEL\\-CLI 6 ") + Strich(ORVANDEL_RELEASE_DATUM) + " \"Orvandel " + ORVANDEL_VERSION +
           "\" \"Games Manual\"\n.nh\n";
  seite += ".SH NAME\norvandel\\-cli \\- the Orvandel Othello engine on the command line\n";
  seite +=
      ".SH SYNOPSIS\n"
      ".B orvandel\\-cli\n\\fIcommand\\fR [\\fIargument\\fR ...]\n.br\n"
      ".B orvandel\\-cli help\n[\\fIcommand\\fR]\n.br\n"
      ".B orvandel\\-cli\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";
  seite += ".SH DESCRIPTION\n";
  for (const std::string& absatz : Absaetze(kBeschreibung)) seite += Absatz(absatz);
  seite += ".SH OPTIONS\n"
           ".TP\n\\fB\\-\\-help\\fR, \\fB\\-h\\fR\n"
           "The overview of the commands on standard output; after a command, that command's help.\n"
           ".TP\n\\fB\\-\\-version\\fR\nThe version, the copyright and the licence.\n";
  // Strich comes first and the unbreakable space is put in afterwards. The result goes straight to
  // Zeile, because RoffText would escape these backslashes again. The constant must keep its space
  // before the side, or replace would throw.
  std::string start = Strich(kStartStellung);
  start.replace(start.rfind(' '), 1, "\\ ");  // board and side on one line
  seite += ".SH POSITIONS\n" + Zeile(RoffText(kPositionsText)) + ".PP\nThe start position, for example:\n.PP\n" +
           Zeile(start);
  seite += ".SH COMMANDS\n";
  for (const TBefehl& b : Befehle()) seite += Befehl(b);
  seite += Stufen();
  seite += ".SH FILES\n";
  for (const auto& [name, text] : kDateien) seite += ".TP\n" + Zeile("\\fI" + Strich(name) + "\\fR") + Zeile(RoffText(text));
  seite += ".SH ENVIRONMENT\n.TP\n.B ORVANDEL_SETTINGS_DIR\n" + Zeile(RoffText(kUmgebung));
  seite += ".SH EXIT STATUS\n";
  for (const auto& [code, text] : kAusgang) seite += ".TP\n.B " + std::string(code) + "\n" + Zeile(RoffText(text));
  seite += Beispiele();
  seite += std::string(".SH COPYRIGHT\n") + ORVANDEL_COPYRIGHT_ZEILE + ".\n.br\n" +
           "Licensed under the GNU General Public License, version 3 or later.\n";
  // .BR alternates bold and roman and joins its arguments without a space, giving orvandel(6) with
  // only the name in bold.
  seite += ".SH SEE ALSO\n.BR orvandel (6)\n";
  return seite;
}
