// fit --data FILE [--data FILE ...] [--out FILE.cpp] [--ridge X,..] [--smooth Y,..]
//     [--before FILE.cpp]: the weight table fitted to labelled positions. Bewertung is linear in the table (each position's
// feature counts times the 1/64 blend of two columns), so all columns are fitted at once
// by regularised least squares against the label minus the fixed terms of the static
// evaluation (parity, side to move, no free move, corner move) and minus the four given
// rows. Positions of the held-out games (every tenth) are not fitted; the prediction error
// of the static evaluation on them is printed before and after, by stage group and kind of
// label ("before": the built-in table, or that of --before). A position that occurs in
// several files keeps its exact label.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/MittelspielSuche.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Ausgleich.h"
#include "tools/Merkmale.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "fit";
const std::string kAufruf = AufrufHinweis(kName);

struct TFitOptionen {
  std::vector<std::string> daten;
  std::string aus;
  std::string vorher;  // table of the "before" column; empty: the built-in one
  std::vector<double> ridge = {3.0, 30.0};
  std::vector<double> glatt = {30.0, 300.0, 3000.0};
};

// One labelled position, reduced to what the fit reads.
struct TProbe {
  int32_t leer = 0;
  int32_t ziel = 0;     // label, colour 1's view
  double fest = 0.0;    // fixed terms of the static evaluation, colour 1's view
  double vorher = 0.0;  // static evaluation with the built-in table, colour 1's view
  double nachher = 0.0;
  uint32_t anfang = 0, ende = 0;  // its non-zero feature counts in the shared list
  bool pruefung = false;
  char art = kArtPartie;
};

struct TMerkmal {
  int16_t merkmal;
  int16_t anzahl;
};

// Stage groups of the error table.
struct TGruppe {
  int von, bis;
};
constexpr TGruppe kGruppen[] = {{4, 8},   {9, 13},  {14, 16}, {17, 20}, {20, 20},
                                {21, 30}, {31, 40}, {41, 50}, {51, 60}};

bool ZahlenLesen(const std::string& text, std::vector<double>& werte) {
  werte.clear();
  size_t p = 0;
  while (p < text.size()) {
    char* ende = nullptr;
    const double w = std::strtod(text.c_str() + p, &ende);
    if (ende == text.c_str() + p || !(w >= 0.0)) return false;
    werte.push_back(w);
    p = static_cast<size_t>(ende - text.c_str());
    if (p < text.size() && text[p] == ',') ++p;
  }
  return !werte.empty();
}

bool OptionenLesen(const TArgumente& a, TFitOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    const bool mitWert = i + 1 < a.size();
    if (a[i] == "--data" && mitWert) {
      o.daten.push_back(a[++i]);
    } else if (a[i] == "--before" && mitWert) {
      o.vorher = a[++i];
    } else if (a[i] == "--out" && mitWert) {
      o.aus = a[++i];
    } else if (a[i] == "--ridge" && mitWert) {
      if (!ZahlenLesen(a[++i], o.ridge)) fehler = "--ridge needs numbers >= 0, comma separated";
    } else if (a[i] == "--smooth" && mitWert) {
      if (!ZahlenLesen(a[++i], o.glatt)) fehler = "--smooth needs numbers >= 0, comma separated";
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
    }
    if (!fehler.empty()) return false;
  }
  if (o.daten.empty()) fehler = "missing --data FILE";
  return fehler.empty();
}

// The positions of the data files as the fit takes them: exact labels first, each
// position once, only positions with a side to move.
bool FitStellungenLesen(const std::vector<std::string>& daten, std::vector<TTrainingsStellung>& stellungen,
                        std::string& fehler) {
  std::vector<TTrainingsStellung> roh;
  for (const std::string& d : daten) {
    if (!TrainingsdatenLesen(d, roh, fehler)) return false;
  }
  std::stable_partition(roh.begin(), roh.end(), [](const TTrainingsStellung& t) { return t.art == kArtExakt; });
  TDoppelFilter filter;
  stellungen.clear();
  for (const TTrainingsStellung& t : roh) {
    const TStellung& s = t.p.stellung;
    if (s.Leer() > 0 && s.HatZug(t.p.farbe) && filter.Neu(s, t.p.farbe)) stellungen.push_back(t);
  }
  return true;
}

// Number of each fitted weight: -1 for the rows that stay as given.
using TSpaltenNummern = std::array<std::array<int, kAnzahlStufen>, kAnzahlMerkmale>;

int NummernVergeben(TSpaltenNummern& nummer) {
  int n = 0;
  for (int f = 0; f < kAnzahlMerkmale; ++f) {
    for (int c = 0; c < kAnzahlStufen; ++c) nummer[f][c] = IstFesteZeile(f) ? -1 : n++;
  }
  return n;
}

