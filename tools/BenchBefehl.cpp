// bench: fixed midgame searches at fixed-depth levels and end-game solves, each a whole
// root decision with a 7 MB table on a clock that stands still, so that the node counts
// depend on nothing but the code. One line per case, the total node count last: a
// signature that changes only when the search does. `bench --expert` runs the Expert
// search's cases in the same way, with a total of their own.
#include <cstdio>

#include "eval/TabellenAufbau.h"
#include "search/ExpertSuche.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/WurzelSuche.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/SuchWerkzeug.h"

namespace {

struct TBenchFall {
  const char* name;
  const char* stellung;
  int stufe;
};

// One row per case: name, position (X to move), level. Levels 3 and 4 search to depths
// 11 and 13; level 18 stops after its win/loss solve, level 20 solves exactly, both
// after their midgame iterations.
constexpr TBenchFall kBenchFaelle[] = {
    {"midgame 48 empties, depth 11", "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X", 3},
    {"midgame 40 empties, depth 11", "-----X---XO-OXX---XOOXX--OOOOO-----XXXO-----X--O---XO----------- X", 3},
    {"midgame 32 empties, depth 11", "---XXX--XX--O----XXXOOO---XXO----XXXOXO--OX-X-X-OOO--X---OOO---- X", 3},
    {"midgame 26 empties, depth 11", "X-------XXO-O---XXOOX---XXOXOOO-OOOOXO--OXXXXXO----O-OXO---O-OOX X", 3},
    {"midgame 26 empties, depth 13", "---OXX--XXXXXXXXOOOOXOXOXOXOXO----OOOOO----OOO-O--OOX-------X--- X", 4},
    {"win/loss 18 empties", "XX------XXX-OO--XXOXO--XXXOOXOOOOOOOXX--OOOXXXXXOO-X-OXX---OXXXX X", 18},
    {"exact 18 empties", "O--OOOO-OOXXXOXXOOOXOOOOXOXOXO-O--OXOOO--XXOOO-O--XXO------XXXX- X", 20},
    {"exact 14 empties", "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X", 20},
    {"exact 14 empties", "--XXXXX--OOOXX---OOOXXXX-OXOXOXXOXXXOXXX--XOXOXX--OXOOO--OOOOO-- X", 20},
};

// The Expert search's cases: fixed depths at the default selectivity on one thread with a
// fresh 32 MB table, and its exact end; the same row shape and a total of their own.
struct TExpertBenchFall {
  const char* name;
  const char* stellung;
  int tiefe;  // 60: to the end
};

constexpr TExpertBenchFall kExpertBenchFaelle[] = {
    {"expert 48 empties, depth 16", "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X", 16},
    {"expert 40 empties, depth 16", "-----X---XO-OXX---XOOXX--OOOOO-----XXXO-----X--O---XO----------- X", 16},
    {"expert 40 empties, depth 16", "-----------------OOOO----OOOXX---XOOOX---XOOXXX---OOOX---------- X", 16},
    {"expert 32 empties, depth 16", "---XXX--XX--O----XXXOOO---XXO----XXXOXO--OX-X-X-OOO--X---OOO---- X", 16},
    {"expert 26 empties, depth 16", "X-------XXO-O---XXOOX---XXOXOOO-OOOOXO--OXXXXXO----O-OXO---O-OOX X", 16},
    {"expert exact 20 empties", "O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X", 60},
};

int ExpertBench(const std::string& musterDatei) {
  TabellenAufbauen();
  TMusterBewertung muster;
  const bool geladen = MusterLaden(muster, musterDatei, "bench");
  std::printf("evaluation: %s\n", geladen ? ("patterns, " + musterDatei).c_str() : "the levels' (no pattern weights)");
  uint64_t gesamtKnoten = 0;
  double gesamtSekunden = 0.0;
  for (const TExpertBenchFall& fall : kExpertBenchFaelle) {
    TStellungUndFarbe p;
    std::string fehler;
    if (!StellungLesen(fall.stellung, p, fehler)) return Fehler("bench", fehler);
    TExpertSuche suche;
    suche.MusterSetzen(&muster);
    TExpertAuftrag auftrag;
    const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(p.stellung, p.farbe);
    auftrag.eigen = seiten.eigen;
    auftrag.gegner = seiten.gegner;
    auftrag.maxTiefe = fall.tiefe;
    const TExpertErgebnis e = suche.Suchen(auftrag);
    std::printf("%-30s %s %7s  nodes %10llu  %7.3f s  %9.0f nodes/s\n", fall.name, FeldText(e.zug).c_str(),
                ExpertWertText(e.wert, e.exakt).c_str(), static_cast<unsigned long long>(e.knoten), e.sekunden,
                e.sekunden > 0 ? static_cast<double>(e.knoten) / e.sekunden : 0.0);
    std::fflush(stdout);
    gesamtKnoten += e.knoten;
    gesamtSekunden += e.sekunden;
  }
  std::printf("expert total nodes: %llu  (%.3f s, %.0f nodes/s)\n", static_cast<unsigned long long>(gesamtKnoten),
              gesamtSekunden, gesamtSekunden > 0 ? static_cast<double>(gesamtKnoten) / gesamtSekunden : 0.0);
  return 0;
}

}  // namespace

int BenchBefehl(const TArgumente& a) {
  if (!a.empty() && a[0] == "--expert") {
    if (a.size() == 1) return ExpertBench(DatenDatei(TMusterBewertung::kDatei));
    if (a.size() == 3 && a[1] == "--patterns") return ExpertBench(a[2]);
  }
  if (!a.empty()) return Fehler("bench", "takes no arguments but --expert [--patterns FILE]");
  TabellenAufbauen();
  THashTableGenerator pool;
  const TStehendeUhr uhr;
  uint64_t gesamtKnoten = 0;
  double gesamtSekunden = 0.0;
  for (const TBenchFall& fall : kBenchFaelle) {
    TStellungUndFarbe p;
    std::string fehler;
    if (!StellungLesen(fall.stellung, p, fehler)) return Fehler("bench", fehler);
    TSuchKontext k;
    k.ticks = &uhr;
    k.stufe = fall.stufe;
    KontextEinrichten(k, p, kVorgabeHashIndex, pool);
    const int64_t start = JetztNanosekunden();
    const TWurzelErgebnis ergebnis = SucheAusfuehren(k);
    const double sekunden = SekundenSeit(start);
    const uint64_t knoten = k.knoten + k.blaetter;
    std::printf("%-30s %s  nodes %10llu  %7.3f s  %9.0f nodes/s\n", fall.name, MeldeZugText(ergebnis.zug).c_str(),
                static_cast<unsigned long long>(knoten), sekunden, sekunden > 0 ? knoten / sekunden : 0.0);
    std::fflush(stdout);
    gesamtKnoten += knoten;
    gesamtSekunden += sekunden;
  }
  std::printf("total nodes: %llu  (%.3f s, %.0f nodes/s)\n", static_cast<unsigned long long>(gesamtKnoten),
              gesamtSekunden, gesamtSekunden > 0 ? gesamtKnoten / gesamtSekunden : 0.0);
  return 0;
}
