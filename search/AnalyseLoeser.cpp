// The analysis solver's search: principal-variation null windows, moves ordered by the
// opponent's replies (fewest first), a table of bounds keyed by both masks. Bounds found
// by any solve stay true for their position, so the table is kept from solve to solve.
#include "search/AnalyseLoeser.h"

#include <algorithm>
#include <bit>
#include <new>

#include "board/BitBrett.h"

namespace {

constexpr uint64_t kEcken = 0x8100000000000081ULL;
constexpr int kTabelleAb = 8;     // fewer empties: no table
constexpr int kSortierenAb = 7;   // fewer empties: squares in bit order
constexpr int kAbbruchAb = 9;
constexpr int kMinTabellenBits = 10;
constexpr int kMaxTabellenBits = 30;     // fewer empties: the subtree is too small to look at the request

}  // namespace

TAnalyseLoeser::TAnalyseLoeser(int tabellenBits) {
  for (int bits = std::clamp(tabellenBits, kMinTabellenBits, kMaxTabellenBits); bits >= kMinTabellenBits; --bits) {
    tabelle_.reset(new (std::nothrow) TEintrag[size_t{1} << bits]);
    if (tabelle_ != nullptr) {
      tabellenBits_ = bits;
      maske_ = (uint64_t{1} << bits) - 1;
      return;
    }
  }
  // Not even the smallest table: the one-entry stand-in keeps every probe valid.
  tabelle_.reset(new TEintrag[1]);
}

TAnalyseSeiten TAnalyseLoeser::Seiten(const TStellung& stellung, int farbe) {
  TAnalyseSeiten s;
  for (int f = 0; f < kAnzahlFelder; ++f) {
    const int inhalt = stellung.FeldInhalt(f);
    if (inhalt == farbe) s.eigen |= uint64_t{1} << f;
    if (inhalt == Gegner(farbe)) s.gegner |= uint64_t{1} << f;
  }
  return s;
}

int TAnalyseLoeser::Endwert(uint64_t eigen, uint64_t gegner) {
  const int e = std::popcount(eigen), g = std::popcount(gegner), leer = 64 - e - g;
  if (e > g) return e - g + leer;
  if (e < g) return e - g - leer;
  return 0;
}

TAnalyseLoeser::TEintrag& TAnalyseLoeser::Platz(uint64_t eigen, uint64_t gegner) {
  uint64_t h = eigen * 0x9e3779b97f4a7c15ULL ^ (gegner + 0x632be59bd9b4e019ULL) * 0xc2b2ae3d27d4eb4fULL;
  h ^= h >> 29;
  return tabelle_[h & maske_];
}

void TAnalyseLoeser::Vorbereiten() {
  // The mark tells entries of this solve from older ones for replacement only.
  if (++marke_ == 0) marke_ = 1;
  abgebrochen_ = AbbruchVerlangt();
}

TAnalyseErgebnis TAnalyseLoeser::Loesen(TAnalyseSeiten seiten) {
  const uint64_t vorher = knoten_;
  Vorbereiten();
  TAnalyseErgebnis e;
  const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
  if (legal == 0) {
    if (!abgebrochen_) e.wert = Suche(seiten.eigen, seiten.gegner, -64, 64);
  } else if (!abgebrochen_) {
    // The root's own loop: the best move, and no cut-off by the table at the root.
    ++knoten_;
    int alpha = -65;
    int felder[64], n = 0;
    const TEintrag& t = Platz(seiten.eigen, seiten.gegner);
    const bool treffer = t.eigen == seiten.eigen && t.gegner == seiten.gegner && t.zug >= 0;
    if (treffer) felder[n++] = t.zug;
    for (uint64_t rest = legal; rest != 0; rest &= rest - 1) {
      if (!treffer || std::countr_zero(rest) != t.zug) felder[n++] = std::countr_zero(rest);
    }
    for (int i = 0; i < n; ++i) {
      const int feld = felder[i];
      const uint64_t f = TBitBrett::Umdrehungen(feld, seiten.eigen, seiten.gegner);
      const uint64_t kindEigen = seiten.gegner & ~f, kindGegner = seiten.eigen | f | (uint64_t{1} << feld);
      int v;
      if (alpha < -64) {
        v = -Suche(kindEigen, kindGegner, -64, 64);
      } else {
        v = -Suche(kindEigen, kindGegner, -alpha - 1, -alpha);
        if (v > alpha && !abgebrochen_) v = -Suche(kindEigen, kindGegner, -64, -v);
      }
      if (abgebrochen_) break;
      if (v > alpha) {
        alpha = v;
        e.zug = feld;
      }
    }
    e.wert = alpha;
  }
  e.abgebrochen = abgebrochen_;
  if (e.abgebrochen) e = TAnalyseErgebnis{true, 0, -1, 0};
  e.knoten = knoten_ - vorher;
  return e;
}

