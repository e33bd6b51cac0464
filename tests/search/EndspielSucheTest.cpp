// The end-game solver against a plain exact minimax on bit boards (whose moves are checked
// against the reference board): every position
// with few empties of seeded random games, solved with the full window and with the
// win/loss window, without a table, with a roomy table and with a table at its fill limit;
// the scores of finished games, passes, the move record, and determinism.
#include "search/EndspielSuche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/MittelspielSuche.h"
#include "search/SuchTestHilfen.h"

namespace {

class EndspielSucheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// The reference solver works on two bit boards (bit s for square s = 8 * row + column):
// the discs of the side to move and those of the opponent.
constexpr uint64_t kSpalte0 = 0x0101010101010101ULL;
constexpr uint64_t kSpalte7 = 0x8080808080808080ULL;
constexpr int kSchritte[8] = {1, -1, 8, -8, 9, -9, 7, -7};

uint64_t Schieben(uint64_t b, int schritt) {
  b = schritt > 0 ? b << schritt : b >> -schritt;
  // Steps that go one column right cannot land in column 0, left ones not in column 7.
  if (schritt == 1 || schritt == 9 || schritt == -7) b &= ~kSpalte0;
  if (schritt == -1 || schritt == 7 || schritt == -9) b &= ~kSpalte7;
  return b;
}

uint64_t ZuegeBits(uint64_t eigen, uint64_t gegner) {
  const uint64_t leer = ~(eigen | gegner);
  uint64_t zuege = 0;
  for (int d : kSchritte) {
    uint64_t x = Schieben(eigen, d) & gegner;
    for (int i = 0; i < 5; ++i) x |= Schieben(x, d) & gegner;
    zuege |= Schieben(x, d) & leer;
  }
  return zuege;
}

uint64_t GedrehtBits(uint64_t eigen, uint64_t gegner, int feld) {
  uint64_t gedreht = 0;
  for (int d : kSchritte) {
    uint64_t linie = 0, t = Schieben(uint64_t{1} << feld, d);
    while (t & gegner) {
      linie |= t;
      t = Schieben(t, d);
    }
    if (t & eigen) gedreht |= linie;
  }
  return gedreht;
}

// Final score for the side to move: disc difference x 100, empties to the winner.
int32_t ErgebnisBits(uint64_t eigen, uint64_t gegner) {
  const int e = __builtin_popcountll(eigen), g = __builtin_popcountll(gegner);
  const int leer = 64 - e - g;
  int differenz = e - g;
  if (differenz > 0) differenz += leer;
  if (differenz < 0) differenz -= leer;
  return differenz * 100;
}

// Exact negamax with alpha-beta (exact for the full window); with many empties the
// moves that leave the opponent the fewest replies go first.
int32_t ExaktBits(uint64_t eigen, uint64_t gegner, int32_t alpha, int32_t beta) {
  const uint64_t zuege = ZuegeBits(eigen, gegner);
  if (zuege == 0) {
    if (ZuegeBits(gegner, eigen) == 0) return ErgebnisBits(eigen, gegner);
    return -ExaktBits(gegner, eigen, -beta, -alpha);
  }
  struct TKind {
    uint64_t eigen, gegner;
    int antworten;
  };
  TKind kinder[32];
  int n = 0;
  for (uint64_t rest = zuege; rest != 0; rest &= rest - 1) {
    const int feld = __builtin_ctzll(rest);
    const uint64_t gedreht = GedrehtBits(eigen, gegner, feld);
    kinder[n].eigen = gegner ^ gedreht;
    kinder[n].gegner = eigen | gedreht | (uint64_t{1} << feld);
    kinder[n].antworten = 0;
    ++n;
  }
  if (__builtin_popcountll(~(eigen | gegner)) > 6) {
    for (int i = 0; i < n; ++i) kinder[i].antworten = __builtin_popcountll(ZuegeBits(kinder[i].eigen, kinder[i].gegner));
    std::stable_sort(kinder, kinder + n, [](const TKind& a, const TKind& b) { return a.antworten < b.antworten; });
  }
  for (int i = 0; i < n; ++i) {
    const int32_t v = -ExaktBits(kinder[i].eigen, kinder[i].gegner, -beta, -alpha);
    if (v > alpha) alpha = v;
    if (alpha >= beta) break;
  }
  return alpha;
}

int32_t ExaktDirekt(const TReferenzBrett& b, int farbe) {
  uint64_t eigen = 0, gegner = 0;
  for (int s = 0; s < 64; ++s) {
    if (b.Inhalt(s) == farbe) eigen |= uint64_t{1} << s;
    if (b.Inhalt(s) == 3 - farbe) gegner |= uint64_t{1} << s;
  }
  return ExaktBits(eigen, gegner, -6400, 6400);
}

// The solver's visiting order written out on bit boards: the squares of the fixed order
// empty at the root, then the empty centre squares, the move record's move first, one reply record for all children of a
// loop, a poll after every child that did not end its loop. Counts nodes, leaves and polls
// as the solver must. With a table (a map, never full, fresh for the solve: only current
// bounds, so a probe narrows the window to them) at nodes with two or more empties: a
// probe before the move loop, the loop again on the side of a narrowed window the value
// missed, a store with the node's own window.
struct TZaehlLoeser {
  struct TEintrag {
    int zug;
    int32_t unten, oben;
  };
  std::vector<int> ordnung;
  bool mitTabelle = false;
  std::map<std::tuple<uint64_t, uint64_t, int>, TEintrag> tabelle;
  uint64_t knoten = 0, blaetter = 0, polls = 0;

