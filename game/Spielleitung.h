// The game controller: owns both players, the shown position, the game record, the clock,
// the configuration, the table pool and the opening book, and carries out every game
// command. All operations run on the user-interface thread; a search thread only reads
// (table, book, its colour's time) and appends analysis lines under the analysis lock.
// A finished move comes back as the posted move-ready message, never inside a player's
// own call. Invariant: the active player is 0 or the colour whose player is asked; no
// search of any computer runs while the tables are cleared or the players are replaced.
// The board and evaluation tables must be built before a controller is created.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "board/StellungInterface.h"
#include "game/ComputerUmgebung.h"
#include "game/Einstellungen.h"
#include "game/Eroeffnungsbuch.h"
#include "game/Konfiguration.h"
#include "game/PartieInterface.h"
#include "game/Uhr.h"
#include "eval/MusterBewertung.h"
#include "platform/KritischerAbschnitt.h"
#include "search/HashTableGenerator.h"

class TAnalyseAnzeige;
class TDateiDialogSystem;
class TFortschrittsAnzeige;
class TMeldungsBox;
class TNachrichtenZiel;
class TNotationsAnzeige;
class TStellungBeobachter;
class TTextEinstellungen;
class TTickZaehler;
struct TSpielerDialogTransfer;

// What the program around the controller provides in place of the application object.
// Every pointer may be null: nothing is posted, no message is shown, no file dialog runs,
// no progress is reported.
struct TSpielleitungsRahmen {
  // Receives the move-ready and analysis-line messages.
  TNachrichtenZiel* ziel = nullptr;
  // Shows the record's, the book's and the players' messages.
  TMeldungsBox* box = nullptr;
  // The system's file dialog for loading and saving.
  TDateiDialogSystem* dateiDialog = nullptr;
  // Progress of the book loading.
  TFortschrittsAnzeige* fortschritt = nullptr;
  // The opening book file; empty: no book is loaded.
  std::string buchDatei = kBuchDatei;
  // Tick count of the clock; null: the system's.
  const TTickZaehler* ticks = nullptr;
  // The folder memory of the file dialogs; null: the settings store.
  TTextEinstellungen* textEinstellungen = nullptr;
  // Makes the computer players; empty: the program's computer player.
  TComputerFabrik computerFabrik;
  // The pattern weights of the Expert search, read when an Expert level first plays;
  // empty: none (it then plays with the levels' evaluation).
  std::string musterDatei = TMusterBewertung::kDatei;
};

class TSpielleitung : public TComputerUmgebung {
 public:
  explicit TSpielleitung(const TSpielleitungsRahmen& rahmen = {});
  // Ends every search first, so that no search thread outlives what it reads.
  ~TSpielleitung() override;
  TSpielleitung(const TSpielleitung&) = delete;
  TSpielleitung& operator=(const TSpielleitung&) = delete;

  // Games.
  // Chooses the first mover from the first-move setting and starts a game.
  void NeuesSpiel();
  void SpielStarten(int erster);
  // A game from `start` with the players as they are: the record begins there (the
  // notation window is told), the board shows it, the clock starts afresh and the side to
  // move is asked; a side to move without a move passes first (its pass is entry 1) and
  // the other side is asked. The standard board is SpielStarten with its side to move.
  // False, with nothing changed, where neither side can move.
  bool StellungStarten(const TStartStellung& start);

  // Asking, stopping, allowing, forcing.
  void ZugAnfordern(int farbe);
  void ZugStoppen();
  void ZugErlauben();
  void ZugErzwingen();
  // On the move-ready message: plays the pending move of the asked player, if any.
  void AusstehendenZugSpielen();
  // Plays a move of the asked colour; an illegal move or one of another colour changes
  // nothing and the player stays asked.
  void ZugVerarbeiten(const TZug& zug);

  // Navigation. Afterwards nobody is asked to move.
  void Zurueck();
  void Vor();
  void ZumAnfang();
  void ZumEnde();
  // Stops the players, shows the position at the record's index and sets the clock
  // totals from the record.
  void Abgleichen();

  // Replaces the game by a checked record (a loaded file, a game taken from elsewhere):
  // the players are stopped, the record takes the entries, the index and both flags of
  // `neu` (the notation window is told), the board shows the position at that index and
  // the clock the totals; nobody is asked to move. A record that is no legal game
  // (IstVollstaendigGueltig) changes nothing and gives false.
  bool PartieErsetzen(const TPartie& neu);

  // Files, through the file dialog. SpielLaden is true when a game was loaded; a file that
  // cannot be loaded leaves the game as it was. The folder of a file is remembered only
  // after it was loaded or saved. A game from a set-up start is not saved: a message says
  // why, and no dialog runs.
  bool SpielLaden();
  bool SpielSpeichern();