// Linear prediction of a position with the table of real weights `x` (fitted rows) and
// the given rows of `basis`.
double Vorhersage(const TProbe& p, const std::vector<TMerkmal>& merkmale, const TSpaltenNummern& nummer,
                  const std::vector<double>& x, const TGewichtsTabelle& basis) {
  const TStufenMischung m = StufenMischung(p.leer);
  double summe = p.fest;
  for (uint32_t j = p.anfang; j < p.ende; ++j) {
    const int f = merkmale[j].merkmal;
    const int n0 = nummer[f][m.spalte];
    const double w0 = n0 < 0 ? basis[f][m.spalte] : x[n0];
    double w = m.a * w0;
    if (m.b != 0.0) {
      const int n1 = nummer[f][m.spalte + 1];
      w += m.b * (n1 < 0 ? basis[f][m.spalte + 1] : x[n1]);
    }
    summe += merkmale[j].anzahl * w;
  }
  return summe;
}

void FehlerTabelle(const std::vector<TProbe>& proben) {
  std::printf("held-out prediction error of the static evaluation, mean absolute, in discs\n");
  std::printf("empties  label  positions  before  after\n");
  for (const char art : {kArtExakt, kArtPartie}) {
    for (const TGruppe& g : kGruppen) {
      double n = 0, vorher = 0, nachher = 0;
      for (const TProbe& p : proben) {
        if (!p.pruefung || p.art != art || p.leer < g.von || p.leer > g.bis) continue;
        n += 1;
        vorher += std::abs(p.vorher - p.ziel);
        nachher += std::abs(p.nachher - p.ziel);
      }
      if (n == 0) continue;
      char bereich[16];
      std::snprintf(bereich, sizeof bereich, g.von == g.bis ? "%d" : "%d-%d", g.von, g.bis);
      std::printf("%7s  %5s  %9.0f  %6.2f  %5.2f\n", bereich, art == kArtExakt ? "exact" : "game", n,
                  vorher / n / 100.0, nachher / n / 100.0);
    }
  }
}

}  // namespace