  TZaehlLoeser(uint64_t belegt, bool tabelleBenutzen) : mitTabelle(tabelleBenutzen) {
    for (int f : kZugOrdnung)
      if (!((belegt >> f) & 1)) ordnung.push_back(f);
  }

  int32_t Suche(uint64_t eigen, uint64_t gegner, bool gepasst, int farbe, int& zug, int32_t alpha, int32_t beta) {
    if ((eigen | gegner) == ~uint64_t{0}) {
      ++blaetter;
      return ErgebnisBits(eigen, gegner);
    }
    ++knoten;
    const bool tabelleHier = mitTabelle && __builtin_popcountll(~(eigen | gegner)) >= 2;
    const auto schluessel = std::make_tuple(eigen, gegner, farbe);
    int32_t unten = -32767, oben = 32767, alpha2 = alpha, beta2 = beta;
    if (tabelleHier) {
      const auto it = tabelle.find(schluessel);
      if (it != tabelle.end()) {
        zug = it->second.zug;
        unten = it->second.unten;
        oben = it->second.oben;
        if (unten >= beta) return beta;
        if (oben <= alpha) return alpha;
        alpha2 = std::max(alpha, unten);
        beta2 = std::min(beta, oben);
        if (alpha2 == beta2) return alpha2;
      }
    }
    int32_t v = Zuege(eigen, gegner, gepasst, farbe, zug, alpha2, beta2);
    if (v <= alpha2 && alpha2 > alpha) {
      v = Zuege(eigen, gegner, gepasst, farbe, zug, alpha, alpha2);
    } else if (v >= beta2 && beta2 < beta) {
      v = Zuege(eigen, gegner, gepasst, farbe, zug, beta2, beta);
    }
    if (tabelleHier) {
      TEintrag e{zug, unten, oben};
      if (alpha < v && v < beta) {
        e.unten = e.oben = v;
      } else if (v >= beta) {
        e.unten = beta;
      } else {
        e.oben = alpha;
      }
      tabelle[schluessel] = e;
    }
    return v;
  }

