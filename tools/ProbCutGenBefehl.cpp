// gen-probcut --out FILE [--games A-B] [--seed S] [--threads T] [--depth D] [--patterns FILE]
// Data for the Expert search's Multi-ProbCut: positions of self-play games (random opening
// plies, then the Expert search to depth 4 with now and then a random move) with 12 to 58
// empties, each searched without selectivity to every depth 0 .. D; a line per position:
//   BOARD SIDE EMPTIES GAME V0 V1 ... VD
// values in points from the side to move's view. Each finished game is appended to FILE
// as one block closed by "# game g"; a run that is stopped and started again keeps the
// finished games and plays only the others. The games run on T threads.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "eval/MusterBewertung.h"
#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "search/ExpertKnotenSuche.h"
#include "search/ExpertSuche.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Selbstspiel.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "gen-probcut";
const std::string kAufruf = AufrufHinweis(kName);
constexpr const char* kEndeMarke = "# game ";
constexpr int kMinLeer = 12, kMaxLeer = 58;
// A move of the self-play is a random one with this chance in a thousand.
constexpr int kZufallsPromille = 80;

struct TOptionen {
  std::string aus;
  long von = 0, bis = 100;
  long saat = 1;
  long threads = 1;
  long tiefe = 12;
  std::string muster = DatenDatei(TMusterBewertung::kDatei);
};

// The games already in the file.
std::set<long> FertigePartien(const std::string& datei) {
  std::set<long> fertig;
  std::ifstream ein(datei);
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.rfind(kEndeMarke, 0) == 0) fertig.insert(std::stol(zeile.substr(std::string(kEndeMarke).size())));
  }
  return fertig;
}

// One game's block of lines.
std::string PartieDaten(long partie, const TOptionen& o, const TMusterBewertung& muster, TExpertSuche& spieler,
                        TExpertTabelle& tabelle) {
  TZufall zufall = ZufallFuer(static_cast<uint64_t>(o.saat), static_cast<uint64_t>(partie));
  TStellung stellung;
  int farbe = kFarbe1;
  const int plies = std::uniform_int_distribution<int>(2, 16)(zufall);
  if (!ZufallsEroeffnung(stellung, farbe, plies, zufall)) return std::string(kEndeMarke) + std::to_string(partie) + "\n";
  std::ostringstream block;
  const std::atomic<bool> stopp{false};
  const TMusterAnpassung bewertung{&muster};
  while ((farbe = NaechsteFarbe(stellung, farbe)) != 0) {
    const TAnalyseSeiten s = TAnalyseLoeser::Seiten(stellung, farbe);
    const int leer = stellung.Leer();
    if (leer >= kMinLeer && leer <= kMaxLeer) {
      // Every depth without selectivity, deepened over one fresh table.
      tabelle.Leeren();
      TExpertKnotenSuche<TMusterAnpassung> suche(tabelle, bewertung, TExpertProbCut::Eingebaut(), stopp);
      block << StellungSchreiben(stellung, farbe) << ' ' << leer << ' ' << partie;
      for (int d = 0; d <= o.tiefe; ++d) {
        block << ' ' << suche.Suchen(s.eigen, s.gegner, -expert::kUnendlich, expert::kUnendlich, d, kExpertSelektExakt);
      }
      block << '\n';
    }
    int feld;
    if (std::uniform_int_distribution<int>(0, 999)(zufall) < kZufallsPromille) {
      feld = ZufallsZug(stellung, farbe, zufall);
    } else {
      TExpertAuftrag a;
      a.eigen = s.eigen;
      a.gegner = s.gegner;
      a.maxTiefe = 4;
      a.exaktAb = 12;
      feld = spieler.Suchen(a).zug;
    }
    ZugSpielen(stellung, farbe, feld);
    farbe = Gegner(farbe);
  }
  block << kEndeMarke << partie << '\n';
  return block.str();
}

bool OptionenLesen(const TArgumente& a, TOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    if (a[i] == "--out" && i + 1 < a.size()) {
      o.aus = a[++i];
    } else if (a[i] == "--games" && i + 1 < a.size()) {
      gut = std::sscanf(a[i + 1].c_str(), "%ld-%ld", &o.von, &o.bis) == 2 && o.von >= 0 && o.bis > o.von;
      if (!gut) fehler = "--games needs a range A-B of game numbers (A < B)";
      ++i;
    } else if (a[i] == "--seed") {
      gut = OptionsWert(a, i, 0, 2147483647, o.saat, fehler);
    } else if (a[i] == "--threads") {
      gut = OptionsWert(a, i, 1, 256, o.threads, fehler);
    } else if (a[i] == "--depth") {
      gut = OptionsWert(a, i, 3, 20, o.tiefe, fehler);
    } else if (a[i] == "--patterns" && i + 1 < a.size()) {
      o.muster = a[++i];
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    }
    if (!gut) return false;
  }
  if (o.aus.empty()) {
    fehler = "missing --out FILE";
    return false;
  }
  return true;
}

}  // namespace

int ProbCutGenBefehl(const TArgumente& a) {
  TOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  TabellenAufbauen();
  TMusterBewertung muster;
  if (!muster.Laden(o.muster, fehler)) return Fehler(kName, fehler);
  const std::set<long> fertig = FertigePartien(o.aus);
  std::ofstream aus(o.aus, std::ios::app);
  if (!aus) return Fehler(kName, "cannot write '" + o.aus + "'");
  std::mutex sperre;
  std::atomic<long> naechste{o.von};
  std::atomic<long> gespielt{0};
  const long offen = (o.bis - o.von) - static_cast<long>(std::count_if(fertig.begin(), fertig.end(), [&](long g) {
                                         return g >= o.von && g < o.bis;
                                       }));
  std::vector<std::thread> threads;
  for (long t = 0; t < o.threads; ++t) {
    threads.emplace_back([&] {
      TExpertSuche spieler(18, 16);
      spieler.MusterSetzen(&muster);
      TExpertTabelle tabelle(20);
      for (long g = naechste.fetch_add(1); g < o.bis; g = naechste.fetch_add(1)) {
        if (fertig.count(g) != 0) continue;
        const std::string block = PartieDaten(g, o, muster, spieler, tabelle);
        std::lock_guard<std::mutex> s(sperre);
        aus << block << std::flush;
        std::fprintf(stderr, "%s: game %ld done (%ld of %ld)\n", kName, g, ++gespielt, offen);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  return aus ? 0 : Fehler(kName, "cannot write '" + o.aus + "'");
}
