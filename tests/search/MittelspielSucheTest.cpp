// The midgame search: the game-over score and the static evaluation against direct
// computations on the reference board; the horizon rules (leaf, quiescence on corner
// moves, full width without a free move, static from depth -4) by values and by leaf and
// node counts; passes; and fixed-depth values against a plain negamax on positions whose
// corners are all taken (there the quiescence never starts, so the value is a function of
// position and depth alone), without a table, with a roomy one, with one at its fill limit
// and over a deepening with aged bounds.
#include "search/MittelspielSuche.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/SuchKonstanten.h"
#include "search/SuchTestHilfen.h"

namespace {

class MittelspielSucheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

constexpr int32_t kInf = 32767;

// Stage constants by empties 4, 8, ..., 52.
constexpr int32_t kT1[13] = {76, 57, 1, -66, -64, -116, -149, -158, -190, -203, -224, -241, -268};
constexpr int32_t kT2[13] = {8, 113, 177, 315, 278, 337, 358, 340, 320, 323, 252, 220, 176};
constexpr int32_t kT3[13] = {-14, -72, -150, -227, -252, -561, -1244, -944, -929, -1497, -2690, -2466, 0};
constexpr int32_t kT4[13] = {80, 147, 100, 211, 199, 323, 307, 422, 181, 473, 86, 197, 49};

// Linear between the thresholds 4 (s + 1) and 4 (s + 2), truncated toward zero.
int32_t StufeDirekt(const int32_t* t, int e) {
  if (e <= 4) return t[0];
  if (e >= 52) return t[12];
  const int s = e / 4 - 1;
  const int f = (4 * (s + 2) - e) * 64 / 4;
  return t[s + 1] + (t[s] - t[s + 1]) * f / 64;
}

bool IstCOderX(int feld) {
  for (int f : {1, 6, 8, 15, 48, 55, 57, 62, 9, 14, 49, 54})
    if (f == feld) return true;
  return false;
}

bool FreierZugDirekt(const TReferenzBrett& b, int farbe) {
  for (int f : b.LegaleZuege(farbe))
    if (!IstCOderX(f)) return true;
  return false;
}

bool EckzugDirekt(const TReferenzBrett& b, int farbe) {
  for (int f : {0, 7, 56, 63})
    if (b.IstLegal(f, farbe)) return true;
  return false;
}

int32_t StatischDirekt(const TReferenzBrett& b, int farbe) {
  const int e = b.LeereFelder();
  const int32_t bew = StellungAusBrett(b).Bewertung();
  int32_t wert = farbe == 1 ? bew : -bew;
  wert += (e % 2 == 1 ? 1 : -1) * StufeDirekt(kT1, e);
  wert -= StufeDirekt(kT2, e);
  if (!FreierZugDirekt(b, farbe)) wert += StufeDirekt(kT3, e);
  if (EckzugDirekt(b, farbe)) wert += StufeDirekt(kT4, e);
  return wert;
}

int32_t SpielEndeDirekt(const TReferenzBrett& b, int farbe) {
  const int eigen = b.Steine(farbe), gegner = b.Steine(3 - farbe);
  if (eigen == gegner) return 0;
  return eigen > gegner ? 32764 - 2 * gegner : 2 * eigen - 32764;
}

// Plain fixed-depth negamax (alpha-beta, exact for the full window) for boards without
// corner moves: a pass costs a ply, depth <= -4 and a quiet horizon are static, a horizon
// without a free move is searched on.
int32_t NegamaxDirekt(const TReferenzBrett& b, int farbe, bool gepasst, int tiefe, int32_t alpha, int32_t beta) {
  if (b.LeereFelder() == 0) return SpielEndeDirekt(b, farbe);
  if (tiefe <= -4) return StatischDirekt(b, farbe);
  if (tiefe < 1 && FreierZugDirekt(b, farbe)) return StatischDirekt(b, farbe);
  const std::vector<int> zuege = b.LegaleZuege(farbe);
  if (zuege.empty()) {
    if (gepasst) return SpielEndeDirekt(b, farbe);
    return -NegamaxDirekt(b, 3 - farbe, true, tiefe - 1, -beta, -alpha);
  }
  for (int feld : zuege) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    const int32_t v = -NegamaxDirekt(kind, 3 - farbe, false, tiefe - 1, -beta, -alpha);
    if (v > alpha) alpha = v;
    if (alpha >= beta) break;
  }
  return alpha;
}