  // The levels dialog.
  void DialogdatenFuellen(TSpielerDialogTransfer& transfer) const;
  void KonfigurationUebernehmen(const TSpielerDialogTransfer& transfer);
  // Replaces both players from the configuration and asks the colour that was asked.
  void SpielerAnlegen();

  // Predicates of the command enablers.
  bool AmAnfang() const { return partie->AmAnfang(); }
  bool AmEnde() const { return partie->AmEnde(); }
  bool KannZugErlauben() const;
  bool ComputerDenkt() const;
  bool SpielLaeuft() const;
  // Whether "Load another game?" is asked before another game replaces this one (a file
  // loaded, a text pasted or imported): the game runs and has changes not saved.
  bool LadenFragen() const { return SpielLaeuft() && partie->IstGeaendert(); }

  // Analysis queue: any thread appends; the interface thread fetches one line per
  // analysis-line message.
  void AnalyseZeileAnhaengen(const std::string& zeile) override;
  void AnalyseZeileAbholen();

  // Windows; null detaches.
  void BrettfensterSetzen(TStellungBeobachter* brett);
  void NotationsfensterSetzen(TNotationsAnzeige* notation);
  void AnalysefensterSetzen(TAnalyseAnzeige* analyse);

  // Accessors.
  TStellungInterface& Stellung() { return *stellung; }
  const TStellungInterface& Stellung() const { return *stellung; }
  TPartieInterface& Partie() { return *partie; }
  const TPartieInterface& Partie() const { return *partie; }
  TUhr& Uhr() { return *uhr; }
  TEroeffnungsbuch& Eroeffnungsbuch() { return *buch; }
  bool BuchGeladen() const { return buchGeladen; }
  TKonfiguration& Konfiguration() { return *konfiguration; }
  const TKonfiguration& Konfiguration() const { return *konfiguration; }
  THashTableGenerator& Generator() { return *generator; }
  // The colour asked to move, 0 for nobody.
  int AktiverSpieler() const { return aktiverSpieler; }
  int ErsterZieher() const { return ersterZieher; }
  // Player 1 for colour 1, player 2 for any other colour.
  TSpieler& SpielerVonFarbe(int farbe) const { return farbe == 1 ? *spieler1 : *spieler2; }

  // The clock.
  void Einschalten(bool ein) { uhr->Einschalten(ein); }
  bool IstEingeschaltet() const { return uhr->IstEingeschaltet(); }
  TZeit Gesamtzeit(int farbe) const { return uhr->Gesamtzeit(farbe); }

  // What a computer reads while it searches.
  THashTable& Tabelle(int hashIndex) override;
  TBuchZugriff* Buch() override;
  int64_t VerbrauchteZeit(int farbe) override;
  // Made, with its pattern weights, when first asked for.
  TExpertSuche* ExpertSuche() override;
  // The pattern weights, read when first asked for (user-interface thread); null when
  // they cannot be read (the message went to the analysis lines). The loaded opening book,
  // or null.
  const TMusterBewertung* Muster();
  const TEroeffnungsbuch* GeladenesBuch() const { return buchGeladen ? buch.get() : nullptr; }

 private:
  // Ends the searches of both players, pondering included.
  void SuchenBeenden();
  // The last steps of a game's start: the clock afresh, the analysis window and the
  // tables cleared, `erster` asked.
  void UhrUndAnalyseStarten(int erster);
  std::unique_ptr<TSpieler> SpielerErzeugen(int farbe) const;

  // Data. The owned objects are created and destroyed in a fixed order of their own
  // (see the constructor and destructor), hence the pointers.
  TSpielleitungsRahmen rahmen;
  TRegistryEinstellungen zahlEinstellungen;
  TRegistryTextEinstellungen textEinstellungen;
  // Guards the analysis queue and the analysis window pointer; re-entrant, so a line that
  // the interface thread appends while it starts a game does not wait for itself. Lives
  // longest of all.
  TKritischerAbschnitt analyseSperre;
  std::unique_ptr<TSpieler> spieler1;
  std::unique_ptr<TSpieler> spieler2;
  std::unique_ptr<TStellungInterface> stellung;
  std::unique_ptr<TPartieInterface> partie;
  TAnalyseAnzeige* analyseAnzeige = nullptr;  // not owned
  std::unique_ptr<std::deque<std::string>> analyseSchlange;
  std::unique_ptr<TUhr> uhr;
  int ersterZieher = 2;
  int aktiverSpieler = 0;
  std::unique_ptr<TKonfiguration> konfiguration;
  std::unique_ptr<THashTableGenerator> generator;
  std::unique_ptr<TEroeffnungsbuch> buch;
  bool buchGeladen = false;
  // The players' Expert search and its evaluation; they outlive the players.
  std::unique_ptr<TMusterBewertung> muster;
  std::unique_ptr<TExpertSuche> expertSuche;
};
