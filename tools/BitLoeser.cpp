// Bitboard end-game solver: bit s is square s (8 * row + column), so a shift by 1 is the
// next column and a shift by 8 the next row; horizontal and diagonal runs mask off
// columns 0 and 7 so that no run wraps round the edge.
#include "tools/BitLoeser.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint64_t kOhneRand = 0x7e7e7e7e7e7e7e7eULL;  // columns 1 to 6
constexpr uint64_t kEcken = 0x8100000000000081ULL;
constexpr int kTabelleAb = 8;                          // fewer empties: no table
constexpr int kSortierenAb = 7;                        // fewer empties: squares in bit order

// One step in direction S (a square-number difference) for every bit.
template <int S>
constexpr uint64_t Schieben(uint64_t b) {
  if constexpr (S > 0) {
    return b << S;
  } else {
    return b >> -S;
  }
}

// Runs of opponent discs from the own discs in one direction, and the empty square after.
template <int S>
uint64_t Richtung(uint64_t eigene, uint64_t gegner, uint64_t leer) {
  uint64_t f = gegner & Schieben<S>(eigene);
  for (int i = 0; i < 5; ++i) f |= gegner & Schieben<S>(f);
  return leer & Schieben<S>(f);
}

// The opponent discs between the move square `zug` and the next own disc in one direction.
template <int S>
uint64_t Lauf(uint64_t zug, uint64_t eigene, uint64_t gegner) {
  uint64_t lauf = 0, b = Schieben<S>(zug);
  while ((b & gegner) != 0) {
    lauf |= b;
    b = Schieben<S>(b);
  }
  return (b & eigene) != 0 ? lauf : 0;
}

}  // namespace

TBitLoeser::TBitLoeser(int bits) : tabelle_(size_t{1} << bits), maske_((uint64_t{1} << bits) - 1) {}

uint64_t TBitLoeser::Zuege(uint64_t eigene, uint64_t gegner) {
  const uint64_t leer = ~(eigene | gegner);
  const uint64_t innen = gegner & kOhneRand;
  return Richtung<1>(eigene, innen, leer) | Richtung<-1>(eigene, innen, leer) | Richtung<8>(eigene, gegner, leer) |
         Richtung<-8>(eigene, gegner, leer) | Richtung<7>(eigene, innen, leer) | Richtung<-7>(eigene, innen, leer) |
         Richtung<9>(eigene, innen, leer) | Richtung<-9>(eigene, innen, leer);
}

uint64_t TBitLoeser::Umdrehungen(int feld, uint64_t eigene, uint64_t gegner) {
  const uint64_t zug = uint64_t{1} << feld, innen = gegner & kOhneRand;
  return Lauf<1>(zug, eigene, innen) | Lauf<-1>(zug, eigene, innen) | Lauf<8>(zug, eigene, gegner) |
         Lauf<-8>(zug, eigene, gegner) | Lauf<7>(zug, eigene, innen) | Lauf<-7>(zug, eigene, innen) |
         Lauf<9>(zug, eigene, innen) | Lauf<-9>(zug, eigene, innen);
}

int TBitLoeser::Endwert(uint64_t eigene, uint64_t gegner) {
  const int e = std::popcount(eigene), g = std::popcount(gegner), leer = 64 - e - g;
  if (e > g) return e - g + leer;
  if (e < g) return e - g - leer;
  return 0;
}

TBitLoeser::TEintrag& TBitLoeser::Platz(uint64_t eigene, uint64_t gegner) {
  uint64_t h = eigene * 0x9e3779b97f4a7c15ULL ^ (gegner + 0x632be59bd9b4e019ULL) * 0xc2b2ae3d27d4eb4fULL;
  h ^= h >> 29;
  return tabelle_[h & maske_];
}

int TBitLoeser::Loesen(uint64_t eigene, uint64_t gegner) {
  // A new mark makes every entry of earlier solves stale; at the wrap the table is cleared.
  if (++marke_ == 0) {
    std::fill(tabelle_.begin(), tabelle_.end(), TEintrag{});
    marke_ = 1;
  }
  return Suche(eigene, gegner, -64, 64);
}

