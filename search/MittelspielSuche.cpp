// The midgame search: node (game end, horizon, quiescence, table), move loop (ProbCut,
// stand pat, first move, pass, children) and the ProbCut verification. Every child is a
// local copy of the position, so no call in the loop is virtual and nothing is allocated.
#include "search/MittelspielSuche.h"

#include <array>
#include <cassert>

#include "board/BitBrett.h"
#include "eval/Stufen.h"
#include "search/SuchKonstanten.h"

namespace {

// Stage constants: the values at 4, 8, ..., 52 empties (entry 0 also below, entry 12 also
// above), interpolated like the evaluation's; the stage table must have been built.
// Parity term (added for an odd number of empties, subtracted for an even one),
// side-to-move term (subtracted), no-free-move term, corner-move term.
constexpr std::array<int32_t, kAnzahlStufen> kParitaet = {76,   57,   1,    -66,  -64,  -116, -149,
                                                          -158, -190, -203, -224, -241, -268};
constexpr std::array<int32_t, kAnzahlStufen> kAmZug = {8, 113, 177, 315, 278, 337, 358,
                                                       340, 320, 323, 252, 220, 176};
constexpr std::array<int32_t, kAnzahlStufen> kKeinFreierZug = {-14,  -72,  -150,  -227,  -252,  -561, -1244,
                                                               -944, -929, -1497, -2690, -2466, 0};
constexpr std::array<int32_t, kAnzahlStufen> kEckZug = {80,  147, 100, 211, 199, 323, 307,
                                                        422, 181, 473, 86,  197, 49};

// The stage terms of the static evaluation for each empties count 0..64, interpolated
// once: the parity term with its sign minus the side-to-move term, the no-free-move term
// and the corner-move term.
struct TStufenTerme {
  int32_t basis;
  int32_t keinFreierZug;
  int32_t eckZug;
};

const std::array<TStufenTerme, kAnzahlFelder + 1>& StufenTerme() {
  // Built on first use, after the stage table (the search runs only on built tables).
  static const std::array<TStufenTerme, kAnzahlFelder + 1> terme = [] {
    std::array<TStufenTerme, kAnzahlFelder + 1> t{};
    for (int32_t e = 0; e <= kAnzahlFelder; ++e) {
      const int32_t paritaet = StufenWert(kParitaet.data(), e);
      t[e].basis = ((e & 1) != 0 ? paritaet : -paritaet) - StufenWert(kAmZug.data(), e);
      t[e].keinFreierZug = StufenWert(kKeinFreierZug.data(), e);
      t[e].eckZug = StufenWert(kEckZug.data(), e);
    }
    return t;
  }();
  return terme;
}

// Static evaluation with the two line-flag tests already answered.
int32_t StatischMit(const TStellung& stellung, int farbe, bool freierZug, bool eckZug) {
  const TStufenTerme& t = StufenTerme()[stellung.Leer()];
  const int32_t b = stellung.Bewertung();
  int32_t wert = farbe == kFarbe1 ? b : -b;
  wert += t.basis;
  if (!freierZug) wert += t.keinFreierZug;
  if (eckZug) wert += t.eckZug;
  return wert;
}

// Base of a won game: every win scores above 32700, more discs score higher.
constexpr int32_t kGewinnBasis = kUnendlich - 3;

// The disc counts decide; empties are not counted.
int32_t SpielEndeFuer1(int32_t steine1, int32_t steine2) {
  if (steine1 == steine2) return 0;
  if (steine1 > steine2) return kGewinnBasis - 2 * steine2;
  return 2 * steine1 - kGewinnBasis;
}

constexpr uint64_t kEcken = 0x8100000000000081ULL;
// C- and X-squares: a move onto any other square is a free move.
constexpr uint64_t kCUndX = 0x42C300000000C342ULL;

// A node of the recursion: the position and, as bit masks, the discs of the side to move
// and of its opponent. The masks give the legal squares of a node at once and the discs a
// move turns; the position's regions feed the evaluation. The line flags that
// HatEckzug and HatFreienZug read say no more than the legal squares do: a colour can move
// into a corner exactly when a corner is legal, and has a free move exactly when a square
// other than a C- or X-square is.
struct TKnoten {
  TStellung stellung;
  uint64_t eigen;
  uint64_t gegner;

  uint64_t Legal() const { return TBitBrett::LegaleFelder(eigen, gegner); }
  // The child after the move on `feld` of the side to move `farbe`.
  TKnoten Kind(int farbe, int feld) const {
    const uint64_t umgedreht = TBitBrett::Umdrehungen(feld, eigen, gegner);
    TKnoten kind{stellung, gegner ^ umgedreht, eigen | umgedreht | (uint64_t{1} << feld)};
    kind.stellung.ZugAusfuehrenMit(TZug{farbe, feld}, umgedreht);
    return kind;
  }
  // The same position with the opponent to move.
  TKnoten Gepasst() const { return TKnoten{stellung, gegner, eigen}; }
};

TKnoten KnotenAus(const TStellung& stellung, int farbe) {
  return TKnoten{stellung, stellung.Steine(farbe), stellung.Steine(Gegner(farbe))};
}

bool FreierZug(uint64_t legal) { return (legal & ~kCUndX) != 0; }
bool EckZug(uint64_t legal) { return (legal & kEcken) != 0; }

// Walks the first `anzahl` squares of the search order list for one colour, passing over
// the move tried first: the legal squares of the list in list order.
struct TMittelspielGenerator {
  const TFeldListe& liste;
  int anzahl;
  uint64_t rest;  // legal squares not yet returned (nor tried first)
  int32_t index = -1;

