// Self-play helpers.
#include "tools/Selbstspiel.h"

#include <algorithm>

#include "search/EndspielLoesen.h"
#include "search/EndspielStellung.h"
#include "search/Meldungen.h"
#include "search/EndspielSuche.h"
#include "search/MittelspielSuche.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"
#include "search/WurzelSuche.h"
#include "search/ZugListe.h"
#include "tools/SuchWerkzeug.h"

namespace {

const TStehendeUhr gStehendeUhr;

}  // namespace

TZufall ZufallFuer(uint64_t saat, uint64_t partie) {
  std::seed_seq s{static_cast<uint32_t>(saat), static_cast<uint32_t>(saat >> 32), static_cast<uint32_t>(partie),
                  static_cast<uint32_t>(partie >> 32)};
  return TZufall(s);
}

std::vector<int> LegaleZuege(const TStellung& stellung, int farbe) {
  std::vector<int> zuege;
  const uint64_t felder = stellung.LegaleFelder(farbe);
  for (int f = 0; f < 64; ++f) {
    if ((felder >> f) & 1u) zuege.push_back(f);
  }
  return zuege;
}

void ZugSpielen(TStellung& stellung, int farbe, int feld) {
  stellung.SteineUmdrehen(feld, farbe);
  stellung.SteinSetzen(feld, farbe);
}

int NaechsteFarbe(const TStellung& stellung, int farbe) {
  if (stellung.Leer() == 0) return 0;
  if (stellung.HatZug(farbe)) return farbe;
  if (stellung.HatZug(Gegner(farbe))) return Gegner(farbe);
  return 0;
}

int ZufallsZug(const TStellung& stellung, int farbe, TZufall& zufall) {
  const std::vector<int> zuege = LegaleZuege(stellung, farbe);
  if (zuege.empty()) return -1;
  return zuege[std::uniform_int_distribution<size_t>(0, zuege.size() - 1)(zufall)];
}

bool ZufallsEroeffnung(TStellung& stellung, int& farbe, int plies, TZufall& zufall) {
  stellung.Grundstellung();
  farbe = kFarbe1;
  for (int i = 0; i < plies; ++i) {
    farbe = NaechsteFarbe(stellung, farbe);
    if (farbe == 0) return false;
    ZugSpielen(stellung, farbe, ZufallsZug(stellung, farbe, zufall));
    farbe = Gegner(farbe);
  }
  farbe = NaechsteFarbe(stellung, farbe);
  return farbe != 0;
}

int32_t EndErgebnis(const TStellung& stellung) { return EndspielErgebnis(TEndspielStellung(stellung), kFarbe1); }

void SelbstspielKontext(TSuchKontext& k, const TStellung& stellung, int farbe, int hashIndex,
                        THashTableGenerator& pool) {
  k.ticks = &gStehendeUhr;
  k.meldungen = nullptr;
  k.buchBenutzen = false;
  k.buch = nullptr;
  k.variation = 0;
  TStellungUndFarbe p;
  p.stellung = stellung;
  p.farbe = farbe;
  KontextEinrichten(k, p, hashIndex, pool);
}

int SuchZugWaehlen(const TStellung& stellung, int farbe, const TSuchZugWahl& wahl, THashTableGenerator& pool,
                   TZufall& zufall) {
  TSuchKontext k;
  SelbstspielKontext(k, stellung, farbe, wahl.hashIndex, pool);
  TZugListe liste;
  liste.Bauen(stellung, farbe);
  if (stellung.Leer() <= wahl.exakt) {
    // Perfect play: the exact solve's best move.
    k.stufe = kStufeExakt;
    EndspielLoesen(k, liste, kModusExakt);
    liste.Sortieren();
    return liste.Eintrag(1).zug.feld;
  }
  // Every move at full window, then a random one of those near the best.
  const TSuchGrenzen grenzen = IterationsGrenzen(k, true);
  int32_t bester = -kUnendlich;
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    TListenEintrag& e = liste.Eintrag(i);
    TStellung kind = stellung;
    ZugSpielen(kind, farbe, e.zug.feld);
    e.wert = -MittelspielSuche(k, kind, false, Gegner(farbe), e.antwort, wahl.tiefe - 1, -kUnendlich, kUnendlich,
                               grenzen);
    bester = std::max(bester, e.wert);
  }
  std::vector<int> kandidaten;
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    if (liste.Eintrag(i).wert >= bester - wahl.toleranz) kandidaten.push_back(liste.Eintrag(i).zug.feld);
  }
  return kandidaten[std::uniform_int_distribution<size_t>(0, kandidaten.size() - 1)(zufall)];
}
