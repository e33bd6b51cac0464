// The end-game solver's node and move loop on the compact board. No depth limit: a pass
// costs no ply, and the search ends only at the end of the game (or on a stop request).
// Inside the recursion each node also carries the discs of both sides as bit masks, so
// that legality is one mask per node and a move's flips are found once.
//
// A node has one of three shapes by its number of empties, each a node function with its
// move loop: Suche with Zuege (four or more; Suche also sends every node to its shape),
// SucheWenige<N> with WenigeZuege<N> (two or three: the squares listed once, each one's
// flips found when first needed) and EinFeld with EinFeldZuege (one: the only square,
// the full board after it scored from the count of its flips). EndspielZuege, a move
// loop alone at a root, runs the loop of the root's shape. Whatever the shape, the solver
// visits the same nodes in the same order:
//  1. Counts: a position with an empty square adds 1 to the node count, once, also when
//     its side passes; a full board and a game that ends with empty squares (neither
//     side can move) add 1 to the leaf count and none to the node count.
//  2. Order: the move record's move first when it is legal for the side to move, then the
//     legal squares in search order list order, the first one not again.
//  3. Children: one reply record for all children of a loop; the move record takes each
//     move that raises the best value, and the loop ends at beta; Poll after every child
//     that did not end the loop, and the loop ends when it says stop.
//  4. No move: the move record becomes the null move; the game is over after a pass,
//     else the opponent searches the same board with a fresh record and the window
//     turned round (KeinZug).
//  5. The table, only with two or more empties and when the player has one: a probe
//     before the loop (a found move goes first, a closed window returns), the loop again
//     on the side of a narrowed window that the value missed, a store with the window the
//     node was called with unless a stop cut the value short.
// Tests (tests/search/EndspielSucheTest.cpp): KnotenWieDieReihenfolgeVorgibt pins 1 to 5
// against a counting reference of these rules (value, nodes, leaves, polls, move record;
// whole nodes from two to ten empties and loops alone from one, without and with a
// table); PassKostetKeineTiefe and KeinerKannZiehen pin 4, VollesBrettIstEinBlatt and
// EinLeeresFeld the table's limit in 5, TabellenZugImRecord and
// EinGestoppterWertBleibtAusDerTabelle its move and its stop.
#include "search/EndspielSuche.h"

#include <utility>

#include "board/BitBrett.h"
#include "board/Konstanten.h"
#include "search/SuchKonstanten.h"

namespace {

// Discs of the side to move and of its opponent.
struct TSeiten {
  uint64_t eigen;
  uint64_t gegner;
};

// The legal squares in search order list order, passing over the move tried first. On
// the first call the squares become a mask of their places in the list (squares the list
// lacks drop out), so that each next square is the lowest place left.
struct TEndspielGenerator {
  const TSuchKontext* k;
  uint64_t rest;  // legal squares not yet returned (nor tried first); places after the first call
  bool plaetze = false;

  void Ueberspringen(int feld) { rest &= ~(uint64_t{1} << feld); }

