// Feature counts per position, the stage blend, weight tables in and out.
#include "tools/Merkmale.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/Definition.h"
#include "eval/GebietsTypus.h"
#include "eval/Gewichte.h"
#include "eval/LeerWerte.h"
#include "eval/Stufen.h"

namespace {

struct TMerkmalEintrag {
  int16_t merkmal;
  int16_t anzahl;
};

// Per type: start of each canonical index's entries in `eintraege` (one more than the
// canonical count).
struct TTypMerkmale {
  std::vector<uint32_t> anfang;
  std::vector<TMerkmalEintrag> eintraege;
};

std::array<TTypMerkmale, kAnzahlTypen> gTypMerkmale;
bool gVorbereitet = false;

}  // namespace

bool IstFesteZeile(int merkmal) {
  return std::find(kFesteZeilen.begin(), kFesteZeilen.end(), merkmal) != kFesteZeilen.end();
}

void MerkmaleVorbereiten() {
  if (gVorbereitet) return;
  TMerkmalZaehler zaehler;
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const TGebietsTypus* typ = gGebietsTypen[t];
    TTypMerkmale& m = gTypMerkmale[t];
    m.anfang.assign(static_cast<size_t>(typ->kanonischeAnzahl) + 1, 0);
    for (int32_t i = 0; i < typ->kanonischeAnzahl; ++i) {
      m.anfang[i] = static_cast<uint32_t>(m.eintraege.size());
      zaehler.fill(0);
      typ->MerkmaleZaehlen(i, zaehler);
      for (int f = 0; f < kAnzahlMerkmale; ++f) {
        if (zaehler[f] != 0) m.eintraege.push_back({static_cast<int16_t>(f), static_cast<int16_t>(zaehler[f])});
      }
    }
    m.anfang[typ->kanonischeAnzahl] = static_cast<uint32_t>(m.eintraege.size());
  }
  gVorbereitet = true;
}

void StellungsMerkmale(const TStellung& stellung, TMerkmalVektor& merkmale) {
  merkmale.fill(0);
  for (int r = 0; r < kAnzahlGebiete; ++r) {
    const int32_t index = stellung.gebiete[r];
    const TTypMerkmale& m = gTypMerkmale[kGebietsTypNummer[r]];
    const int32_t i = index < 0 ? -index : index;
    const int vorzeichen = index < 0 ? -1 : 1;
    for (uint32_t j = m.anfang[i]; j < m.anfang[i + 1]; ++j) {
      merkmale[m.eintraege[j].merkmal] += vorzeichen * m.eintraege[j].anzahl;
    }
  }
}

TStufenMischung StufenMischung(int32_t leer) {
  if (leer <= kStufenGrenzen[0]) return {0, 1.0, 0.0};
  if (leer >= kStufenGrenzen[12]) return {12, 1.0, 0.0};
  const TStufenEintrag e = gStufenTabelle[leer];
  const double a = e.anteil / 64.0;
  return {e.stufe, a, 1.0 - a};
}

double LineareBewertung(const TMerkmalVektor& merkmale, int32_t leer, const TGewichtsTabelle& tabelle) {
  const TStufenMischung m = StufenMischung(leer);
  double summe = 0.0;
  for (int f = 0; f < kAnzahlMerkmale; ++f) {
    if (merkmale[f] == 0) continue;
    double w = m.a * tabelle[f][m.spalte];
    if (m.b != 0.0) w += m.b * tabelle[f][m.spalte + 1];
    summe += merkmale[f] * w;
  }
  return summe;
}

TStufenWerteSatz WerteBerechnen(const TGewichtsTabelle& tabelle) {
  TStufenWerteSatz satz;
  for (int t = 0; t < kAnzahlTypen; ++t) {
    const TTypMerkmale& m = gTypMerkmale[t];
    for (int32_t i = 0; i < gGebietsTypen[t]->kanonischeAnzahl; ++i) {
      int32_t werte[kAnzahlStufen] = {};
      for (uint32_t j = m.anfang[i]; j < m.anfang[i + 1]; ++j) {
        const TMerkmalEintrag e = m.eintraege[j];
        for (int c = 0; c < kAnzahlStufen; ++c) werte[c] += e.anzahl * tabelle[e.merkmal][c];
      }
      satz.insert(satz.end(), werte, werte + kAnzahlStufen);
    }
  }
  return satz;
}