int32_t TBitLoeser::Wert(const TStellung& stellung, int farbe) {
  uint64_t eigene = 0, gegner = 0;
  for (int f = 0; f < 64; ++f) {
    const int inhalt = stellung.FeldInhalt(f);
    if (inhalt == farbe) eigene |= uint64_t{1} << f;
    if (inhalt == Gegner(farbe)) gegner |= uint64_t{1} << f;
  }
  const int32_t wert = Loesen(eigene, gegner) * 100;
  return farbe == kFarbe1 ? wert : -wert;
}

int TBitLoeser::Suche(uint64_t eigene, uint64_t gegner, int alpha, int beta) {
  ++knoten_;
  // 1. No move: pass, or the game is over.
  uint64_t zuege = Zuege(eigene, gegner);
  if (zuege == 0) {
    if (Zuege(gegner, eigene) == 0) return Endwert(eigene, gegner);
    return -Suche(gegner, eigene, -beta, -alpha);
  }
  const uint64_t leer = ~(eigene | gegner);
  const int anzahlLeer = std::popcount(leer);
  if (anzahlLeer == 1) {
    const int feld = std::countr_zero(leer);
    const uint64_t f = Umdrehungen(feld, eigene, gegner);
    return Endwert(eigene | f | leer, gegner & ~f);
  }
  // 2. The table narrows the window and names the move to try first.
  TEintrag* eintrag = nullptr;
  int zuerst = -1;
  if (anzahlLeer >= kTabelleAb) {
    eintrag = &Platz(eigene, gegner);
    if (eintrag->marke == marke_ && eintrag->eigene == eigene && eintrag->gegner == gegner) {
      if (eintrag->unten >= beta) return eintrag->unten;
      if (eintrag->oben <= alpha) return eintrag->oben;
      alpha = std::max<int>(alpha, eintrag->unten);
      beta = std::min<int>(beta, eintrag->oben);
      if (alpha >= beta) return alpha;
      zuerst = eintrag->zug;
    }
  }
  const int alphaAnfang = alpha, betaAnfang = beta;
  // 3. Move order: the table's move, then fewest replies first (bit order near the end).
  int felder[32], rang[32];
  uint64_t gedreht[32];
  int n = 0;
  while (zuege != 0) {
    const int feld = std::countr_zero(zuege);
    zuege &= zuege - 1;
    felder[n] = feld;
    gedreht[n] = Umdrehungen(feld, eigene, gegner);
    if (feld == zuerst) {
      rang[n] = -1;
    } else if (anzahlLeer >= kSortierenAb) {
      // The opponent's replies, a corner reply counting twice.
      const uint64_t antworten = Zuege(gegner & ~gedreht[n], eigene | gedreht[n] | (uint64_t{1} << feld));
      rang[n] = std::popcount(antworten) + std::popcount(antworten & kEcken);
    } else {
      rang[n] = 0;
    }
    ++n;
  }
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && rang[j] < rang[j - 1]; --j) {
      std::swap(rang[j], rang[j - 1]);
      std::swap(felder[j], felder[j - 1]);
      std::swap(gedreht[j], gedreht[j - 1]);
    }
  }
  // 4. Principal variation: the first move with the whole window, the others with a null
  // window and again with the rest of the window when they beat alpha.
  int bester = -65, besterZug = -1;
  for (int i = 0; i < n; ++i) {
    const uint64_t f = gedreht[i];
    const uint64_t kindEigene = gegner & ~f, kindGegner = eigene | f | (uint64_t{1} << felder[i]);
    int v;
    if (i == 0) {
      v = -Suche(kindEigene, kindGegner, -beta, -alpha);
    } else {
      v = -Suche(kindEigene, kindGegner, -alpha - 1, -alpha);
      if (v > alpha && v < beta) v = -Suche(kindEigene, kindGegner, -beta, -v);
    }
    if (v > bester) {
      bester = v;
      besterZug = felder[i];
      if (v > alpha) alpha = v;
      if (alpha >= beta) break;
    }
  }
  // 5. Store the bound the window gives.
  if (eintrag != nullptr) {
    const bool gleich = eintrag->marke == marke_ && eintrag->eigene == eigene && eintrag->gegner == gegner;
    if (!gleich) *eintrag = TEintrag{eigene, gegner, -64, 64, -1, marke_};
    if (bester > alphaAnfang) eintrag->unten = static_cast<int8_t>(std::max<int>(eintrag->unten, bester));
    if (bester < betaAnfang) eintrag->oben = static_cast<int8_t>(std::min<int>(eintrag->oben, bester));
    eintrag->zug = static_cast<int8_t>(besterZug);
  }
  return bester;
}