TAnalyseErgebnis TAnalyseLoeser::ZugWerteLoesen(TAnalyseSeiten seiten, TAnalyseZugWerte& werte) {
  werte = TAnalyseZugWerte{};
  const uint64_t vorher = knoten_;
  Vorbereiten();
  TAnalyseErgebnis e;
  const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
  if (legal == 0) {
    if (!abgebrochen_) e.wert = Suche(seiten.eigen, seiten.gegner, -64, 64);
  } else {
    e.wert = -65;
    for (uint64_t rest = legal; rest != 0; rest &= rest - 1) {
      TAnalyseZugWert& z = werte.zuege[static_cast<size_t>(werte.anzahl++)];
      z.feld = std::countr_zero(rest);
      if (abgebrochen_) continue;
      const uint64_t f = TBitBrett::Umdrehungen(z.feld, seiten.eigen, seiten.gegner);
      const int v = -Suche(seiten.gegner & ~f, seiten.eigen | f | (uint64_t{1} << z.feld), -64, 64);
      if (abgebrochen_) continue;
      z.wert = v;
      z.exakt = true;
      if (v > e.wert) {
        e.wert = v;
        e.zug = z.feld;
      }
    }
  }
  ++knoten_;
  e.abgebrochen = abgebrochen_;
  if (e.abgebrochen) {
    e.wert = 0;
    e.zug = -1;
  }
  e.knoten = knoten_ - vorher;
  return e;
}

int TAnalyseLoeser::Suche(uint64_t eigen, uint64_t gegner, int alpha, int beta) {
  ++knoten_;
  const uint64_t leer = ~(eigen | gegner);
  const int anzahlLeer = std::popcount(leer);
  // 1. Look at the abort request where the subtree is worth it.
  if (anzahlLeer >= kAbbruchAb && abbruch_.load(std::memory_order_relaxed)) {
    abgebrochen_ = true;
    return 0;
  }
  // 2. No move: pass, or the game is over.
  uint64_t zuege = TBitBrett::LegaleFelder(eigen, gegner);
  if (zuege == 0) {
    if (TBitBrett::LegaleFelder(gegner, eigen) == 0) return Endwert(eigen, gegner);
    return -Suche(gegner, eigen, -beta, -alpha);
  }
  if (anzahlLeer == 1) {
    const int feld = std::countr_zero(leer);
    const uint64_t f = TBitBrett::Umdrehungen(feld, eigen, gegner);
    return Endwert(eigen | f | leer, gegner & ~f);
  }
  // 3. The table narrows the window and names the move to try first.
  TEintrag* eintrag = nullptr;
  int zuerst = -1;
  if (anzahlLeer >= kTabelleAb) {
    eintrag = &Platz(eigen, gegner);
    if (eintrag->eigen == eigen && eintrag->gegner == gegner) {
      if (eintrag->unten >= beta) return eintrag->unten;
      if (eintrag->oben <= alpha) return eintrag->oben;
      alpha = std::max<int>(alpha, eintrag->unten);
      beta = std::min<int>(beta, eintrag->oben);
      if (alpha >= beta) return alpha;
      zuerst = eintrag->zug;
    }
  }
  const int alphaAnfang = alpha, betaAnfang = beta;
  // 4. Move order: the table's move, then fewest replies first (bit order near the end).
  int felder[32], rang[32];
  uint64_t gedreht[32];
  int n = 0;
  while (zuege != 0) {
    const int feld = std::countr_zero(zuege);
    zuege &= zuege - 1;
    felder[n] = feld;
    gedreht[n] = TBitBrett::Umdrehungen(feld, eigen, gegner);
    if (feld == zuerst) {
      rang[n] = -1;
    } else if (anzahlLeer >= kSortierenAb) {
      // The opponent's replies, a corner reply counting twice.
      const uint64_t antworten =
          TBitBrett::LegaleFelder(gegner & ~gedreht[n], eigen | gedreht[n] | (uint64_t{1} << feld));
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
  // 5. Principal variation: the first move with the whole window, the others with a null
  // window and again with the rest of the window when they beat alpha.
  int bester = -65, besterZug = -1;
  for (int i = 0; i < n; ++i) {
    const uint64_t f = gedreht[i];
    const uint64_t kindEigen = gegner & ~f, kindGegner = eigen | f | (uint64_t{1} << felder[i]);
    int v;
    if (i == 0) {
      v = -Suche(kindEigen, kindGegner, -beta, -alpha);
    } else {
      v = -Suche(kindEigen, kindGegner, -alpha - 1, -alpha);
      if (v > alpha && v < beta && !abgebrochen_) v = -Suche(kindEigen, kindGegner, -beta, -v);
    }
    if (abgebrochen_) return 0;
    if (v > bester) {
      bester = v;
      besterZug = felder[i];
      if (v > alpha) alpha = v;
      if (alpha >= beta) break;
    }
  }
  // 6. Store the bound the window gives.
  if (eintrag != nullptr) {
    const bool gleich = eintrag->eigen == eigen && eintrag->gegner == gegner;
    if (!gleich) *eintrag = TEintrag{eigen, gegner, -64, 64, -1, marke_};
    if (bester > alphaAnfang) eintrag->unten = static_cast<int8_t>(std::max<int>(eintrag->unten, bester));
    if (bester < betaAnfang) eintrag->oben = static_cast<int8_t>(std::min<int>(eintrag->oben, bester));
    eintrag->zug = static_cast<int8_t>(besterZug);
    eintrag->marke = marke_;
  }
  return bester;
}
