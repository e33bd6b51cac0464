// label IN OUT [--min-empties A] [--max-empties B] [--per-empties N] [--held-out]
//       [--jobs J] [--engine] [--hash N] [--compare-depth D]: exact labels for training
// positions. The positions of IN with A to B empties (the first N of each empties count,
// of the held-out games only with --held-out) are solved exactly and written to OUT with
// kind 'E', by the analysis solver, or with --engine by the engine's own
// root solve with a table of size index N. With --compare-depth the label they had before (the continued game's result) and
// a depth-D search with the built-in weights are measured against the exact value.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "search/EndspielLoesen.h"
#include "search/Meldungen.h"
#include "search/MittelspielSuche.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"
#include "search/WurzelSuche.h"
#include "search/ZugListe.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Prozesse.h"
#include "tools/Selbstspiel.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "label";
const std::string kAufruf = AufrufHinweis(kName);

struct TLabelOptionen {
  std::string ein, aus;
  long minLeer = 0, maxLeer = 14;
  long proLeer = 1000000000;
  bool pruefung = false;
  long jobs = 1;
  long hashIndex = 5;
  long vergleichsTiefe = 0;
  bool engine = false;
};

// Exact value of the position for colour 1, by the engine's root solve.
int32_t EngineWert(const TTrainingsStellung& t, int hashIndex, THashTableGenerator& pool) {
  TSuchKontext k;
  SelbstspielKontext(k, t.p.stellung, t.p.farbe, hashIndex, pool);
  k.stufe = kStufeExakt;
  k.tabelle->Clear();
  TZugListe liste;
  liste.Bauen(t.p.stellung, t.p.farbe);
  EndspielLoesen(k, liste, kModusExakt);
  liste.Sortieren();
  const int32_t wert = liste.Eintrag(1).wert;
  return t.p.farbe == kFarbe1 ? wert : -wert;
}

// Depth-D root value (best over the moves) for colour 1.
int32_t SuchWert(const TTrainingsStellung& t, int tiefe, THashTableGenerator& pool) {
  TSuchKontext k;
  SelbstspielKontext(k, t.p.stellung, t.p.farbe, 3, pool);
  k.tabelle->Clear();
  const TSuchGrenzen grenzen = IterationsGrenzen(k, true);
  TZug zug = kNullZug;
  const int32_t wert = MittelspielSuche(k, t.p.stellung, false, t.p.farbe, zug, tiefe, -kUnendlich, kUnendlich, grenzen);
  return t.p.farbe == kFarbe1 ? wert : -wert;
}

bool OptionenLesen(const TArgumente& a, TLabelOptionen& o, std::string& fehler) {
  std::vector<std::string> frei;
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    if (a[i] == "--min-empties") {
      gut = OptionsWert(a, i, 0, 60, o.minLeer, fehler);
    } else if (a[i] == "--max-empties") {
      gut = OptionsWert(a, i, 0, 60, o.maxLeer, fehler);
    } else if (a[i] == "--per-empties") {
      gut = OptionsWert(a, i, 1, 1000000000, o.proLeer, fehler);
    } else if (a[i] == "--held-out") {
      o.pruefung = true;
    } else if (a[i] == "--engine") {
      o.engine = true;
    } else if (a[i] == "--jobs") {
      gut = OptionsWert(a, i, 1, 64, o.jobs, fehler);
    } else if (a[i] == "--hash") {
      gut = OptionsWert(a, i, 1, kAnzahlHashGroessen - 1, o.hashIndex, fehler);
    } else if (a[i] == "--compare-depth") {
      gut = OptionsWert(a, i, 1, 20, o.vergleichsTiefe, fehler);
    } else if (!a[i].empty() && a[i][0] == '-') {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    } else {
      frei.push_back(a[i]);
    }
    if (!gut) return false;
  }
  if (frei.size() != 2) {
    fehler = "needs IN and OUT";
    return false;
  }
  o.ein = frei[0];
  o.aus = frei[1];
  return true;
}

}  // namespace

