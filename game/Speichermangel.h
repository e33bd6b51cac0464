// The program's answer to running out of memory: a system-modal box without owner asks the
// user to free memory. Retry returns, so that the allocation is tried again; Cancel ends
// the program with exit code 1. Installed as the new-handler at start-up.
// Allocations that are allowed to fail (the large hash tables) run inside a
// TSpeicherDarfFehlen scope: the handler then lets them fail without asking.
#pragma once

#include <new>

class TMeldungsBox;

inline constexpr const char* kSpeichermangelText =
    "You need at least 16 MB (virtual, better physical) memory to use Orvandel. This does not include memory "
    "needed for hash tables. Please exit other programs.";

constexpr int kSpeichermangelExitCode = 1;

// Ends the program with the given exit code; tests put in one that records the code.
using TBeendenFunktion = void (*)(int code);

// std::exit.
void ProgrammBeenden(int code);

// One call of the handler. `box` null, or a box that runs out of memory itself, ends the
// program at once, since nobody can be asked. When another thread is already asking, it
// waits for that answer and returns, so that its allocation is retried.
void SpeichermangelBehandeln(TMeldungsBox* box, TBeendenFunktion beenden);

// Makes SpeichermangelBehandeln(box, beenden) the new-handler; returns the previous one.
// The box must live as long as the handler is installed.
std::new_handler SpeichermangelHandlerInstallieren(TMeldungsBox* box, TBeendenFunktion beenden = &ProgrammBeenden);

// While one exists on a thread, a failing allocation of that thread fails (std::bad_alloc,
// or null for the nothrow forms) instead of asking.
class TSpeicherDarfFehlen {
 public:
  TSpeicherDarfFehlen();
  ~TSpeicherDarfFehlen();
  TSpeicherDarfFehlen(const TSpeicherDarfFehlen&) = delete;
  TSpeicherDarfFehlen& operator=(const TSpeicherDarfFehlen&) = delete;

  static bool Aktiv();
};