  // The move loop.
  int32_t Zuege(uint64_t eigen, uint64_t gegner, bool gepasst, int farbe, int& zug, int32_t alpha, int32_t beta) {
    const uint64_t zuege = ZuegeBits(eigen, gegner);
    int reihe[64], n = 0;
    const int erster = zug >= 0 && ((zuege >> zug) & 1) ? zug : -1;
    if (erster >= 0) reihe[n++] = erster;
    for (int f : ordnung)
      if (((zuege >> f) & 1) && f != erster) reihe[n++] = f;
    if (n == 0) {
      zug = -1;
      if (gepasst) {
        ++blaetter;
        return ErgebnisBits(eigen, gegner);
      }
      int frisch = -1;
      return -Suche(gegner, eigen, true, 3 - farbe, frisch, -beta, -alpha);
    }
    int32_t best = alpha;
    int antwort = -1;
    for (int i = 0; i < n; ++i) {
      const int f = reihe[i];
      const uint64_t gedreht = GedrehtBits(eigen, gegner, f);
      const int32_t v =
          -Suche(gegner ^ gedreht, eigen | gedreht | (uint64_t{1} << f), false, 3 - farbe, antwort, -beta, -best);
      if (v > best) {
        zug = f;
        best = v;
        if (best >= beta) break;
      }
      ++polls;
    }
    return best;
  }
};

// A clock that counts how often it is read: with a time limit that never runs out, the
// search reads it once per 4097 polls.
class TZaehlUhr : public TTickZaehler {
 public:
  uint32_t Ticks() const override {
    ++gelesen;
    return 0;
  }
  mutable uint64_t gelesen = 0;
};

struct TLoesung {
  int32_t wert;
  TZug zug;
  uint64_t knoten;
  uint64_t blaetter;
};

TLoesung Loesen(const TReferenzBrett& b, int farbe, THashTable* tabelle, int32_t alpha, int32_t beta,
                TZug zug = kNullZug) {
  TSuchKontext k;
  KontextVorbereiten(k, b, farbe, tabelle);
  const TEndspielStellung brett(k.wurzel);
  const int32_t wert = EndspielSuche(k, brett, false, farbe, zug, alpha, beta);
  return {wert, zug, k.knoten, k.blaetter};
}

// The win/loss window (-100, 100): scores are even numbers of discs, so a draw is exact
// and a win or loss comes back as a bound on the right side.
void WinLossPruefen(int32_t r, int32_t exakt, const std::string& ort) {
  if (exakt == 0) {
    EXPECT_EQ(r, 0) << ort;
  } else if (exakt > 0) {
    EXPECT_GE(r, 100) << ort;
    EXPECT_LE(r, exakt) << ort;
  } else {
    EXPECT_LE(r, -100) << ort;
    EXPECT_GE(r, exakt) << ort;
  }
}

TEST_F(EndspielSucheTest, BitBrettWieReferenzBrett) {
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(300, 10)) {
    for (int farbe = 1; farbe <= 2; ++farbe) {
      uint64_t eigen = 0, gegner = 0, erwartet = 0;
      for (int s = 0; s < 64; ++s) {
        if (p.brett.Inhalt(s) == farbe) eigen |= uint64_t{1} << s;
        if (p.brett.Inhalt(s) == 3 - farbe) gegner |= uint64_t{1} << s;
        if (p.brett.IstLegal(s, farbe)) erwartet |= uint64_t{1} << s;
      }
      ASSERT_EQ(ZuegeBits(eigen, gegner), erwartet);
      for (int s : p.brett.LegaleZuege(farbe)) ASSERT_EQ(GedrehtBits(eigen, gegner, s), p.brett.Umdrehungen(s, farbe));
    }
  }
}

TEST_F(EndspielSucheTest, ErgebnisEinesBeendetenSpiels) {
  struct TFall {
    int steine1, steine2;
    int farbe;
    int32_t erwartet;
  };
  // Squares are filled in order: colour-1 discs, then colour-2 discs, the rest empty.
  const TFall faelle[] = {
      {33, 31, 1, 200},   {33, 31, 2, -200}, {32, 32, 1, 0},     {30, 20, 1, 2400}, {30, 20, 2, -2400},
      {20, 30, 1, -2400}, {25, 25, 1, 0},    {10, 0, 1, 6400},   {0, 10, 2, 6400},  {64, 0, 2, -6400},
  };
  for (const TFall& f : faelle) {
    TReferenzBrett b;
    for (int s = 0; s < f.steine1; ++s) b.Setzen(s, 1);
    for (int s = f.steine1; s < f.steine1 + f.steine2; ++s) b.Setzen(s, 2);
    const TEndspielStellung brett(StellungAusBrett(b));
    EXPECT_EQ(EndspielErgebnis(brett, f.farbe), f.erwartet) << f.steine1 << " " << f.steine2;
  }
}