// The search's visiting order written out on the reference board, without table and
// ProbCut: the squares of the fixed order empty at the root, then the empty centre
// squares (the corners among them in quiescence), the move record's move first, one reply record for all children of a loop.
struct TZaehlSuche {
  std::vector<int> ordnung;
  size_t ecken = 0;
  uint64_t knoten = 0, blaetter = 0;

  explicit TZaehlSuche(const TReferenzBrett& wurzel) {
    for (int i = 0; i < 64; ++i) {
      if (wurzel.Inhalt(kZugOrdnung[i]) != 0) continue;
      ordnung.push_back(kZugOrdnung[i]);
      if (i < 4) ++ecken;
    }
  }

  int32_t Suche(const TReferenzBrett& b, bool gepasst, int farbe, TZug& zug, int tiefe, int32_t alpha, int32_t beta) {
    if (b.LeereFelder() == 0) {
      ++blaetter;
      return SpielEndeDirekt(b, farbe);
    }
    if (tiefe <= -4) {
      ++blaetter;
      return StatischDirekt(b, farbe);
    }
    bool ruhe = false;
    if (tiefe < 1) {
      if (EckzugDirekt(b, farbe)) {
        ruhe = true;
      } else if (FreierZugDirekt(b, farbe)) {
        ++blaetter;
        return StatischDirekt(b, farbe);
      }
    }
    ++knoten;
    int32_t best = alpha;
    if (ruhe) {
      ++blaetter;
      best = std::max(alpha, StatischDirekt(b, farbe));
      if (best >= beta) return best;
    }
    const int erster = !zug.IstNull() && zug.farbe == farbe && b.IstLegal(zug.feld, farbe) ? zug.feld : -1;
    std::vector<int> reihe;
    if (erster >= 0) reihe.push_back(erster);
    for (size_t i = 0; i < (ruhe ? ecken : ordnung.size()); ++i) {
      if (ordnung[i] != erster && b.IstLegal(ordnung[i], farbe)) reihe.push_back(ordnung[i]);
    }
    if (reihe.empty()) {
      zug = kNullZug;
      if (gepasst) {
        ++blaetter;
        return SpielEndeDirekt(b, farbe);
      }
      TZug frisch = kNullZug;
      return -Suche(b, true, 3 - farbe, frisch, tiefe - 1, -beta, -best);
    }
    TZug antwort = kNullZug;
    for (int f : reihe) {
      TReferenzBrett kind = b;
      kind.ZugAusfuehren(f, farbe);
      const int32_t v = -Suche(kind, false, 3 - farbe, antwort, tiefe - 1, -beta, -best);
      if (v > best) {
        zug = TZug{farbe, f};
        best = v;
        if (best >= beta) break;
      }
    }
    return best;
  }
};

struct TErgebnis {
  int32_t wert;
  TZug zug;
  uint64_t knoten;
  uint64_t blaetter;
};

TErgebnis Suchen(const TReferenzBrett& b, int farbe, int tiefe, int32_t alpha, int32_t beta,
                 const TSuchGrenzen& grenzen, THashTable* tabelle = nullptr, TZug zug = kNullZug,
                 bool gepasst = false) {
  TSuchKontext k;
  KontextVorbereiten(k, b, farbe, tabelle);
  const int32_t wert = MittelspielSuche(k, k.wurzel, gepasst, farbe, zug, tiefe, alpha, beta, grenzen);
  return {wert, zug, k.knoten, k.blaetter};
}

// Positions of random games with `minLeer`..`maxLeer` empties, every corner filled.
std::vector<TReferenzSpielstand> OhneEcken(uint32_t saat, int partien, int minLeer, int maxLeer) {
  std::mt19937 zufall(saat);
  std::vector<TReferenzSpielstand> staende;
  for (TReferenzSpielstand p : SpielstaendeMitLeeren(saat, partien, minLeer, maxLeer)) {
    for (int f : {0, 7, 56, 63})
      if (p.brett.Inhalt(f) == 0) p.brett.Setzen(f, 1 + static_cast<int>(zufall() % 2));
    staende.push_back(p);
  }
  return staende;
}

