// The searches of the NBoard engine side, run on the calling thread: the move for `go`
// (the computer player's whole root decision at a level, with its book and table), the
// hints (the leading moves, exact values), and the value of every position of a game.
// Each search writes its protocol lines (status, nodestats, ===, search, book,
// analysis) to the output. Before a search starts, its context is handed to the caller's
// registration, which may refuse it (a ping came) or later set its abort request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/Konfiguration.h"
#include "nboard/NBoardAusgabe.h"
#include "nboard/NBoardSpiel.h"
#include "platform/TickZaehler.h"
#include "search/BuchZugriff.h"
#include "search/ExpertSuche.h"
#include "search/HashTableGenerator.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

// The computer's settings that do not come from the protocol.
struct TNBoardEinstellungen {
  int hashIndex = kVorgabeHashIndex;
  int variation = kVorgabeVariation;
  TBuchZugriff* buch = nullptr;   // null: no book
  const TTickZaehler* ticks = nullptr;  // null: the system's
  // The Expert search plays go, hint and analyze (with the pattern weights `muster`,
  // which outlive the session, null: the levels' evaluation, on `threads` threads);
  // false: the levels do.
  bool expert = false;
  const TMusterBewertung* muster = nullptr;
  int threads = 1;
};

// How `go` is limited: the level, the time its colour has used (for the per-game
// levels), and a time limit that replaces the level's own (-2: the level's).
struct TNBoardZugWahl {
  int stufe = 2;
  int64_t verbraucht = 0;
  int32_t zeitLimit = -2;
  // For the Expert search: the depth the peer set (0: none), the time left on the game's
  // clock (-1: no clock) and the time its colour has used.
  int tiefe = 0;
  int64_t rest = -1;
  int64_t expertVerbraucht = 0;
};

// Called with the context before a search starts (false: do not start it) and with
// null after it has ended.
using TNBoardAnmeldung = std::function<bool(TSuchKontext*)>;

class TNBoardSuche {
 public:
  TNBoardSuche(TNBoardAusgabe& ausgabe, const TNBoardEinstellungen& einstellungen);

  // `go` in a position where the side to move has a move: the answer "=== F5/eval/time",
  // the eval in discs from the mover's view, left blank for the only move and the random
  // first move, for the caller to send last. Empty after an abort.
  std::string Zug(const TNBoardSpiel& spiel, const TNBoardZugWahl& wahl, const TNBoardAnmeldung& anmelden);

  // `hint`: the best `anzahl` moves at the fixed-depth level after every finished stage,
  // "book <move> <eval> 0 <depth>" or "search <pv> <eval> 0 <depth>" with the depth
  // "100%W" for a win/loss and "100%" for an exact solve. No variation.
  // The Expert search searches `tiefe` plies deep (0: the level's depth), every move
  // valued in each iteration, the end exact.
  void Hinweise(const TNBoardSpiel& spiel, int stufe, int anzahl, const TNBoardAnmeldung& anmelden, int tiefe = 0);

  // `analyze`: "analysis <entries> <eval>" for every position of the game, from the last
  // back to the start, each searched as `go` searches at the fixed-depth level (with the
  // book, without the shortcuts of the first and the only move) and valued from Black's
  // view; a position whose side to move must pass takes the other side's value, a
  // finished game its result with the empty squares for the winner. Stops at an abort.
  void Analyse(const TNBoardSpiel& spiel, int stufe, const TNBoardAnmeldung& anmelden, int tiefe = 0);

  // The Expert level go plays without a depth or a clock: "Expert 5 min / game".
  static constexpr int kExpertVorgabeStufe = 4;

  // The per-game levels' time allocation for `rest` milliseconds left in this position.
  static int32_t PartieZeitlimit(const TStellung& stellung, int64_t rest);

 private:
  void Einrichten(TSuchKontext& k, const TStellung& stellung, int farbe, int stufe, int variation);
  // The value of one position for `farbe` to move, in discs; false after an abort.
  bool Bewerten(const TStellung& stellung, int farbe, int stufe, const TNBoardAnmeldung& anmelden, double& scheiben);
  // Whether the book decides the context's root: the root and every successor are in it.
  static bool BuchEntscheidet(TSuchKontext& k, const TZugListe& liste);
  // The Expert search's go, hint and one position of analyze.
  std::string ExpertZug(const TNBoardSpiel& spiel, const TNBoardZugWahl& wahl, const TNBoardAnmeldung& anmelden);
  void ExpertHinweise(const TNBoardSpiel& spiel, int tiefe, int anzahl, const TNBoardAnmeldung& anmelden);
  bool ExpertBewerten(const TStellung& stellung, int farbe, int tiefe, TSuchKontext& k, double& scheiben);

  TNBoardAusgabe& ausgabe_;
  TNBoardEinstellungen einstellungen_;
  THashTableGenerator pool_;
  std::unique_ptr<TExpertSuche> expert_;
  int expertTiefe_ = 0;  // the depth of analyze's positions (0: the level's)
};
