// The game controller: game start, the turn protocol, passes and the game end, navigation
// with the clock totals, files, the levels dialog and the analysis queue.
#include "game/Spielleitung.h"

#include "game/AnalyseAnzeige.h"
#include "game/Computer.h"
#include "game/DateiDialog.h"
#include "game/SpielerDialogTransfer.h"
#include "platform/MeldungsBox.h"
#include "platform/NachrichtenZiel.h"
#include "platform/StringTabelle.h"
#include "search/ExpertSuche.h"

TSpielleitung::TSpielleitung(const TSpielleitungsRahmen& r) : rahmen(r) {
  // The application, no players, no analysis window, the analysis lock and active
  // player 0 are the members' initial values.
  if (!rahmen.computerFabrik) rahmen.computerFabrik = TComputer::Fabrik(this, rahmen.ziel);
  analyseSchlange = std::make_unique<std::deque<std::string>>();
  konfiguration = std::make_unique<TKonfiguration>();
  generator = std::make_unique<THashTableGenerator>();
  SpielerAnlegen();  // nobody is active, so nobody is asked
  stellung = std::make_unique<TStellungInterface>();
  stellung->Grundstellung();
  partie = std::make_unique<TPartieInterface>(rahmen.box);
  uhr = std::make_unique<TUhr>(rahmen.ticks != nullptr ? *rahmen.ticks : SystemTicks(),
                               [this] { return aktiverSpieler; });
  buch = std::make_unique<TEroeffnungsbuch>(&zahlEinstellungen, rahmen.box);
  if (!rahmen.buchDatei.empty()) buchGeladen = buch->Laden(rahmen.buchDatei, rahmen.fortschritt);
  ersterZieher = 2;
}

TSpielleitung::~TSpielleitung() {
  // The players go first: a computer ends its search threads as it goes, and a search,
  // also one on the opponent's time, reads the book, the clock and the tables.
  ZugStoppen();
  spieler2.reset();
  spieler1.reset();
  buch.reset();
  uhr.reset();
  partie.reset();
  stellung.reset();
  konfiguration.reset();  // writes the configuration
  analyseSchlange.reset();
  generator.reset();
}

// ---------------------------------------------------------------------------------------
// Games

void TSpielleitung::NeuesSpiel() {
  int erster;
  switch (konfiguration->Anzug()) {
    case kAnzugSpieler1: erster = 1; break;
    case kAnzugSpieler2: erster = 2; break;
    default: erster = ersterZieher == 1 ? 2 : 1; break;
  }
  ersterZieher = erster;
  SpielStarten(erster);
}

void TSpielleitung::SpielStarten(int erster) {
  // 1. Stop the asked player, and any search on the opponent's time, before the tables
  //    are cleared below.
  ZugStoppen();
  SuchenBeenden();
  // 2. - 3. Start position and empty record; both tell their windows.
  stellung->Grundstellung();
  partie->Zuruecksetzen();
  // 4. - 5. Clock, analysis, tables, the first player.
  UhrUndAnalyseStarten(erster);
}

bool TSpielleitung::StellungStarten(const TStartStellung& start) {
  if (start.IstStandard()) {
    SpielStarten(start.amZug == 2 ? 2 : 1);
    return true;
  }
  const TStartStellung::TArt art = start.Art();
  if (art == TStartStellung::TArt::KeinZug) return false;
  ZugStoppen();
  SuchenBeenden();
  partie->Zuruecksetzen();
  partie->StartSetzen(start);
  *stellung = partie->StellungBeiIndex(0);
  int erster = partie->StartFarbe();
  if (art == TStartStellung::TArt::PassZuerst) {
    partie->PassEintragen(erster, TZeit(0), TZeit(0));
    erster = 3 - erster;
  }
  UhrUndAnalyseStarten(erster);
  return true;
}

