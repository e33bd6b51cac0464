// The help texts of orvandel-cli, made from the command table, and the help command.
#include "tools/BefehlsHilfe.h"

#include <cstdio>

#include "packaging/ProgrammInfo.h"
#include "tools/Argumente.h"
#include "tools/BashErgaenzung.h"
#include "tools/ManSeite.h"

const char* const kPositionsText =
    "A POSITION is 64 characters in screen order a1 b1 ... h1 a2 ... h8 (X or * black, the first mover; O white; "
    "- or . empty), white space and the side to move (X or O), given as one quoted argument or as two arguments.";

namespace {

constexpr size_t kOptionsSpalte = 22;  // where an option's text starts in a command's help
constexpr size_t kTextEinzug = 2;
constexpr size_t kKurzEinzug = 6;    // an example's comment
constexpr size_t kKurzSpalte = 28;   // where a command's summary starts in the overview

std::string Leer(size_t n) { return std::string(n, ' '); }

// A command described the old way: its whole help text stands in `aufruf`.
bool AlteForm(const TBefehl& befehl) { return befehl.kurz == nullptr; }

// Forms start with the command's name, after `vor` on the first and `weiter` on later ones.
// Passing the whole start's width as the indent puts wrapped arguments under the first argument.
void FormenAnhaengen(std::string& text, const TBefehl& befehl, const std::string& vor, const std::string& weiter) {
  bool erste = true;
  for (const std::string& form : AufrufFormen(befehl)) {
    const std::string anfang = (erste ? vor : weiter) + befehl.name + " ";
    std::vector<std::string> woerter = AufrufWoerter(form);
    if (woerter.empty()) {
      // Without arguments the blank after the name is cut off again: tables gives "  tables" in
      // the overview, with no blank at the line's end.
      text += anfang.substr(0, anfang.size() - 1) + "\n";
    } else {
      text += Umbrechen(woerter, anfang, anfang.size());
    }
    erste = false;
  }
}

}  // namespace

std::string OptionsKopf(const TOption& option) {
  return option.wert != nullptr ? std::string(option.name) + " " + option.wert : std::string(option.name);
}

std::vector<std::string> AufrufFormen(const TBefehl& befehl) {
  std::vector<std::string> formen;
  std::string_view rest = befehl.aufruf != nullptr ? befehl.aufruf : "";
  for (;;) {
    const size_t ende = rest.find('\n');
    formen.emplace_back(rest.substr(0, ende));
    if (ende == std::string_view::npos) break;
    rest = rest.substr(ende + 1);
  }
  return formen;
}

std::vector<std::string> AufrufWoerter(std::string_view form) {
  std::vector<std::string> woerter;
  std::string wort;
  // A count and not a flag, because groups nest: "[--expert [--patterns FILE]]" of bench stays one
  // word until its second closing bracket.
  int tiefe = 0;
  for (const char c : form) {
    if (c == ' ' && tiefe == 0) {
      if (!wort.empty()) woerter.push_back(wort);
      wort.clear();
      continue;
    }
    if (c == '[') ++tiefe;
    // A closing bracket without an opening one must not take the count below 0, or the blanks
    // after it would no longer split.
    if (c == ']' && tiefe > 0) --tiefe;
    wort += c;
  }
  if (!wort.empty()) woerter.push_back(wort);
  return woerter;
}

std::vector<std::string> Woerter(std::string_view text) {
  std::vector<std::string> woerter;
  std::string wort;
  bool zitat = false;
  for (const char c : text) {
    if ((c == ' ' || c == '\n') && !zitat) {
      if (!wort.empty()) woerter.push_back(wort);
      wort.clear();
      continue;
    }
    // The quotes stay in the word, so a printed example can be pasted into a shell. A quote left
    // open makes the rest of the text one word.
    if (c == '"') zitat = !zitat;
    wort += c;
  }
  if (!wort.empty()) woerter.push_back(wort);
  return woerter;
}

std::vector<std::string> Absaetze(std::string_view text) {
  std::vector<std::string> absaetze;
  for (;;) {
    const size_t ende = text.find("\n\n");
    if (text.substr(0, ende).find_first_not_of(" \n") != std::string_view::npos) {
      absaetze.emplace_back(text.substr(0, ende));
    }
    if (ende == std::string_view::npos) break;
    text = text.substr(ende + 2);
  }
  return absaetze;
}

std::string Umbrechen(const std::vector<std::string>& woerter, const std::string& anfang, size_t einzug,
                      size_t breite) {
  std::string text = anfang;
  size_t zeile = anfang.size();
  bool leer = true;  // nothing but the line's start on it yet
  for (const std::string& wort : woerter) {
    // The 1 is the blank before the word. A word that is first on its line is not moved, so one
    // wider than `breite` causes no empty lines.
    if (!leer && zeile + 1 + wort.size() > breite) {
      text += '\n';
      text += Leer(einzug);
      zeile = einzug;
      leer = true;
    }
    if (!leer) {
      text += ' ';
      ++zeile;
    }
    text += wort;
    zeile += wort.size();
    leer = false;
  }
  return text + "\n";
}

