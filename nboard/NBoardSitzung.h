// The engine side of the NBoard protocol, version 2. Lines come in on any thread through
// Eingang and wait in a queue; one thread works them off in order with Abarbeiten,
// searches included, so the answers keep the order of the commands. A ping takes effect
// the moment it arrives: it stops the running search and cancels every search queued
// before it (their commands answer nothing), and its pong follows all that came before.
// Lines the engine does not know are ignored; bad input gets a status line with the
// reason and changes nothing, except a set game that cannot be read: the peer's board is
// then unknown, and until a readable one comes there is no game to move or search in.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <mutex>
#include <string>
#include <string_view>

#include "nboard/NBoardAusgabe.h"
#include "nboard/NBoardSpiel.h"
#include "nboard/NBoardSuche.h"
#include "search/SuchKontext.h"

// The longest input line taken; a longer one is dropped with a status line. No peer
// sends one near it: a whole game in GGF has a few thousand characters.
constexpr size_t kGroessteNBoardZeile = size_t{1} << 20;

// The fixed-depth level nearest to a midgame depth (2, 5, 8, 11, 13, 15 for levels 0 to
// 5); of two equally near, the shallower.
int TiefenStufe(long tiefe);

class TNBoardSitzung {
 public:
  // `vorgabeStufe` is what go plays when the peer has set no depth and the game no clock;
  // hints and analyses then use it too if it is a fixed-depth level, else level 2.
  TNBoardSitzung(TNBoardAusgabe& ausgabe, const TNBoardEinstellungen& einstellungen, int vorgabeStufe);
  TNBoardSitzung(const TNBoardSitzung&) = delete;
  TNBoardSitzung& operator=(const TNBoardSitzung&) = delete;

  // Reader side (any thread): one line, without its line end.
  void Eingang(std::string zeile);
  // No more lines will come; Abarbeiten returns once the queue is worked off.
  void EingangBeenden();
  // The reader's whole work: every line of `ein` to Eingang until the input ends, then
  // EingangBeenden. A line longer than kGroessteNBoardZeile is read to its end without
  // being kept and answered, in its place, with a status line that quotes its beginning.
  void Lesen(std::istream& ein);

  // Works off the queue (one thread at a time) until the input has ended and the queue
  // is empty.
  void Abarbeiten();

  // State, for the working thread or after Abarbeiten.
  const TNBoardSpiel& Spiel() const { return spiel_; }
  // False after a set game that could not be read, until one that can.
  bool HatSpiel() const { return keinSpiel_.empty(); }
  int Version() const { return version_; }
  long Tiefe() const { return tiefe_; }  // 0: none set
  long Kontempt() const { return kontempt_; }

 private:
  struct TEingangsZeile {
    std::string text;  // for a line that was too long, its beginning
    uint64_t pings;    // pings read before it
    bool zuLang = false;
  };

  void Einreihen(TEingangsZeile zeile);

  void Ausfuehren(std::string_view zeile, uint64_t pings);
  void Setzen(std::string_view rest);
  void ZugBefehl(std::string_view rest);
  void Go(uint64_t pings);
  void Hint(std::string_view rest, uint64_t pings);
  void Analyze(uint64_t pings);
  // The level of hints and analyses.
  int HinweisStufe() const;
  // False with a status line naming the refused set game when there is no game.
  bool HatSpiel(const std::string& befehl);
  // False with a status line when there is no game or it gives the side to move nothing
  // to search.
  bool Suchbar(const char* befehl);
  void Status(const std::string& text) { ausgabe_.Senden("status " + text); }
  // After a command whose search said what the engine does: the status that it does
  // nothing now (the peer keeps the last status it was sent).
  void Untaetig();
  // The registration of the searches of a command read after `pings` pings; the first
  // that starts sends the status line.
  TNBoardAnmeldung Anmeldung(uint64_t pings, std::string status);

  TNBoardAusgabe& ausgabe_;
  TNBoardSuche suche_;
  const int vorgabeStufe_;
  TNBoardSpiel spiel_;
  std::string keinSpiel_;  // why there is no game: the refused set game's fault; empty: there is one
  int version_ = 0;
  long tiefe_ = 0;
  long kontempt_ = 0;
  bool beschaeftigt_ = false;  // a search's status went out, and no idle one since

  // Guards the queue, the end flag, the ping count and the running search.
  std::mutex mutex_;
  std::condition_variable neueZeile_;
  std::deque<TEingangsZeile> schlange_;
  bool eingangBeendet_ = false;
  uint64_t pings_ = 0;
  TSuchKontext* laufend_ = nullptr;
};
