// The bash completion of orvandel-cli from the command table.
#include "tools/BashErgaenzung.h"

#include <cctype>

#include "tools/BefehlsHilfe.h"
#include "tools/BefehlsTabelle.h"

namespace {

// Builds a bash script by joining fixed text with parts generated from the command table. This
// head defines the helper functions and leaves _orvandel_cli open; BashErgaenzung then adds the
// completion of the first word and one case branch per command from Zweig, and kFuss closes the
// case and the function. The branches talk to kFuss through the shell variables optionen, dateien
// and erste, so these names must agree in all three places. COMPREPLY starts empty, so an early
// return offers nothing.
constexpr const char* kKopf =
    "# bash completion for orvandel-cli, written by \"orvandel-cli help --bash-completion\" from its\n"
    "# command table.\n"
    "\n"
    "_orvandel_cli_woerter() {\n"
    "  mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\")\n"
    "}\n"
    "\n"
    "# Files, only those ending in .$1 (and folders) when $1 is given.\n"
    "_orvandel_cli_dateien() {\n"
    "  compopt -o filenames 2>/dev/null\n"
    "  if [ -n \"$1\" ]; then\n"
    "    mapfile -t COMPREPLY < <(compgen -d -- \"$cur\"; compgen -f -X \"!*.$1\" -- \"$cur\")\n"
    "  else\n"
    "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
    "  fi\n"
    "}\n"
    "\n"
    "_orvandel_cli_ordner() {\n"
    "  compopt -o filenames 2>/dev/null\n"
    "  mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"
    "}\n"
    "\n"
    "_orvandel_cli() {\n"
    "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
    "  local optionen=\"\" dateien=\"\" erste=\"\"\n"
    "  COMPREPLY=()\n";

// Runs after the chosen branch has set its variables. A word starting with a dash gets options,
// the second word the subcommands or command names if there are any, and otherwise files are
// offered. Stripping the dot turns ".rev" into "rev" and "." into an empty argument, which the
// helper takes as any file.
constexpr const char* kFuss =
    "    *) return ;;\n"
    "  esac\n"
    "  if [[ $cur == -* ]]; then\n"
    "    _orvandel_cli_woerter \"$optionen --help\"\n"
    "  elif [ -n \"$erste\" ] && [ \"$COMP_CWORD\" -eq 2 ]; then\n"
    "    _orvandel_cli_woerter \"$erste\"\n"
    "  elif [ -n \"$dateien\" ]; then\n"
    "    _orvandel_cli_dateien \"${dateien#.}\"\n"
    "  fi\n"
    "}\n"
    "complete -F _orvandel_cli orvandel-cli\n";

// A leading capital marks a placeholder such as FILE, as opposed to a word typed literally. The
// cast is needed because isupper is undefined for negative char values.
bool Platzhalter(const std::string& wort) { return !wort.empty() && std::isupper(static_cast<unsigned char>(wort[0])); }

// The extension of "FILE.rev", "." for any file, "/" for a folder, empty for neither.
std::string DateiArt(const std::string& wert) {
  if (wert == "DIR") return "/";
  // Alternatives lose the extension: "FILE.rev|TRANSCRIPT" as a whole gives ".", while "FILE.rev"
  // alone gives ".rev" below.
  if (wert.find('|') != std::string::npos) {
    return wert.find("FILE") != std::string::npos ? "." : "";
  }
  if (wert.rfind("FILE", 0) == 0 || wert == "IN" || wert == "OUT") {
    const size_t punkt = wert.find('.');
    return punkt == std::string::npos ? "." : wert.substr(punkt);
  }
  return "";
}

// What the completion offers after the option: the case branch's body.
std::string OptionsWerte(const TOption& o) {
  // A fixed choice wins over whatever the value's placeholder suggests. Each result ends in
  // return, so that kFuss does not add the command's own files or options after an option that
  // expects a value.
  if (o.auswahl != nullptr) return "_orvandel_cli_woerter \"" + std::string(o.auswahl) + "\"; return ;;";
  const std::string wert = o.wert;
  const std::string art = DateiArt(wert);
  if (art == ".") return "_orvandel_cli_dateien \"\"; return ;;";
  if (art == "/") return "_orvandel_cli_ordner; return ;;";
  // The dot is dropped because the shell helper puts its own before the extension: ".rev" is
  // passed as "rev".
  if (!art.empty()) return "_orvandel_cli_dateien " + art.substr(1) + "; return ;;";
  // Literal alternatives become a word list, "a|b" turning into "a b"; alternatives starting with
  // a capital are placeholders and offer nothing.
  if (wert.find('|') != std::string::npos && !Platzhalter(wert)) {
    std::string woerter = wert;
    for (char& c : woerter) c = c == '|' ? ' ' : c;
    return "_orvandel_cli_woerter \"" + woerter + "\"; return ;;";
  }
  return "return ;;";  // a number or a text: nothing to offer
}

// The result points into b.optionen, so it is valid only as long as that list; null when the
// command has no such option.
const TOption* OptionSuchen(const TBefehl& b, const std::string& name) {
  for (const TOption& o : b.optionen) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// The words blank-separated.
void Anhaengen(std::string& liste, const char* wort) {
  if (!liste.empty()) liste += ' ';
  liste += wort;
}

std::string Befehlsnamen() {
  std::string namen;
  for (const TBefehl& b : Befehle()) Anhaengen(namen, b.name);
  return namen;
}

// The case branch of one command.
std::string Zweig(const TBefehl& b) {
  std::string zweig = "    " + std::string(b.name) + ")\n";
  if (!b.optionen.empty()) {
    zweig += "      case $prev in\n";
    for (const TOption& o : b.optionen) {
      // Options without a value get no branch, so completion after them goes on as for any other
      // word.
      if (o.wert != nullptr) zweig += "        " + std::string(o.name) + ") " + OptionsWerte(o) + "\n";
    }
    zweig += "      esac\n";
  }
  // The arguments that are no options: subcommands, files, command names.
  std::string optionen, erste, dateien;
  for (const TOption& o : b.optionen) Anhaengen(optionen, o.name);
  for (const std::string& form : AufrufFormen(b)) {
    const std::vector<std::string> woerter = AufrufWoerter(form);
    for (size_t i = 0; i < woerter.size(); ++i) {
      const std::string& wort = woerter[i];
      // Tested before the bracket check, so that an optional COMMAND still offers the command
      // names.
      if (wort.find("COMMAND") != std::string::npos) erste = Befehlsnamen();
      if (wort[0] == '[') continue;
      if (wort[0] == '-') {
        const TOption* o = OptionSuchen(b, wort);
        // Skipping the value keeps an option's FILE from being counted as a file argument of the
        // command.
        if (o != nullptr && o->wert != nullptr) ++i;  // its value
        continue;
      }
      if (i == 0 && !Platzhalter(wort)) {
        Anhaengen(erste, wort.c_str());
        continue;
      }
      // POSITION|FILE, FILE.rev|TRANSCRIPT, IN, OUT: files; a single FILE.rev: those files.
      for (size_t anfang = 0; anfang <= wort.size();) {
        const size_t ende = std::min(wort.find('|', anfang), wort.size());
        const std::string art = DateiArt(wort.substr(anfang, ende - anfang));
        // Only a first, single file word keeps its extension: "FILE.rev" gives ".rev", but
        // "FILE.rev|TRANSCRIPT" or a second file word widens it to ".".
        if (!art.empty() && art != "/") dateien = dateien.empty() && wort.find('|') == std::string::npos ? art : ".";
        anfang = ende + 1;
      }
    }
  }
  zweig += "      optionen=\"" + optionen + "\"";
  if (!dateien.empty()) zweig += " dateien=\"" + dateien + "\"";
  if (!erste.empty()) zweig += " erste=\"" + erste + "\"";
  return zweig + " ;;\n";
}

}  // namespace

std::string BashErgaenzung() {
  std::string skript = kKopf;
  skript += "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n";
  skript += "    _orvandel_cli_woerter \"" + Befehlsnamen() + " --help --version\"\n";
  skript += "    return\n  fi\n";
  skript += "  case ${COMP_WORDS[1]} in\n";
  for (const TBefehl& b : Befehle()) {
    // A command without kurz gets no branch, so the default case in kFuss offers nothing after it.
    if (b.kurz != nullptr) skript += Zweig(b);
  }
  return skript + kFuss;
}
