// Perft, counting the last ply without making its moves. Every node reads its discs from
// its rows once: they give the legal squares and each move's turned discs, with which
// the move changes the position's regions.
#include "board/Perft.h"

#include "board/BitBrett.h"

namespace {

uint64_t PerftKnoten(const TStellung& s, int farbe, int tiefe, bool gepasst) {
  uint64_t eigen = 0, gegner = 0;
  s.Steine(farbe, eigen, gegner);
  const uint64_t zuege = TBitBrett::LegaleFelder(eigen, gegner);
  if (tiefe == 1) {
    // Each move is a leaf; no move means one leaf, a pass or the end of the game.
    return zuege != 0 ? static_cast<uint64_t>(BitAnzahl(zuege)) : 1;
  }
  uint64_t blaetter = 0;
  for (uint64_t rest = zuege; rest != 0; rest &= rest - 1) {
    const int feld = __builtin_ctzll(rest);
    TStellung kind = s;
    kind.ZugAusfuehrenMit(TZug{farbe, feld}, TBitBrett::Umdrehungen(feld, eigen, gegner));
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