void TSpielleitung::UhrUndAnalyseStarten(int erster) {
  uhr->SetzeGesamtzeiten(TZeit(0), TZeit(0));
  uhr->Einschalten(true);
  // Under the analysis lock: lines of the last game go, and the first player is asked
  // before a search of the new game can append anything.
  TKritischerAbschnitt::TSperre sperre(analyseSperre);
  analyseSchlange->clear();
  if (analyseAnzeige != nullptr) analyseAnzeige->Leeren();
  generator->ClearAll();
  ZugAnfordern(erster);
}

// ---------------------------------------------------------------------------------------
// Asking, stopping, allowing, forcing

void TSpielleitung::ZugAnfordern(int farbe) {
  aktiverSpieler = farbe;
  if (farbe == 0) return;
  SpielerVonFarbe(farbe).ZugAnfordern(*stellung);
  uhr->Starten(farbe);
}

void TSpielleitung::ZugStoppen() {
  if (aktiverSpieler == 0) return;
  // A computer's Stoppen waits until its search thread has ended and left its best move,
  // so the clock below stops after the move's work is done; no pause is needed.
  SpielerVonFarbe(aktiverSpieler).Stoppen();
  uhr->Anhalten();
  aktiverSpieler = 0;
}

void TSpielleitung::ZugErlauben() { ZugAnfordern(aktiverSpieler != 0 ? aktiverSpieler : partie->AmZug()); }

void TSpielleitung::ZugErzwingen() {
  if (!ComputerDenkt()) return;
  // The active player stays set, so that AusstehendenZugSpielen finds it.
  TSpieler& spieler = SpielerVonFarbe(aktiverSpieler);
  spieler.Stoppen();
  spieler.ZugMelden();
}

void TSpielleitung::AusstehendenZugSpielen() {
  if (aktiverSpieler == 0) return;
  ZugVerarbeiten(SpielerVonFarbe(aktiverSpieler).Zug());
}

void TSpielleitung::ZugVerarbeiten(const TZug& zug) {
  const int c = zug.farbe;
  const int o = 3 - c;
  // 1. Only a legal move of the asked colour counts; otherwise the player stays asked.
  if (c != aktiverSpieler || (c != 1 && c != 2)) return;
  if (zug.feld < 0 || zug.feld >= kAnzahlFelder || !stellung->IstLegal(zug.feld, c)) return;
  // 2. Times while c still runs.
  const TZeit zugzeit = uhr->Zugzeit(c);
  const TZeit gesamtzeit = uhr->Gesamtzeit(c);
  // 3. - 5. Stop the player and the clock, play the move, append it to the record.
  ZugStoppen();
  stellung->ZugAusfuehren(zug);
  partie->ZugEintragen(zug, zugzeit, gesamtzeit);
  const bool leereFelder = stellung->Leer() > 0;
  // 6. The opponent moves.
  if (leereFelder && stellung->HatZug(o)) {
    ZugAnfordern(o);
    return;
  }
  // 7. The opponent must pass; c moves again.
  if (leereFelder && stellung->HatZug(c)) {
    SpielerVonFarbe(o).Passen();
    partie->PassEintragen(o, TZeit(0), uhr->Gesamtzeit(o));
    ZugAnfordern(c);
    return;
  }
  // 8. Game over: no message, nobody asked.
  partie->Beenden();
  aktiverSpieler = 0;
}

// ---------------------------------------------------------------------------------------
// Navigation

void TSpielleitung::Zurueck() {
  if (partie->AmAnfang()) return;
  partie->Rueckwaerts(1);
  Abgleichen();
}

void TSpielleitung::Vor() {
  if (partie->AmEnde()) return;
  partie->Vorwaerts(1);
  Abgleichen();
}

void TSpielleitung::ZumAnfang() {
  if (partie->AmAnfang()) return;
  partie->SetzeIndex(0);
  Abgleichen();
}

void TSpielleitung::ZumEnde() {
  if (partie->AmEnde()) return;
  partie->SetzeIndex(partie->Anzahl());
  Abgleichen();
}

