// The computer player: answers a move request with a search on a thread of its own and,
// with permanent brain, goes on searching the position after its move and the expected
// reply while the opponent thinks; a request in that position adopts the running or the
// finished search. States: 0 idle, 1 searching its own move, 2 thinking on the opponent's
// time, 3 that search finished before the opponent moved.
//
// Threads and ownership. Each thread field owns its thread. A thread leaves its field
// only through SucheBeenden, which requests its termination and hands it over to the
// threads to end; the user-interface thread waits for those and deletes them after it has
// left the critical section (every public operation ends so). A thread whose termination
// was requested does not deliver. So nobody waits for a thread while holding the section
// that the thread needs to deliver, and no thread deletes itself. The delivering search
// thread may start the ponder search; a new thread starts only once every thread handed
// over before it has ended, so at most one search runs at any time. Stoppen and the
// destructor wait for a search that may still be handing lines to the analysis queue:
// callers must not hold the analysis lock then (ZugAnfordern may be called under it).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "game/Konfiguration.h"
#include "game/Spieler.h"
#include "platform/KritischerAbschnitt.h"

class TComputerUmgebung;
class THashTable;
class TThreadComputerzug;
class TTickZaehler;

constexpr int32_t kZustandLeerlauf = 0;
constexpr int32_t kZustandSucht = 1;
constexpr int32_t kZustandDenktVoraus = 2;
constexpr int32_t kZustandVorausFertig = 3;

class TComputer : public TSpieler {
 public:
  // State 0, no threads, best move and expected reply {0, -1}. `umgebung` gives the
  // table, the book, the clock and the analysis queue; `ziel` receives the move-ready
  // message.
  TComputer(int farbe, int stufe, int hashIndex, int variation, bool permanentBrain, bool buch,
            TComputerUmgebung* umgebung, TNachrichtenZiel* ziel, TExpertEinstellung expert = {});
  // Ends both threads and waits for them.
  ~TComputer() override;

  // A factory for the configuration: computers that use this environment and target.
  static TComputerFabrik Fabrik(TComputerUmgebung* umgebung, TNachrichtenZiel* ziel);

  // The turn protocol (user-interface thread).
  void ZugAnfordern(TStellungInterface& stellung) override;
  // "Orvandel passes ..." between an empty line and the separator, to the analysis queue.
  void Passen() override;
  // In state 1: ends the search, and its best move becomes the pending move; nothing is
  // posted. In the other states nothing happens, a ponder search goes on.
  void Stoppen() override;
  bool IstComputer() const override { return true; }

  // Settings.
  int32_t Stufe() const { return stufe_; }
  bool BuchBenutzen() const { return buch_; }
  int32_t HashIndex() const { return hashIndex_; }
  int32_t Variation() const { return variation_; }
  bool PermanentBrain() const { return permanentBrain_; }
  // The Expert level (0: the level above plays) and its threads (0: one per core).
  const TExpertEinstellung& Expert() const { return expert_; }
  TComputerUmgebung* Umgebung() const { return umgebung_; }

  // Observation (any thread).
  int32_t Zustand() const;
  TZug BesterZug() const;
  TZug ErwarteteAntwort() const;
  // The position of the search started last.
  TStellung Stellung() const;
  // Search threads created so far.
  uint32_t AnzahlSuchen() const;
  // The threads in the fields (user-interface thread; valid until its next call).
  const TThreadComputerzug* SuchThread() const;
  const TThreadComputerzug* VorausThread() const;

  // The tick counter of the searches created from now on; the system's by default.
  void TickZaehlerSetzen(const TTickZaehler& ticks);
  const TTickZaehler& TickZaehler() const;

 private:
  friend class TThreadComputerzug;
  using TThreadFeld = std::unique_ptr<TThreadComputerzug>;

  // The search thread's side: Run has finished its search. Unless the thread's
  // termination was requested or it is no longer one of this computer's threads, its move
  // and reply become the best move and expected reply, and the result is delivered.
  void SucheFertig(TThreadComputerzug& thread);

  // Caller holds abschnitt_.
  void SucheStarten(const TStellung& stellung, TThreadFeld& feld, THashTable* tabelle = nullptr);
  void SucheBeenden(TThreadFeld& feld);
  void Abliefern(THashTable* tabelle);
  // Waits for the handed-over threads and deletes them, then starts a thread that had to
  // wait for them. User-interface thread, outside abschnitt_.
  void Aufraeumen();
  static bool IstSpielbar(const TStellung& stellung, const TZug& zug);
  static bool GleicheStellung(const TStellung& a, const TStellung& b);

  int32_t zustand_ = kZustandLeerlauf;
  const int32_t stufe_;
  const int32_t hashIndex_;
  const int32_t variation_;
  const bool permanentBrain_;
  const bool buch_;
  const TExpertEinstellung expert_;
  TThreadFeld suchThread_;
  TThreadFeld vorausThread_;
  TStellung stellung_;
  TZug besterZug_ = kNullZug;
  TZug antwort_ = kNullZug;
  mutable TKritischerAbschnitt abschnitt_;

  // Also guarded by abschnitt_: threads handed over and not yet taken by Aufraeumen, the
  // number Aufraeumen is waiting for, and the thread that starts when both are none.
  std::vector<TThreadFeld> zuBeenden_;
  int32_t inBeendigung_ = 0;
  TThreadComputerzug* zuStarten_ = nullptr;

  TComputerUmgebung* const umgebung_;
  const TTickZaehler* ticks_;
  uint32_t anzahlSuchen_ = 0;
};
