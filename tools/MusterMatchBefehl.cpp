// match-pattern [--patterns FILE] [--openings N] [--plies A-B] [--depth D,D,...] [--seed S]
//               [--threads T]
// The pattern evaluation against the described one under an equal search: one plain
// fixed-depth alpha-beta (no table, moves ordered by the opponent's replies, the same for
// both sides) whose leaves take either evaluation: the pattern weights, or the described
// evaluation with its parity, side-to-move, free-move and corner terms (StatischeBewertung).
// N distinct random openings of A to B plies, each played twice with the colours exchanged,
// at every depth; the score from the pattern side's view (a draw half a point) with its
// standard error, and the mean final disc difference.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "board/BitBrett.h"
#include "eval/MusterBewertung.h"
#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "search/MittelspielSuche.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Selbstspiel.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "match-pattern";
const std::string kAufruf = AufrufHinweis(kName);

struct TMusterMatchOptionen {
  std::string muster = DatenDatei(TMusterBewertung::kDatei);
  long eroeffnungen = 100;
  long pliesVon = 8, pliesBis = 10;
  std::vector<int> tiefen = {4, 6, 8};
  long saat = 1;
  long threads = 1;
};

int Anzahl(uint64_t b) { return __builtin_popcountll(b); }

// Final disc difference x 100 for the side with `eigen`, empties to the winner.
int32_t EndWert(uint64_t eigen, uint64_t gegner) {
  int d = Anzahl(eigen) - Anzahl(gegner);
  const int leer = 64 - Anzahl(eigen | gegner);
  if (d > 0) d += leer;
  if (d < 0) d -= leer;
  return 100 * d;
}

// One side's search; kBeschrieben: the described evaluation at the leaves (it carries the
// engine's position along), else the pattern weights.
template <bool kBeschrieben>
class TGleicheSuche {
 public:
  explicit TGleicheSuche(const TMusterBewertung& muster) : muster_(muster) {}

  // The best move of the side to move (which has one) at `tiefe`.
  int BesterZug(uint64_t eigen, uint64_t gegner, const TStellung& stellung, int farbe, int tiefe) {
    TZuege z;
    Ordnen(eigen, gegner, TBitBrett::LegaleFelder(eigen, gegner), tiefe, z);
    int32_t alpha = -kUnendlichWert;
    int bester = z.feld[0];
    for (int i = 0; i < z.anzahl; ++i) {
      const int feld = z.feld[i];
      const uint64_t u = TBitBrett::Umdrehungen(feld, eigen, gegner);
      TStellung kind = stellung;
      if constexpr (kBeschrieben) kind.ZugAusfuehrenMit(TZug{farbe, feld}, u);
      const int32_t w = -Suche(gegner & ~u, eigen | u | (uint64_t{1} << feld), kind, Gegner(farbe), tiefe - 1,
                               -kUnendlichWert, -alpha, false);
      if (w > alpha) {
        alpha = w;
        bester = feld;
      }
    }
    return bester;
  }

 private:
  static constexpr int32_t kUnendlichWert = 1000000;
  struct TZuege {
    int anzahl = 0;
    std::array<int, 32> feld{};
  };

  // Fewest replies first (a corner counts as minus ten), the same order for both sides.
  static void Ordnen(uint64_t eigen, uint64_t gegner, uint64_t legal, int tiefe, TZuege& z) {
    std::array<int, 32> schluessel{};
    for (; legal != 0; legal &= legal - 1) {
      const int feld = __builtin_ctzll(legal);
      int s = 0;
      if (tiefe >= 2) {
        const uint64_t u = TBitBrett::Umdrehungen(feld, eigen, gegner);
        s = Anzahl(TBitBrett::LegaleFelder(gegner & ~u, eigen | u | (uint64_t{1} << feld)));
        if ((uint64_t{1} << feld) & 0x8100000000000081ULL) s -= 10;
      }
      int i = z.anzahl++;
      while (i > 0 && schluessel[static_cast<size_t>(i - 1)] > s) {
        schluessel[static_cast<size_t>(i)] = schluessel[static_cast<size_t>(i - 1)];
        z.feld[static_cast<size_t>(i)] = z.feld[static_cast<size_t>(i - 1)];
        --i;
      }
      schluessel[static_cast<size_t>(i)] = s;
      z.feld[static_cast<size_t>(i)] = feld;
    }
  }