// The board with colour 1 on 0..29 and colour 2 on 44..63: nobody can move.
TReferenzBrett Verriegelt() {
  TReferenzBrett b;
  for (int s = 0; s < 30; ++s) b.Setzen(s, 1);
  for (int s = 44; s < 64; ++s) b.Setzen(s, 2);
  return b;
}

TEST_F(MittelspielSucheTest, SpielEndeWert) {
  struct TFall {
    int steine1, steine2;
    int32_t fuer1;
  };
  const TFall faelle[] = {{40, 24, 32764 - 48}, {24, 40, 48 - 32764}, {32, 32, 0},
                          {30, 20, 32764 - 40}, {1, 0, 32764},        {0, 5, -32764}};
  for (const TFall& f : faelle) {
    TReferenzBrett b;
    for (int s = 0; s < f.steine1; ++s) b.Setzen(s, 1);
    for (int s = f.steine1; s < f.steine1 + f.steine2; ++s) b.Setzen(s, 2);
    const TStellung s = StellungAusBrett(b);
    EXPECT_EQ(SpielEndeWert(s, 1), f.fuer1);
    EXPECT_EQ(SpielEndeWert(s, 2), -f.fuer1);
  }
}

TEST_F(MittelspielSucheTest, VollesBrettOhneTabelle) {
  TReferenzBrett b;
  for (int s = 0; s < 64; ++s) b.Setzen(s, s % 8 < 5 ? 1 : 2);  // 40 against 24
  ASSERT_EQ(b.Steine(1), 40);
  THashTable tabelle(1024);
  const TSuchGrenzen ueberall{kImmer, kImmer, kImmer};
  for (int farbe = 1; farbe <= 2; ++farbe) {
    for (int tiefe : {-5, 0, 1, 8}) {
      const TErgebnis e = Suchen(b, farbe, tiefe, -kInf, kInf, ueberall, &tabelle);
      EXPECT_EQ(e.wert, farbe == 1 ? 32764 - 48 : 48 - 32764);
      EXPECT_EQ(e.knoten, 0u);
      EXPECT_EQ(e.blaetter, 1u);
    }
  }
  EXPECT_EQ(tabelle.Belegt(), 0u);
  EXPECT_EQ(tabelle.ZuletztGeprueft(), -1);
}

TEST_F(MittelspielSucheTest, StatischeBewertungWieDirekt) {
  // Every empties count from 60 down to 0 appears in these games.
  int geprueft = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(401, 30)) {
    const TStellung s = StellungAusBrett(p.brett);
    for (int farbe = 1; farbe <= 2; ++farbe) {
      ASSERT_EQ(StatischeBewertung(s, farbe), StatischDirekt(p.brett, farbe))
          << "colour " << farbe << "\n" << p.brett.Text();
      ++geprueft;
    }
  }
  EXPECT_GT(geprueft, 3000);
}

TEST_F(MittelspielSucheTest, HorizontMitFreiemZugIstEinBlatt) {
  int gefunden = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(402, 20)) {
    if (p.brett.LeereFelder() == 0 || EckzugDirekt(p.brett, p.farbe) || !FreierZugDirekt(p.brett, p.farbe)) continue;
    ++gefunden;
    for (int tiefe : {0, -1, -3}) {
      const TZug vorher{p.farbe, 19};
      const TErgebnis e = Suchen(p.brett, p.farbe, tiefe, -kInf, kInf, kMeldeGrenzen, nullptr, vorher);
      EXPECT_EQ(e.wert, StatischDirekt(p.brett, p.farbe));
      EXPECT_EQ(e.blaetter, 1u);
      EXPECT_EQ(e.knoten, 0u);
      EXPECT_TRUE(e.zug == vorher);
    }
  }
  EXPECT_GT(gefunden, 100);
}

TEST_F(MittelspielSucheTest, AbTiefeMinusVierStatisch) {
  // Static even with a corner move, without a free move, or without any move.
  std::vector<TReferenzSpielstand> staende = SpielstaendeMitLeeren(403, 10, 1, 50);
  staende.push_back({Verriegelt(), 1});
  staende.push_back({Verriegelt(), 2});
  for (const TReferenzSpielstand& p : staende) {
    for (int farbe = 1; farbe <= 2; ++farbe) {
      for (int tiefe : {-4, -9}) {
        const TErgebnis e = Suchen(p.brett, farbe, tiefe, -kInf, kInf, kMeldeGrenzen);
        EXPECT_EQ(e.wert, StatischDirekt(p.brett, farbe));
        EXPECT_EQ(e.blaetter, 1u);
        EXPECT_EQ(e.knoten, 0u);
      }
    }
  }
}