TEST_F(EndspielSucheTest, VollesBrettIstEinBlatt) {
  TReferenzBrett b;
  for (int s = 0; s < 64; ++s) b.Setzen(s, s < 33 ? 1 : 2);
  THashTable tabelle(1024);
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const TLoesung l = Loesen(b, farbe, &tabelle, -6400, 6400);
    EXPECT_EQ(l.wert, farbe == 1 ? 200 : -200);
    EXPECT_EQ(l.knoten, 0u);
    EXPECT_EQ(l.blaetter, 1u);
  }
  EXPECT_EQ(tabelle.Belegt(), 0u);
}

TEST_F(EndspielSucheTest, KeinerKannZiehen) {
  // Colour 1 on 0..29, colour 2 on 44..63, 14 empties between: no line runs from an
  // empty square over one colour to the other.
  TReferenzBrett b;
  for (int s = 0; s < 30; ++s) b.Setzen(s, 1);
  for (int s = 44; s < 64; ++s) b.Setzen(s, 2);
  ASSERT_FALSE(b.HatZug(1));
  ASSERT_FALSE(b.HatZug(2));
  for (bool mitTabelle : {false, true}) {
    for (int farbe = 1; farbe <= 2; ++farbe) {
      THashTable tabelle(1024);
      const TLoesung l = Loesen(b, farbe, mitTabelle ? &tabelle : nullptr, -6400, 6400, TZug{farbe, 30});
      EXPECT_EQ(l.wert, farbe == 1 ? 2400 : -2400);
      // The node, the opponent's pass node, and the end as one leaf.
      EXPECT_EQ(l.knoten, 2u);
      EXPECT_EQ(l.blaetter, 1u);
      EXPECT_TRUE(l.zug == kNullZug);
    }
  }
}

