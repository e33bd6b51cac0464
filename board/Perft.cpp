// Perft, counting the last ply without making its moves.
#include "board/Perft.h"

#include <bit>

namespace {

int ZuegeZaehlen(const TStellung& s, int farbe) { return BitAnzahl(s.LegaleFelder(farbe)); }

uint64_t PerftKnoten(const TStellung& s, int farbe, int tiefe, bool gepasst) {
  if (tiefe == 1) {
    // Each move is a leaf; no move means one leaf, a pass or the end of the game.
    const int n = ZuegeZaehlen(s, farbe);
    return n > 0 ? static_cast<uint64_t>(n) : 1;
  }
  const uint64_t zuege = s.LegaleFelder(farbe);
  uint64_t blaetter = 0;
  for (uint64_t rest = zuege; rest != 0; rest &= rest - 1) {
    TStellung kind = s;
    kind.ZugAusfuehren(TZug{farbe, std::countr_zero(rest)});
    blaetter += PerftKnoten(kind, Gegner(farbe), tiefe - 1, false);
  }
  if (zuege != 0) return blaetter;
  if (gepasst) return 1;  // neither side can move: the game is over
  return PerftKnoten(s, Gegner(farbe), tiefe - 1, true);
}

}  // namespace

uint64_t Perft(const TStellung& stellung, int farbe, int tiefe) {
  if (tiefe <= 0) return 1;
  return PerftKnoten(stellung, farbe, tiefe, false);
}
