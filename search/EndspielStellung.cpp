// The end-game board: construction from a position, and the discs of a colour as a bit
// mask for the move loops, which find legal squares and flips on the masks
// (board/BitBrett.h) and play moves with NachZug.
#include "search/EndspielStellung.h"

#include "board/FeldSchluessel.h"
#include "board/Konstanten.h"

namespace {

// The even bits of a word packed into its low 16 bits.
constexpr uint32_t GeradeBits(uint32_t x) {
  x &= 0x55555555u;
  x = (x | (x >> 1)) & 0x33333333u;
  x = (x | (x >> 2)) & 0x0F0F0F0Fu;
  x = (x | (x >> 4)) & 0x00FF00FFu;
  return (x | (x >> 8)) & 0x0000FFFFu;
}

}  // namespace

TEndspielStellung::TEndspielStellung(const TStellung& stellung) {
  for (int s = 0; s < kAnzahlFelder; ++s) {
    const int c = stellung.FeldInhalt(s);
    if (c == kLeer) continue;
    brett[s >> 4] |= static_cast<uint32_t>(c) << (2 * (s & 15));
    hash ^= kFeldSchluessel[s][c];
    if (c == kFarbe1) ++steine1;
    --leer;
  }
}

uint64_t TEndspielStellung::Steine(int farbe) const {
  // Colour 1 is the low bit of a square's pair, colour 2 the high bit.
  const int verschiebung = farbe == kFarbe1 ? 0 : 1;
  uint64_t maske = 0;
  for (int w = 0; w < 4; ++w) maske |= static_cast<uint64_t>(GeradeBits(brett[w] >> verschiebung)) << (16 * w);
  return maske;
}
