// fit-pattern --data FILE [--data FILE ...] --out FILE [--test FILE ...] [--phase-width W]
//             [--coarse-above E --coarse-width C] [--ridge X] [--smooth Y] [--iterations N]
//             [--game-weight G] [--mobility] [--threads T]
// The pattern evaluation's weights fitted to labelled positions (the training lines of
// gen-pattern, gen and label). Each position once (an exact label before a game result);
// the positions of the held-out games (every tenth) are not fitted. The fit is
// regularised least squares over all phases at once (a phase per W empties, above E
// empties, where a game gives fewer distinct positions, per C): the squared error of the value for
// the side to move, plus X times each weight's square and Y times the square of each
// weight's difference to the same weight of the neighbouring phase; game results count G
// times an exact label. Solved by conjugate gradients on the normal equations (Jacobi
// preconditioned), the work spread over threads by phase. Then the mean absolute error on
// the held-out positions with exact labels (also those of --test files) by empties, for
// the described evaluation and the new weights, and the weights file.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "eval/MusterBewertung.h"
#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "search/MittelspielSuche.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "fit-pattern";
const std::string kAufruf = AufrufHinweis(kName);

struct TMusterFitOptionen {
  std::vector<std::string> daten, tests;
  std::string aus;
  long phasenBreite = 2;
  long grobAb = 60, grobBreite = 4;  // above `grobAb` empties phases of `grobBreite`
  double ridge = 2.0;
  double glatt = 20.0;
  long iterationen = 150;
  double partieGewicht = 0.5;
  bool mobilitaet = false;
  long threads = 1;
};

// One position as the fit reads it.
struct TProbe {
  uint64_t eigen = 0, gegner = 0;
  int32_t ziel = 0;  // hundredths of a disc, side to move
  int16_t leer = 0;
  char art = kArtPartie;
  bool pruefung = false;
  int32_t beschrieben = 0;  // the described evaluation for the side to move (held-out only)
};

bool DoubleLesen(const TArgumente& a, size_t& i, double& wert, std::string& fehler) {
  char* ende = nullptr;
  if (i + 1 >= a.size() || (wert = std::strtod(a[i + 1].c_str(), &ende), *ende != '\0') || !(wert >= 0.0)) {
    fehler = a[i] + " needs a number >= 0";
    return false;
  }
  ++i;
  return true;
}

bool OptionenLesen(const TArgumente& a, TMusterFitOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    const bool mitWert = i + 1 < a.size();
    if (a[i] == "--data" && mitWert) {
      o.daten.push_back(a[++i]);
    } else if (a[i] == "--test" && mitWert) {
      o.tests.push_back(a[++i]);
    } else if (a[i] == "--out" && mitWert) {
      o.aus = a[++i];
    } else if (a[i] == "--phase-width") {
      gut = OptionsWert(a, i, 1, 30, o.phasenBreite, fehler);
    } else if (a[i] == "--coarse-above") {
      gut = OptionsWert(a, i, 0, 60, o.grobAb, fehler);
    } else if (a[i] == "--coarse-width") {
      gut = OptionsWert(a, i, 1, 30, o.grobBreite, fehler);
    } else if (a[i] == "--ridge") {
      gut = DoubleLesen(a, i, o.ridge, fehler);
    } else if (a[i] == "--smooth") {
      gut = DoubleLesen(a, i, o.glatt, fehler);
    } else if (a[i] == "--game-weight") {
      gut = DoubleLesen(a, i, o.partieGewicht, fehler);
    } else if (a[i] == "--iterations") {
      gut = OptionsWert(a, i, 1, 100000, o.iterationen, fehler);
    } else if (a[i] == "--threads") {
      gut = OptionsWert(a, i, 1, 256, o.threads, fehler);
    } else if (a[i] == "--mobility") {
      o.mobilitaet = true;
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    }
    if (!gut) return false;
  }
  if (o.daten.empty()) fehler = "missing --data FILE";
  if (o.aus.empty()) fehler = "missing --out FILE";
  return fehler.empty();
}