TEST_F(EndspielSucheTest, ExaktWieMinimax) {
  // Every position with at most 8 empties of 150 random games, with 9 or 10 of 15 more,
  // with 11 or 12 of 3 more, and 150 boards with empty centre squares.
  struct TAuswahl {
    uint32_t saat;
    int partien, minLeer, maxLeer;
  };
  std::vector<TReferenzSpielstand> staende;
  for (const TAuswahl& a : {TAuswahl{301, 150, 0, 8}, TAuswahl{302, 15, 9, 10}, TAuswahl{303, 3, 11, 12}}) {
    for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(a.saat, a.partien, a.minLeer, a.maxLeer)) {
      staende.push_back(p);
    }
  }
  // Boards with empty centre squares, which no game reaches.
  for (const TReferenzSpielstand& p : StaendeMitLeeremZentrum(314, 150, 1, 10)) staende.push_back(p);
  THashTable gross(1 << 16);
  THashTable winzig(64);  // full after 51 positions: later ones are searched without entries
  int fallen = 0;
  for (size_t i = 0; i < staende.size(); ++i) {
    const TReferenzSpielstand& p = staende[i];
    const int32_t exakt = ExaktDirekt(p.brett, p.farbe);
    const std::string ort = "position " + std::to_string(i) + "\n" + p.brett.Text();
    const TLoesung ohne = Loesen(p.brett, p.farbe, nullptr, -6400, 6400);
    ASSERT_EQ(ohne.wert, exakt) << ort;
    const TLoesung mit = Loesen(p.brett, p.farbe, &gross, -6400, 6400);
    EXPECT_EQ(mit.wert, exakt) << ort;
    // The root is stored exact with its best move.
    if (p.brett.LeereFelder() >= 2 && gross.Belegt() < gross.FuellGrenze()) {
      const TSchluessel schluessel = SchluesselDirekt(p.brett);
      const THashTable::TSonde sonde = gross.Sondieren(HashDirekt(p.brett), schluessel, p.farbe);
      ASSERT_TRUE(sonde.gefunden) << ort;
      EXPECT_EQ(gross.Slot(sonde.slot).untenGrenze, exakt) << ort;
      EXPECT_EQ(gross.Slot(sonde.slot).obenGrenze, exakt) << ort;
      EXPECT_EQ(gross.Slot(sonde.slot).zugFeld, mit.zug.feld) << ort;
    }
    EXPECT_EQ(Loesen(p.brett, p.farbe, &winzig, -6400, 6400).wert, exakt) << ort;
    WinLossPruefen(Loesen(p.brett, p.farbe, nullptr, -100, 100).wert, exakt, ort);
    WinLossPruefen(Loesen(p.brett, p.farbe, &gross, -100, 100).wert, exakt, ort);
    // A move handed in changes the order, not the value.
    const std::vector<int> zuege = p.brett.LegaleZuege(p.farbe);
    if (!zuege.empty()) {
      const TZug letzter{p.farbe, zuege.back()};
      EXPECT_EQ(Loesen(p.brett, p.farbe, nullptr, -6400, 6400, letzter).wert, exakt) << ort;
    }
    if (exakt < 0) ++fallen;
  }
  EXPECT_EQ(winzig.Belegt(), winzig.FuellGrenze());
  EXPECT_GT(fallen, 0);
  EXPECT_GT(gross.Belegt(), 1000u);
}

TEST_F(EndspielSucheTest, ZugRecordHaeltDenBestenZug) {
  // With the full window the move returned is one whose child has the exact value.
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(303, 40, 4, 9)) {
    if (!p.brett.HatZug(p.farbe)) continue;
    const TLoesung l = Loesen(p.brett, p.farbe, nullptr, -6400, 6400);
    ASSERT_EQ(l.zug.farbe, p.farbe);
    ASSERT_TRUE(p.brett.IstLegal(l.zug.feld, p.farbe));
    TReferenzBrett kind = p.brett;
    kind.ZugAusfuehren(l.zug.feld, p.farbe);
    EXPECT_EQ(-ExaktDirekt(kind, 3 - p.farbe), l.wert);
  }
}

TEST_F(EndspielSucheTest, FailLowLaesstDenZugRecord) {
  // Above the true score every move fails low: the result is alpha and the move record
  // keeps what it held (a legal move handed in, or the null move).
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(304, 30, 3, 8)) {
    const int32_t exakt = ExaktDirekt(p.brett, p.farbe);
    const std::vector<int> zuege = p.brett.LegaleZuege(p.farbe);
    if (zuege.empty()) continue;
    for (TZug vorher : {kNullZug, TZug{p.farbe, zuege.front()}}) {
      const TLoesung l = Loesen(p.brett, p.farbe, nullptr, exakt + 100, exakt + 300, vorher);
      EXPECT_EQ(l.wert, exakt + 100);
      EXPECT_TRUE(l.zug == vorher);
    }
  }
}

TEST_F(EndspielSucheTest, PassKostetKeineTiefe) {
  // A side without a move hands the whole rest of the game to the opponent.
  int gefunden = 0;
  THashTable tabelle(1 << 14);
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(305, 400, 1, 10)) {
    const int passend = 3 - p.farbe;
    if (!p.brett.HatZug(p.farbe) || p.brett.HatZug(passend)) continue;
    ++gefunden;
    const int32_t exakt = ExaktDirekt(p.brett, passend);
    ASSERT_EQ(exakt, -ExaktDirekt(p.brett, p.farbe));
    const TLoesung pass = Loesen(p.brett, passend, nullptr, -6400, 6400, TZug{passend, 0});
    const TLoesung gegner = Loesen(p.brett, p.farbe, nullptr, -6400, 6400);
    EXPECT_EQ(pass.wert, exakt) << p.brett.Text();
    EXPECT_TRUE(pass.zug == kNullZug);
    // One node more than the opponent's solve: the passing node itself.
    EXPECT_EQ(pass.knoten, gegner.knoten + 1);
    EXPECT_EQ(pass.blaetter, gegner.blaetter);
    EXPECT_EQ(Loesen(p.brett, passend, &tabelle, -6400, 6400).wert, exakt);
  }
  EXPECT_GT(gefunden, 10);
}

