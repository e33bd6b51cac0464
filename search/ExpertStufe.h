// The Expert levels, beside the 22 levels of Spielstaerke.h: the Expert search at a time
// per move or per game, and two that solve the end exactly from a fixed number of empties
// whatever it takes. Level 0 is none (the player plays its level); 1..kAnzahlExpertStufen
// are the rows of kExpertStufen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "search/ExpertSuche.h"

constexpr int kKeineExpertStufe = 0;
constexpr int kAnzahlExpertStufen = 7;

enum class TExpertStufenArt { ZugZeit, PartieZeit };

struct TExpertStufe {
  TExpertStufenArt art;
  int64_t ms;      // per move or per game
  int exaktAb;     // the end solved exactly, without a time limit, from this many empties (0: by the time)
  std::string_view text;
};

// Level 1..7 is row 0..6.
constexpr std::array<TExpertStufe, kAnzahlExpertStufen> kExpertStufen = {{
    {TExpertStufenArt::ZugZeit, 1000, 0, "Expert 1 sec / move"},
    {TExpertStufenArt::ZugZeit, 5000, 0, "Expert 5 sec / move"},
    {TExpertStufenArt::ZugZeit, 15000, 0, "Expert 15 sec / move"},
    {TExpertStufenArt::PartieZeit, 5 * 60000, 0, "Expert 5 min / game"},
    {TExpertStufenArt::PartieZeit, 15 * 60000, 0, "Expert 15 min / game"},
    {TExpertStufenArt::ZugZeit, 5000, 24, "Expert exact from 24 empties"},
    {TExpertStufenArt::ZugZeit, 15000, 28, "Expert exact from 28 empties"},
}};

constexpr bool IstExpertStufe(int stufe) { return stufe >= 1 && stufe <= kAnzahlExpertStufen; }

// The text of a level, empty for none.
constexpr std::string_view ExpertStufenText(int stufe) {
  return IstExpertStufe(stufe) ? kExpertStufen[static_cast<size_t>(stufe - 1)].text : std::string_view{};
}

// The times and the exact solve of a search at Expert level `stufe` (1..7) for a side that
// has used `verbrauchtMs` of its game clock, at `leer` empties, on `threads` threads.
void ExpertStufeAnwenden(TExpertAuftrag& auftrag, int stufe, int64_t verbrauchtMs, int leer, int threads);