void TSpielleitung::Abgleichen() {
  // 1. Nobody is asked; the user goes on with Allow move.
  ZugStoppen();
  // 2. The position at the index.
  const int32_t k = partie->Index();
  *stellung = partie->StellungBeiIndex(k);
  // 3. Entry k's total to its colour, entry k - 1's to the other colour.
  TZeit zeiten[3] = {TZeit(0), TZeit(0), TZeit(0)};
  if (k > 0) {
    const TPartieEintrag& eintrag = partie->Eintrag(k);
    const int farbe = eintrag.farbe == 2 ? 2 : 1;
    zeiten[farbe] = eintrag.gesamtzeit;
    if (k > 1) zeiten[3 - farbe] = partie->Eintrag(k - 1).gesamtzeit;
  }
  uhr->SetzeGesamtzeiten(zeiten[1], zeiten[2]);
}

// ---------------------------------------------------------------------------------------
// Files

bool TSpielleitung::PartieErsetzen(const TPartie& neu) {
  if (!neu.IstVollstaendigGueltig()) return false;
  partie->Uebernehmen(neu);
  Abgleichen();
  return true;
}

bool TSpielleitung::SpielLaden() {
  if (rahmen.dateiDialog == nullptr) return false;
  TTextEinstellungen& ordner = rahmen.textEinstellungen != nullptr ? *rahmen.textEinstellungen : textEinstellungen;
  std::string pfad;
  if (!DateiDialog(*rahmen.dateiDialog, ordner, false, pfad)) return false;
  // The record's own messages; the game changes only when the whole file is right.
  TPartie gelesen(rahmen.box);
  if (gelesen.Laden(pfad) != TLadeErgebnis::Geladen || !PartieErsetzen(gelesen)) return false;
  OrdnerMerken(ordner, pfad);
  return true;
}

bool TSpielleitung::SpielSpeichern() {
  if (!partie->IstStandardStart()) {
    if (rahmen.box != nullptr) {
      rahmen.box->Zeigen(LadeString(kStrAufstellungKeineDatei), TBoxKnoepfe::Ok, TBoxSymbol::Keines);
    }
    return false;
  }
  if (rahmen.dateiDialog == nullptr) return false;
  TTextEinstellungen& ordner = rahmen.textEinstellungen != nullptr ? *rahmen.textEinstellungen : textEinstellungen;
  std::string pfad;
  if (!DateiDialog(*rahmen.dateiDialog, ordner, true, pfad)) return false;
  if (!partie->Speichern(pfad)) return false;
  OrdnerMerken(ordner, pfad);
  return true;
}

// ---------------------------------------------------------------------------------------
// Levels dialog and players

void TSpielleitung::DialogdatenFuellen(TSpielerDialogTransfer& transfer) const { konfiguration->FuerDialog(transfer); }

void TSpielleitung::KonfigurationUebernehmen(const TSpielerDialogTransfer& transfer) {
  konfiguration->AusDialog(transfer);
  SpielerAnlegen();
}

void TSpielleitung::SpielerAnlegen() {
  // 1. Remember who was asked, and stop them.
  const int gemerkt = aktiverSpieler;
  ZugStoppen();
  // 2. The old players end their searches as they go.
  spieler1.reset();
  spieler2.reset();
  spieler1 = SpielerErzeugen(1);
  spieler2 = SpielerErzeugen(2);
  // 3. Only the tables of the new players stay.
  generator->FreeAllExcept(konfiguration->HashIndexVon(1), konfiguration->HashIndexVon(2));
  // 4. Ask the remembered colour again, now of the new players.
  ZugAnfordern(gemerkt);
}

std::unique_ptr<TSpieler> TSpielleitung::SpielerErzeugen(int farbe) const {
  std::unique_ptr<TSpieler> spieler =
      konfiguration->SpielerErzeugen(farbe, rahmen.computerFabrik, rahmen.ziel, rahmen.box);
  // Without a factory there is no computer; the colour is then played by a human.
  if (!spieler) spieler = std::make_unique<TMensch>(farbe, konfiguration->Bedienung(farbe), rahmen.ziel, rahmen.box);
  return spieler;
}

