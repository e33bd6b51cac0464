// gen-pattern --out FILE --games A-B [--seed S] [--threads T] [--random A-B] [--depth D]
//             [--tolerance T] [--exact E] [--all-moves M] [--exact-tolerance X]
// gen-pattern --plan FILE --games N --per-job K --dir DIR [options]
// Training positions for the pattern evaluation. Game g of [A, B) opens with random
// plies, goes on with the depth-D searches of `gen` (a random one of the moves within T
// points of the best) down to E empties, and from there is solved exactly at every
// position by the analysis solver, whose table serves the whole game. With at most M
// empties every move is solved: the position after each legal move is written as well
// (kind 'K', exact), and the game goes on with a random one of the moves within X discs of
// the best. The positions above E empties get the exact value of the game's position at
// E empties: the result of the game continued with perfect play from there.
// Each finished game is appended to FILE as one block closed by "# game g"; a run that
// is stopped and started again keeps the finished games and plays only the others. The
// games run on T threads, each with its own solver and search tables. --plan writes one
// command line per K games for a job runner instead (see the README).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Selbstspiel.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "gen-pattern";
const std::string kAufruf = AufrufHinweis(kName);
constexpr const char* kEndeMarke = "# game ";

struct TMusterGenOptionen {
  std::string aus;
  std::string plan, ordner;
  long von = 0, bis = 0;
  long proJob = 0;
  long saat = 1;
  long threads = 1;
  long zufallVon = 2, zufallBis = 14;
  long tiefe = 4;
  long toleranz = 100;
  long exakt = 22;
  long alleZuege = 20;
  long exaktToleranz = 2;
};

// The exact value of a solved position for colour 1, x 100.
int32_t Farbe1Wert(int wert, int farbe) { return TAnalyseLoeser::EngineWert(wert, farbe); }

// The position after a solved move, with its side to move, or false when the game is over
// there.
bool KindStellung(const TStellung& stellung, int farbe, int feld, TTrainingsStellung& kind) {
  kind.p.stellung = stellung;
  ZugSpielen(kind.p.stellung, farbe, feld);
  kind.p.farbe = NaechsteFarbe(kind.p.stellung, Gegner(farbe));
  return kind.p.farbe != 0;
}

// One game's block of lines.
std::string PartieSpielen(int64_t partie, const TMusterGenOptionen& o, THashTableGenerator& pool,
                          TAnalyseLoeser& loeser, long& anzahl) {
  TZufall zufall = ZufallFuer(static_cast<uint64_t>(o.saat), static_cast<uint64_t>(partie));
  const int plies =
      std::uniform_int_distribution<int>(static_cast<int>(o.zufallVon), static_cast<int>(o.zufallBis))(zufall);
  // Above E empties the exact solve of the levels is never reached, so `exakt` 0.
  const TSuchZugWahl wahl{static_cast<int>(o.tiefe), static_cast<int>(o.toleranz), 0, kVorgabeHashIndex};
  TStellung stellung;
  stellung.Grundstellung();
  int farbe = kFarbe1;
  std::vector<TTrainingsStellung> oben, unten, kinder;
  TDoppelFilter filter;  // the game's own positions
  bool geloest = false;
  int32_t wertBeiE = 0;
  int ply = 0;
  pool.ClearAll();
  while ((farbe = NaechsteFarbe(stellung, farbe)) != 0) {
    TTrainingsStellung t;
    t.p.stellung = stellung;
    t.p.farbe = farbe;
    t.partie = partie;
    const bool neu = filter.Neu(stellung, farbe);
    int feld = -1;
    if (stellung.Leer() > o.exakt) {
      feld = ply < plies ? ZufallsZug(stellung, farbe, zufall) : SuchZugWaehlen(stellung, farbe, wahl, pool, zufall);
      if (neu) oben.push_back(t);
    } else if (stellung.Leer() > o.alleZuege) {
      const TAnalyseErgebnis e = loeser.Loesen(TAnalyseLoeser::Seiten(stellung, farbe));
      t.wert = Farbe1Wert(e.wert, farbe);
      t.art = kArtExakt;
      feld = ply < plies ? ZufallsZug(stellung, farbe, zufall) : SuchZugWaehlen(stellung, farbe, wahl, pool, zufall);
      if (neu) unten.push_back(t);
    } else {
      TAnalyseZugWerte werte;
      const TAnalyseErgebnis e = loeser.ZugWerteLoesen(TAnalyseLoeser::Seiten(stellung, farbe), werte);
      t.wert = Farbe1Wert(e.wert, farbe);
      t.art = kArtExakt;
      if (neu) unten.push_back(t);
      std::vector<int> kandidaten;
      for (int i = 0; i < werte.anzahl; ++i) {
        const TAnalyseZugWert& z = werte.zuege[static_cast<size_t>(i)];
        if (z.wert >= e.wert - 2 * o.exaktToleranz) kandidaten.push_back(z.feld);
        TTrainingsStellung kind;
        if (!KindStellung(stellung, farbe, z.feld, kind)) continue;
        kind.partie = partie;
        kind.wert = Farbe1Wert(z.wert, farbe);
        kind.art = kArtNebenzug;
        kinder.push_back(kind);
      }
      feld = ply < plies ? ZufallsZug(stellung, farbe, zufall)
                         : kandidaten[std::uniform_int_distribution<size_t>(0, kandidaten.size() - 1)(zufall)];
    }
    if (!geloest && stellung.Leer() <= o.exakt) {
      geloest = true;
      wertBeiE = t.wert;
    }
    ZugSpielen(stellung, farbe, feld);
    farbe = Gegner(farbe);
    ++ply;
  }
  // A game that ended above E empties: its final result is exact.
  if (!geloest) wertBeiE = EndErgebnis(stellung);
  std::string block;
  for (TTrainingsStellung& t : oben) {
    t.wert = wertBeiE;
    block += TrainingsZeile(t) + '\n';
  }
  for (const TTrainingsStellung& t : unten) block += TrainingsZeile(t) + '\n';
  // A position after another move that the game reached as well is written once, as the
  // game's.
  size_t neueKinder = 0;
  for (const TTrainingsStellung& t : kinder) {
    if (!filter.Neu(t.p.stellung, t.p.farbe)) continue;
    block += TrainingsZeile(t) + '\n';
    ++neueKinder;
  }
  block += kEndeMarke + std::to_string(partie) + '\n';
  anzahl = static_cast<long>(oben.size() + unten.size() + neueKinder);
  return block;
}