TEST_F(MittelspielSucheTest, RuhesucheNurEckenUndDerZugDesRecords) {
  // Positions with a corner move where every child of a corner move and of one other
  // legal move is a quiet leaf: the node stands pat, then tries exactly those moves.
  int gefunden = 0, mitZug = 0, verbessert = 0;
  auto ruhigesKind = [](const TReferenzBrett& b, int feld, int farbe) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    return kind.LeereFelder() > 0 && !EckzugDirekt(kind, 3 - farbe) && FreierZugDirekt(kind, 3 - farbe);
  };
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(404, 120)) {
    const TReferenzBrett& b = p.brett;
    if (!EckzugDirekt(b, p.farbe)) continue;
    std::vector<int> ecken, andere;
    for (int f : b.LegaleZuege(p.farbe)) (f == 0 || f == 7 || f == 56 || f == 63 ? ecken : andere).push_back(f);
    bool ruhig = true;
    for (int f : ecken) ruhig = ruhig && ruhigesKind(b, f, p.farbe);
    if (!ruhig) continue;
    ++gefunden;
    // The move record: nothing, an occupied square, or a legal non-corner move.
    std::vector<TZug> records = {kNullZug, TZug{p.farbe, 27}};
    if (!andere.empty() && ruhigesKind(b, andere.back(), p.farbe)) records.push_back(TZug{p.farbe, andere.back()});
    for (const TZug& vorher : records) {
      const bool zugLegal = !vorher.IstNull() && b.IstLegal(vorher.feld, p.farbe);
      // Expected: the record's move first, then the corners in the order 0, 7, 56, 63.
      std::vector<int> reihe;
      if (zugLegal) reihe.push_back(vorher.feld);
      for (int f : {0, 7, 56, 63})
        if (b.IstLegal(f, p.farbe) && !(zugLegal && f == vorher.feld)) reihe.push_back(f);
      int32_t best = StatischDirekt(b, p.farbe);
      TZug zug = vorher;
      for (int f : reihe) {
        TReferenzBrett kind = b;
        kind.ZugAusfuehren(f, p.farbe);
        const int32_t v = -StatischDirekt(kind, 3 - p.farbe);
        if (v > best) {
          best = v;
          zug = TZug{p.farbe, f};
        }
      }
      const TErgebnis e = Suchen(b, p.farbe, 0, -kInf, kInf, kMeldeGrenzen, nullptr, vorher);
      EXPECT_EQ(e.wert, best) << b.Text();
      EXPECT_EQ(e.knoten, 1u);
      EXPECT_EQ(e.blaetter, 1 + reihe.size()) << b.Text();
      EXPECT_TRUE(e.zug == zug);
      if (zugLegal) ++mitZug;
      if (!(zug == vorher)) ++verbessert;
    }
  }
  EXPECT_GT(gefunden, 20);
  EXPECT_GT(mitZug, 5);
  EXPECT_GT(verbessert, 5);
}

TEST_F(MittelspielSucheTest, RuhesucheStehtAufDemStatischenWert) {
  // Stand pat: with beta at or below the static value the node returns that value
  // without trying a move (one leaf, one node); with alpha above it, at least alpha.
  int gefunden = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(405, 40)) {
    if (p.brett.LeereFelder() == 0 || !EckzugDirekt(p.brett, p.farbe)) continue;
    ++gefunden;
    const int32_t statisch = StatischDirekt(p.brett, p.farbe);
    const TErgebnis e = Suchen(p.brett, p.farbe, 0, statisch - 500, statisch, kMeldeGrenzen);
    EXPECT_EQ(e.wert, statisch);
    EXPECT_EQ(e.blaetter, 1u);
    EXPECT_EQ(e.knoten, 1u);
    const TErgebnis hoch = Suchen(p.brett, p.farbe, 0, 32000, 32100, kMeldeGrenzen);
    EXPECT_GE(hoch.wert, 32000);
  }
  EXPECT_GT(gefunden, 20);
}

