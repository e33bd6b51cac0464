// The player configuration: reading with normalisation, writing, the dialog transfer and
// the creation of the players.
#include "game/Konfiguration.h"

#include <string>

#include "game/Einstellungen.h"
#include "game/SpielerDialogTransfer.h"
#include "game/StufenTexte.h"
#include "search/ExpertStufe.h"

namespace {

// Value names of player 1 and player 2.
constexpr std::array<const char*, 2> kNameSpieler = {"Spieler 1", "Spieler 2"};
constexpr std::array<const char*, 2> kNameBedienung = {"Bedienung 1", "Bedienung 2"};
constexpr std::array<const char*, 2> kNameStufe = {"Spielstaerke 1", "Spielstaerke 2"};
constexpr std::array<const char*, 2> kNameHash = {"Hashgroesse 1", "Hashgroesse 2"};
constexpr std::array<const char*, 2> kNameVariation = {"Variation 1", "Variation 2"};
constexpr std::array<const char*, 2> kNameBrain = {"Permanent Brain 1", "Permanent Brain 2"};
constexpr std::array<const char*, 2> kNameBuch = {"Eroeffnungsbuch 1", "Eroeffnungsbuch 2"};
constexpr const char* kNameAnzug = "Anzug";
// The Expert group, under a key of its own.
constexpr std::array<const char*, 2> kNameExpertStufe = {"Stufe 1", "Stufe 2"};
constexpr const char* kNameExpertThreads = "Threads";
// The thread counts the dialog offers (0: one per core).
constexpr std::array<int32_t, 6> kExpertThreadWahl = {0, 1, 2, 4, 8, 16};

// Player type texts; any stored text but the human one means computer.
constexpr const char* kTextMensch = "Mensch";
constexpr const char* kTextComputer = "Computer";
constexpr size_t kTextPuffer = 256;

int32_t BedienungNormiert(int32_t wert) {
  return wert == kBedienungMaus || wert == kBedienungTastatur ? wert : kBedienungBeide;
}

// A stored index of `anzahl` or more, compared unsigned (so negatives too), is the default.
int32_t IndexNormiert(int32_t wert, int anzahl, int32_t vorgabe) {
  return static_cast<uint32_t>(wert) >= static_cast<uint32_t>(anzahl) ? vorgabe : wert;
}

int32_t AnzugNormiert(int32_t wert) {
  return wert == kAnzugSpieler1 || wert == kAnzugSpieler2 ? wert : kAnzugWechselnd;
}

int32_t Zustand(bool an) { return an ? kAngekreuzt : kNichtAngekreuzt; }
bool Angekreuzt(int32_t zustand) { return zustand == kAngekreuzt; }

// The selected item data when it is an index below `anzahl`, else `bisher`.
int32_t AuswahlOder(const TComboBoxDaten& box, int anzahl, int32_t bisher) {
  int32_t wert = 0;
  if (!box.AusgewaehlteDaten(wert)) return bisher;
  return static_cast<uint32_t>(wert) < static_cast<uint32_t>(anzahl) ? wert : bisher;
}

}  // namespace

TKonfiguration::TKonfiguration() { Lesen(); }

TKonfiguration::~TKonfiguration() { Speichern(); }