  // The next legal square in list order, or -1.
  int Naechster() {
    if (!plaetze) {
      uint64_t p = 0;
      for (uint64_t f = rest; f != 0; f &= f - 1) {
        const unsigned platz = k->rang[__builtin_ctzll(f)];
        p |= uint64_t{platz != 255} << (platz & 63);
      }
      rest = p;
      plaetze = true;
    }
    if (rest == 0) return -1;
    const int platz = __builtin_ctzll(rest);
    rest &= rest - 1;
    return k->reihenfolge[platz];
  }
};

// A child's value `v` into the node's best so far; the move record takes the move that
// raised it. True on a cut-off (best at or above beta).
inline bool Besser(int32_t v, int farbe, int feld, TZug& zug, int32_t& best, int32_t beta) {
  if (v <= best) return false;
  zug = TZug{farbe, feld};
  best = v;
  return best >= beta;
}

// Disc difference x 100 for colour 1, empties to the winner.
int32_t ErgebnisFuer1(int32_t steine1, int32_t leer) {
  const int32_t d2 = kAnzahlFelder - leer - steine1;
  if (steine1 > d2) return (kAnzahlFelder - 2 * d2) * kEinheit;
  if (steine1 < d2) return (2 * steine1 - kAnzahlFelder) * kEinheit;
  return 0;
}

// Step 2 of every move loop, the side to move has no move: the game is over after a
// pass, a leaf scored with the empties to the winner; otherwise a pass, which costs no ply:
// `gegnerSuche` searches the same board for the opponent with a fresh move record.
template <typename TGegnerSuche>
[[gnu::always_inline]] inline int32_t KeinZug(TSuchKontext& k, int32_t steine1, int32_t leer, bool gepasst, int farbe,
                                              TZug& zug, TGegnerSuche gegnerSuche) {
  zug = kNullZug;
  if (gepasst) {
    ++k.blaetter;
    const int32_t fuer1 = ErgebnisFuer1(steine1, leer);
    return farbe == kFarbe1 ? fuer1 : -fuer1;
  }
  TZug frisch = kNullZug;
  return -gegnerSuche(frisch);
}

int32_t Zuege(TSuchKontext& k, const TEndspielStellung& brett, const TSeiten& seiten, uint64_t legal, bool gepasst,
              int farbe, TZug& zug, int32_t alpha, int32_t beta);

int32_t EinFeld(TSuchKontext& k, int32_t steine1, uint64_t eigen, uint64_t gegner, bool gepasst, int farbe, TZug& zug,
                int32_t alpha, int32_t beta);

// A move's flips, out of line: the move loops ask in several places, and one copy of
// the code serves them all (the solver's hot code stays small).
[[gnu::noinline]] TBitBrett::TDrehung Drehung(int feld, uint64_t eigen, uint64_t gegner) {
  return TBitBrett::Drehung(feld, eigen, gegner);
}

// The N empty squares of a node with two or three empties, in the order of the search
// order list (which holds every square empty at the root; any other would come last and
// stay untried, as in Zuege), with
// the discs a move on each turns, found when first asked for: a cut-off by an early move
// leaves the other squares' flips unneeded, and no mask of legal squares is needed. They
// serve all move loops of the node.
template <int N>
struct TLeereFelder {
  int feld[N];
  int imListe;  // how many of the N the list holds
  uint64_t eigen, gegner;
  uint64_t umgedreht[N];
  int32_t anzahl[N] = {};

  static constexpr uint64_t kUnbekannt = ~uint64_t{0};  // no move turns every disc

  TLeereFelder(const TSuchKontext& k, const TSeiten& seiten) : eigen(seiten.eigen), gegner(seiten.gegner) {
    uint64_t leer = ~(seiten.eigen | seiten.gegner);
    imListe = 0;
    for (int i = 0; i < N; ++i, leer &= leer - 1) {
      // Insertion by rank; ranks of list squares differ, the squares it lacks rank 255.
      int f = __builtin_ctzll(leer), j = i;
      for (; j > 0 && k.rang[f] < k.rang[feld[j - 1]]; --j) feld[j] = feld[j - 1];
      feld[j] = f;
      imListe += k.rang[f] != 255 ? 1 : 0;
      umgedreht[i] = kUnbekannt;
    }
  }