TEST_F(MittelspielSucheTest, OhneFreienZugVolleBreite) {
  // A horizon without a corner move and without a free move is searched at full width:
  // every legal move is tried (leaves and nodes below as for a depth -1 search of each).
  int gefunden = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(406, 200)) {
    const TReferenzBrett& b = p.brett;
    if (b.LeereFelder() == 0 || EckzugDirekt(b, p.farbe) || FreierZugDirekt(b, p.farbe)) continue;
    const std::vector<int> zuege = b.LegaleZuege(p.farbe);
    if (zuege.empty()) continue;
    ++gefunden;
    int32_t best = -kInf;
    uint64_t knoten = 1, blaetter = 0;
    for (int f : zuege) {
      TReferenzBrett kind = b;
      kind.ZugAusfuehren(f, p.farbe);
      const TErgebnis k = Suchen(kind, 3 - p.farbe, -1, -kInf, kInf, kMeldeGrenzen);
      best = std::max(best, -k.wert);
      knoten += k.knoten;
      blaetter += k.blaetter;
    }
    const TErgebnis e = Suchen(b, p.farbe, 0, -kInf, kInf, kMeldeGrenzen);
    EXPECT_EQ(e.wert, best);
    // Children one after another with the same reply record would only differ where a
    // grandchild's move record matters; these counts hold when every child is a leaf.
    bool blattKinder = true;
    for (int f : zuege) {
      TReferenzBrett kind = b;
      kind.ZugAusfuehren(f, p.farbe);
      blattKinder = blattKinder && kind.LeereFelder() > 0 && !EckzugDirekt(kind, 3 - p.farbe) &&
                    FreierZugDirekt(kind, 3 - p.farbe);
    }
    if (blattKinder) {
      EXPECT_EQ(e.knoten, knoten);
      EXPECT_EQ(e.blaetter, blaetter);
    }
  }
  EXPECT_GT(gefunden, 5);
}

TEST_F(MittelspielSucheTest, PassKostetEinenHalbzug) {
  // The side to move has no move, the opponent a free move and no corner move: at depth 1
  // the opponent is met at depth 0, a quiet leaf.
  int gefunden = 0;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(407, 400)) {
    const int passend = 3 - p.farbe;
    const TReferenzBrett& b = p.brett;
    if (!b.HatZug(p.farbe) || b.HatZug(passend) || EckzugDirekt(b, p.farbe) || !FreierZugDirekt(b, p.farbe)) {
      continue;
    }
    ++gefunden;
    const TErgebnis e = Suchen(b, passend, 1, -kInf, kInf, kMeldeGrenzen, nullptr, TZug{passend, 19});
    EXPECT_EQ(e.wert, -StatischDirekt(b, p.farbe));
    EXPECT_EQ(e.knoten, 1u);
    EXPECT_EQ(e.blaetter, 1u);
    EXPECT_TRUE(e.zug == kNullZug);
    // Deeper: the pass node plus the opponent's search at depth - 1 with passed set.
    for (int tiefe : {2, 3}) {
      const TErgebnis pass = Suchen(b, passend, tiefe, -kInf, kInf, kMeldeGrenzen);
      const TErgebnis gegner = Suchen(b, p.farbe, tiefe - 1, -kInf, kInf, kMeldeGrenzen, nullptr, kNullZug, true);
      EXPECT_EQ(pass.wert, -gegner.wert);
      EXPECT_EQ(pass.knoten, gegner.knoten + 1);
      EXPECT_EQ(pass.blaetter, gegner.blaetter);
    }
  }
  EXPECT_GT(gefunden, 5);
}

TEST_F(MittelspielSucheTest, KeinerKannZiehenSpielEnde) {
  const TReferenzBrett b = Verriegelt();
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const int32_t ende = farbe == 1 ? 32764 - 40 : 40 - 32764;
    // From depth 3 and from the horizon (full width, no free move): two nodes, one leaf.
    for (int tiefe : {3, 0}) {
      const TErgebnis e = Suchen(b, farbe, tiefe, -kInf, kInf, kMeldeGrenzen, nullptr, TZug{farbe, 30});
      EXPECT_EQ(e.wert, ende);
      EXPECT_EQ(e.knoten, 2u);
      EXPECT_EQ(e.blaetter, 1u);
      EXPECT_TRUE(e.zug == kNullZug);
    }
    // At depth -3 the pass leads to depth -4: the opponent's static value.
    const TErgebnis e = Suchen(b, farbe, -3, -kInf, kInf, kMeldeGrenzen);
    EXPECT_EQ(e.wert, -StatischDirekt(b, 3 - farbe));
    EXPECT_EQ(e.knoten, 1u);
    EXPECT_EQ(e.blaetter, 1u);
  }
}