// The positions of the files, exact labels first, each once, only with a side to move;
// of the --test files only those of held-out games.
bool ProbenLesen(const std::vector<std::string>& daten, const std::vector<std::string>& tests,
                 std::vector<TProbe>& proben, std::string& fehler) {
  std::vector<TTrainingsStellung> roh;
  for (const std::string& d : daten) {
    if (!TrainingsdatenLesen(d, roh, fehler)) return false;
  }
  const size_t datenEnde = roh.size();
  for (const std::string& d : tests) {
    if (!TrainingsdatenLesen(d, roh, fehler)) return false;
  }
  std::erase_if(roh, [&, i = size_t{0}](const TTrainingsStellung& t) mutable {
    return i++ >= datenEnde && !IstPruefPartie(t.partie);
  });
  std::stable_partition(roh.begin(), roh.end(), [](const TTrainingsStellung& t) { return t.art != kArtPartie; });
  TDoppelFilter filter;
  for (const TTrainingsStellung& t : roh) {
    const TStellung& s = t.p.stellung;
    if (s.Leer() == 0 || !s.HatZug(t.p.farbe) || !filter.Neu(s, t.p.farbe)) continue;
    TProbe p;
    const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(s, t.p.farbe);
    p.eigen = seiten.eigen;
    p.gegner = seiten.gegner;
    p.ziel = t.p.farbe == kFarbe1 ? t.wert : -t.wert;
    p.leer = static_cast<int16_t>(s.Leer());
    p.art = t.art;
    p.pruefung = IstPruefPartie(t.partie);
    if (p.pruefung) p.beschrieben = StatischeBewertung(s, t.p.farbe);
    proben.push_back(p);
  }
  return true;
}

// The fit's system: samples grouped by phase, each with its columns.
struct TSystem {
  int phasen = 0, spaltenProPhase = 0, spaltenJeProbe = 0;
  std::vector<std::vector<uint32_t>> spalten;  // per phase: spaltenJeProbe columns per sample
  std::vector<std::vector<float>> ziel, gewicht;
  double ridge = 0, glatt = 0;
  int threads = 1;

  size_t Unbekannte() const { return static_cast<size_t>(phasen) * static_cast<size_t>(spaltenProPhase); }

  // Runs arbeit(p) for every phase, phases spread over the threads.
  template <typename F>
  void ProPhase(F arbeit) const {
    std::atomic<int> naechste{0};
    const auto lauf = [&]() {
      for (int p = naechste++; p < phasen; p = naechste++) arbeit(p);
    };
    std::vector<std::thread> t;
    for (int i = 1; i < threads; ++i) t.emplace_back(lauf);
    lauf();
    for (std::thread& x : t) x.join();
  }

  // y = (A^T W A + ridge I + glatt L) x, L the phase-neighbour Laplacian.
  void Anwenden(const std::vector<double>& x, std::vector<double>& y) const {
    ProPhase([&](int p) {
      const size_t basis = static_cast<size_t>(p) * static_cast<size_t>(spaltenProPhase);
      double* yp = y.data() + basis;
      const double* xp = x.data() + basis;
      for (int c = 0; c < spaltenProPhase; ++c) {
        double v = ridge * xp[c];
        if (p > 0) v += glatt * (xp[c] - xp[c - spaltenProPhase]);
        if (p + 1 < phasen) v += glatt * (xp[c] - xp[c + spaltenProPhase]);
        yp[c] = v;
      }
      const std::vector<uint32_t>& sp = spalten[static_cast<size_t>(p)];
      const size_t n = ziel[static_cast<size_t>(p)].size();
      for (size_t i = 0; i < n; ++i) {
        const uint32_t* s = sp.data() + i * static_cast<size_t>(spaltenJeProbe);
        double r = 0;
        for (int k = 0; k < spaltenJeProbe; ++k) r += xp[s[k]];
        r *= gewicht[static_cast<size_t>(p)][i];
        for (int k = 0; k < spaltenJeProbe; ++k) yp[s[k]] += r;
      }
    });
  }