void TSpielleitung::SuchenBeenden() {
  // Only an idle computer has no search that may still use a table: any other, such as
  // one thinking on its opponent's time, is replaced by an equal new one, and the old one
  // ends its threads as it goes. Called while nobody is asked.
  for (std::unique_ptr<TSpieler>* feld : {&spieler1, &spieler2}) {
    const auto* computer = dynamic_cast<const TComputer*>(feld->get());
    if (computer == nullptr || computer->Zustand() == kZustandLeerlauf) continue;
    const int farbe = computer->Farbe();
    feld->reset();
    *feld = SpielerErzeugen(farbe);
  }
}

// ---------------------------------------------------------------------------------------
// Predicates

bool TSpielleitung::KannZugErlauben() const {
  // At a set-up start the record knows who moves first.
  return aktiverSpieler == 0 && (partie->Index() != 0 || !partie->IstStandardStart()) && !partie->IstBeendet();
}

bool TSpielleitung::ComputerDenkt() const {
  return aktiverSpieler != 0 && SpielerVonFarbe(aktiverSpieler).IstComputer();
}

bool TSpielleitung::SpielLaeuft() const { return partie->Anzahl() > 0 && !partie->IstBeendet(); }

// ---------------------------------------------------------------------------------------
// Analysis queue

void TSpielleitung::AnalyseZeileAnhaengen(const std::string& zeile) {
  TKritischerAbschnitt::TSperre sperre(analyseSperre);
  if (analyseAnzeige == nullptr) return;
  analyseSchlange->push_back(zeile);
  if (rahmen.ziel != nullptr) rahmen.ziel->Posten(kWmAnalyseZeile);
}

void TSpielleitung::AnalyseZeileAbholen() {
  TKritischerAbschnitt::TSperre sperre(analyseSperre);
  if (analyseSchlange->empty()) return;
  const std::string zeile = std::move(analyseSchlange->front());
  analyseSchlange->pop_front();
  if (analyseAnzeige != nullptr) analyseAnzeige->ZeileHinzufuegen(zeile);
}

// ---------------------------------------------------------------------------------------
// Windows

void TSpielleitung::BrettfensterSetzen(TStellungBeobachter* brett) { stellung->BeobachterSetzen(brett); }

void TSpielleitung::NotationsfensterSetzen(TNotationsAnzeige* notation) { partie->SetzeAnzeige(notation); }

void TSpielleitung::AnalysefensterSetzen(TAnalyseAnzeige* analyse) {
  TKritischerAbschnitt::TSperre sperre(analyseSperre);
  analyseAnzeige = analyse;
}

// ---------------------------------------------------------------------------------------
// What a computer reads

THashTable& TSpielleitung::Tabelle(int hashIndex) { return generator->GetTable(hashIndex); }

TBuchZugriff* TSpielleitung::Buch() { return buch.get(); }

int64_t TSpielleitung::VerbrauchteZeit(int farbe) { return uhr->Gesamtzeit(farbe).Millisekunden(); }

const TMusterBewertung* TSpielleitung::Muster() {
  if (muster == nullptr) {
    muster = std::make_unique<TMusterBewertung>();
    std::string fehler;
    if (!rahmen.musterDatei.empty() && !muster->Laden(rahmen.musterDatei, fehler)) {
      AnalyseZeileAnhaengen("Expert: " + fehler + "; the levels' evaluation plays");
    }
  }
  return muster->Geladen() ? muster.get() : nullptr;
}

TExpertSuche* TSpielleitung::ExpertSuche() {
  if (expertSuche == nullptr) {
    expertSuche = std::make_unique<TExpertSuche>();
    expertSuche->MusterSetzen(Muster());
  }
  return expertSuche.get();
}