TEST_F(MittelspielSucheTest, KnotenWieDieReihenfolgeVorgibt) {
  // Without table and ProbCut the visited nodes and leaves, the value and the move
  // returned follow from the order and horizon rules alone, corners and passes included;
  // also on boards with empty centre squares (moves there after the fixed order), among
  // them boards where the side to move can play only there.
  int geprueft = 0;
  std::vector<TReferenzSpielstand> staende;
  const std::vector<TReferenzSpielstand> partien = SpielstaendeMitLeeren(412, 40, 6, 44);
  for (size_t i = 0; i < partien.size(); i += 25) staende.push_back(partien[i]);
  for (const TReferenzSpielstand& p : StaendeMitLeeremZentrum(415, 40, 6, 44)) staende.push_back(p);
  for (const auto& nurMitte : {NurZentrumsZuege(416, 10, 3, 10), NurZentrumsZuege(417, 10, 50, 60)}) {
    ASSERT_EQ(nurMitte.size(), 10u);
    staende.insert(staende.end(), nurMitte.begin(), nurMitte.end());
  }
  for (const TReferenzSpielstand& p : staende) {
    const std::vector<int> zuege = p.brett.LegaleZuege(p.farbe);
    const int32_t statisch = StatischDirekt(p.brett, p.farbe);
    for (int tiefe : {0, 1, 2, 3}) {
      for (const TZug vorher : {kNullZug, zuege.empty() ? kNullZug : TZug{p.farbe, zuege.back()}}) {
        for (const auto& [alpha, beta] : {std::pair{-kInf, kInf}, std::pair{statisch - 1, statisch}}) {
          TZaehlSuche referenz(p.brett);
          TZug zug = vorher;
          const int32_t erwartet = referenz.Suche(p.brett, false, p.farbe, zug, tiefe, alpha, beta);
          const TErgebnis e = Suchen(p.brett, p.farbe, tiefe, alpha, beta, kMeldeGrenzen, nullptr, vorher);
          const std::string ort = "depth " + std::to_string(tiefe) + "\n" + p.brett.Text();
          ASSERT_EQ(e.wert, erwartet) << ort;
          ASSERT_EQ(e.knoten, referenz.knoten) << ort;
          ASSERT_EQ(e.blaetter, referenz.blaetter) << ort;
          ASSERT_TRUE(e.zug == zug) << ort;
          ++geprueft;
        }
      }
    }
  }
  EXPECT_GT(geprueft, 1000);
}

TEST_F(MittelspielSucheTest, FesteTiefeWieNegamax) {
  // Without corner moves the search value is the plain negamax value: without a table,
  // with a table probed and stored at every node of depth >= 1, and with a table that is
  // full after a few dozen positions. Positions of random games, and boards with empty
  // centre squares (their corners filled too).
  const std::vector<TReferenzSpielstand> partien = OhneEcken(408, 12, 20, 40);
  ASSERT_GT(partien.size(), 100u);
  std::vector<TReferenzSpielstand> staende;
  for (size_t i = 0; i < partien.size(); i += 12) staende.push_back(partien[i]);
  std::mt19937 zufall(418);
  for (TReferenzSpielstand p : StaendeMitLeeremZentrum(418, 12, 20, 40)) {
    for (int f : {0, 7, 56, 63})
      if (p.brett.Inhalt(f) == 0) p.brett.Setzen(f, 1 + static_cast<int>(zufall() % 2));
    staende.push_back(p);
  }
  int geprueft = 0;
  for (const TReferenzSpielstand& p : staende) {
    for (int tiefe = 1; tiefe <= 4; ++tiefe) {
      const int32_t erwartet = NegamaxDirekt(p.brett, p.farbe, false, tiefe, -kInf, kInf);
      const std::string ort = "depth " + std::to_string(tiefe) + "\n" + p.brett.Text();
      EXPECT_EQ(Suchen(p.brett, p.farbe, tiefe, -kInf, kInf, kMeldeGrenzen).wert, erwartet) << ort;
      THashTable gross(1 << 14), winzig(64);
      EXPECT_EQ(Suchen(p.brett, p.farbe, tiefe, -kInf, kInf, {kNie, 1, 1}, &gross).wert, erwartet) << ort;
      EXPECT_EQ(Suchen(p.brett, p.farbe, tiefe, -kInf, kInf, {kNie, 3, 1}, &winzig).wert, erwartet) << ort;
      ++geprueft;
    }
  }
  EXPECT_GT(geprueft, 80);
}

