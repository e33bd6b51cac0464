// Which of the game texts a text is, and reading whichever it is: GGF when it starts
// with '(', a board text when it starts with a square character, else a transcript
// (leading white space and comment lines starting with '%' skipped).
#pragma once

#include <string_view>
#include <vector>

#include "game/FormatFehler.h"
#include "game/TextPartie.h"

enum class TTextFormat { Unbekannt, Transkript, Brett, Ggf };

TTextFormat TextFormatErkennen(std::string_view text);

// The games of a GGF text, or the one game of a transcript or board text (a board text
// gives a game without moves). `format` tells what was found, also on a fault.
bool SpielTextLesen(std::string_view text, std::vector<TTextPartie>& partien, TTextFormat& format,
                    TFormatFehler& fehler);