TEST_F(EndspielSucheTest, EinLeeresFeld) {
  // The last square: played by the side to move if it can, else by the opponent, else
  // nobody; no table is used with one empty square.
  int gefunden = 0;
  THashTable tabelle(1024);
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(306, 60, 1, 1)) {
    for (int farbe = 1; farbe <= 2; ++farbe) {
      const TLoesung l = Loesen(p.brett, farbe, &tabelle, -6400, 6400);
      EXPECT_EQ(l.wert, ExaktDirekt(p.brett, farbe));
      ++gefunden;
    }
  }
  EXPECT_EQ(tabelle.Belegt(), 0u);
  EXPECT_GT(gefunden, 50);
}

TEST_F(EndspielSucheTest, KnotenWieDieReihenfolgeVorgibt) {
  // The visited nodes follow from the order rules alone, whatever the shape of a node:
  // value, nodes, leaves, polls and the move record against the counting reference, for
  // the whole node and for the move loop alone (a root down to one empty square, which no
  // inner loop meets), without and with a table, with the full, the win/loss and a null
  // window, without and with a move handed in; also on boards with empty centre squares,
  // whose moves there come after the fixed order.
  struct TFall {
    const char* was;
    bool zugschleife, mitTabelle;
    bool zentrum;  // boards with empty centre squares, `partien` of them
    uint32_t saat;
    int partien, minLeer, maxLeer;
  };
  const TFall faelle[] = {
      {"node", false, false, false, 308, 25, 4, 9},
      {"node with a table", false, true, false, 312, 25, 2, 10},
      {"move loop", true, false, false, 309, 40, 1, 7},
      {"move loop with a table", true, true, false, 313, 40, 1, 8},
      {"node, empty centre squares", false, true, true, 315, 50, 2, 9},
      {"move loop, empty centre squares", true, false, true, 316, 50, 1, 7},
  };
  THashTable tabelle(1 << 16);
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    int geprueft = 0;
    const std::vector<TReferenzSpielstand> staende =
        fall.zentrum ? StaendeMitLeeremZentrum(fall.saat, fall.partien, fall.minLeer, fall.maxLeer)
                     : SpielstaendeMitLeeren(fall.saat, fall.partien, fall.minLeer, fall.maxLeer);
    for (const TReferenzSpielstand& p : staende) {
      uint64_t eigen = 0, gegner = 0;
      for (int s = 0; s < 64; ++s) {
        if (p.brett.Inhalt(s) == p.farbe) eigen |= uint64_t{1} << s;
        if (p.brett.Inhalt(s) == 3 - p.farbe) gegner |= uint64_t{1} << s;
      }
      const std::vector<int> zuege = p.brett.LegaleZuege(p.farbe);
      for (int vorher : {-1, zuege.empty() ? -1 : zuege.back()}) {
        for (const auto& [alpha, beta] : {std::pair{-6400, 6400}, std::pair{-100, 100}, std::pair{300, 301}}) {
          TZaehlLoeser referenz(eigen | gegner, fall.mitTabelle);
          int zug = vorher;
          const int32_t erwartet = fall.zugschleife
                                       ? referenz.Zuege(eigen, gegner, false, p.farbe, zug, alpha, beta)
                                       : referenz.Suche(eigen, gegner, false, p.farbe, zug, alpha, beta);
          tabelle.Clear();
          TSuchKontext k;
          KontextVorbereiten(k, p.brett, p.farbe, fall.mitTabelle ? &tabelle : nullptr);
          TZaehlUhr uhr;
          k.ticks = &uhr;
          k.zeitLimit = 1 << 30;
          k.limitStart = 0;
          const TEndspielStellung brett(k.wurzel);
          TZug record = vorher < 0 ? kNullZug : TZug{p.farbe, vorher};
          const int32_t wert = fall.zugschleife ? EndspielZuege(k, brett, false, p.farbe, record, alpha, beta)
                                                : EndspielSuche(k, brett, false, p.farbe, record, alpha, beta);
          ASSERT_EQ(wert, erwartet) << p.brett.Text();
          ASSERT_EQ(k.knoten, referenz.knoten) << p.brett.Text();
          ASSERT_EQ(k.blaetter, referenz.blaetter) << p.brett.Text();
          ASSERT_EQ(uhr.gelesen * 4097 + k.pollZaehler, referenz.polls) << p.brett.Text();
          ASSERT_EQ(record.feld, zug) << p.brett.Text();
          ASSERT_LT(tabelle.Belegt(), tabelle.FuellGrenze());
          ++geprueft;
        }
      }
    }
    EXPECT_GT(geprueft, 250);
  }
}

