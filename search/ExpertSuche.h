// The Expert search: iterative deepening with aspiration windows over the root moves, the
// node search of TExpertKnotenSuche on several threads over one shared table (young
// brothers wait, or lazy SMP), and the exact analysis solver for the end. One instance serves one caller at a
// time; another thread may stop a running search (Abbrechen). On one thread a search
// without a time limit gives the same move, value and node count every run.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "search/AnalyseLoeser.h"
#include "search/ExpertProbCut.h"
#include "search/ExpertTabelle.h"
#include "search/MeldungsZiel.h"

class TMusterBewertung;

class TSuchArbeiter;

// How several threads share one search: young brothers wait (a node's later moves go to
// idle helpers once its first is searched), or lazy SMP (every thread deepens the root
// on its own, staggered in depth, over the shared table).
enum class TExpertParallelArt { JungeBrueder, LazySmp };

// The evaluations the Expert search can play with.
enum class TExpertBewertungsArt {
  Muster,   // the pattern evaluation (MusterSetzen), else:
  Stufen,   // the levels' evaluation
  Einfach,  // mobility, potential mobility and corners (TEinfacheBewertung)
};

struct TExpertErgebnis;

// What one search is to do.
struct TExpertAuftrag {
  uint64_t eigen = 0;   // discs of the side to move
  uint64_t gegner = 0;  // discs of its opponent
  int maxTiefe = 60;    // deepest midgame iteration
  int selekt = 1;       // selectivity of the midgame iterations (0..kExpertSelektExakt)
  // Time in milliseconds, -1 for none: no iteration starts once the next one would likely
  // end after `zeitMs`; the search stops at `maxZeitMs` whatever it is doing.
  int64_t zeitMs = -1;
  int64_t maxZeitMs = -1;
  // How much of the last iteration's time the next is reckoned to add at least: it starts
  // only where the time used plus that stays within `zeitMs` (0: while the time used is).
  double naechsteIteration = 1.2;
  // Where the times run from, in milliseconds of the steady clock (ExpertJetzt), -1 while
  // they do not run yet (a search on the opponent's time); another thread may set it
  // during the search. Null: from the start of the search.
  const std::atomic<int64_t>* zeitStart = nullptr;
  // Another stop request the search heeds within a few milliseconds, as Abbrechen (the
  // result then says `abgebrochen`); null for none.
  const std::atomic<bool>* abbruch = nullptr;
  // The root is solved exactly from this many empties on (0: only where the deepening
  // reaches the end), first for win, draw or loss when `siegVerlustZuerst`.
  int exaktAb = 0;
  bool siegVerlustZuerst = false;
  // Every root move gets a value of its own (move values), not only the best.
  bool alleWerte = false;
  // Report lines (each iteration, each solve); null for none.
  TMeldungsZiel* meldungen = nullptr;
  // Called on the search's thread after each completed midgame iteration with the result
  // so far (the root moves' values of that depth); false stops the search there (the
  // result is then that iteration's, not counted as an abort).
  std::function<bool(const TExpertErgebnis&)> iterationFertig;
};

// A root move and its value from the last iteration that valued it.
struct TExpertZugWert {
  int feld = -1;
  int wert = 0;         // points, 100 per disc, from the mover's view
  bool exakt = false;   // the final disc difference with perfect play
  bool bewertet = false;
};

struct TExpertErgebnis {
  int zug = -1;         // the best move; -1 when the side to move must pass or the game is over
  int wert = 0;         // its value, points from the mover's view
  int tiefe = 0;        // depth of the last completed iteration (the empties when exact)
  int selekt = 0;       // its selectivity
  bool exakt = false;   // the value is the final disc difference x 100
  bool siegVerlust = false;  // the value is +100 a win, 0 a draw, -100 a loss with perfect play
  bool abgebrochen = false;  // stopped by Abbrechen (the time limit is no abort)
  uint64_t knoten = 0;  // on all threads
  double sekunden = 0.0;
  int pvLaenge = 0;
  std::array<int8_t, 64> hauptvariante{};  // the expected line from the root, best move first
  int anzahl = 0;                          // root moves
  std::array<TExpertZugWert, 64> zuege{};  // best first
};

class TExpertSuche {
 public:
  // A table of 2^tabellenBits entries (16 bytes each) for the midgame, and the solver's.
  explicit TExpertSuche(int tabellenBits = kVorgabeTabellenBits,
                        int loeserBits = TAnalyseLoeser::kVorgabeTabellenBits);
  ~TExpertSuche();
  TExpertSuche(const TExpertSuche&) = delete;
  TExpertSuche& operator=(const TExpertSuche&) = delete;

  // Threads of the following searches (1..kMaxThreads), and how they share a search.
  // Not while a search runs.
  void ThreadsSetzen(int anzahl);
  int Threads() const { return threads_; }
  void ParallelArtSetzen(TExpertParallelArt art) { parallelArt_ = art; }
  // The evaluation: the pattern evaluation `muster` when it is loaded (it must outlive
  // the searches; the exact solve orders its moves by it too), else the levels' one; or
  // one chosen.
  void MusterSetzen(const TMusterBewertung* muster);
  void BewertungSetzen(TExpertBewertungsArt art) { bewertung_ = art; }
  TExpertBewertungsArt Bewertung() const;
  void ProbCutSetzen(const TExpertProbCut& probCut) { probCut_ = probCut; }

  TExpertErgebnis Suchen(const TExpertAuftrag& auftrag);

  // From any thread: the running search ends as soon as it can with the best move of
  // its completed work (`abgebrochen` set), and so does every later one until
  // AbbruchAufheben.
  void Abbrechen();
  void AbbruchAufheben();

  // Forgets all positions (both tables).
  void Leeren();
  TExpertTabelle& Tabelle() { return tabelle_; }

  static constexpr int kVorgabeTabellenBits = 21;  // 32 MB
  static constexpr int kMaxThreads = 64;

  // The search in the source file.
  template <class TBewertung>
  class TLauf;

 private:
  TExpertTabelle tabelle_;
  TAnalyseLoeser loeser_;
  TExpertProbCut probCut_;
  TExpertBewertungsArt bewertung_ = TExpertBewertungsArt::Muster;
  const TMusterBewertung* muster_ = nullptr;
  int threads_ = 1;
  TExpertParallelArt parallelArt_ = TExpertParallelArt::JungeBrueder;
  std::unique_ptr<TSuchArbeiter> arbeiter_;  // the helpers of young brothers wait
  std::atomic<bool> abbruch_{false};
  // The stop requests of the running search: an abort or the time limit; for the helper
  // threads also the end of the main thread's deepening.
  std::atomic<bool> stopp_{false};
  std::atomic<bool> helferStopp_{false};
  // The end of the running search for the watch on its time limit.
  std::mutex zeitSperre_;
  std::condition_variable zeitSignal_;
  bool laufFertig_ = false;
};

// The threads a setting means: 0 one per core, else the setting (at most kMaxThreads).
int ExpertThreads(int einstellung);

// Milliseconds of the steady clock, the unit of TExpertAuftrag::zeitStart.
int64_t ExpertJetzt();

// The value in the reports' form: "+1.50", "-0.25"; exact values in whole discs "+4".
std::string ExpertWertText(int wert, bool exakt);
