// gen --out FILE [--games N] [--seed S] [--jobs J] [--random A-B] [--depth D]
//     [--tolerance T] [--exact L] [--hash N] [--weights FILE.cpp]: training positions from
// self-play, searched with the built-in weights or those of FILE. Each game
// opens with A to B random plies, then both sides choose at random among the moves
// whose depth-D search value is within T points of the best; from L empties on both
// play perfectly by the exact solve. Every position with a side to move is written
// once (by the opening book's canonical key, first game first) with the final result
// of its game, which is the exact value for the positions with at most L empties.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/EndspielLoesen.h"
#include "search/Meldungen.h"
#include "search/MittelspielSuche.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"
#include "search/WurzelSuche.h"
#include "search/ZugListe.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Merkmale.h"
#include "tools/Prozesse.h"
#include "tools/Selbstspiel.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "gen";
const std::string kAufruf = AufrufHinweis(kName);

struct TGenOptionen {
  std::string aus;
  long partien = 1000;
  long saat = 1;
  long jobs = 1;
  long zufallVon = 2, zufallBis = 12;
  long tiefe = 4;
  long toleranz = 100;
  long exakt = 14;
  long hashIndex = kVorgabeHashIndex;
  std::string gewichte;
};

// The move of a game after its random opening.
int ZugWaehlen(const TStellung& stellung, int farbe, const TGenOptionen& o, THashTableGenerator& pool,
               TZufall& zufall) {
  return SuchZugWaehlen(stellung, farbe,
                        TSuchZugWahl{static_cast<int>(o.tiefe), static_cast<int>(o.toleranz),
                                     static_cast<int>(o.exakt), static_cast<int>(o.hashIndex)},
                        pool, zufall);
}

// One game: its positions with a side to move, labelled with the final result.
void PartieSpielen(int64_t partie, const TGenOptionen& o, THashTableGenerator& pool,
                   std::vector<TTrainingsStellung>& aus) {
  TZufall zufall = ZufallFuer(static_cast<uint64_t>(o.saat), static_cast<uint64_t>(partie));
  const int plies = std::uniform_int_distribution<int>(static_cast<int>(o.zufallVon), static_cast<int>(o.zufallBis))(zufall);
  TStellung stellung;
  stellung.Grundstellung();
  int farbe = kFarbe1;
  std::vector<TTrainingsStellung> stellungen;
  int ply = 0;
  pool.ClearAll();
  while ((farbe = NaechsteFarbe(stellung, farbe)) != 0) {
    TTrainingsStellung t;
    t.p.stellung = stellung;
    t.p.farbe = farbe;
    t.partie = partie;
    stellungen.push_back(t);
    const int feld = ply < plies ? ZufallsZug(stellung, farbe, zufall) : ZugWaehlen(stellung, farbe, o, pool, zufall);
    ZugSpielen(stellung, farbe, feld);
    farbe = Gegner(farbe);
    ++ply;
  }
  const int32_t ergebnis = EndErgebnis(stellung);
  for (TTrainingsStellung& t : stellungen) {
    t.wert = ergebnis;
    t.art = t.p.stellung.Leer() <= o.exakt ? kArtExakt : kArtPartie;
    aus.push_back(t);
  }
}

bool OptionenLesen(const TArgumente& a, TGenOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    if (a[i] == "--out" && i + 1 < a.size()) {
      o.aus = a[++i];
    } else if (a[i] == "--games") {
      gut = OptionsWert(a, i, 1, 100000000, o.partien, fehler);
    } else if (a[i] == "--seed") {
      gut = OptionsWert(a, i, 0, 2147483647, o.saat, fehler);
    } else if (a[i] == "--jobs") {
      gut = OptionsWert(a, i, 1, 64, o.jobs, fehler);
    } else if (a[i] == "--random") {
      gut = BereichLesen(a, i, 0, 59, " of plies", o.zufallVon, o.zufallBis, fehler);
    } else if (a[i] == "--weights" && i + 1 < a.size()) {
      o.gewichte = a[++i];
    } else if (a[i] == "--depth") {
      gut = OptionsWert(a, i, 1, 20, o.tiefe, fehler);
    } else if (a[i] == "--tolerance") {
      gut = OptionsWert(a, i, 0, 6400, o.toleranz, fehler);
    } else if (a[i] == "--exact") {
      gut = OptionsWert(a, i, 0, 30, o.exakt, fehler);
    } else if (a[i] == "--hash") {
      gut = OptionsWert(a, i, 1, kAnzahlHashGroessen - 1, o.hashIndex, fehler);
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

int GenBefehl(const TArgumente& a) {
  TGenOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  TabellenAufbauen();
  if (!o.gewichte.empty()) {
    TGewichtsTabelle tabelle;
    if (!GewichteLesen(o.gewichte, tabelle, fehler)) return Fehler(kName, fehler);
    MerkmaleVorbereiten();
    WerteSetzen(tabelle);
  }
  const int64_t start = JetztNanosekunden();
  const int jobs = static_cast<int>(std::min(o.jobs, o.partien));
  // 1. The games, job j playing games j, j + jobs, ... into its part file.
  const bool gut = ProzesseAusfuehren(jobs, [&](int j) {
    THashTableGenerator pool;
    std::ofstream teil(TeilDatei(o.aus, j));
    for (int64_t g = j; g < o.partien; g += jobs) {
      std::vector<TTrainingsStellung> stellungen;
      PartieSpielen(g, o, pool, stellungen);
      for (const TTrainingsStellung& t : stellungen) teil << TrainingsZeile(t) << '\n';
    }
    return teil ? 0 : 1;
  });
  if (!gut) return Fehler(kName, "a job failed");
  // 2. Merge in game order; the first occurrence of a position stays.
  std::vector<TTrainingsStellung> alle;
  for (int j = 0; j < jobs; ++j) {
    if (!TrainingsdatenLesen(TeilDatei(o.aus, j), alle, fehler)) return Fehler(kName, fehler);
    std::remove(TeilDatei(o.aus, j).c_str());
  }
  std::stable_sort(alle.begin(), alle.end(),
                   [](const TTrainingsStellung& x, const TTrainingsStellung& y) { return x.partie < y.partie; });
  TDoppelFilter filter;
  std::vector<TTrainingsStellung> neu;
  std::array<int, 61> proLeer{};
  for (const TTrainingsStellung& t : alle) {
    if (!filter.Neu(t.p.stellung, t.p.farbe)) continue;
    neu.push_back(t);
    ++proLeer[t.p.stellung.Leer()];
  }
  if (!TrainingsdatenSchreiben(o.aus, neu)) return Fehler(kName, "cannot write '" + o.aus + "'");
  std::printf("games: %ld  positions: %zu  distinct: %zu  time: %.1f s\n", o.partien, alle.size(), neu.size(),
              SekundenSeit(start));
  std::printf("by empties:");
  for (int e = 60; e >= 1; --e) std::printf(" %d:%d", e, proLeer[e]);
  std::printf("\n");
  return 0;
}