TEST_F(MittelspielSucheTest, VertiefungMitGealtertenGrenzen) {
  // Iterations 1, 3, 5 and 2, 4 as the root runs them: the table is aged in between, so
  // the previous iteration's bounds narrow the window and the node searches again where
  // the value falls outside; the values stay those of the plain negamax.
  const std::vector<TReferenzSpielstand> staende = OhneEcken(409, 10, 22, 34);
  int geprueft = 0, verschoben = 0;
  for (size_t i = 0; i < staende.size(); i += 22) {
    const TReferenzSpielstand& p = staende[i];
    int32_t erwartet[6];
    for (int tiefe = 1; tiefe <= 5; ++tiefe) erwartet[tiefe] = NegamaxDirekt(p.brett, p.farbe, false, tiefe, -kInf, kInf);
    for (int start : {1, 2}) {
      for (uint32_t groesse : {1u << 14, 48u}) {
        THashTable tabelle(groesse);
        TSuchKontext k;
        KontextVorbereiten(k, p.brett, p.farbe, &tabelle);
        TZug zug = kNullZug;
        int32_t vorher = 0;
        for (int tiefe = start; tiefe <= 5; tiefe += 2) {
          tabelle.Age(false);
          const bool letzte = tiefe + 2 > 5;
          const TSuchGrenzen grenzen{kNie, letzte ? 4 : 3, letzte ? 2 : 1};
          const int32_t wert = MittelspielSuche(k, k.wurzel, false, p.farbe, zug, tiefe, -kInf, kInf, grenzen);
          EXPECT_EQ(wert, erwartet[tiefe]) << "depth " << tiefe << "\n" << p.brett.Text();
          // Stored with the full window the root was called with: exact, with its move.
          const TSchluessel schluessel = SchluesselDirekt(p.brett);
          const THashTable::TSonde sonde = tabelle.Sondieren(HashDirekt(p.brett), schluessel, p.farbe);
          if (sonde.gefunden) {
            EXPECT_EQ(tabelle.Slot(sonde.slot).untenGrenze, wert);
            EXPECT_EQ(tabelle.Slot(sonde.slot).obenGrenze, wert);
            EXPECT_EQ(tabelle.Slot(sonde.slot).zugFeld, zug.feld);
          } else {
            EXPECT_EQ(tabelle.Belegt(), tabelle.FuellGrenze());
          }
          if (tiefe > start && std::abs(wert - vorher) > THashTable::kMarge) ++verschoben;
          vorher = wert;
          ++geprueft;
        }
      }
    }
  }
  EXPECT_GT(geprueft, 40);
  EXPECT_GT(verschoben, 3);  // some iterations left the previous window
}

TEST_F(MittelspielSucheTest, SchmalesFensterGibtSchranken) {
  // Inside the window the exact value, outside a bound on the right side; with a move to
  // play the result is at least alpha (every move failing low returns alpha itself).
  const std::vector<TReferenzSpielstand> staende = OhneEcken(410, 8, 24, 36);
  for (size_t i = 0; i < staende.size(); i += 10) {
    const TReferenzSpielstand& p = staende[i];
    const int32_t v = NegamaxDirekt(p.brett, p.farbe, false, 3, -kInf, kInf);
    THashTable tabelle(1 << 12);
    for (int32_t mitte : {v - 301, v - 1, v, v + 1, v + 250}) {
      for (THashTable* t : {static_cast<THashTable*>(nullptr), &tabelle}) {
        const int32_t alpha = mitte - 1, beta = mitte + 1;
        const TErgebnis e = Suchen(p.brett, p.farbe, 3, alpha, beta, t != nullptr ? TSuchGrenzen{kNie, 3, 1} : kMeldeGrenzen, t);
        if (e.wert > alpha && e.wert < beta) {
          EXPECT_EQ(e.wert, v);
        }
        if (e.wert <= alpha) {
          EXPECT_LE(v, e.wert);
        }
        if (e.wert >= beta) {
          EXPECT_GE(v, e.wert);
        }
        if (p.brett.HatZug(p.farbe)) {
          EXPECT_GE(e.wert, alpha);
        }
      }
    }
  }
}