  uint64_t Umgedreht(int i) {
    if (umgedreht[i] == kUnbekannt) {
      const TBitBrett::TDrehung d = Drehung(feld[i], eigen, gegner);
      umgedreht[i] = d.felder;
      anzahl[i] = d.anzahl;
    }
    return umgedreht[i];
  }
  // The index of the empty square `f`, or -1.
  int Index(int f) const {
    for (int i = 0; i < N; ++i) {
      if (feld[i] == f) return i;
    }
    return -1;
  }
};

// Suche for a node with N = 2 or 3 empties: the same steps, for the move loops that know
// their children's empties.
template <int N>
int32_t SucheWenige(TSuchKontext& k, const TEndspielStellung& brett, const TSeiten& seiten, bool gepasst, int farbe,
                    TZug& zug, int32_t alpha, int32_t beta);

// A child: its board and the discs of its side to move and of the opponent.
struct TKind {
  TEndspielStellung brett;
  TSeiten seiten;
};

TKind KindAufstellen(TSuchKontext& k, const TEndspielStellung& brett, const TSeiten& seiten, int farbe, int feld,
                     bool vorladen) {
  const TBitBrett::TDrehung d = Drehung(feld, seiten.eigen, seiten.gegner);
  TKind kind{brett.NachZug(TZug{farbe, feld}, d.felder, d.anzahl),
             {seiten.gegner ^ d.felder, seiten.eigen | d.felder | (uint64_t{1} << feld)}};
  if (vorladen) k.tabelle->Vorladen(kind.brett.hash);
  return kind;
}

// Step 3 of a node, the table: a position found gives the move to try first and narrows
// the window `f` (which keeps the slot's bounds for the store). True when the window
// closed, on f.alpha.
[[gnu::always_inline]] inline bool Sondieren(TSuchKontext& k, const TEndspielStellung& brett, int farbe, TZug& zug,
                                             THashTable::TSonde& sonde, TFenster& f) {
  sonde = k.tabelle->Sondieren(brett.hash, brett.brett, farbe);
  if (!sonde.gefunden) return false;
  zug = TZug{farbe, k.tabelle->Slot(sonde.slot).zugFeld};
  f = k.tabelle->NarrowWindow(f.alpha, f.beta);
  return f.alpha == f.beta;
}

int32_t Suche(TSuchKontext& k, const TEndspielStellung& brett, const TSeiten& seiten, bool gepasst, int farbe, TZug& zug,
              int32_t alpha, int32_t beta) {
  // 1. Full board.
  if (brett.leer == 0) {
    ++k.blaetter;
    return EndspielErgebnis(brett, farbe);
  }
  // 2. An inner node. With one empty square it needs neither the table nor the move list.
  if (brett.leer == 1) return EinFeld(k, brett.steine1, seiten.eigen, seiten.gegner, gepasst, farbe, zug, alpha, beta);
  if (brett.leer == 2) return SucheWenige<2>(k, brett, seiten, gepasst, farbe, zug, alpha, beta);
  if (brett.leer == 3) return SucheWenige<3>(k, brett, seiten, gepasst, farbe, zug, alpha, beta);
  ++k.knoten;
  const bool tabelle = k.HatTabelle();
  // The legal squares first: they are worked out while the table slot is still loading.
  const uint64_t legal = TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner);
  // 3. The table, only with at least two empties and when the player has one.
  THashTable::TSonde sonde{};
  TFenster f{-kUnendlich, kUnendlich, alpha, beta};
  if (tabelle && Sondieren(k, brett, farbe, zug, sonde, f)) return f.alpha;
  int32_t alpha2 = f.alpha, beta2 = f.beta;
  // 4. The move loop; a result outside a narrowed window is searched again on that side.
  int32_t v = Zuege(k, brett, seiten, legal, gepasst, farbe, zug, alpha2, beta2);
  if (v <= alpha2 && alpha2 > alpha) {
    v = Zuege(k, brett, seiten, legal, gepasst, farbe, zug, alpha, alpha2);
  } else if (v >= beta2 && beta2 < beta) {
    v = Zuege(k, brett, seiten, legal, gepasst, farbe, zug, beta2, beta);
  }
  // 5. Store with the window the node was called with, unless a stop cut the value short.
  if (tabelle && !k.Gestoppt()) {
    k.tabelle->StoreNachSonde(sonde, brett.brett, farbe, zug.feld, v, alpha, beta, f.unten, f.oben);
  }
  // 6. The value, from the side to move's view.
  return v;
}

template <int N>
int32_t SucheWenige(TSuchKontext& k, const TEndspielStellung& brett, const TSeiten& seiten, bool gepasst, int farbe,
                    TZug& zug, int32_t alpha, int32_t beta) {
  ++k.knoten;
  const bool tabelle = k.HatTabelle();
  // 3. The table, when the player has one.
  THashTable::TSonde sonde{};
  TFenster f{-kUnendlich, kUnendlich, alpha, beta};
  if (tabelle && Sondieren(k, brett, farbe, zug, sonde, f)) return f.alpha;
  int32_t alpha2 = f.alpha, beta2 = f.beta;
  // 4. The move loop over the N squares, again on the side of a narrowed window missed
  //    (one call site here, so that the node holds one copy of the loop).
  TLeereFelder<N> z(k, seiten);
  int32_t v;
  for (bool nochmal = true;; nochmal = false) {
    v = WenigeZuege<N>(k, brett, seiten, z, gepasst, farbe, zug, alpha2, beta2);
    if (!nochmal) break;
    if (v <= alpha2 && alpha2 > alpha) {
      beta2 = alpha2;
      alpha2 = alpha;
    } else if (v >= beta2 && beta2 < beta) {
      alpha2 = beta2;
      beta2 = beta;
    } else {
      break;
    }
  }
  // 5., 6. Store unless stopped; the value from the side to move's view.
  if (tabelle && !k.Gestoppt()) {
    k.tabelle->StoreNachSonde(sonde, brett.brett, farbe, zug.feld, v, alpha, beta, f.unten, f.oben);
  }
  return v;
}

