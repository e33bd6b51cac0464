// The rules of the analysis on the board, apart from its windows and threads: which side
// the move values are for (the player asked to move; with nobody asked, the side to move
// by the record; with "only for humans" not a computer's side), when they wait (a computer
// thinks on its own move, or the review runs; the review waits for such a computer too),
// which of them the board shows (all, the best, the best N) and what the status bar says.
// Plain decisions on plain records: the desktop program feeds them the controller's state.
#pragma once

#include <array>
#include <cstdint>

#include "game/AnalyseEinstellungen.h"
#include "game/ZugWerte.h"

class TSpielleitung;

// What the rules look at.
struct TAnalyseLage {
  int aktiverSpieler = 0;        // the colour asked to move; 0: nobody
  std::array<bool, 3> computer{};  // [c]: colour c is played by the computer
  bool beendet = false;          // the record's game is over
  int amZug = 0;                 // the side to move by the record, for when nobody is asked
  std::array<bool, 3> hatZug{};  // [c]: colour c has a legal move in the shown position
  bool pruefungLaeuft = false;   // the review of the game runs
};

// What the analysis does now.
struct TAnalyseEntscheidung {
  int farbe = 0;               // the side whose moves are valued now; 0: none
  bool computerDenkt = false;  // a computer thinks on its own move: values and review wait
};

// What the status bar says of the move values.
enum class TZugwertStatus {
  Aus,        // values off, or nothing to value: no text
  Pruefung,   // paused for the review
  Pause,      // paused while the computer thinks
  Warten,     // a position is being valued, no depth done yet
  Tiefe,      // midgame values to a depth
  TeilExakt,  // some values exact
  Exakt,      // every value exact
};

class TAnalyseRegel {
 public:
  explicit TAnalyseRegel(const TAnalyseEinstellungen& einstellungen = {}) : einstellungen(einstellungen) {}
  const TAnalyseEinstellungen& Einstellungen() const { return einstellungen; }
  void EinstellungenSetzen(const TAnalyseEinstellungen& e) { einstellungen = e; }

  // The controller's state as the rules see it.
  static TAnalyseLage Lage(const TSpielleitung& leitung, bool pruefungLaeuft);

  // Which side to value and whether a computer thinks.
  TAnalyseEntscheidung Entscheiden(const TAnalyseLage& lage) const;

  // The values the board shows of a snapshot: its valued squares cut down to the chosen
  // ones (the best, or the best N, with those equal to the last in whole discs); the rest
  // of the record as it is.
  TZugWerte Zeigbar(const TZugWerte& werte) const;

  // The status of the values: `an` the toggle, `auftrag` whether a position is being
  // valued, `werte` its snapshot.
  static TZugwertStatus Status(bool an, const TAnalyseEntscheidung& entscheidung, bool pruefungLaeuft, bool auftrag,
                               const TZugWerte& werte);

 private:
  TAnalyseEinstellungen einstellungen;
};