TEST_F(EndspielSucheTest, NurZuegeAufMittelfelder) {
  // The side to move can play only onto centre squares: exact and win/loss values, with
  // and without a table, and the move record holds a best centre move.
  const std::vector<TReferenzSpielstand> staende = NurZentrumsZuege(317, 60, 2, 10);
  ASSERT_EQ(staende.size(), 60u);
  THashTable tabelle(1 << 14);
  for (const TReferenzSpielstand& p : staende) {
    const std::string ort = p.brett.Text();
    const int32_t exakt = ExaktDirekt(p.brett, p.farbe);
    for (THashTable* t : {static_cast<THashTable*>(nullptr), &tabelle}) {
      if (t != nullptr) t->Clear();
      const TLoesung l = Loesen(p.brett, p.farbe, t, -6400, 6400);
      ASSERT_EQ(l.wert, exakt) << ort;
      ASSERT_EQ(l.zug.farbe, p.farbe) << ort;
      ASSERT_TRUE(IstMittelfeld(l.zug.feld) && p.brett.IstLegal(l.zug.feld, p.farbe)) << l.zug.feld << "\n" << ort;
      TReferenzBrett kind = p.brett;
      kind.ZugAusfuehren(l.zug.feld, p.farbe);
      EXPECT_EQ(-ExaktDirekt(kind, 3 - p.farbe), exakt) << ort;
      WinLossPruefen(Loesen(p.brett, p.farbe, t, -100, 100).wert, exakt, ort);
    }
  }
}

TEST_F(EndspielSucheTest, ExaktNachGealtertenGrenzen) {
  // The root's order of work: midgame bounds (evaluation units) or the win/loss solve's
  // bounds are in the table as previous or sign-kept bounds; they only narrow the window,
  // and the searches again where the score falls outside keep the score exact.
  int geprueft = 0;
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(309, 30, 8, 10)) {
    if (!p.brett.HatZug(p.farbe)) continue;
    const int32_t exakt = ExaktDirekt(p.brett, p.farbe);
    THashTable tabelle(1 << 14);
    TSuchKontext k;
    KontextVorbereiten(k, p.brett, p.farbe, &tabelle);
    TZug zug = kNullZug;
    MittelspielSuche(k, k.wurzel, false, p.farbe, zug, 4, -32767, 32767, {5, 3, 1});
    tabelle.Age(false);
    const TEndspielStellung brett(k.wurzel);
    const int32_t winLoss = EndspielSuche(k, brett, false, p.farbe, zug, -100, 100);
    WinLossPruefen(winLoss, exakt, p.brett.Text());
    tabelle.Age(true);
    EXPECT_EQ(EndspielSuche(k, brett, false, p.farbe, zug, -6400, 6400), exakt) << p.brett.Text();
    // Stored with the window the root was called with: exact.
    const THashTable::TSonde sonde = tabelle.Sondieren(brett.hash, brett.brett, p.farbe);
    ASSERT_TRUE(sonde.gefunden);
    EXPECT_EQ(tabelle.Slot(sonde.slot).untenGrenze, exakt);
    EXPECT_EQ(tabelle.Slot(sonde.slot).obenGrenze, exakt);
    ++geprueft;
  }
  EXPECT_GT(geprueft, 20);
}

