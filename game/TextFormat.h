// Which of the game texts a text is, and reading whichever it is: GGF when it starts
// with '(' or with a match line's number before "(;", a board text when it starts with a
// square character, else a transcript (leading white space and comment lines starting
// with '%' skipped).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/FormatFehler.h"
#include "game/Ggf.h"
#include "game/TextPartie.h"

enum class TTextFormat { Unbekannt, Transkript, Brett, Ggf };

TTextFormat TextFormatErkennen(std::string_view text);

// The games of a GGF text, or the one game of a transcript or board text (a board text
// gives a game without moves). `format` tells what was found, also on a fault.
bool SpielTextLesen(std::string_view text, std::vector<TTextPartie>& partien, TTextFormat& format,
                    TFormatFehler& fehler);
// The same, with each GGF game read on its own (GgfSammlungLesen): the games that can be
// read and a fault for each one that cannot. False when no game can be read.
bool SpielTextSammlungLesen(std::string_view text, TGgfSammlung& sammlung, TTextFormat& format,
                            TFormatFehler& fehler);

// The largest game-text file read: far beyond any file of games, and short of memory.
inline constexpr int64_t kGroessteTextDatei = 64 << 20;

// The whole text of a file of games. Only a regular file is read (a pipe or a device is
// refused at once) and only up to kGroessteTextDatei; false with the reason in English
// ("no such file", "not a regular file", "cannot be opened", "larger than 64 MB", "read
// error").
bool TextDateiLesen(const std::string& pfad, std::string& text, std::string& grund);
