// The texts of the three choice lists of the levels dialog: the 22 levels, the nine hash
// sizes and the three variations, each addressed by its index.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "search/HashTableGenerator.h"
#include "search/Spielstaerke.h"

constexpr int kAnzahlVariationen = 3;

// Level index 0..21 -> its text.
constexpr std::array<std::string_view, kAnzahlSpielstaerken> kStufenTexte = {
    "Level  2,  6,  4", "Level  5,  9,  8", "Level  8, 15, 12", "Level 11, 18, 15", "Level 13, 20, 17",
    "Level 15, 22, 19", "2 sec / move",     "5 sec / move",     "15 sec / move",    "1 min / move",
    "3 min / move",     "15 min / move",    "2 min / game",     "5 min / game",     "15 min / game",
    "1 hr / game",      "3 hrs / game",     "10 hrs / game",    "Win / loss",       "Win / loss complete",
    "Solving exakt",    "Solving exakt complete"};

// Variation index 0..2 -> its text.
constexpr std::array<std::string_view, kAnzahlVariationen> kVariationsTexte = {"No variation", "Low variation",
                                                                              "High variation"};

constexpr std::string_view kKeinHashText = "No hash";
// Applied to the table size in MB (bytes / 1048576).
constexpr const char* kHashFormat = "%3.1f MB hash";

// The Expert group of the dialog: the entry for no Expert level, and the threads.
constexpr std::string_view kExpertAusText = "Off";
// "All cores" for 0, "1 thread", "N threads".
std::string ExpertThreadText(int threads);

// The text of an index; empty outside the list.
std::string StufenText(int stufe);
std::string VariationsText(int variation);
// "No hash" for index 0, else the table size in the format above.
std::string HashText(int hashIndex);