// The finished games of an earlier run; a partial block after the last mark is cut off.
bool FertigeLesen(const std::string& datei, std::set<int64_t>& fertig, std::string& fehler) {
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return true;
  std::string zeile;
  std::streamoff gut = 0, pos = 0;
  while (std::getline(ein, zeile)) {
    pos += static_cast<std::streamoff>(zeile.size()) + 1;
    if (zeile.rfind(kEndeMarke, 0) == 0) {
      long long g = 0;
      if (std::sscanf(zeile.c_str() + std::char_traits<char>::length(kEndeMarke), "%lld", &g) == 1) fertig.insert(g);
      gut = pos;
    }
  }
  ein.close();
  if (truncate(datei.c_str(), static_cast<off_t>(gut)) != 0) {
    fehler = "cannot cut the unfinished game off '" + datei + "'";
    return false;
  }
  return true;
}

bool OptionenLesen(const TArgumente& a, TMusterGenOptionen& o, std::string& weiter, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    const bool mitWert = i + 1 < a.size();
    const bool fuerPlan = a[i] != "--out" && a[i] != "--plan" && a[i] != "--dir" && a[i] != "--per-job" &&
                          a[i] != "--games" && a[i] != "--threads";
    if (fuerPlan && mitWert) weiter += " " + a[i] + " " + a[i + 1];
    if (a[i] == "--out" && mitWert) {
      o.aus = a[++i];
    } else if (a[i] == "--plan" && mitWert) {
      o.plan = a[++i];
    } else if (a[i] == "--dir" && mitWert) {
      o.ordner = a[++i];
    } else if (a[i] == "--per-job") {
      gut = OptionsWert(a, i, 1, 100000000, o.proJob, fehler);
    } else if (a[i] == "--games") {
      if (mitWert && a[i + 1].find('-') == std::string::npos) {
        o.von = 0;
        gut = OptionsWert(a, i, 1, 100000000, o.bis, fehler);
      } else {
        gut = BereichLesen(a, i, 0, 100000000, " of games", o.von, o.bis, fehler);
      }
    } else if (a[i] == "--seed") {
      gut = OptionsWert(a, i, 0, 2147483647, o.saat, fehler);
    } else if (a[i] == "--threads") {
      gut = OptionsWert(a, i, 1, 256, o.threads, fehler);
    } else if (a[i] == "--random") {
      gut = BereichLesen(a, i, 0, 59, " of plies", o.zufallVon, o.zufallBis, fehler);
    } else if (a[i] == "--depth") {
      gut = OptionsWert(a, i, 1, 20, o.tiefe, fehler);
    } else if (a[i] == "--tolerance") {
      gut = OptionsWert(a, i, 0, 6400, o.toleranz, fehler);
    } else if (a[i] == "--exact") {
      gut = OptionsWert(a, i, 0, 30, o.exakt, fehler);
    } else if (a[i] == "--all-moves") {
      gut = OptionsWert(a, i, 0, 30, o.alleZuege, fehler);
    } else if (a[i] == "--exact-tolerance") {
      gut = OptionsWert(a, i, 0, 64, o.exaktToleranz, fehler);
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    }
    if (!gut) return false;
  }
  if (o.bis <= o.von) fehler = "missing --games";
  if (o.plan.empty() && o.aus.empty()) fehler = "missing --out FILE or --plan FILE";
  if (!o.plan.empty() && (o.ordner.empty() || o.proJob == 0)) fehler = "--plan needs --dir DIR and --per-job K";
  if (o.alleZuege > o.exakt) o.alleZuege = o.exakt;
  return fehler.empty();
}