int LabelBefehl(const TArgumente& a) {
  TLabelOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  TabellenAufbauen();
  std::vector<TTrainingsStellung> alle;
  if (!TrainingsdatenLesen(o.ein, alle, fehler)) return Fehler(kName, fehler);
  // 1. The selection, in file order.
  std::vector<TTrainingsStellung> wahl;
  std::array<long, 61> anzahl{};
  for (const TTrainingsStellung& t : alle) {
    const int e = t.p.stellung.Leer();
    if (e < o.minLeer || e > o.maxLeer || (o.pruefung && !IstPruefPartie(t.partie))) continue;
    if (anzahl[e] >= o.proLeer) continue;
    ++anzahl[e];
    wahl.push_back(t);
  }
  const int jobs = static_cast<int>(std::max<long>(1, std::min<long>(o.jobs, static_cast<long>(wahl.size()))));
  const int64_t start = JetztNanosekunden();
  // 2. Solves, job j taking positions j, j + jobs, ...; a part line holds the position's
  // number, its exact value and the search value.
  const bool gut = ProzesseAusfuehren(jobs, [&](int j) {
    THashTableGenerator pool;
    TAnalyseLoeser loeser;
    std::ofstream teil(TeilDatei(o.aus, j));
    for (size_t i = static_cast<size_t>(j); i < wahl.size(); i += static_cast<size_t>(jobs)) {
      const TTrainingsStellung& t = wahl[i];
      const int32_t exakt =
          o.engine ? EngineWert(t, static_cast<int>(o.hashIndex), pool)
                   : TAnalyseLoeser::EngineWert(loeser.Loesen(TAnalyseLoeser::Seiten(t.p.stellung, t.p.farbe)).wert,
                                                t.p.farbe);
      const int32_t suche = o.vergleichsTiefe > 0 ? SuchWert(wahl[i], static_cast<int>(o.vergleichsTiefe), pool) : 0;
      teil << i << ' ' << exakt << ' ' << suche << std::endl;
    }
    return teil ? 0 : 1;
  });
  if (!gut) return Fehler(kName, "a job failed");
  std::vector<int32_t> exakt(wahl.size(), 0), suche(wahl.size(), 0);
  std::vector<bool> fertig(wahl.size(), false);
  for (int j = 0; j < jobs; ++j) {
    std::ifstream teil(TeilDatei(o.aus, j));
    size_t i;
    int32_t e, s;
    while (teil >> i >> e >> s) {
      if (i >= wahl.size()) continue;
      exakt[i] = e;
      suche[i] = s;
      fertig[i] = true;
    }
    std::remove(TeilDatei(o.aus, j).c_str());
  }
  // 3. Output and the comparison per empties count.
  std::vector<TTrainingsStellung> aus;
  std::map<int, std::array<double, 3>> fehlerSumme;  // count, |game - exact|, |search - exact|
  for (size_t i = 0; i < wahl.size(); ++i) {
    if (!fertig[i]) return Fehler(kName, "position " + std::to_string(i) + " was not solved");
    std::array<double, 3>& f = fehlerSumme[wahl[i].p.stellung.Leer()];
    f[0] += 1;
    f[1] += std::abs(wahl[i].wert - exakt[i]) / 100.0;
    f[2] += std::abs(suche[i] - exakt[i]) / 100.0;
    TTrainingsStellung t = wahl[i];
    t.wert = exakt[i];
    t.art = kArtExakt;
    aus.push_back(t);
  }
  if (!TrainingsdatenSchreiben(o.aus, aus)) return Fehler(kName, "cannot write '" + o.aus + "'");
  std::printf("solved: %zu positions  time: %.1f s\n", aus.size(), SekundenSeit(start));
  std::printf("empties  positions  MAE previous label  MAE depth-%ld search (discs)\n", o.vergleichsTiefe);
  for (const auto& [e, f] : fehlerSumme) {
    std::printf("%7d  %9.0f  %18.2f  %20.2f\n", e, f[0], f[1] / f[0], o.vergleichsTiefe > 0 ? f[2] / f[0] : 0.0);
  }
  return 0;
}