TEST_F(EndspielSucheTest, TabellenZugImRecord) {
  // A position the table knows exactly: a window above its score returns alpha at once,
  // and the move record holds the table's move.
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(310, 20, 6, 9)) {
    if (!p.brett.HatZug(p.farbe)) continue;
    THashTable tabelle(1 << 12);
    const TLoesung erst = Loesen(p.brett, p.farbe, &tabelle, -6400, 6400);
    const TLoesung dann = Loesen(p.brett, p.farbe, &tabelle, erst.wert + 100, erst.wert + 300);
    EXPECT_EQ(dann.wert, erst.wert + 100);
    EXPECT_EQ(dann.knoten, 1u);
    EXPECT_TRUE(dann.zug == erst.zug);
  }
}

TEST_F(EndspielSucheTest, EinGestoppterWertBleibtAusDerTabelle) {
  // A solve stopped at once (abort request) or after its first clock reading (a limit of
  // 0 ms): the nodes above the stop store nothing, the root is not in the table, and a
  // later solve on the same table finds the exact score.
  enum TStopp { kAbbruch, kZeit };
  int zeitGestoppt = 0;
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(311, 6, 12, 12)) {
    if (!p.brett.HatZug(p.farbe)) continue;
    const int32_t exakt = Loesen(p.brett, p.farbe, nullptr, -6400, 6400).wert;
    for (TStopp stopp : {kAbbruch, kZeit}) {
      THashTable tabelle(1 << 14);
      TSuchKontext k;
      KontextVorbereiten(k, p.brett, p.farbe, &tabelle);
      if (stopp == kAbbruch) {
        k.abbruch = true;
      } else {
        k.zeitLimit = 0;
        k.limitStart = 0;
      }
      const TEndspielStellung brett(k.wurzel);
      TZug zug = kNullZug;
      EndspielSuche(k, brett, false, p.farbe, zug, -6400, 6400);
      if (!k.Gestoppt()) continue;  // finished within the polls before the first clock reading
      if (stopp == kZeit) ++zeitGestoppt;
      if (stopp == kAbbruch) {
        EXPECT_EQ(tabelle.Belegt(), 0u) << p.brett.Text();
      }
      EXPECT_FALSE(tabelle.Sondieren(brett.hash, brett.brett, p.farbe).gefunden) << p.brett.Text();
      EXPECT_EQ(Loesen(p.brett, p.farbe, &tabelle, -6400, 6400).wert, exakt) << p.brett.Text();
    }
  }
  EXPECT_GT(zeitGestoppt, 0);
}

TEST_F(EndspielSucheTest, GleicheSucheGleicheZaehler) {
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(307, 5, 11, 11)) {
    THashTable a(1 << 14), b(1 << 14);
    const TLoesung x = Loesen(p.brett, p.farbe, &a, -6400, 6400);
    const TLoesung y = Loesen(p.brett, p.farbe, &b, -6400, 6400);
    EXPECT_EQ(x.wert, y.wert);
    EXPECT_EQ(x.knoten, y.knoten);
    EXPECT_EQ(x.blaetter, y.blaetter);
    EXPECT_TRUE(x.zug == y.zug);
    const TLoesung u = Loesen(p.brett, p.farbe, nullptr, -100, 100);
    const TLoesung v = Loesen(p.brett, p.farbe, nullptr, -100, 100);
    EXPECT_EQ(u.knoten, v.knoten);
    EXPECT_EQ(u.blaetter, v.blaetter);
  }
}

}  // namespace