void WerteEinsetzen(const TStufenWerteSatz& satz) {
  size_t p = 0;
  for (int t = 0; t < kAnzahlTypen; ++t) {
    TGebietsTypus* typ = gGebietsTypen[t];
    for (int32_t i = 0; i < typ->kanonischeAnzahl; ++i) {
      TGebietsWert& w = typ->Wert(i);
      for (int c = 0; c < kAnzahlStufen; ++c) w.stufenWerte[c] = satz[p++];
    }
  }
  // The evaluation reads the values per empties count from their own block.
  LeerWerteAufbauen();
}

void WerteSetzen(const TGewichtsTabelle& tabelle) { WerteEinsetzen(WerteBerechnen(tabelle)); }

TGewichtsTabelle EingebauteGewichte() { return kGewichte; }

namespace {

// Rows of a weight source file: the text between "/*" and "*/" and the braced values.
bool ZeileLesen(const std::string& zeile, std::string& bedeutung, std::array<int32_t, kAnzahlStufen>& werte) {
  const size_t kommentar = zeile.find("/*");
  const size_t ende = zeile.find("*/");
  if (kommentar == std::string::npos || ende == std::string::npos) return false;
  const size_t auf = zeile.find('{', ende);
  const size_t zu = zeile.find('}', ende);
  if (auf == std::string::npos || zu == std::string::npos || zu < auf) return false;
  bedeutung = zeile.substr(kommentar + 2, ende - kommentar - 2);
  std::string zahlen = zeile.substr(auf + 1, zu - auf - 1);
  std::replace(zahlen.begin(), zahlen.end(), ',', ' ');
  std::istringstream ein(zahlen);
  for (int c = 0; c < kAnzahlStufen; ++c) {
    if (!(ein >> werte[c])) return false;
  }
  int32_t mehr;
  return !(ein >> mehr);
}

}  // namespace

bool GewichteLesen(const std::string& datei, TGewichtsTabelle& tabelle, std::string& fehler) {
  std::ifstream ein(datei);
  if (!ein) {
    fehler = "cannot read '" + datei + "'";
    return false;
  }
  std::string zeile, bedeutung;
  int zeilen = 0;
  while (std::getline(ein, zeile) && zeilen < kAnzahlMerkmale) {
    std::array<int32_t, kAnzahlStufen> werte;
    if (!ZeileLesen(zeile, bedeutung, werte)) continue;
    tabelle[zeilen++] = werte;
  }
  if (zeilen != kAnzahlMerkmale) {
    fehler = "'" + datei + "' holds " + std::to_string(zeilen) + " weight rows, not " + std::to_string(kAnzahlMerkmale);
    return false;
  }
  return true;
}

bool GewichteSchreiben(const std::string& datei, const TGewichtsTabelle& tabelle, const std::string& kopf,
                       const std::string& vorlage) {
  // Row meanings from the current source file, if there is one.
  std::array<std::string, kAnzahlMerkmale> bedeutungen;
  {
    std::ifstream ein(vorlage);
    std::string zeile, bedeutung;
    int zeilen = 0;
    std::array<int32_t, kAnzahlStufen> werte;
    while (std::getline(ein, zeile) && zeilen < kAnzahlMerkmale) {
      if (ZeileLesen(zeile, bedeutung, werte)) bedeutungen[zeilen++] = bedeutung;
    }
  }
  std::ostringstream aus;
  aus << "// Weight table: kGewichte[f][c] is the weight of feature f at stage value c + 1, in\n"
         "// evaluation points (100 per disc); columns run from 4 empties (column 0) to 52 (12).\n"
         "//\n";
  std::istringstream kopfZeilen(kopf);
  std::string zeile;
  while (std::getline(kopfZeilen, zeile)) aus << (zeile.empty() ? "//" : "// " + zeile) << '\n';
  aus << "#include \"eval/Gewichte.h\"\n\n"
         "// clang-format off\n"
         "const std::array<std::array<int32_t, kAnzahlStufen>, kAnzahlMerkmale> kGewichte = {{\n";
  for (int f = 0; f < kAnzahlMerkmale; ++f) {
    std::string bedeutung = bedeutungen[f];
    if (bedeutung.empty()) {
      char nummer[16];
      std::snprintf(nummer, sizeof nummer, " %3d ", f);
      bedeutung = nummer;
    }
    aus << "    /*" << bedeutung << "*/ {";
    for (int c = 0; c < kAnzahlStufen; ++c) aus << (c == 0 ? "" : ", ") << tabelle[f][c];
    aus << "},\n";
  }
  aus << "}};\n// clang-format on\n";
  // Written next to the target first, so a failed write leaves the old file.
  const std::string neu = datei + ".neu";
  {
    std::ofstream datei_(neu);
    if (!datei_) return false;
    datei_ << aus.str();
    if (!datei_) return false;
  }
  return std::rename(neu.c_str(), datei.c_str()) == 0;
}