// One line per K games: the same options, one thread, the part file in DIR.
int PlanSchreiben(const TMusterGenOptionen& o, const std::string& weiter) {
  std::ofstream plan(o.plan);
  long n = 0;
  for (long g = o.von; g < o.bis; g += o.proJob, ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/teil-%05ld.txt", n);
    plan << "nice -n 19 \"${ORVANDEL_CLI:-orvandel-cli}\" gen-pattern --games " << g << '-'
         << std::min(o.bis, g + o.proJob) << " --out " << o.ordner << name << weiter << '\n';
  }
  if (!plan) return Fehler(kName, "cannot write '" + o.plan + "'");
  std::printf("%ld jobs of %ld games in %s\n", n, o.proJob, o.plan.c_str());
  return 0;
}

}  // namespace

int MusterGenBefehl(const TArgumente& a) {
  TMusterGenOptionen o;
  std::string fehler, weiter;
  if (!OptionenLesen(a, o, weiter, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  if (!o.plan.empty()) return PlanSchreiben(o, weiter);
  TabellenAufbauen();
  std::set<int64_t> fertig;
  if (!FertigeLesen(o.aus, fertig, fehler)) return Fehler(kName, fehler);
  std::vector<int64_t> offen;
  for (int64_t g = o.von; g < o.bis; ++g) {
    if (fertig.count(g) == 0) offen.push_back(g);
  }
  FILE* aus = std::fopen(o.aus.c_str(), "ab");
  if (aus == nullptr) return Fehler(kName, "cannot write '" + o.aus + "'");
  const int64_t start = JetztNanosekunden();
  std::atomic<size_t> naechste{0};
  std::atomic<long> stellungen{0};
  std::atomic<bool> schreibFehler{false};
  std::mutex schreiben;
  size_t erledigt = 0;
  double letzteMeldung = 0.0;
  const bool terminal = isatty(fileno(stderr)) != 0;
  const auto arbeit = [&]() {
    THashTableGenerator pool;
    TAnalyseLoeser loeser;
    for (size_t i = naechste++; i < offen.size(); i = naechste++) {
      long anzahl = 0;
      const std::string block = PartieSpielen(offen[i], o, pool, loeser, anzahl);
      std::lock_guard<std::mutex> sperre(schreiben);
      if (std::fwrite(block.data(), 1, block.size(), aus) != block.size() || std::fflush(aus) != 0) {
        schreibFehler = true;
      }
      stellungen += anzahl;
      ++erledigt;
      const double s = SekundenSeit(start);
      if (terminal || s - letzteMeldung >= 30.0 || erledigt == offen.size()) {
        letzteMeldung = s;
        const double rate = static_cast<double>(erledigt) / std::max(s, 1e-3);
        std::fprintf(stderr, "%sgen-pattern: %zu/%zu games (%zu before), %ld positions, %.2f games/s, %.0f min left%s",
                     terminal ? "\r" : "", erledigt, offen.size(), fertig.size(), stellungen.load(), rate,
                     static_cast<double>(offen.size() - erledigt) / std::max(rate, 1e-9) / 60.0,
                     terminal ? "   " : "\n");
      }
    }
  };
  std::vector<std::thread> threads;
  for (long t = 1; t < o.threads; ++t) threads.emplace_back(arbeit);
  arbeit();
  for (std::thread& t : threads) t.join();
  if (terminal) std::fprintf(stderr, "\n");
  if (std::fclose(aus) != 0 || schreibFehler) return Fehler(kName, "cannot write '" + o.aus + "'");
  std::printf("games: %zu (%zu before)  positions: %ld  time: %.1f s\n", offen.size(), fertig.size(),
              stellungen.load(), SekundenSeit(start));
  return 0;
}
