// The help texts made from the command table: the usage overview, one command's help and
// the version text, each line within kTextBreite columns, and the pieces the manual page
// and the completion share with them: a synopsis form split into its words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/BefehlsTabelle.h"

constexpr size_t kTextBreite = 79;

// What a POSITION argument is, for the overview and the manual page.
extern const char* const kPositionsText;

// The overview: how to call the program and every command's synopsis and summary.
std::string Uebersicht();

// One command: its synopsis, description, options and examples.
std::string BefehlsHilfe(const TBefehl& befehl);

// The answer to --version.
std::string VersionsText();

// The forms of the command's synopsis (its `aufruf` split at line ends; one empty form
// for a command without arguments).
std::vector<std::string> AufrufFormen(const TBefehl& befehl);

// The words of a synopsis form; a bracketed group ("[--book FILE | --no-book]") is one word.
std::vector<std::string> AufrufWoerter(std::string_view form);

// Words in lines of at most `breite` columns: the first line starts with `anfang`, every
// further one with `einzug` blanks. A word longer than a line stands alone.
std::string Umbrechen(const std::vector<std::string>& woerter, const std::string& anfang, size_t einzug,
                      size_t breite = kTextBreite);

// "--hash N" or "--quiet": an option with its value placeholder.
std::string OptionsKopf(const TOption& option);

// The words of a text split at blanks; a text in double quotes is one word.
std::vector<std::string> Woerter(std::string_view text);

// The paragraphs of a description (separated by blank lines).
std::vector<std::string> Absaetze(std::string_view text);