  void RechteSeite(std::vector<double>& b, std::vector<double>& diagonale) const {
    ProPhase([&](int p) {
      const size_t basis = static_cast<size_t>(p) * static_cast<size_t>(spaltenProPhase);
      for (int c = 0; c < spaltenProPhase; ++c) {
        diagonale[basis + static_cast<size_t>(c)] =
            ridge + glatt * ((p > 0 ? 1 : 0) + (p + 1 < phasen ? 1 : 0));
      }
      const std::vector<uint32_t>& sp = spalten[static_cast<size_t>(p)];
      for (size_t i = 0; i < ziel[static_cast<size_t>(p)].size(); ++i) {
        const uint32_t* s = sp.data() + i * static_cast<size_t>(spaltenJeProbe);
        const double g = gewicht[static_cast<size_t>(p)][i];
        for (int k = 0; k < spaltenJeProbe; ++k) {
          b[basis + s[k]] += g * ziel[static_cast<size_t>(p)][i];
          diagonale[basis + s[k]] += g;
        }
      }
    });
  }
};

double Skalar(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

// Preconditioned conjugate gradients from x = 0.
void Loesen(const TSystem& sys, long iterationen, std::vector<double>& x) {
  const size_t n = sys.Unbekannte();
  std::vector<double> b(n, 0.0), m(n, 0.0), r(n), z(n), p(n), ap(n);
  sys.RechteSeite(b, m);
  x.assign(n, 0.0);
  r = b;
  for (size_t i = 0; i < n; ++i) z[i] = r[i] / m[i];
  p = z;
  double rz = Skalar(r, z);
  const double anfang = std::sqrt(Skalar(r, r));
  for (long it = 0; it < iterationen; ++it) {
    sys.Anwenden(p, ap);
    const double alpha = rz / Skalar(p, ap);
    for (size_t i = 0; i < n; ++i) {
      x[i] += alpha * p[i];
      r[i] -= alpha * ap[i];
      z[i] = r[i] / m[i];
    }
    const double rzNeu = Skalar(r, z);
    const double beta = rzNeu / rz;
    rz = rzNeu;
    for (size_t i = 0; i < n; ++i) p[i] = z[i] + beta * p[i];
    if ((it + 1) % 25 == 0 || it + 1 == iterationen) {
      std::fprintf(stderr, "fit-pattern: iteration %ld, residual %.2e of %.2e\n", it + 1, std::sqrt(Skalar(r, r)),
                   anfang);
    }
  }
}

}  // namespace

