// The string table as one constant array sorted by number, searched by halving.
#include "platform/StringTabelle.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace {

struct TStringEintrag {
  int nummer;
  std::string_view text;
};

// One row per text: number, text. Sorted by number (checked below).
constexpr std::array kStringTabelle = {
    TStringEintrag{kStrSpieler1, "Player 1"},
    TStringEintrag{kStrSpieler2, "Player 2"},
    TStringEintrag{kStrSucheStart, "Starting search"},
    TStringEintrag{kStrAnfangsBewertung, "Initial evaluation"},
    TStringEintrag{kStrRuheBewertung, "Quiet scene  eval."},
    TStringEintrag{kStrMittelspielTiefe, "Midgame search, depth"},
    TStringEintrag{kStrEndspielTiefe, "Endgame search, depth"},
    TStringEintrag{kStrIntervall, "interval"},
    TStringEintrag{kStrToleranz, "tolerance"},
    TStringEintrag{kStrUnendlich, "inf"},
    TStringEintrag{kStrSteine, "discs"},
    TStringEintrag{kStrSieg, "Win"},
    TStringEintrag{kStrRemis, "Draw"},
    TStringEintrag{kStrNiederlage, "Loss"},
    TStringEintrag{kStrBuch, "book"},
    TStringEintrag{kStrNichtImBuch, "not in book"},
    TStringEintrag{kStrAbbruch, "Abort by user"},
    TStringEintrag{kStrBlaetter, "leafs,"},
    TStringEintrag{kStrKnoten, "nodes,"},
    TStringEintrag{kStrSumme, "total,"},
    TStringEintrag{kStrProSekunde, "per second"},
    TStringEintrag{kStrHashBelegung, "Usage of hash table"},
    TStringEintrag{kStrEinzigerZug, "Only move"},
    TStringEintrag{kStrZufallsZug, "Random move"},
    TStringEintrag{kStrGewaehlterZug, "Move selected"},
    TStringEintrag{kStrTrennlinie, "====================================="},
    TStringEintrag{kStrPassen, "Orvandel passes ..."},
};

constexpr bool StrengSortiert() {
  for (size_t i = 1; i < kStringTabelle.size(); ++i) {
    if (kStringTabelle[i - 1].nummer >= kStringTabelle[i].nummer) return false;
  }
  return true;
}
static_assert(StrengSortiert(), "the string table must be sorted by number without duplicates");

const TStringEintrag* Finden(int nummer) {
  const auto it = std::lower_bound(kStringTabelle.begin(), kStringTabelle.end(), nummer,
                                   [](const TStringEintrag& e, int n) { return e.nummer < n; });
  if (it == kStringTabelle.end() || it->nummer != nummer) return nullptr;
  return &*it;
}

}  // namespace

std::string LadeString(int nummer) {
  const TStringEintrag* e = Finden(nummer);
  if (e == nullptr) {
    char puffer[kStringPuffer];
    std::snprintf(puffer, sizeof puffer, "Resource %d not found.", nummer);
    return puffer;
  }
  return std::string(e->text.substr(0, kStringPuffer - 1));
}

bool StringVorhanden(int nummer) { return Finden(nummer) != nullptr; }