// The move loop of a node with four or more empties.
int32_t Zuege(TSuchKontext& k, const TEndspielStellung& brett, const TSeiten& seiten, uint64_t legal, bool gepasst,
              int farbe, TZug& zug, int32_t alpha, int32_t beta) {
  // 1. The move record's move first, when it is legal; the list passes over it later.
  TEndspielGenerator g{&k, legal};
  int feld;
  if (zug.farbe == farbe && zug.feld >= 0 && ((legal >> zug.feld) & 1)) {
    feld = zug.feld;
    g.Ueberspringen(feld);
  } else {
    feld = g.Naechster();
    // 2. No move.
    if (feld < 0) {
      return KeinZug(k, brett.steine1, brett.leer, gepasst, farbe, zug, [&](TZug& frisch) {
        return Suche(k, brett, TSeiten{seiten.gegner, seiten.eigen}, true, Gegner(farbe), frisch, -beta, -alpha);
      });
    }
  }
  // 3. One reply record for all children: each starts with its elder sibling's refutation.
  int32_t best = alpha;
  TZug antwort = kNullZug;
  // 4. The children, each set up when it is searched, so that a cut-off wastes none. The
  //    table slot of a child that will probe starts loading while its moves are found.
  const bool kinderMitTabelle = k.HatTabelle();
  do {
    const TKind kind = KindAufstellen(k, brett, seiten, farbe, feld, kinderMitTabelle);
    int32_t v;
    if (brett.leer == 4) {
      v = -SucheWenige<3>(k, kind.brett, kind.seiten, false, Gegner(farbe), antwort, -beta, -best);
    } else {
      v = -Suche(k, kind.brett, kind.seiten, false, Gegner(farbe), antwort, -beta, -best);
    }
    if (Besser(v, farbe, feld, zug, best, beta)) break;
    if (k.Poll()) break;
    feld = g.Naechster();
  } while (feld >= 0);
  // 5. The best value found, or the first at or above beta.
  return best;
}

// The move loop of a node with N = 2 or 3 empties, over the squares of `z`.
template <int N>
[[gnu::always_inline]] inline int32_t WenigeZuege(TSuchKontext& k, const TEndspielStellung& brett,
                                                   const TSeiten& seiten, TLeereFelder<N>& z, bool gepasst, int farbe,
                                                   TZug& zug, int32_t alpha, int32_t beta) {
  // 1. The move record's move first, when it is legal; else the first legal square.
  int erster = -1;  // its index
  if (zug.farbe == farbe && zug.feld >= 0) {
    const int i = z.Index(zug.feld);
    if (i >= 0 && z.Umgedreht(i) != 0) erster = i;
  }
  if (erster < 0) {
    for (int i = 0; i < z.imListe && erster < 0; ++i) {
      if (z.Umgedreht(i) != 0) erster = i;
    }
    // 2. No move.
    if (erster < 0) {
      return KeinZug(k, brett.steine1, brett.leer, gepasst, farbe, zug, [&](TZug& frisch) {
        return SucheWenige<N>(k, brett, TSeiten{seiten.gegner, seiten.eigen}, true, Gegner(farbe), frisch, -beta,
                              -alpha);
      });
    }
  }
  // 3. One reply record for all children.
  int32_t best = alpha;
  TZug antwort = kNullZug;
  // 4. The first move, then the list's other legal squares.
  for (int schritt = -1; schritt < z.imListe; ++schritt) {
    int i;
    if (schritt < 0) {
      i = erster;
    } else {
      i = schritt;
      if (i == erster || z.Umgedreht(i) == 0) continue;
    }
    const int feld = z.feld[i];
    const uint64_t umgedreht = z.umgedreht[i];
    const int32_t n = z.anzahl[i];
    const TSeiten kind{seiten.gegner ^ umgedreht, seiten.eigen | umgedreht | (uint64_t{1} << feld)};
    int32_t v;
    if constexpr (N == 2) {
      // The child has one empty square: no more than its count and discs.
      v = -EinFeld(k, brett.steine1 + (farbe == kFarbe1 ? n + 1 : -n), kind.eigen, kind.gegner, false,
                   Gegner(farbe), antwort, -beta, -best);
    } else {
      const TEndspielStellung nach = brett.NachZug(TZug{farbe, feld}, umgedreht, n);
      if (k.HatTabelle()) k.tabelle->Vorladen(nach.hash);
      v = -SucheWenige<N - 1>(k, nach, kind, false, Gegner(farbe), antwort, -beta, -best);
    }
    if (Besser(v, farbe, feld, zug, best, beta)) break;
    if (k.Poll()) break;
  }
  // 5. The best value found, or the first at or above beta.
  return best;
}