  int32_t Bewerten(uint64_t eigen, uint64_t gegner, const TStellung& stellung, int farbe) const {
    if constexpr (kBeschrieben) {
      return StatischeBewertung(stellung, farbe);
    } else {
      (void)stellung;
      (void)farbe;
      return muster_.Bewerten(eigen, gegner);
    }
  }

  int32_t Suche(uint64_t eigen, uint64_t gegner, const TStellung& stellung, int farbe, int tiefe, int32_t alpha,
                int32_t beta, bool gepasst) {
    const uint64_t legal = TBitBrett::LegaleFelder(eigen, gegner);
    if (legal == 0) {
      if (gepasst) return EndWert(eigen, gegner);
      return -Suche(gegner, eigen, stellung, Gegner(farbe), tiefe, -beta, -alpha, true);
    }
    if (tiefe <= 0) return Bewerten(eigen, gegner, stellung, farbe);
    TZuege z;
    Ordnen(eigen, gegner, legal, tiefe, z);
    int32_t bester = -kUnendlichWert;
    for (int i = 0; i < z.anzahl; ++i) {
      const int feld = z.feld[static_cast<size_t>(i)];
      const uint64_t u = TBitBrett::Umdrehungen(feld, eigen, gegner);
      TStellung kind = stellung;
      if constexpr (kBeschrieben) kind.ZugAusfuehrenMit(TZug{farbe, feld}, u);
      const int32_t w = -Suche(gegner & ~u, eigen | u | (uint64_t{1} << feld), kind, Gegner(farbe), tiefe - 1, -beta,
                               -std::max(alpha, bester), false);
      if (w > bester) {
        bester = w;
        if (bester >= beta) break;
      }
    }
    return bester;
  }

  const TMusterBewertung& muster_;
};

struct TEroeffnung {
  TStellung stellung;
  int farbe = kFarbe1;
};

// One game; the final disc difference x 100 for the pattern side.
int32_t PartieSpielen(const TEroeffnung& e, int farbeMuster, int tiefe, const TMusterBewertung& muster) {
  TGleicheSuche<false> neu(muster);
  TGleicheSuche<true> beschrieben(muster);
  TStellung stellung = e.stellung;
  int farbe = e.farbe;
  while ((farbe = NaechsteFarbe(stellung, farbe)) != 0) {
    const TAnalyseSeiten s = TAnalyseLoeser::Seiten(stellung, farbe);
    const int feld = farbe == farbeMuster ? neu.BesterZug(s.eigen, s.gegner, stellung, farbe, tiefe)
                                          : beschrieben.BesterZug(s.eigen, s.gegner, stellung, farbe, tiefe);
    ZugSpielen(stellung, farbe, feld);
    farbe = Gegner(farbe);
  }
  const int32_t ergebnis = EndErgebnis(stellung);
  return farbeMuster == kFarbe1 ? ergebnis : -ergebnis;
}

bool TiefenLesen(const std::string& text, std::vector<int>& tiefen) {
  tiefen.clear();
  size_t p = 0;
  while (p <= text.size()) {
    const size_t komma = std::min(text.find(',', p), text.size());
    long t = 0;
    if (!ZahlLesen(text.substr(p, komma - p), 1, 20, t)) return false;
    tiefen.push_back(static_cast<int>(t));
    p = komma + 1;
  }
  return !tiefen.empty();
}

