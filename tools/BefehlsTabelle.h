// The commands of orvandel-cli in one table: each command's synopsis, summary, description,
// options and examples. The usage overview, `help COMMAND`, the usage hint of every error
// message, the manual page and the bash completion are all made from it (BefehlsHilfe.h),
// so a command or an option is described once, here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/Befehle.h"

// One option of a command: "--hash" with its value placeholder "N" (nullptr for a flag).
struct TOption {
  const char* name;
  const char* wert;
  // What it does, with its range and default.
  const char* text;
  // The values the shell completion offers, blank-separated; nullptr: by the placeholder
  // (a file for FILE, IN and OUT, the words of "rev|txt|ggf", nothing for a number).
  const char* auswahl = nullptr;
};

// One command. `aufruf` holds the arguments after the command's name, one line per form
// ("build OUT [--depth N]\nshow FILE"): placeholders in capitals, options in brackets
// where optional. `text` holds paragraphs separated by blank lines.
struct TBefehl {
  const char* name;
  int (*ausfuehren)(const TArgumente&);
  const char* aufruf;
  const char* kurz = nullptr;
  const char* text = nullptr;
  std::span<const TOption> optionen = {};
  // Argument lists after "orvandel-cli ", each with a comment after "  # ".
  std::span<const char* const> beispiele = {};
};

// Every command, in the order of the overview.
std::span<const TBefehl> Befehle();

// The command of that name; nullptr when there is none.
const TBefehl* BefehlSuchen(std::string_view name);

// The forms of a command's synopsis, each with the command's name in front.
std::string AufrufZeilen(const TBefehl& befehl, const std::string& zwischen);

// "(usage: solve POSITION|FILE [--winloss] ...)" for the error messages of the command,
// a second form after "\n     or ".
std::string AufrufHinweis(std::string_view name);