int FitBefehl(const TArgumente& a) {
  TFitOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  const int64_t start = JetztNanosekunden();
  // 1. The positions, exact labels first, each position once.
  TabellenAufbauen();
  std::vector<TTrainingsStellung> roh;
  if (!FitStellungenLesen(o.daten, roh, fehler)) return Fehler(kName, fehler);
  MerkmaleVorbereiten();
  const TGewichtsTabelle basis = EingebauteGewichte();
  if (!o.vorher.empty()) {
    TGewichtsTabelle vorher;
    if (!GewichteLesen(o.vorher, vorher, fehler)) return Fehler(kName, fehler);
    WerteSetzen(vorher);
  }
  std::vector<TProbe> proben;
  std::vector<TMerkmal> merkmale;
  TMerkmalVektor x;
  for (const TTrainingsStellung& t : roh) {
    const TStellung& s = t.p.stellung;
    TProbe p;
    p.leer = s.Leer();
    p.ziel = t.wert;
    p.art = t.art;
    p.pruefung = IstPruefPartie(t.partie);
    const double vorzeichen = t.p.farbe == kFarbe1 ? 1.0 : -1.0;
    p.vorher = vorzeichen * StatischeBewertung(s, t.p.farbe);
    p.fest = p.vorher - s.Bewertung();
    StellungsMerkmale(s, x);
    p.anfang = static_cast<uint32_t>(merkmale.size());
    for (int f = 0; f < kAnzahlMerkmale; ++f) {
      if (x[f] != 0) merkmale.push_back({static_cast<int16_t>(f), static_cast<int16_t>(x[f])});
    }
    p.ende = static_cast<uint32_t>(merkmale.size());
    proben.push_back(p);
  }
  roh.clear();
  roh.shrink_to_fit();
  size_t pruef = 0;
  for (const TProbe& p : proben) pruef += p.pruefung ? 1 : 0;
  std::printf("positions: %zu (fitted %zu, held out %zu)  read in %.1f s\n", proben.size(), proben.size() - pruef,
              pruef, SekundenSeit(start));

  // 2. Normal equations of the fitted positions.
  TSpaltenNummern nummer;
  const int n = NummernVergeben(nummer);
  TAusgleich ausgleich(n);
  std::vector<int> spalten;
  std::vector<double> werte;
  for (const TProbe& p : proben) {
    if (p.pruefung) continue;
    const TStufenMischung m = StufenMischung(p.leer);
    double ziel = p.ziel - p.fest;
    spalten.clear();
    werte.clear();
    for (uint32_t j = p.anfang; j < p.ende; ++j) {
      const int f = merkmale[j].merkmal;
      const double anzahl = merkmale[j].anzahl;
      if (nummer[f][m.spalte] < 0) {
        ziel -= anzahl * (m.a * basis[f][m.spalte] + (m.b != 0.0 ? m.b * basis[f][m.spalte + 1] : 0.0));
        continue;
      }
      spalten.push_back(nummer[f][m.spalte]);
      werte.push_back(anzahl * m.a);
      if (m.b != 0.0) {
        spalten.push_back(nummer[f][m.spalte + 1]);
        werte.push_back(anzahl * m.b);
      }
    }
    ausgleich.ZeileHinzufuegen(spalten.data(), werte.data(), static_cast<int>(spalten.size()), ziel);
  }
  std::printf("normal equations: %d unknowns, %lld rows  (%.1f s)\n", n, static_cast<long long>(ausgleich.Zeilen()),
              SekundenSeit(start));

  // 3. Penalties: a ridge towards 0 and smoothness between neighbouring stages; the pair
  // with the least held-out error wins.
  std::vector<double> bestesX;
  double besterFehler = 1e300, besteRidge = 0, besteGlatt = 0;
  for (const double ridge : o.ridge) {
    for (const double glatt : o.glatt) {
      TAusgleich mitStrafe = ausgleich;
      for (int f = 0; f < kAnzahlMerkmale; ++f) {
        for (int c = 0; c < kAnzahlStufen; ++c) {
          if (nummer[f][c] < 0) continue;
          mitStrafe.WertStrafe(nummer[f][c], ridge);
          if (c + 1 < kAnzahlStufen) mitStrafe.DifferenzStrafe(nummer[f][c], nummer[f][c + 1], glatt);
        }
      }
      std::vector<double> loesung;
      if (!mitStrafe.Loesen(loesung)) {
        std::printf("ridge %g smooth %g: not positive definite\n", ridge, glatt);
        continue;
      }
      double summe = 0, anzahl = 0;
      for (const TProbe& p : proben) {
        if (!p.pruefung) continue;
        summe += std::abs(Vorhersage(p, merkmale, nummer, loesung, basis) - p.ziel);
        anzahl += 1;
      }
      const double mae = anzahl > 0 ? summe / anzahl / 100.0 : 0.0;
      std::printf("ridge %g smooth %g: held-out MAE %.3f discs  (%.1f s)\n", ridge, glatt, mae, SekundenSeit(start));
      if (mae < besterFehler) {
        besterFehler = mae;
        bestesX = loesung;
        besteRidge = ridge;
        besteGlatt = glatt;
      }
    }
  }
  if (bestesX.empty()) return Fehler(kName, "no penalty gave a solution");

  // 4. Rounded table, the given rows unchanged; the engine's static evaluation with it.
  TGewichtsTabelle neu = basis;
  for (int f = 0; f < kAnzahlMerkmale; ++f) {
    for (int c = 0; c < kAnzahlStufen; ++c) {
      if (nummer[f][c] >= 0) neu[f][c] = static_cast<int32_t>(std::lround(bestesX[nummer[f][c]]));
    }
  }
  WerteSetzen(neu);
  {
    // The static evaluation needs the positions again; they are read once more rather
    // than kept through the fit.
    std::vector<TTrainingsStellung> wieder;
    if (!FitStellungenLesen(o.daten, wieder, fehler)) return Fehler(kName, fehler);
    for (size_t i = 0; i < wieder.size(); ++i) {
      const TTrainingsStellung& t = wieder[i];
      proben[i].nachher = (t.p.farbe == kFarbe1 ? 1.0 : -1.0) * StatischeBewertung(t.p.stellung, t.p.farbe);
    }
  }
  WerteSetzen(basis);
  std::printf("chosen: ridge %g smooth %g\n\n", besteRidge, besteGlatt);
  FehlerTabelle(proben);

  // 5. The source file.
  if (!o.aus.empty()) {
    size_t exakt = 0;
    for (const TProbe& p : proben) exakt += (!p.pruefung && p.art == kArtExakt) ? 1 : 0;
    char kopf[2048];
    std::snprintf(kopf, sizeof kopf,
                  "Generated by `orvandel-cli fit` (see the README, \"Regenerating the training data and the\n"
                  "weights\"); do not edit by hand. Fitted by least squares over %zu self-play positions\n"
                  "(%zu with exact end-game labels, the others labelled with the exact result of their game\n"
                  "continued in self-play and solved exactly near the end), every column at once, with a ridge\n"
                  "penalty %g and a smoothness penalty %g between neighbouring stages (of the penalties tried,\n"
                  "the pair with the least error on the %zu positions of held-out games). Rows 5, 66, 93\n"
                  "and 124 are given values and were not fitted; the parity, side-to-move, no-free-move and\n"
                  "corner-move terms of the search are fixed.\n"
                  "Keep one row per line, /* f meaning */ {13 values}, for the tools that read this file.",
                  proben.size() - pruef, exakt, besteRidge, besteGlatt, pruef);
    if (!GewichteSchreiben(o.aus, neu, kopf, o.aus)) return Fehler(kName, "cannot write '" + o.aus + "'");
    std::printf("\nwritten: %s\n", o.aus.c_str());
  }
  std::printf("time: %.1f s\n", SekundenSeit(start));
  return 0;
}