void TKonfiguration::Lesen() {
  const std::string schluessel = kKonfigurationsSchluessel;
  // 1. Player types.
  const std::array<const char*, 2> typVorgabe = {kTextMensch, kTextComputer};
  for (int i = 0; i < 2; ++i) {
    const std::string text = LeseText(schluessel, kNameSpieler[i], typVorgabe[i], kTextPuffer);
    typ_[i] = text == kTextMensch ? TSpielerTyp::Mensch : TSpielerTyp::Computer;
  }
  for (int i = 0; i < 2; ++i) {
    // 2. Interaction modes.
    bedienung_[i] = BedienungNormiert(LeseZahl(schluessel, kNameBedienung[i], kBedienungBeide));
    // 3.-5. Level, hash size, variation.
    stufe_[i] = IndexNormiert(LeseZahl(schluessel, kNameStufe[i], kVorgabeStufe), kAnzahlSpielstaerken, kVorgabeStufe);
    hashIndex_[i] = IndexNormiert(LeseZahl(schluessel, kNameHash[i], kVorgabeHashIndex), kAnzahlHashGroessen,
                                  kVorgabeHashIndex);
    variation_[i] = IndexNormiert(LeseZahl(schluessel, kNameVariation[i], kVorgabeVariation), kAnzahlVariationen,
                                  kVorgabeVariation);
  }
  // 6. Permanent brain; two computers never think on each other's time.
  const bool zweiComputer = typ_[0] == TSpielerTyp::Computer && typ_[1] == TSpielerTyp::Computer;
  for (int i = 0; i < 2; ++i) {
    permanentBrain_[i] = !zweiComputer && LeseZahl(schluessel, kNameBrain[i], 1) != 0;
  }
  // 7. Opening book.
  for (int i = 0; i < 2; ++i) buch_[i] = LeseZahl(schluessel, kNameBuch[i], 1) != 0;
  // 8. First move.
  anzug_ = AnzugNormiert(LeseZahl(schluessel, kNameAnzug, kAnzugWechselnd));
  // 9. The Expert levels and threads.
  const std::string expert = kExpertSchluessel;
  for (int i = 0; i < 2; ++i) {
    expertStufe_[i] = IndexNormiert(LeseZahl(expert, kNameExpertStufe[i], 0), kAnzahlExpertStufen + 1, 0);
  }
  expertThreads_ = IndexNormiert(LeseZahl(expert, kNameExpertThreads, 0), TExpertSuche::kMaxThreads + 1, 0);
}

void TKonfiguration::Speichern() const {
  // All values in one change of the store, in the order of the values table.
  std::vector<TEinstellungsWert> werte;
  for (int i = 0; i < 2; ++i) {
    werte.push_back(TextWert(kNameSpieler[i], typ_[i] == TSpielerTyp::Mensch ? kTextMensch : kTextComputer));
  }
  for (int i = 0; i < 2; ++i) werte.push_back(ZahlWert(kNameBedienung[i], BedienungNormiert(bedienung_[i])));
  for (int i = 0; i < 2; ++i) werte.push_back(ZahlWert(kNameStufe[i], stufe_[i]));
  for (int i = 0; i < 2; ++i) werte.push_back(ZahlWert(kNameHash[i], hashIndex_[i]));
  for (int i = 0; i < 2; ++i) werte.push_back(ZahlWert(kNameVariation[i], variation_[i]));
  for (int i = 0; i < 2; ++i) werte.push_back(ZahlWert(kNameBrain[i], permanentBrain_[i] ? 1 : 0));
  for (int i = 0; i < 2; ++i) werte.push_back(ZahlWert(kNameBuch[i], buch_[i] ? 1 : 0));
  werte.push_back(ZahlWert(kNameAnzug, anzug_));
  SchreibeWerte(kKonfigurationsSchluessel, werte);
  std::vector<TEinstellungsWert> expert;
  for (int i = 0; i < 2; ++i) expert.push_back(ZahlWert(kNameExpertStufe[i], expertStufe_[i]));
  expert.push_back(ZahlWert(kNameExpertThreads, expertThreads_));
  SchreibeWerte(kExpertSchluessel, expert);
}

std::unique_ptr<TSpieler> TKonfiguration::SpielerErzeugen(int farbe, const TComputerFabrik& fabrik,
                                                          TNachrichtenZiel* ziel, TMeldungsBox* box) const {
  if (IstComputer(farbe)) {
    if (!fabrik) return nullptr;
    return fabrik(farbe, Stufe(farbe), HashIndex(farbe), Variation(farbe), PermanentBrain(farbe) && !ZweiComputer(),
                  Eroeffnungsbuch(farbe), TExpertEinstellung{ExpertStufe(farbe), expertThreads_});
  }
  return std::make_unique<TMensch>(farbe, Bedienung(farbe), ziel, box);
}

