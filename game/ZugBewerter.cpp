// Move values of one root: the midgame search of each move with its own reply record,
// and exact values from the end-game solver, both on the context's own table.
#include "game/ZugBewerter.h"

#include "search/EndspielStellung.h"
#include "search/EndspielSuche.h"
#include "search/HashTableGenerator.h"
#include "search/MittelspielSuche.h"
#include "search/WurzelSuche.h"

namespace {

// Exact scores lie within a full board's disc difference.
constexpr int32_t kExaktGrenze = kAnzahlFelder * kEinheit;

}  // namespace

TZugBewerter::TZugBewerter(int hashIndex) {
  const uint32_t eintraege = THashTableGenerator::EintraegeFuer(hashIndex);
  if (eintraege != 0) tabelle_ = std::make_unique<THashTable>(eintraege);
  kontext_.hashIndex = Gueltig() ? hashIndex : 0;
  kontext_.tabelle = Gueltig() ? tabelle_.get() : nullptr;
}

int32_t TZugBewerter::FensterGrenze(int tiefe) { return tiefe == kBisZumEnde ? kExaktGrenze : kUnendlich; }

void TZugBewerter::Beginnen(const TStellung& stellung, int farbe) {
  kontext_.wurzel = stellung;
  kontext_.farbe = farbe;
  kontext_.Zuruecksetzen();
  kontext_.ReihenfolgeBauen();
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
    TEndspielStellung brett(kontext_.wurzel);
    brett.Spielen(e.zug);
    wert = -EndspielSuche(kontext_, brett, false, Gegner(farbe), e.antwort, -beta, -alpha);
  } else {
    TStellung kind = kontext_.wurzel;
    kind.SteineUmdrehen(e.zug.feld, farbe);
    kind.SteinSetzen(e.zug.feld, farbe);
    wert = -MittelspielSuche(kontext_, kind, false, Gegner(farbe), e.antwort, tiefe - 1, -beta, -alpha,
                             IterationsGrenzen(kontext_, false));
  }
  return !Abgebrochen();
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