  void Ueberspringen(int feld) { rest &= ~(uint64_t{1} << feld); }

  // The next legal candidate in list order, or -1.
  int Naechster() {
    while (rest != 0 && ++index < anzahl) {
      const int feld = liste[index];
      if ((rest >> feld) & 1) {
        rest &= ~(uint64_t{1} << feld);
        return feld;
      }
    }
    return -1;
  }
};

int32_t Suche(TSuchKontext& k, const TKnoten& n, bool gepasst, int farbe, TZug& zug, int32_t tiefe, int32_t alpha,
              int32_t beta, const TSuchGrenzen& grenzen);
int32_t Zuege(TSuchKontext& k, const TKnoten& n, uint64_t legal, bool gepasst, int farbe, TZug& zug, int32_t tiefe,
              bool ruhe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen);
bool ProbCut(TSuchKontext& k, const TKnoten& n, bool gepasst, int farbe, int32_t reduziert, int32_t alpha,
             int32_t beta, int32_t marge, int32_t& wert);

int32_t Suche(TSuchKontext& k, const TKnoten& n, bool gepasst, int farbe, TZug& zug, int32_t tiefe, int32_t alpha,
              int32_t beta, const TSuchGrenzen& grenzen) {
  const TStellung& stellung = n.stellung;
  // 1. Full board: the game is over.
  if (stellung.Leer() == 0) {
    ++k.blaetter;
    return SpielEndeWert(stellung, farbe);
  }
  const uint64_t legal = n.Legal();
  // 2. Far beyond the horizon: static, even when the side must pass.
  if (tiefe <= -4) {
    ++k.blaetter;
    return StatischMit(stellung, farbe, FreierZug(legal), EckZug(legal));
  }
  // 3. At the horizon corner moves are searched on; a quiet position with a free move is a leaf.
  bool ruhe = false;
  if (tiefe < 1) {
    if (EckZug(legal)) {
      ruhe = true;
    } else if (FreierZug(legal)) {
      ++k.blaetter;
      return StatischMit(stellung, farbe, true, false);
    }
  }
  // 4. An inner node.
  ++k.knoten;
  int32_t unten = -kUnendlich, oben = kUnendlich;
  int32_t alpha2 = alpha, beta2 = beta;
  const bool proben = grenzen.probe <= tiefe;
  const bool speichern = grenzen.speichern <= tiefe;
  uint32_t hash = 0;
  TSchluessel schluessel{};
  if (proben || speichern) {
    assert(k.tabelle != nullptr);  // the limits of a search without a table never probe
    hash = stellung.Hash();
    schluessel = stellung.Schluessel();
    // A node that only stores finds its slot after its moves: the slot loads meanwhile.
    if (!proben) k.tabelle->Vorladen(hash);
  }
  // 5. The table gives a move to try first and may narrow or settle the window.
  THashTable::TSonde sonde{};
  if (proben) {
    sonde = k.tabelle->Sondieren(hash, schluessel, farbe);
    if (sonde.gefunden) {
      zug = TZug{farbe, k.tabelle->Slot(sonde.slot).zugFeld};
      const TFenster f = k.tabelle->NarrowWindow(alpha, beta);
      unten = f.unten;
      oben = f.oben;
      alpha2 = f.alpha;
      beta2 = f.beta;
      if (alpha2 == beta2) return alpha2;
    }
  }
  // 6. The move loop in the narrowed window.
  int32_t v = Zuege(k, n, legal, gepasst, farbe, zug, tiefe, ruhe, alpha2, beta2, grenzen);
  // 7. A result outside a narrowed window is searched again on the side where it fell.
  if (v <= alpha2 && alpha2 > alpha) {
    v = Zuege(k, n, legal, gepasst, farbe, zug, tiefe, ruhe, alpha, alpha2, grenzen);
  } else if (v >= beta2 && beta2 < beta) {
    v = Zuege(k, n, legal, gepasst, farbe, zug, tiefe, ruhe, beta2, beta, grenzen);
  }
  // 8. Store with the window the node was called with; a value cut short by a stop is
  //    only a guess and stays out of the table.
  if (speichern && !k.Gestoppt()) {
    if (proben) {
      k.tabelle->StoreNachSonde(sonde, schluessel, farbe, zug.feld, v, alpha, beta, unten, oben);
    } else {
      k.tabelle->Store(hash, schluessel, farbe, zug.feld, v, alpha, beta, unten, oben);
    }
  }
  // 9. The value, from the side to move's view.
  return v;
}

int32_t Zuege(TSuchKontext& k, const TKnoten& n, uint64_t legal, bool gepasst, int farbe, TZug& zug, int32_t tiefe,
              bool ruhe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen) {
  // 1. ProbCut: the wide test from depth 11, then the narrow one from depth 7.
  if (grenzen.probCut <= tiefe) {
    int32_t wert = 0;
    if (tiefe > 10 && ProbCut(k, n, gepasst, farbe, tiefe - 8, alpha, beta, kProbCutMargeWeit, wert)) {
      return wert;
    }
    if (tiefe > 6 && ProbCut(k, n, gepasst, farbe, tiefe - 4, alpha, beta, kProbCutMargeEng, wert)) {
      return wert;
    }
  }
  // 2. Quiescence stands pat on the static evaluation.
  int32_t best = alpha;
  if (ruhe) {
    ++k.blaetter;
    const int32_t statisch = StatischMit(n.stellung, farbe, FreierZug(legal), EckZug(legal));
    if (statisch > best) best = statisch;
    if (best >= beta) return best;
  }
  // 3. Candidates: the corners only in quiescence, else the whole search order list.
  TMittelspielGenerator g{k.reihenfolge, ruhe ? k.reihenfolge.gruppe : k.reihenfolge.laenge, legal};
  // 4. The move record's move first, when it is legal; the list passes over it later.
  int feld;
  const TZug erster = zug;
  if (!erster.IstNull() && erster.farbe == farbe && ((legal >> erster.feld) & 1)) {
    feld = erster.feld;
    g.Ueberspringen(feld);
  } else {
    feld = g.Naechster();
    // 5. No move: game over, or a pass that costs one ply.
    if (feld < 0) {
      zug = kNullZug;
      if (gepasst) {
        ++k.blaetter;
        return SpielEndeWert(n.stellung, farbe);
      }
      TZug frisch = kNullZug;
      return -Suche(k, n.Gepasst(), true, Gegner(farbe), frisch, tiefe - 1, -beta, -best, grenzen);
    }
  }
  // 6. One reply record for all children: each starts with its elder sibling's refutation.
  TZug antwort = kNullZug;
  // 7. The children.
  for (;;) {
    const int32_t v = -Suche(k, n.Kind(farbe, feld), false, Gegner(farbe), antwort, tiefe - 1, -beta, -best, grenzen);
    if (v > best) {
      zug = TZug{farbe, feld};
      best = v;
      if (best >= beta) break;
    }
    if (k.Poll()) break;
    feld = g.Naechster();
    if (feld < 0) break;
  }
  // 8. At least alpha; beyond beta on a cut-off.
  return best;
}

bool ProbCut(TSuchKontext& k, const TKnoten& n, bool gepasst, int farbe, int32_t reduziert, int32_t alpha,
             int32_t beta, int32_t marge, int32_t& wert) {
  TZug probe = kNullZug;  // shared by both shallow searches
  const TSuchGrenzen grenzen = k.flacheGrenzen;
  // 1. Does a shallow search clear beta by the margin?
  const int32_t h = beta + marge;
  if (Suche(k, n, gepasst, farbe, probe, reduziert, h - 1, h, grenzen) >= h) {
    wert = beta;
    return true;
  }
  // 2. Does it stay below alpha by the margin?
  const int32_t l = alpha - marge;
  if (Suche(k, n, gepasst, farbe, probe, reduziert, l, l + 1, grenzen) <= l) {
    wert = alpha;
    return true;
  }
  // 3. Neither: the full search decides.
  return false;
}

}  // namespace

