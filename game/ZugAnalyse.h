// The move values of the position on the board, computed on a background thread of its
// own: an iterative deepening whose every complete depth publishes the value of every
// legal move; from kExaktAbLeer empties down the midgame values are replaced, move by
// move, by exact ones. The thread has its own search context and table. A new position
// or a stop aborts the running search at its next poll, so at most one analysis search
// runs. Results go into a locked snapshot, and the target hears (on the analysis thread)
// that a new one waits; the thread touches nothing else.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "board/Stellung.h"
#include "game/ZugBewerter.h"
#include "game/ZugWerte.h"
#include "platform/Thread.h"

class TZugAnalyseZiel {
 public:
  virtual ~TZugAnalyseZiel() = default;
  // A new snapshot waits (called on the analysis thread).
  virtual void ZugWerteBereit() = 0;
};

// Where the deepening of a midgame position ends.
constexpr int kAnalyseHoechstTiefe = 40;

class TZugAnalyse {
 public:
  // The thread starts idle, one step below normal priority. `ziel` may be null. A loaded
  // pattern evaluation `muster` orders the exact solver's moves, and with `expert` the
  // midgame values come from the Expert search and the book's where `buch` knows the
  // position (both outlive this); else from the levels' midgame search.
  explicit TZugAnalyse(TZugAnalyseZiel* ziel, int exaktAb = kExaktAbLeer, int hashIndex = kAnalyseHashIndex,
                       const TMusterBewertung* muster = nullptr, const TEroeffnungsbuch* buch = nullptr,
                       bool expert = true);
  // Stops the search and waits for the thread's end.
  ~TZugAnalyse();
  TZugAnalyse(const TZugAnalyse&) = delete;
  TZugAnalyse& operator=(const TZugAnalyse&) = delete;

  // The values of every legal move of `farbe` in `stellung`: the search of anything else
  // stops and the snapshot empties. The same position and colour again change nothing.
  // Returns at once.
  void Analysieren(const TStellung& stellung, int farbe);
  // No position: the running search stops and the snapshot empties.
  void Anhalten();
  // The snapshot of the current position (empty without one). Any thread.
  TZugWerte Werte() const;
  bool HatAuftrag() const;

  // Depth where a midgame deepening ends (tests, measurements); at most the empties.
  void HoechstTiefeSetzen(int tiefe);

  // Observation. Whether the thread is inside a search now.
  bool Sucht() const;
  // Waits up to `ms` milliseconds until the thread is between searches; true if it is.
  bool WartenBisUntaetig(int ms) const;
  // Searches of positions begun so far.
  uint32_t Begonnen() const;

 private:
  class TArbeiter : public TThread {
   public:
    explicit TArbeiter(TZugAnalyse& analyse) : analyse_(analyse) {}
    ~TArbeiter() override { WartenAufEnde(); }

   protected:
    void Run() override { analyse_.Arbeiten(); }

   private:
    TZugAnalyse& analyse_;
  };

  // The thread's loop: waits for a position, deepens, publishes.
  void Arbeiten();
  // One position of generation `auftrag`; returns when done or aborted.
  void Vertiefen(const TStellung& stellung, int farbe, uint32_t auftrag);
  // Into the snapshot when `auftrag` is still current; then the target is told.
  bool Veroeffentlichen(uint32_t auftrag, const TZugWerte& werte);
  // Caller holds mutex_: a new generation, the snapshot emptied, the search aborted.
  void Wechseln();

  TZugAnalyseZiel* const ziel_;
  const int exaktAb_;
  TZugBewerter bewerter_;  // the thread's; only its abort request is set from outside

  mutable std::mutex mutex_;
  std::condition_variable wecker_;                // the thread waits for a position
  mutable std::condition_variable untaetigMeldung_;  // tests wait for the thread
  bool hatAuftrag_ = false;
  TStellung stellung_;
  int farbe_ = 0;
  uint32_t generation_ = 0;
  TZugWerte werte_;
  bool sucht_ = false;
  bool beenden_ = false;
  uint32_t begonnen_ = 0;
  int hoechstTiefe_ = kAnalyseHoechstTiefe;

  TArbeiter arbeiter_{*this};
};