void TKonfiguration::FuerDialog(TSpielerDialogTransfer& transfer) const {
  for (int i = 0; i < 2; ++i) {
    TSpielerDialogFelder& felder = transfer.spieler[i];
    // 1. Type, devices and flags.
    felder.mensch = Zustand(typ_[i] == TSpielerTyp::Mensch);
    felder.computer = Zustand(typ_[i] == TSpielerTyp::Computer);
    felder.maus = Zustand(bedienung_[i] == kBedienungMaus || bedienung_[i] == kBedienungBeide);
    felder.tastatur = Zustand(bedienung_[i] == kBedienungTastatur || bedienung_[i] == kBedienungBeide);
    felder.permanentBrain = Zustand(permanentBrain_[i]);
    felder.buch = Zustand(buch_[i]);
    // 2. The three lists, each with its current value selected.
    felder.stufe = TComboBoxDaten();
    for (int s = 0; s < kAnzahlSpielstaerken; ++s) felder.stufe.Hinzufuegen(StufenText(s), s);
    felder.stufe.AuswaehlenNachDaten(stufe_[i]);
    felder.hash = TComboBoxDaten();
    for (int h = 0; h < kAnzahlHashGroessen; ++h) felder.hash.Hinzufuegen(HashText(h), h);
    felder.hash.AuswaehlenNachDaten(hashIndex_[i]);
    felder.variation = TComboBoxDaten();
    for (int v = 0; v < kAnzahlVariationen; ++v) felder.variation.Hinzufuegen(VariationsText(v), v);
    felder.variation.AuswaehlenNachDaten(variation_[i]);
  }
  // 3. The Expert group.
  for (int i = 0; i < 2; ++i) {
    TComboBoxDaten& box = transfer.expertStufe[i];
    box = TComboBoxDaten();
    box.Hinzufuegen(std::string(kExpertAusText), kKeineExpertStufe);
    for (int s = 1; s <= kAnzahlExpertStufen; ++s) box.Hinzufuegen(std::string(ExpertStufenText(s)), s);
    box.AuswaehlenNachDaten(expertStufe_[i]);
  }
  transfer.expertThreads = TComboBoxDaten();
  for (const int32_t t : kExpertThreadWahl) transfer.expertThreads.Hinzufuegen(ExpertThreadText(t), t);
  if (!transfer.expertThreads.AuswaehlenNachDaten(expertThreads_)) {
    transfer.expertThreads.Hinzufuegen(ExpertThreadText(expertThreads_), expertThreads_);
    transfer.expertThreads.AuswaehlenNachDaten(expertThreads_);
  }
  // 4. First move.
  transfer.anzugSpieler1 = Zustand(anzug_ == kAnzugSpieler1);
  transfer.anzugSpieler2 = Zustand(anzug_ == kAnzugSpieler2);
  transfer.anzugWechselnd = Zustand(anzug_ != kAnzugSpieler1 && anzug_ != kAnzugSpieler2);
}

void TKonfiguration::AusDialog(const TSpielerDialogTransfer& transfer) {
  for (int i = 0; i < 2; ++i) {
    const TSpielerDialogFelder& felder = transfer.spieler[i];
    // 1. Type.
    typ_[i] = Angekreuzt(felder.mensch) ? TSpielerTyp::Mensch : TSpielerTyp::Computer;
    // 2. Interaction mode; no device at all counts as the keyboard.
    const bool maus = Angekreuzt(felder.maus);
    const bool tastatur = Angekreuzt(felder.tastatur);
    bedienung_[i] = maus && tastatur ? kBedienungBeide : (maus ? kBedienungMaus : kBedienungTastatur);
    // 3. Lists; without a valid selection the value stays.
    stufe_[i] = AuswahlOder(felder.stufe, kAnzahlSpielstaerken, stufe_[i]);
    hashIndex_[i] = AuswahlOder(felder.hash, kAnzahlHashGroessen, hashIndex_[i]);
    variation_[i] = AuswahlOder(felder.variation, kAnzahlVariationen, variation_[i]);
    // 4. Flags.
    permanentBrain_[i] = Angekreuzt(felder.permanentBrain);
    buch_[i] = Angekreuzt(felder.buch);
  }
  // 5. The Expert group; without a valid selection a value stays.
  for (int i = 0; i < 2; ++i) {
    expertStufe_[i] = AuswahlOder(transfer.expertStufe[i], kAnzahlExpertStufen + 1, expertStufe_[i]);
  }
  expertThreads_ = AuswahlOder(transfer.expertThreads, TExpertSuche::kMaxThreads + 1, expertThreads_);
  // The levels dialog refuses two computers that both think on the other's time; a transfer
  // from elsewhere gets the rule of reading: neither does.
  if (ZweiComputer()) permanentBrain_ = {false, false};
  // 6. First move.
  if (Angekreuzt(transfer.anzugSpieler1)) {
    anzug_ = kAnzugSpieler1;
  } else if (Angekreuzt(transfer.anzugSpieler2)) {
    anzug_ = kAnzugSpieler2;
  } else {
    anzug_ = kAnzugWechselnd;
  }
}