// The move loop of a node with one empty square: the square is the only candidate, and
// its child is the full board, a leaf scored from the disc count alone. It needs no more
// of its board than the colour-1 count and the discs of both sides, so the children of a
// node with two empties are set up as no more than that.
[[gnu::always_inline]] inline int32_t EinFeldZuege(TSuchKontext& k, int32_t steine1, uint64_t eigen, uint64_t gegner,
                                                    bool gepasst, int farbe, TZug& zug, int32_t alpha, int32_t beta) {
  // 1. The only square; the opponent holds every other one, so the count of the discs
  //    it turns comes straight from the four lines.
  const int feld = __builtin_ctzll(~(eigen | gegner));
  const int32_t n = TBitBrett::LetzteUmdrehungen(feld, eigen);
  // 2. No move.
  if (n == 0) {
    return KeinZug(k, steine1, 1, gepasst, farbe, zug, [&](TZug& frisch) {
      return EinFeld(k, steine1, gegner, eigen, true, Gegner(farbe), frisch, -beta, -alpha);
    });
  }
  // 3., 4. The child: the board is full, the mover's s + n + 1 discs against the
  //    opponent's 63 - s - n, no empties to hand out (a score without branches on its sign).
  ++k.blaetter;
  const int32_t s = farbe == kFarbe1 ? steine1 : kAnzahlFelder - 1 - steine1;
  const int32_t v = (2 * (s + n) + 2 - kAnzahlFelder) * kEinheit;
  int32_t best = alpha;
  if (Besser(v, farbe, feld, zug, best, beta)) return best;
  k.Poll();
  // 5. The best value found, or the first at or above beta.
  return best;
}

// A node with one empty square: it needs neither the table nor the move list.
int32_t EinFeld(TSuchKontext& k, int32_t steine1, uint64_t eigen, uint64_t gegner, bool gepasst, int farbe, TZug& zug,
                int32_t alpha, int32_t beta) {
  ++k.knoten;
  return EinFeldZuege(k, steine1, eigen, gegner, gepasst, farbe, zug, alpha, beta);
}

}  // namespace

int32_t EndspielErgebnis(const TEndspielStellung& brett, int farbe) {
  const int32_t fuer1 = ErgebnisFuer1(brett.steine1, brett.leer);
  return farbe == kFarbe1 ? fuer1 : -fuer1;
}

int32_t EndspielSuche(TSuchKontext& k, const TEndspielStellung& brett, bool gepasst, int farbe, TZug& zug,
                      int32_t alpha, int32_t beta) {
  return Suche(k, brett, TSeiten{brett.Steine(farbe), brett.Steine(Gegner(farbe))}, gepasst, farbe, zug, alpha, beta);
}

int32_t EndspielZuege(TSuchKontext& k, const TEndspielStellung& brett, bool gepasst, int farbe, TZug& zug,
                      int32_t alpha, int32_t beta) {
  // The loop of the root's shape (a full board goes to Zuege, which finds no move).
  const TSeiten seiten{brett.Steine(farbe), brett.Steine(Gegner(farbe))};
  switch (brett.leer) {
    case 1:
      return EinFeldZuege(k, brett.steine1, seiten.eigen, seiten.gegner, gepasst, farbe, zug, alpha, beta);
    case 2: {
      TLeereFelder<2> z(k, seiten);
      return WenigeZuege<2>(k, brett, seiten, z, gepasst, farbe, zug, alpha, beta);
    }
    case 3: {
      TLeereFelder<3> z(k, seiten);
      return WenigeZuege<3>(k, brett, seiten, z, gepasst, farbe, zug, alpha, beta);
    }
    default:
      return Zuege(k, brett, seiten, TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner), gepasst, farbe, zug,
                   alpha, beta);
  }
}