int32_t SpielEndeWert(const TStellung& stellung, int farbe) {
  const int32_t w = SpielEndeFuer1(stellung.Steine1(), stellung.Steine2());
  return farbe == kFarbe1 ? w : -w;
}

int32_t StatischeBewertung(const TStellung& stellung, int farbe) {
  return StatischMit(stellung, farbe, stellung.HatFreienZug(farbe), stellung.HatEckzug(farbe));
}

int32_t MittelspielSuche(TSuchKontext& k, const TStellung& stellung, bool gepasst, int farbe, TZug& zug,
                         int32_t tiefe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen) {
  return Suche(k, KnotenAus(stellung, farbe), gepasst, farbe, zug, tiefe, alpha, beta, grenzen);
}

int32_t MittelspielZuege(TSuchKontext& k, const TStellung& stellung, bool gepasst, int farbe, TZug& zug,
                         int32_t tiefe, bool ruhe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen) {
  const TKnoten n = KnotenAus(stellung, farbe);
  return Zuege(k, n, n.Legal(), gepasst, farbe, zug, tiefe, ruhe, alpha, beta, grenzen);
}

bool ProbCutTest(TSuchKontext& k, const TStellung& stellung, bool gepasst, int farbe, int32_t reduziert,
                 int32_t alpha, int32_t beta, int32_t marge, int32_t& wert) {
  return ProbCut(k, KnotenAus(stellung, farbe), gepasst, farbe, reduziert, alpha, beta, marge, wert);
}
