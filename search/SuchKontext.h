// Everything one search works on besides its positions: the abort request and timeout,
// the time limit, counters, the table, the search order list, the computer's settings,
// the book, the clock, the report sink and a listener of the typed progress. The
// computer player's search thread holds one.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "board/FeldListe.h"
#include "board/Stellung.h"
#include "platform/TickZaehler.h"
#include "search/BuchZugriff.h"
#include "search/HashTable.h"
#include "search/MeldungsZiel.h"
#include "search/SuchBeobachter.h"
#include "search/SuchGrenzen.h"

class TSuchKontext {
 public:
  // Counters and flags for a new search; shallow limits by whether there is a table.
  void Zuruecksetzen();
  // Search order list: the squares of the fixed order empty at the root, corners counted,
  // then the empty centre squares (only off the standard start), so that it holds every
  // square empty at the root; and each square's place in it.
  void ReihenfolgeBauen();
  // Called after every move searched. True when the search must stop.
  bool Poll() {
    // 1. Stop requested or time already out.
    if (Gestoppt()) return true;
    // 2. The clock is read once per 4097 polls.
    if (++pollZaehler <= 4096) return false;
    return UhrPruefen();
  }

  // Whether a stop was requested or the time ran out; once set it stays for the search,
  // and every value returned since is incomplete.
  bool Gestoppt() const { return abbruch.load(std::memory_order_relaxed) || zeitUeberschritten; }

  bool HatTabelle() const { return hashIndex != 0; }
  void Melden(const std::string& zeile) const {
    if (meldungen != nullptr) meldungen->ZeileHinzufuegen(zeile);
  }
  // The typed progress of the root search: first the report lines (with a sink), then
  // `beobachter` hear each event.
  void IterationBeginnt(const TIterationsBeginn& beginn) const;
  void ZugFertig(const TZugFertig& zug) const;
  void IterationFertig(const TIterationsEnde& ende) const;
  uint32_t Jetzt() const { return ticks->Ticks(); }

  // Stop requests.
  std::atomic<bool> abbruch{false};  // set by another thread
  bool zeitUeberschritten = false;   // written by the search only

  // Time.
  const TTickZaehler* ticks = &SystemTicks();
  uint32_t startTicks = 0;     // start of the search, base of the speeds
  // Ticks from which the limit runs; -1 while pondering. Atomic: the user-interface thread
  // starts it when a search on the opponent's time is adopted.
  std::atomic<int64_t> limitStart{-1};
  int32_t zeitLimit = -1;      // milliseconds; -1 for none
  uint32_t pollZaehler = 0;

  // Counts since the search started.
  uint64_t blaetter = 0;
  uint64_t knoten = 0;

  // Table and move order.
  THashTable* tabelle = nullptr;
  TSuchGrenzen flacheGrenzen;
  TFeldListe reihenfolge;
  std::array<uint8_t, kAnzahlFelder> rang = KeinRang();  // place of a square in the list; 255 if not in it

  // The position and the computer's settings.
  TStellung wurzel;
  int farbe = 1;          // the computer's colour, to move at the root
  int stufe = 0;          // level index 0..21
  int hashIndex = 0;      // size index 0..8; 0: no table
  int variation = 0;      // 0 none, 1 low, 2 high
  bool buchBenutzen = false;
  TBuchZugriff* buch = nullptr;
  // Milliseconds the computer's colour has used on the game clock.
  std::function<int64_t()> verbrauchteZeit;

  TMeldungsZiel* meldungen = nullptr;
  TSuchBeobachter* beobachter = nullptr;

 private:
  static constexpr std::array<uint8_t, kAnzahlFelder> KeinRang() {
    std::array<uint8_t, kAnzahlFelder> r{};
    for (uint8_t& x : r) x = 255;
    return r;
  }
  // Poll's step 3, on the 4097th call: restarts the count and compares the time limit.
  bool UhrPruefen();
};
