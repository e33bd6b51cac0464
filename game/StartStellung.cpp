// Start positions of games.
#include "game/StartStellung.h"

#include <algorithm>

TStartStellung::TBelegung TStartStellung::StandardBelegung() {
  TBelegung felder{};
  felder[28] = kFarbe1;
  felder[35] = kFarbe1;
  felder[27] = kFarbe2;
  felder[36] = kFarbe2;
  return felder;
}

TStartStellung::TBelegung TStartStellung::BelegungVon(const TStellung& stellung) {
  TBelegung felder{};
  for (int feld = 0; feld < kAnzahlFelder; ++feld) felder[feld] = static_cast<int8_t>(stellung.FeldInhalt(feld));
  return felder;
}

TStellung TStartStellung::Stellung() const {
  TStellung stellung;
  if (IstStandard()) {
    stellung.Grundstellung();
    return stellung;
  }
  stellung.Leeren();
  for (int feld = 0; feld < kAnzahlFelder; ++feld) {
    if (felder[feld] == kFarbe1 || felder[feld] == kFarbe2) stellung.SteinSetzen(feld, felder[feld]);
  }
  return stellung;
}

TStartStellung::TArt TStartStellung::Art() const {
  const TStellung stellung = Stellung();
  const int32_t farbe = amZug == kFarbe2 ? kFarbe2 : kFarbe1;
  if (stellung.HatZug(farbe)) return TArt::Spielbar;
  return stellung.HatZug(Gegner(farbe)) ? TArt::PassZuerst : TArt::KeinZug;
}

int32_t TStartStellung::Anzahl(int32_t inhalt) const {
  return static_cast<int32_t>(std::count(felder.begin(), felder.end(), static_cast<int8_t>(inhalt)));
}
