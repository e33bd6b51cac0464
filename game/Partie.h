// The game record: up to 128 entries (moves and passes) numbered from 1, a current index
// 0..count (k = the position after entry k) and the game-over and modified flags.
// Navigation never rests on a pass, except on a pass that is the last entry.
// Slots above the count are always empty. Games are saved and loaded as "rev" files.
// A record starts from the standard start, whose first mover only entry 1 tells, or from
// a set-up start with its own side to move; a game file holds only the standard start.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "game/PartieEintrag.h"
#include "game/StartStellung.h"
#include "game/Zeit.h"
#include "platform/MeldungsBox.h"

// What a load did to the record. The whole file is read and checked before the record
// changes, so anything but Geladen leaves it as it was.
enum class TLadeErgebnis {
  Geladen,           // the file was accepted and replaces the record
  NichtGeoeffnet,    // the file could not be opened
  KeinePartieDatei,  // wrong magic or format number
  Verworfen,         // the header was right, the rest of the file was rejected
};

// Whether the record changed, so that the game must be brought in line with it.
constexpr bool PartieVeraendert(TLadeErgebnis e) { return e == TLadeErgebnis::Geladen; }

class TPartie {
 public:
  static constexpr int32_t kKapazitaet = 128;
  // Seconds of a game's time in all beyond which a record is damaged: 100 hours.
  static constexpr int32_t kGroessteSpielzeit = 100 * 3600;

  // An empty record. Messages of Speichern and Laden go to `meldungen` (none if null).
  explicit TPartie(TMeldungsBox* meldungen = nullptr);
  virtual ~TPartie() = default;

  // Virtual operations, in slot order.
  virtual void ZugEintragen(const TZug& zug, TZeit zugzeit, TZeit gesamtzeit);
  virtual void PassEintragen(int32_t farbe, TZeit zugzeit, TZeit gesamtzeit);
  virtual void SetzeIndex(int32_t k);
  virtual void Beenden();
  virtual TLadeErgebnis Laden(const std::string& dateiName);
  // Takes the entries, the count, the index and both flags of another record; the message
  // box stays this record's.
  virtual void Uebernehmen(const TPartie& quelle);

  // Clearing and navigation. Zuruecksetzen also goes back to the standard start.
  void Zuruecksetzen();
  void Vorwaerts(int32_t n) { SetzeIndex(index + n); }
  void Rueckwaerts(int32_t n) { SetzeIndex(index - n); }

  // State.
  int32_t Anzahl() const { return anzahl; }
  int32_t Index() const { return index; }
  // Entry min(k, count), entry 1 for anything below 1 (an empty slot when the list is empty).
  const TPartieEintrag& Eintrag(int32_t k) const;
  bool AmAnfang() const { return index == 0; }
  bool AmEnde() const { return index >= anzahl; }
  bool IstBeendet() const { return AmEnde() && beendet; }
  bool IstGeaendert() const { return geaendert; }
  // Colour to move at the current index; 0 in a finished game and at the standard start;
  // at a set-up start its side to move, or the other colour when entry 1 is its pass.
  int32_t AmZug() const;

  // The start. StartSetzen gives an empty record its start; the standard board is the
  // standard start with any side to move (the first entry tells the first mover).
  void StartSetzen(const TStartStellung& start);
  const TStartStellung& Start() const { return start; }
  bool IstStandardStart() const { return start.IstStandard(); }
  // The side to move at a set-up start; 0 for the standard start.
  int32_t StartFarbe() const { return start.IstStandard() ? 0 : start.amZug; }

  // Replays.
  // The start position with entries 1 .. min(k, count) played; the record is trusted.
  TStellung StellungBeiIndex(int32_t k) const;
  // Whether the list is a legal game from the start position; a set-up start must be
  // playable and entry 1 of its side to move.
  bool IstGueltig() const;
  // Whether every time is one of a real game: no time negative, and the two colours'
  // totals together at most kGroessteSpielzeit.
  bool ZeitenGueltig() const;
  // Whether the record could replace the game: an index within the list, a legal list and
  // times of a real game.
  bool IstVollstaendigGueltig() const;
  // Every entry's move text followed by "; ".
  std::string AlsText() const;
  // First move entry on column letter - 1, row digit - 1 (both 1..8); 0 if none.
  int32_t SucheZug(int32_t buchstabe, int32_t ziffer) const;

  // Files. Saving replaces the file as a whole or, on any failure, leaves it as it was:
  // "Cannot open file." when no file can be made there, "Cannot save file." when writing
  // fails; a game from a set-up start is refused before anything is written. The
  // modified flag is cleared only by a successful save.
  bool Speichern(const std::string& dateiName);
  // The bytes that Speichern writes.
  std::string DateiInhalt() const;
  void SetzeMeldungsBox(TMeldungsBox* box) { meldungen = box; }

 private:
  void Melden(const char* text) const;
  // Reads and checks a whole file into this empty record, without messages.
  TLadeErgebnis DateiLesen(const std::string& dateiName);
  // Empties the slots from `erster` to the end.
  void SlotsLeeren(int32_t erster);

  // Data.
  bool beendet = false;
  int32_t anzahl = 0;
  int32_t index = 0;
  bool geaendert = false;
  std::array<TPartieEintrag, kKapazitaet + 1> eintraege{};  // slot 0 unused
  TStartStellung start;
  TMeldungsBox* meldungen = nullptr;
};
