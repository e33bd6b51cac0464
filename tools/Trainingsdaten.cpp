// Training data lines and the duplicate filter.
#include "tools/Trainingsdaten.h"

#include <cstdio>
#include <fstream>

#include "game/Eroeffnungsbuch.h"

std::string TrainingsZeile(const TTrainingsStellung& t) {
  char rest[64];
  std::snprintf(rest, sizeof rest, " %d %lld %d %c", t.p.stellung.Leer(), static_cast<long long>(t.partie), t.wert,
                t.art);
  return StellungSchreiben(t.p.stellung, t.p.farbe) + rest;
}

bool TrainingsZeileLesen(const std::string& zeile, TTrainingsStellung& t) {
  std::string fehler;
  if (zeile.size() < 66 || !StellungLesen(zeile, t.p, fehler, true)) return false;
  int leer = 0, wert = 0;
  long long partie = 0;
  char art = 0;
  if (std::sscanf(zeile.c_str() + 66, "%d %lld %d %c", &leer, &partie, &wert, &art) != 4) return false;
  if (leer != t.p.stellung.Leer() || (art != kArtExakt && art != kArtPartie && art != kArtNebenzug)) return false;
  t.partie = partie;
  t.wert = wert;
  t.art = art;
  return true;
}

bool TrainingsdatenLesen(const std::string& datei, std::vector<TTrainingsStellung>& stellungen, std::string& fehler) {
  std::ifstream ein(datei);
  if (!ein) {
    fehler = "cannot read '" + datei + "'";
    return false;
  }
  std::string zeile;
  int nummer = 0;
  while (std::getline(ein, zeile)) {
    ++nummer;
    const size_t anfang = zeile.find_first_not_of(" \t\r");
    if (anfang == std::string::npos || zeile[anfang] == '#') continue;
    TTrainingsStellung t;
    if (!TrainingsZeileLesen(zeile, t)) {
      fehler = datei + ":" + std::to_string(nummer) + ": not a training position";
      return false;
    }
    stellungen.push_back(t);
  }
  return true;
}

bool TrainingsdatenSchreiben(const std::string& datei, const std::vector<TTrainingsStellung>& stellungen) {
  std::ofstream aus(datei);
  for (const TTrainingsStellung& t : stellungen) aus << TrainingsZeile(t) << '\n';
  return static_cast<bool>(aus);
}

bool TDoppelFilter::Neu(const TStellung& stellung, int farbe) {
  return gesehen_.insert(TEroeffnungsbuch::Schluessel(stellung, farbe)).second;
}
