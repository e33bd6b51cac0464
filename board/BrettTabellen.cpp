// Square and region records and the flip tables of the line configurations.
#include "board/BrettTabellen.h"

#include <bit>
#include <cstdint>

#include "board/Definition.h"
#include "board/Feld.h"
#include "board/FeldSchluessel.h"
#include "board/Gebiet.h"
#include "board/Konstanten.h"
#include "board/ReihenDaten.h"

TReihenDaten gReihenDaten[kAnzahlReihen][kReihenKonfigurationen];

void FelderDimensionieren() {
  for (int s = 0; s < kAnzahlFelder; ++s) {
    int linien = 0, bloecke = 0;
    for (const TDefinitionsPaar& p : kGebietsDefinition) {
      if (p.feld != s) continue;
      if (p.gebiet < kAnzahlLinien) {
        ++linien;
      } else {
        ++bloecke;
      }
    }
    gFelder[s].Dimensionieren(s, linien, linien + bloecke);
  }
}

void DefinitionEintragen() {
  for (const TDefinitionsPaar& p : kGebietsDefinition) {
    TGebiet& g = gGebiete[p.gebiet];
    const int k = g.fuellZaehler++;
    g.felder[k] = p.feld;
    TFeld& f = gFelder[p.feld];
    const int j = f.fuellZaehler++;
    f.gebietsListe[j] = p.gebiet;
    f.ziffernListe[j] = k;
  }
}

void ReihenDatenBerechnen(int gebiet, TStatusInfo& info) {
  const TGebiet& g = gGebiete[gebiet];
  uint32_t hash = 0, code = 0;
  int rest = info.index + g.Versatz();
  for (int k = 0; k < g.anzahlFelder; ++k, rest /= 3) {
    const int farbe = ZifferFarbe(rest % 3);
    hash ^= kFeldSchluessel[g.felder[k]][farbe];
    // Rows 0..3 list columns 7..0, rows 4..7 columns 0..7: both put column c at bits 2c.
    const int verschiebung = gebiet < 4 ? 14 - 2 * k : 2 * k;
    code |= static_cast<uint32_t>(farbe) << verschiebung;
  }
  info.reihenHash = hash;
  info.reihenCode = code;
  TReihenDaten& d = gReihenDaten[gebiet][info.index + kReihenVersatz];
  d.hash = hash;
  d.code = static_cast<uint16_t>(code);
  d.steine1 = d.steine2 = 0;
  for (int c = 0; c < 8; ++c) {
    const uint32_t farbe = (code >> (2 * c)) & 3;
    if (farbe == kFarbe1) d.steine1 = static_cast<uint8_t>(d.steine1 | (1u << c));
    if (farbe == kFarbe2) d.steine2 = static_cast<uint8_t>(d.steine2 | (1u << c));
  }
}

namespace {

// Flips of colour `farbe` in configuration `index` of line `gebiet`, or the shared
// no-move record when the colour has no move in this line; `zugFelder` gets the squares
// where the colour's move flips.
const TDrehInfo* DrehenBerechnen(TGebiet& g, int32_t index, int farbe, uint64_t& zugFelder) {
  const int n = g.anzahlFelder;
  const int gegner = Gegner(farbe);
  // Digits of index + (3^n - 1) / 2 in plain base 3 are the balanced digits shifted to 0..2.
  int inhalt[kMaxGebietsFelder];
  for (int k = 0, rest = index + g.Versatz(); k < n; ++k, rest /= 3) inhalt[k] = ZifferFarbe(rest % 3);

  // Flipped positions of a move on each empty position k, as a bit set over positions.
  uint32_t gedreht[kMaxGebietsFelder] = {};
  bool irgendeinZug = false;
  for (int k = 0; k < n; ++k) {
    if (inhalt[k] != kLeer) continue;
    for (int richtung : {1, -1}) {
      int j = k + richtung;
      while (j >= 0 && j < n && inhalt[j] == gegner) j += richtung;
      if (j < 0 || j >= n || inhalt[j] != farbe) continue;
      for (int m = k + richtung; m != j; m += richtung) gedreht[k] |= 1u << m;
    }
    if (gedreht[k] != 0) {
      irgendeinZug = true;
      zugFelder |= uint64_t{1} << g.felder[k];
    }
  }
  if (!irgendeinZug) return &kKeinZugInfo;

  const int vorzeichen = farbe == kFarbe1 ? 1 : -1;
  auto** eintraege = g.drehSpeicher.Anlegen<const TDrehDelta*>(n);
  for (int k = 0; k < n; ++k) {
    eintraege[k] = &kLeeresDelta;
    if (gedreht[k] == 0) continue;
    // Every region containing a flipped disc moves by 2 * 3^digit per disc.
    int32_t aenderung[kAnzahlGebiete];
    uint64_t beruehrt = 0;
    for (uint32_t rest = gedreht[k]; rest != 0; rest &= rest - 1) {
      const TFeld& t = gFelder[g.felder[std::countr_zero(rest)]];
      for (int e = 0; e < t.gebietsAnzahl; ++e) {
        const int q = t.gebietsListe[e];
        const uint64_t bit = uint64_t{1} << q;
        if ((beruehrt & bit) == 0) aenderung[q] = 0;
        beruehrt |= bit;
        aenderung[q] += 2 * kPotenz3[t.ziffernListe[e]];
      }
    }
    const int paare = std::popcount(beruehrt);
    TDrehPaar* p = g.drehSpeicher.Anlegen<TDrehPaar>(paare);
    int i = 0;
    for (uint64_t rest = beruehrt; rest != 0; rest &= rest - 1) {
      const int q = std::countr_zero(rest);
      p[i++] = TDrehPaar{q, vorzeichen * aenderung[q]};
    }
    TDrehDelta* d = g.drehSpeicher.Anlegen<TDrehDelta>(1);
    *d = TDrehDelta{p, paare, vorzeichen * std::popcount(gedreht[k])};
    eintraege[k] = d;
  }
  TDrehInfo* info = g.drehSpeicher.Anlegen<TDrehInfo>(1);
  *info = TDrehInfo{eintraege, n};
  return info;
}

}  // namespace

void DrehTabellenBerechnen(int gebiet, TStatusInfo& info) {
  TGebiet& g = gGebiete[gebiet];
  if (info.index <= 0) {
    info.zugFelder1 = info.zugFelder2 = 0;
    info.drehen1 = DrehenBerechnen(g, info.index, kFarbe1, info.zugFelder1);
    info.drehen2 = DrehenBerechnen(g, info.index, kFarbe2, info.zugFelder2);
  } else {
    const TStatusInfo* spiegel = g.Konfiguration(-info.index);
    info.drehen1 = spiegel->drehen2;
    info.drehen2 = spiegel->drehen1;
    info.zugFelder1 = spiegel->zugFelder2;
    info.zugFelder2 = spiegel->zugFelder1;
  }
}

void FlagsUebernehmen() {
  for (int r = 0; r < kAnzahlLinien; ++r) {
    TGebiet& g = gGebiete[r];
    for (int32_t j = 0; j < g.anzahlKonfigurationen; ++j) {
      TStatusInfo& info = g.konfigurationen[j];
      const uint32_t f = info.wert->flags;
      info.flags = info.index >= 0 ? f
                                   : ((f & kFreierZug1) << 1) | ((f & kFreierZug2) >> 1) | ((f & kEckZug1) << 1) |
                                         ((f & kEckZug2) >> 1);
    }
  }
}