int MusterFitBefehl(const TArgumente& a) {
  TMusterFitOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  TabellenAufbauen();
  const int64_t start = JetztNanosekunden();
  // 1. The positions.
  std::vector<TProbe> proben;
  if (!ProbenLesen(o.daten, o.tests, proben, fehler)) return Fehler(kName, fehler);
  const double lesen = SekundenSeit(start);
  // 2. The system, phase by phase.
  const uint32_t merkmale = o.mobilitaet ? TMusterBewertung::kMitMobilitaet : 0;
  TSystem sys;
  // Phases of --phase-width empties up to --coarse-above, of --coarse-width above it.
  std::array<uint8_t, 61> phaseVonLeer{};
  for (int e = 0; e <= 60; ++e) {
    const int fein = static_cast<int>(std::min<long>(e, o.grobAb) / o.phasenBreite);
    const int grob = e > o.grobAb ? static_cast<int>((e - o.grobAb - 1) / o.grobBreite + 1) : 0;
    phaseVonLeer[static_cast<size_t>(e)] = static_cast<uint8_t>(fein + grob);
  }
  sys.phasen = phaseVonLeer[60] + 1;
  sys.spaltenProPhase = TMusterBewertung::SpaltenProPhase();
  sys.spaltenJeProbe = TMusterBewertung::SpaltenAnzahl(merkmale);
  sys.ridge = o.ridge;
  sys.glatt = o.glatt;
  sys.threads = static_cast<int>(o.threads);
  sys.spalten.resize(static_cast<size_t>(sys.phasen));
  sys.ziel.resize(static_cast<size_t>(sys.phasen));
  sys.gewicht.resize(static_cast<size_t>(sys.phasen));
  size_t training = 0, exakt = 0;
  std::vector<uint32_t> spalten(static_cast<size_t>(sys.spaltenJeProbe));
  for (const TProbe& p : proben) {
    if (p.pruefung) continue;
    const size_t phase = phaseVonLeer[static_cast<size_t>(p.leer)];
    TMusterBewertung::Spalten(p.eigen, p.gegner, merkmale, spalten.data());
    sys.spalten[phase].insert(sys.spalten[phase].end(), spalten.begin(), spalten.end());
    sys.ziel[phase].push_back(static_cast<float>(p.ziel));
    sys.gewicht[phase].push_back(p.art == kArtPartie ? static_cast<float>(o.partieGewicht) : 1.0f);
    ++training;
    exakt += p.art != kArtPartie ? 1 : 0;
  }
  std::printf("positions: %zu distinct (%zu fitted, %zu with exact labels; %zu held out)  read in %.1f s\n",
              proben.size(), training, exakt, proben.size() - training, lesen);
  std::printf("phases: %d (%ld empties each, %ld above %ld)  columns: %zu  ridge %.3g  smooth %.3g  game weight %.3g%s\n",
              sys.phasen, o.phasenBreite, o.grobBreite, o.grobAb, sys.Unbekannte(), o.ridge, o.glatt, o.partieGewicht,
              o.mobilitaet ? "  with mobility" : "");
  // 3. The solve, the weights rounded to hundredths of a disc.
  const int64_t fitStart = JetztNanosekunden();
  std::vector<double> x;
  Loesen(sys, o.iterationen, x);
  std::vector<int16_t> werte(x.size());
  for (size_t i = 0; i < x.size(); ++i) werte[i] = static_cast<int16_t>(std::clamp(std::lround(x[i]), -32000L, 32000L));
  TMusterBewertung bewertung;
  if (!bewertung.Setzen(sys.phasen, phaseVonLeer, merkmale, werte)) return Fehler(kName, "cannot set the weights");
  std::printf("fit: %.1f s\n", SekundenSeit(fitStart));
  // 4. Errors on the held-out positions, by empties.
  std::map<int, std::array<double, 4>> summe;  // count, described, new (exact); and count of game labels
  std::map<int, std::array<double, 2>> spiel;  // game labels: count, new
  for (const TProbe& p : proben) {
    if (!p.pruefung) continue;
    const double neu = std::abs(bewertung.Bewerten(p.eigen, p.gegner) - p.ziel) / 100.0;
    if (p.art == kArtExakt) {
      std::array<double, 4>& s = summe[p.leer];
      s[0] += 1;
      s[1] += std::abs(p.beschrieben - p.ziel) / 100.0;
      s[2] += neu;
    } else if (p.art == kArtPartie) {
      std::array<double, 2>& s = spiel[p.leer];
      s[0] += 1;
      s[1] += neu;
    }
  }
  std::printf("held-out games, exact labels: mean absolute error in discs\n");
  std::printf("empties  positions  described  pattern\n");
  for (const auto& [e, s] : summe) std::printf("%7d  %9.0f  %9.2f  %7.2f\n", e, s[0], s[1] / s[0], s[2] / s[0]);
  std::printf("held-out games, game labels (exact value at the first solved position): pattern error\n");
  for (const auto& [e, s] : spiel) {
    if (e % 4 == 0) std::printf("%7d  %9.0f  %7.2f\n", e, s[0], s[1] / s[0]);
  }
  if (!bewertung.Speichern(o.aus, fehler)) return Fehler(kName, fehler);
  std::printf("written: %s  total time %.1f s\n", o.aus.c_str(), SekundenSeit(start));
  return 0;
}