TEST_F(MittelspielSucheTest, TabellenZugImRecord) {
  // A position the table knows exactly: a window above its value returns alpha at once,
  // and the move record holds the table's move.
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(413, 10, 20, 40)) {
    if (!p.brett.HatZug(p.farbe)) continue;
    THashTable tabelle(1 << 12);
    const TErgebnis erst = Suchen(p.brett, p.farbe, 3, -kInf, kInf, {kNie, 3, 1}, &tabelle);
    const TErgebnis dann = Suchen(p.brett, p.farbe, 3, erst.wert + 100, erst.wert + 300, {kNie, 3, 1}, &tabelle);
    EXPECT_EQ(dann.wert, erst.wert + 100);
    EXPECT_EQ(dann.knoten, 1u);
    EXPECT_EQ(dann.blaetter, 0u);
    EXPECT_TRUE(dann.zug == erst.zug);
  }
}

TEST_F(MittelspielSucheTest, EinGestoppterWertBleibtAusDerTabelle) {
  // A search stopped at once (abort request) or after its first clock reading (a limit
  // of 0 ms) returns a value cut short: the nodes above the stop store nothing, so the
  // root is not in the table, and a later search on the same table finds the true value.
  enum TStopp { kAbbruch, kZeit };
  int zeitGestoppt = 0;
  for (const TReferenzSpielstand& p : OhneEcken(414, 4, 24, 30)) {
    const int32_t erwartet = Suchen(p.brett, p.farbe, 6, -kInf, kInf, kMeldeGrenzen).wert;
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
      TZug zug = kNullZug;
      MittelspielSuche(k, k.wurzel, false, p.farbe, zug, 6, -kInf, kInf, {kNie, 3, 1});
      if (!k.Gestoppt()) continue;  // finished within the polls before the first clock reading
      if (stopp == kZeit) ++zeitGestoppt;
      if (stopp == kAbbruch) {
        EXPECT_EQ(tabelle.Belegt(), 0u) << p.brett.Text();
      }
      const TSchluessel schluessel = SchluesselDirekt(p.brett);
      EXPECT_FALSE(tabelle.Sondieren(HashDirekt(p.brett), schluessel, p.farbe).gefunden) << p.brett.Text();
      TSuchKontext danach;
      KontextVorbereiten(danach, p.brett, p.farbe, &tabelle);
      TZug zug2 = kNullZug;
      EXPECT_EQ(MittelspielSuche(danach, danach.wurzel, false, p.farbe, zug2, 6, -kInf, kInf, {kNie, 3, 1}), erwartet)
          << p.brett.Text();
    }
  }
  EXPECT_GT(zeitGestoppt, 0);
}

TEST_F(MittelspielSucheTest, GleicheSucheGleicheZaehler) {
  // A deepening with ProbCut and the table, twice on fresh tables.
  for (const TReferenzSpielstand& p : SpielstaendeMitLeeren(411, 3, 30, 30)) {
    TErgebnis ergebnis[2];
    for (TErgebnis& e : ergebnis) {
      THashTable tabelle(1 << 15);
      TSuchKontext k;
      KontextVorbereiten(k, p.brett, p.farbe, &tabelle);
      TZug zug = kNullZug;
      int32_t wert = 0;
      for (int tiefe = 2; tiefe <= 8; tiefe += 2) {
        tabelle.Age(false);
        wert = MittelspielSuche(k, k.wurzel, false, p.farbe, zug, tiefe, -kInf, kInf, {5, 3, 1});
      }
      e = {wert, zug, k.knoten, k.blaetter};
    }
    EXPECT_EQ(ergebnis[0].wert, ergebnis[1].wert);
    EXPECT_TRUE(ergebnis[0].zug == ergebnis[1].zug);
    EXPECT_EQ(ergebnis[0].knoten, ergebnis[1].knoten);
    EXPECT_EQ(ergebnis[0].blaetter, ergebnis[1].blaetter);
  }
}

}  // namespace
