// The review of a whole game: for every position of a record where a move was played,
// the best value and move, the value of the move played and its loss (best - played),
// all from the mover's view; exact from `exaktAb` empties down, a midgame search to a
// fixed depth before. The record's last position is valued too (its best value, or the
// final result when the game is over). Positions are independent searches, each worker
// with its own context and table, so they run on several cores; progress is told per
// position, and the review can be paused (its running positions start again later) and
// cancelled. Results depend only on the position and the options, not on the workers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "game/Partie.h"
#include "game/PartieEintrag.h"
#include "game/ZugBewerter.h"
#include "platform/Thread.h"

// The midgame depth of the review by default.
constexpr int kPruefungsTiefe = 12;

struct TPruefungsOptionen {
  int tiefe = kPruefungsTiefe;   // midgame depth, 1 or more
  int exaktAb = kPruefungExaktAbLeer;  // exact from this many empties down
  int arbeiter = 1;              // positions searched at once
  int hashIndex = kPruefungHashIndex;    // midgame table of each worker
  int loeserBits = kPruefungLoeserBits;  // solver table of each worker
  // The pattern evaluation (loaded, or null), which orders the exact solver's moves and,
  // with `expert`, plays the midgame by the Expert search (else the levels' search); the
  // opening book for the positions it knows (null: none). Both outlive the review.
  const TMusterBewertung* muster = nullptr;
  bool expert = true;
  const TEroeffnungsbuch* buch = nullptr;
  int expertBits = kPruefungExpertBits;  // the Expert search's table of each worker
};

// Position k of the record: the start position with entries 1..k played.
struct TPositionsWert {
  enum class TArt {
    Zug,        // entry k + 1 is a move of `farbe`
    Pass,       // entry k + 1 is a pass of `farbe`; the value is that of position k + 1
    Ende,       // the last position with a side to move (`farbe`): only its best value
    SpielEnde,  // the game is over here; the value is the result for colour 1
  };
  TArt art = TArt::Zug;
  int farbe = 0;           // the mover (colour 1 for SpielEnde)
  TZug gespielt = kNullZug;  // the move of entry k + 1 (Zug only)
  TZug bester = kNullZug;    // the best move (Zug and Ende)
  int32_t besterWert = 0;    // the position's value for `farbe`, evaluation units
  int32_t gespielterWert = 0;
  bool exakt = false;
  bool fertig = false;

  int32_t Verlust() const { return art == TArt::Zug ? besterWert - gespielterWert : 0; }
  // The position's value from colour 1's view.
  int32_t WertFuer1() const { return farbe == 1 ? besterWert : -besterWert; }
};

class TPartieAnalyseZiel {
 public:
  virtual ~TPartieAnalyseZiel() = default;
  // One more position is done (called on a worker thread).
  virtual void PositionFertig(int fertig, int gesamt) = 0;
};

class TPartieAnalyse {
 public:
  // Takes the record's entries and positions now. A record that is not a legal game is
  // valued up to its first illegal entry. `ziel` may be null.
  TPartieAnalyse(const TPartie& partie, const TPruefungsOptionen& optionen, TPartieAnalyseZiel* ziel = nullptr);
  // Cancels and waits for the workers.
  ~TPartieAnalyse();
  TPartieAnalyse(const TPartieAnalyse&) = delete;
  TPartieAnalyse& operator=(const TPartieAnalyse&) = delete;

  // Starts the workers (once). False when none could be started.
  bool Starten();
  // The workers stop after their current move; nothing more is valued.
  void Abbrechen();
  // While paused no position is searched; the running ones are aborted and done again.
  void Pausieren(bool pause);
  // Until every worker has ended (all positions done, or cancelled).
  void Warten();
  // Starten, then Warten: the whole review on the calling thread's watch.
  void Ausfuehren();

  bool Fertig() const;
  bool Abgebrochen() const;
  int AnzahlFertig() const;
  // Observation: waits up to `ms` milliseconds until no started worker searches, each
  // waiting in a pause or ended; true if so.
  bool WartenBisRuhig(int ms) const;
  // Positions to search.
  int AnzahlGesamt() const { return static_cast<int>(auftraege_.size()); }

  // The reviewed record: entries 1..n (index 0 unused) and positions 0..n.
  int Anzahl() const { return static_cast<int>(eintraege_.size()) - 1; }
  const TPartieEintrag& Eintrag(int k) const { return eintraege_[k]; }
  const std::vector<TPartieEintrag>& Eintraege() const { return eintraege_; }
  const TPruefungsOptionen& Optionen() const { return optionen_; }
  // Snapshot of positions 0..n.
  std::vector<TPositionsWert> Ergebnisse() const;

  // One position valued on the caller's evaluator: best and played values as the review
  // computes them. False when aborted.
  static bool PositionBewerten(TZugBewerter& bewerter, const TStellung& stellung, int farbe, const TZug& gespielt,
                               const TPruefungsOptionen& optionen, TPositionsWert& wert);

 private:
  class TArbeiter : public TThread {
   public:
    TArbeiter(TPartieAnalyse& analyse, const TPruefungsOptionen& o)
        : bewerter(o.hashIndex, o.loeserBits), analyse_(analyse) {
      if (o.muster != nullptr && o.muster->Geladen()) {
        bewerter.LoeserMusterSetzen(o.muster);
        if (o.expert) {
          bewerter.ExpertSetzen(o.muster, o.expertBits);
          bewerter.BuchSetzen(o.buch);
        }
      }
    }
    ~TArbeiter() override { WartenAufEnde(); }
    TZugBewerter bewerter;

   protected:
    void Run() override { analyse_.Arbeiten(*this); }

   private:
    TPartieAnalyse& analyse_;
  };

  // A position to search: its index and what is needed to search it.
  struct TAuftrag {
    int index;
    TStellung stellung;
    int farbe;
    TZug gespielt;
  };

  void Arbeiten(TArbeiter& arbeiter);
  // Caller holds mutex_: the value of position k, and of the pass position before it.
  void Eintragen(int k, const TPositionsWert& wert);

  const TPruefungsOptionen optionen_;
  TPartieAnalyseZiel* const ziel_;
  std::vector<TPartieEintrag> eintraege_;
  std::vector<TAuftrag> auftraege_;

  mutable std::mutex mutex_;
  std::condition_variable wecker_;
  mutable std::condition_variable ruheMeldung_;  // observers wait for the workers
  int ruhend_ = 0;                                // workers waiting in a pause or ended
  std::vector<TPositionsWert> ergebnisse_;
  std::deque<int> offen_;  // indexes into auftraege_
  int fertig_ = 0;
  bool pause_ = false;
  bool abgebrochen_ = false;
  bool gestartet_ = false;
  std::vector<std::unique_ptr<TArbeiter>> arbeiter_;
};