bool OptionenLesen(const TArgumente& a, TMusterMatchOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    const bool mitWert = i + 1 < a.size();
    if (a[i] == "--patterns" && mitWert) {
      o.muster = a[++i];
    } else if (a[i] == "--openings") {
      gut = OptionsWert(a, i, 1, 100000, o.eroeffnungen, fehler);
    } else if (a[i] == "--plies") {
      gut = BereichLesen(a, i, 0, 40, " of plies", o.pliesVon, o.pliesBis, fehler);
    } else if (a[i] == "--depth" && mitWert) {
      if (!TiefenLesen(a[++i], o.tiefen)) {
        fehler = "--depth needs depths 1..20, comma separated";
        gut = false;
      }
    } else if (a[i] == "--seed") {
      gut = OptionsWert(a, i, 0, 2147483647, o.saat, fehler);
    } else if (a[i] == "--threads") {
      gut = OptionsWert(a, i, 1, 256, o.threads, fehler);
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    }
    if (!gut) return false;
  }
  return true;
}

}  // namespace

int MusterMatchBefehl(const TArgumente& a) {
  TMusterMatchOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  TMusterBewertung muster;
  if (!muster.Laden(o.muster, fehler)) return Fehler(kName, fehler);
  TabellenAufbauen();
  // 1. Distinct openings, the same for every depth.
  std::vector<TEroeffnung> eroeffnungen;
  TDoppelFilter filter;
  for (uint64_t versuch = 0; static_cast<long>(eroeffnungen.size()) < o.eroeffnungen && versuch < 1000000; ++versuch) {
    TZufall zufall = ZufallFuer(static_cast<uint64_t>(o.saat), versuch);
    TEroeffnung e;
    const int plies = std::uniform_int_distribution<int>(static_cast<int>(o.pliesVon), static_cast<int>(o.pliesBis))(zufall);
    if (ZufallsEroeffnung(e.stellung, e.farbe, plies, zufall) && filter.Neu(e.stellung, e.farbe)) {
      eroeffnungen.push_back(e);
    }
  }
  // 2. Every depth: each opening twice, the games spread over the threads.
  for (const int tiefe : o.tiefen) {
    const int64_t start = JetztNanosekunden();
    const size_t spiele = 2 * eroeffnungen.size();
    std::vector<int32_t> ergebnis(spiele, 0);
    std::atomic<size_t> naechstes{0};
    const auto arbeit = [&]() {
      for (size_t i = naechstes++; i < spiele; i = naechstes++) {
        ergebnis[i] = PartieSpielen(eroeffnungen[i / 2], i % 2 == 0 ? kFarbe1 : kFarbe2, tiefe, muster);
      }
    };
    std::vector<std::thread> threads;
    for (long t = 1; t < o.threads; ++t) threads.emplace_back(arbeit);
    arbeit();
    for (std::thread& t : threads) t.join();
    int siege = 0, remis = 0, niederlagen = 0;
    double punkte = 0, quadrate = 0, scheiben = 0;
    for (const int32_t e : ergebnis) {
      const double p = e > 0 ? 1.0 : e == 0 ? 0.5 : 0.0;
      siege += e > 0;
      remis += e == 0;
      niederlagen += e < 0;
      punkte += p;
      quadrate += p * p;
      scheiben += e / 100.0;
    }
    const double n = static_cast<double>(spiele);
    const double mittel = punkte / n;
    const double fehlerMittel = std::sqrt(std::max(0.0, quadrate / n - mittel * mittel) / n);
    std::printf("depth %d: pattern %d wins, %d draws, %d losses of %zu games: %.1f %% +- %.1f, mean disc "
                "difference %+.1f  (%.0f s)\n",
                tiefe, siege, remis, niederlagen, spiele, 100.0 * mittel, 100.0 * fehlerMittel, scheiben / n,
                SekundenSeit(start));
    std::fflush(stdout);
  }
  return 0;
}
