// Move values of one root: the midgame search of each move with its own reply record on
// the context's own table, and exact values from the analysis solver.
#include "game/ZugBewerter.h"

#include <algorithm>

#include "search/HashTableGenerator.h"
#include "search/MittelspielSuche.h"
#include "search/WurzelSuche.h"

namespace {

// Exact scores lie within a full board's disc difference.
constexpr int32_t kExaktGrenze = kAnzahlFelder * kEinheit;

}  // namespace

TZugBewerter::TZugBewerter(int hashIndex, int loeserBits)
    : loeser_(std::make_unique<TAnalyseLoeser>(loeserBits)) {
  const uint32_t eintraege = THashTableGenerator::EintraegeFuer(hashIndex);
  if (eintraege != 0) tabelle_ = std::make_unique<THashTable>(eintraege);
  kontext_.hashIndex = Gueltig() ? hashIndex : 0;
  kontext_.tabelle = Gueltig() ? tabelle_.get() : nullptr;
}

void TZugBewerter::LoeserErneuern() {
  loeser_->TabelleLeeren();
  loeserAnfang_ = loeser_->Knoten();
}

int32_t TZugBewerter::FensterGrenze(int tiefe) { return tiefe == kBisZumEnde ? kExaktGrenze : kUnendlich; }

void TZugBewerter::Beginnen(const TStellung& stellung, int farbe) {
  kontext_.wurzel = stellung;
  kontext_.farbe = farbe;
  kontext_.Zuruecksetzen();
  kontext_.ReihenfolgeBauen();
  loeserAnfang_ = loeser_->Knoten();
  if (kontext_.tabelle != nullptr) kontext_.tabelle->Clear();
  liste_.Bauen(stellung, farbe);
  legal_ = 0;
  for (int i = 1; i <= liste_.Anzahl(); ++i) legal_ |= uint64_t{1} << liste_.Eintrag(i).zug.feld;
}

int TZugBewerter::Index(int feld) const {
  for (int i = 1; i <= liste_.Anzahl(); ++i) {
    if (liste_.Eintrag(i).zug.feld == feld) return i;
  }
  return 0;
}

void TZugBewerter::Altern() {
  if (kontext_.tabelle != nullptr) kontext_.tabelle->Age(false);
}

bool TZugBewerter::Bewerten(int i, int tiefe, int32_t alpha, int32_t beta, int32_t& wert) {
  TListenEintrag& e = liste_.Eintrag(i);
  const int farbe = kontext_.farbe;
  if (tiefe == kBisZumEnde) {
    TStellung kind = kontext_.wurzel;
    kind.SteineUmdrehen(e.zug.feld, farbe);
    kind.SteinSetzen(e.zug.feld, farbe);
    const TAnalyseErgebnis ergebnis = loeser_->Loesen(TAnalyseLoeser::Seiten(kind, Gegner(farbe)));
    wert = -ergebnis.wert * kEinheit;
    return !ergebnis.abgebrochen && !Abgebrochen();
  } else {
    TStellung kind = kontext_.wurzel;
    kind.SteineUmdrehen(e.zug.feld, farbe);
    kind.SteinSetzen(e.zug.feld, farbe);
    wert = -MittelspielSuche(kontext_, kind, false, Gegner(farbe), e.antwort, tiefe - 1, -beta, -alpha,
                             IterationsGrenzen(kontext_, false));
  }
  return !Abgebrochen();
}

bool TZugBewerter::WurzelExakt(int32_t& wert, TZug& zug) {
  const TAnalyseErgebnis ergebnis = loeser_->Loesen(TAnalyseLoeser::Seiten(kontext_.wurzel, kontext_.farbe));
  wert = ergebnis.wert * kEinheit;
  zug = ergebnis.zug >= 0 ? TZug{kontext_.farbe, ergebnis.zug} : kNullZug;
  return !ergebnis.abgebrochen && !Abgebrochen();
}

bool TZugBewerter::AlleBewerten(int tiefe, TZugWerte& werte) {
  Altern();
  const int32_t grenze = FensterGrenze(tiefe);
  TZugWerte neu = werte;
  for (int i = 1; i <= liste_.Anzahl(); ++i) {
    int32_t wert = 0;
    if (!Bewerten(i, tiefe, -grenze, grenze, wert)) return false;
    const int feld = liste_.Eintrag(i).zug.feld;
    neu.wert[feld] = wert;
    neu.bewertet |= uint64_t{1} << feld;
    if (tiefe == kBisZumEnde) {
      neu.exakt |= uint64_t{1} << feld;
    } else {
      neu.exakt &= ~(uint64_t{1} << feld);
    }
  }
  if (tiefe != kBisZumEnde) neu.tiefe = tiefe;
  werte = neu;
  return true;
}

bool TZugBewerter::Vertiefen(int exaktAb, int hoechstTiefe, const TMeldung& melden) {
  TZugWerte werte;
  werte.farbe = kontext_.farbe;
  werte.legal = legal_;
  const int n = liste_.Anzahl();
  if (n == 0) {
    werte.fertig = true;
    return melden(werte);
  }
  const int leer = kontext_.wurzel.Leer();
  const bool exakt = leer <= exaktAb + kFernExaktSpanne;
  const int vorlauf = leer <= exaktAb                      ? kVorlaufTiefe
                      : leer <= exaktAb + kSpaetExaktSpanne ? kSpaetVorlaufTiefe
                                                           : kFernVorlaufTiefe;
  // 1. Midgame depths, each one whole; before the exact values only a few, for values at once.
  const int letzte = std::min({exakt ? vorlauf : hoechstTiefe, hoechstTiefe, static_cast<int>(leer)});
  for (int tiefe = 1; tiefe <= letzte; ++tiefe) {
    if (!AlleBewerten(tiefe, werte)) return false;
    werte.fertig = !exakt && tiefe == letzte;
    if (!melden(werte)) return false;
  }
  if (!exakt) return true;
  // 2. Exact values, the most promising move first.
  std::array<int, TZugListe::kKapazitaet> reihe{};
  for (int i = 0; i < n; ++i) reihe[i] = i + 1;
  std::stable_sort(reihe.begin(), reihe.begin() + n,
                   [&](int a, int b) { return werte.wert[Zug(a).feld] > werte.wert[Zug(b).feld]; });
  for (int k = 0; k < n; ++k) {
    int32_t wert = 0;
    if (!Bewerten(reihe[k], kBisZumEnde, -kUnendlich, kUnendlich, wert)) return false;
    const int feld = Zug(reihe[k]).feld;
    werte.wert[feld] = wert;
    werte.bewertet |= uint64_t{1} << feld;
    werte.exakt |= uint64_t{1} << feld;
    werte.fertig = k == n - 1;
    if (!melden(werte)) return false;
  }
  return true;
}
