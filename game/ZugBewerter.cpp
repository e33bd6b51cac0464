// Move values of one root: the midgame search of each move with its own reply record on
// the context's own table, and exact values from the analysis solver.
#include "game/ZugBewerter.h"

#include <algorithm>

#include "board/BitBrett.h"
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

void TZugBewerter::ExpertSetzen(const TMusterBewertung* muster, int tabellenBits) {
  expert_ = std::make_unique<TExpertSuche>(tabellenBits, 10);
  expert_->MusterSetzen(muster);
  LoeserMusterSetzen(muster);
}

void TZugBewerter::BuchSetzen(const TEroeffnungsbuch* buch) {
  buch_ = buch;
  buchStartWert_ = 0;
  if (buch_ == nullptr) return;
  TStellung start;
  start.Grundstellung();
  const TBuchEntry* e = buch_->Nachsehen(start, kFarbe1);
  buchStartWert_ = e != nullptr ? e->wert : 0;
}

bool TZugBewerter::BuchWerte(TZugWerte& werte) const {
  if (buch_ == nullptr || liste_.Anzahl() == 0) return false;
  // The start position's value is a draw: a book value is measured from it, with the sign
  // of the start's mover (the first mover moves where an even number of discs was added).
  const TStellung& wurzel = kontext_.wurzel;
  const int32_t startFuerMover = ((wurzel.Steine1() + wurzel.Steine2()) % 2 == 0) ? buchStartWert_ : -buchStartWert_;
  TZugWerte neu = werte;
  for (int i = 1; i <= liste_.Anzahl(); ++i) {
    const TZug& zug = liste_.Eintrag(i).zug;
    TStellung kind = wurzel;
    kind.SteineUmdrehen(zug.feld, zug.farbe);
    kind.SteinSetzen(zug.feld, zug.farbe);
    const TBuchEntry* e = buch_->Nachsehen(kind, Gegner(zug.farbe));
    if (e == nullptr) return false;
    // The child's value for its mover, less the start's for that mover (whose sign is the
    // root mover's negated), negated to the root mover's view.
    neu.wert[zug.feld] = -(e->wert + startFuerMover);
    neu.bewertet |= uint64_t{1} << zug.feld;
    neu.exakt &= ~(uint64_t{1} << zug.feld);
  }
  werte = neu;
  return true;
}

bool TZugBewerter::ExpertWurzel(int tiefe, int gespielt, int32_t& besterWert, TZug& bester, int32_t& gespielterWert) {
  const TStellung& wurzel = kontext_.wurzel;
  const int farbe = kontext_.farbe;
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(wurzel, farbe);
  TExpertAuftrag a;
  a.eigen = seiten.eigen;
  a.gegner = seiten.gegner;
  a.maxTiefe = std::min(tiefe, wurzel.Leer() - 1);
  const TExpertErgebnis e = expert_->Suchen(a);
  expertKnoten_ += e.knoten;
  if (e.abgebrochen || Abgebrochen() || e.zug < 0) return false;
  besterWert = e.wert;
  bester = TZug{farbe, e.zug};
  gespielterWert = besterWert;
  if (gespielt == 0 || liste_.Eintrag(gespielt).zug.feld == e.zug) return true;
  // The move played: the position after it, one ply less deep.
  const int feld = liste_.Eintrag(gespielt).zug.feld;
  const uint64_t u = TBitBrett::Umdrehungen(feld, seiten.eigen, seiten.gegner);
  TExpertAuftrag k;
  k.eigen = seiten.gegner & ~u;
  k.gegner = seiten.eigen | u | (uint64_t{1} << feld);
  k.maxTiefe = std::max(1, a.maxTiefe - 1);
  if (TBitBrett::LegaleFelder(k.eigen, k.gegner) == 0) {
    // The opponent passes: the same side moves again, as deep.
    std::swap(k.eigen, k.gegner);
    const TExpertErgebnis p = expert_->Suchen(k);
    expertKnoten_ += p.knoten;
    if (p.abgebrochen || Abgebrochen()) return false;
    gespielterWert = p.wert;  // also a finished game's result, for the same side
    return true;
  }
  const TExpertErgebnis p = expert_->Suchen(k);
  expertKnoten_ += p.knoten;
  if (p.abgebrochen || Abgebrochen()) return false;
  gespielterWert = -p.wert;
  return true;
}

void TZugBewerter::Beginnen(const TStellung& stellung, int farbe) {
  kontext_.wurzel = stellung;
  kontext_.farbe = farbe;
  kontext_.Zuruecksetzen();
  kontext_.ReihenfolgeBauen();
  loeserAnfang_ = loeser_->Knoten();
  expertKnoten_ = 0;
  if (kontext_.tabelle != nullptr) kontext_.tabelle->Clear();
  if (expert_ != nullptr) expert_->Leeren();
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
  if (expert_ != nullptr && !exakt && BuchWerte(werte)) {
    // The book knows every move.
    werte.fertig = true;
    return melden(werte);
  }
  if (expert_ != nullptr) {
    if (!ExpertVertiefen(std::min(letzte, leer - 1), exakt, werte, melden)) return false;
  } else {
    for (int tiefe = 1; tiefe <= letzte; ++tiefe) {
      if (!AlleBewerten(tiefe, werte)) return false;
      werte.fertig = !exakt && tiefe == letzte;
      if (!melden(werte)) return false;
    }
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

bool TZugBewerter::ExpertVertiefen(int letzte, bool exaktFolgt, TZugWerte& werte, const TMeldung& melden) {
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(kontext_.wurzel, kontext_.farbe);
  TExpertAuftrag a;
  a.eigen = seiten.eigen;
  a.gegner = seiten.gegner;
  a.maxTiefe = std::max(1, letzte);
  a.alleWerte = true;
  bool weiter = true;
  // Each complete depth replaces all values at once.
  a.iterationFertig = [&](const TExpertErgebnis& e) {
    TZugWerte neu = werte;
    for (int i = 0; i < e.anzahl; ++i) {
      const TExpertZugWert& z = e.zuege[static_cast<size_t>(i)];
      if (!z.bewertet) continue;
      neu.wert[z.feld] = z.wert;
      neu.bewertet |= uint64_t{1} << z.feld;
      neu.exakt &= ~(uint64_t{1} << z.feld);
    }
    neu.tiefe = e.tiefe;
    neu.fertig = !exaktFolgt && e.tiefe >= a.maxTiefe;
    werte = neu;
    weiter = melden(werte);
    return weiter;
  };
  const TExpertErgebnis e = expert_->Suchen(a);
  expertKnoten_ += e.knoten;
  return weiter && !e.abgebrochen && !Abgebrochen();
}