std::string Uebersicht() {
  std::string text =
      "usage: orvandel-cli COMMAND [ARGUMENTS]\n"
      "       orvandel-cli help [COMMAND]\n"
      "       orvandel-cli --help | --version\n"
      "\ncommands:\n";
  for (const TBefehl& befehl : Befehle()) {
    if (AlteForm(befehl)) {
      text += "  " + std::string(befehl.aufruf) + "\n";
      continue;
    }
    // The summary in its column, on the synopsis's last line when that is short enough.
    FormenAnhaengen(text, befehl, "  ", "  ");
    // The text ends with a line end, so the search begins one character before it; the result is
    // the start of the last line.
    const size_t letzte = text.rfind('\n', text.size() - 2) + 1;
    std::string anfang = Leer(kKurzSpalte);
    // At least 2 blanks must part synopsis and summary, so a last line of up to 26 columns shares
    // its line: "  perft DEPTH [POSITION]" has 24 and gets 4 blanks.
    if (text.size() - 1 - letzte + 2 <= kKurzSpalte) {
      anfang = text.substr(letzte, text.size() - 1 - letzte);
      anfang += Leer(kKurzSpalte - anfang.size());
      // The line may be taken off only after `anfang` has copied it; it comes back as the start of
      // the wrapped summary.
      text.resize(letzte);
    }
    text += Umbrechen(Woerter(befehl.kurz), anfang, kKurzSpalte);
  }
  text += '\n';
  text += Umbrechen(Woerter(kPositionsText), "", 0);
  text += "Every command takes --help; orvandel-cli help COMMAND says the same.\n";
  return text;
}

std::string BefehlsHilfe(const TBefehl& befehl) {
  if (AlteForm(befehl)) return "usage: orvandel-cli " + std::string(befehl.aufruf) + "\n";
  std::string text;
  FormenAnhaengen(text, befehl, "usage: orvandel-cli ", "   or: orvandel-cli ");
  if (befehl.text != nullptr) {
    for (const std::string& absatz : Absaetze(befehl.text)) {
      text += '\n';
      text += Umbrechen(Woerter(absatz), Leer(kTextEinzug), kTextEinzug);
    }
  }
  if (!befehl.optionen.empty()) {
    text += "\noptions:\n";
    for (const TOption& option : befehl.optionen) {
      std::string kopf = Leer(kTextEinzug) + OptionsKopf(option);
      // Heads of up to 20 columns share the line with their text. "  --exact-tolerance X" has 21
      // and stands alone; clearing `kopf` then keeps the subtraction below from wrapping around.
      if (kopf.size() + 2 > kOptionsSpalte) {
        text += kopf + "\n";
        kopf.clear();
      }
      kopf += Leer(kOptionsSpalte - kopf.size());
      text += Umbrechen(Woerter(option.text != nullptr ? option.text : ""), kopf, kOptionsSpalte);
    }
  }
  if (!befehl.beispiele.empty()) {
    text += "\nexamples:\n";
    for (const char* beispiel : befehl.beispiele) {
      const std::string_view b = beispiel;
      // The first two blanks, # and blank start the comment. Without one this is npos, and the
      // substr below takes the whole example.
      const size_t kommentar = b.find("  # ");
      std::vector<std::string> woerter = Woerter(b.substr(0, kommentar));
      // A command line that needs more than one line goes on after a backslash.
      const std::string zeilen =
          Umbrechen(woerter, Leer(kTextEinzug) + "orvandel-cli ", kTextEinzug + 4, kTextBreite - 2);
      // `zeilen` ends with a line end, so the loop reaches its last line too. The backslash goes
      // on the others, in the 2 columns held back from the width above.
      for (size_t anfang = 0, ende; (ende = zeilen.find('\n', anfang)) != std::string::npos; anfang = ende + 1) {
        text += zeilen.substr(anfang, ende - anfang) + (ende + 1 < zeilen.size() ? " \\\n" : "\n");
      }
      if (kommentar != std::string_view::npos) {
        text += Umbrechen(Woerter(b.substr(kommentar + 4)), Leer(kKurzEinzug), kKurzEinzug);
      }
    }
  }
  return text;
}

std::string VersionsText() {
  std::string text = "orvandel-cli (Orvandel) " ORVANDEL_VERSION "\n" ORVANDEL_COPYRIGHT_ZEILE "\n";
  text += ORVANDEL_LIZENZ_ZEILEN;
  return text;
}

int HilfeBefehl(const TArgumente& a) {
  const std::string hinweis = AufrufHinweis("help");
  // This and the other errors return before anything is written to standard output, so a
  // redirected script or manual page is not started by a bad call.
  if (a.size() > 1) return Fehler("help", "unexpected argument '" + a[1] + "' " + hinweis);
  std::string text;
  if (a.empty()) {
    text = Uebersicht();
  } else if (a[0] == "--man") {
    text = ManSeite();
  } else if (a[0] == "--bash-completion") {
    text = BashErgaenzung();
  } else if (const TBefehl* befehl = BefehlSuchen(a[0])) {
    text = BefehlsHilfe(*befehl);
  } else if (a[0].size() > 1 && a[0][0] == '-') {
    return Fehler("help", "unknown option '" + a[0] + "' " + hinweis);
  } else {
    return Fehler("help", "unknown command '" + a[0] + "'; orvandel-cli help lists the commands");
  }
  // Written by its length and not as a printf format, since the texts hold percent signs, such as
  // "%CONFIDENCE" in match.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
