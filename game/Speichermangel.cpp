// The out-of-memory handler.
#include "game/Speichermangel.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/MeldungsBox.h"

namespace {

std::atomic<TMeldungsBox*> gBox{nullptr};
std::atomic<TBeendenFunktion> gBeenden{&ProgrammBeenden};

// One box at a time for the whole program.
std::mutex gFrageMutex;
// This thread is showing the box (an allocation of the box itself failed when set).
thread_local bool tFragt = false;
// Depth of TSpeicherDarfFehlen scopes on this thread.
thread_local int tDarfFehlen = 0;

void Handler() {
  if (tDarfFehlen > 0) throw std::bad_alloc();
  SpeichermangelBehandeln(gBox.load(), gBeenden.load());
}

}  // namespace

void ProgrammBeenden(int code) { std::exit(code); }

void SpeichermangelBehandeln(TMeldungsBox* box, TBeendenFunktion beenden) {
  if (box == nullptr || tFragt) {
    beenden(kSpeichermangelExitCode);
    return;
  }
  std::unique_lock<std::mutex> sperre(gFrageMutex, std::try_to_lock);
  if (!sperre.owns_lock()) {
    // Another thread asks; the user's answer is ours too.
    sperre.lock();
    return;
  }
  tFragt = true;
  const TBoxAntwort antwort = box->Zeigen(kSpeichermangelText, TBoxKnoepfe::WiederholenAbbrechen, TBoxSymbol::Fehler);
  tFragt = false;
  if (antwort != TBoxAntwort::Wiederholen) beenden(kSpeichermangelExitCode);
}

std::new_handler SpeichermangelHandlerInstallieren(TMeldungsBox* box, TBeendenFunktion beenden) {
  gBox.store(box);
  gBeenden.store(beenden != nullptr ? beenden : &ProgrammBeenden);
  return std::set_new_handler(&Handler);
}

TSpeicherDarfFehlen::TSpeicherDarfFehlen() { ++tDarfFehlen; }

TSpeicherDarfFehlen::~TSpeicherDarfFehlen() { --tDarfFehlen; }

bool TSpeicherDarfFehlen::Aktiv() { return tDarfFehlen > 0; }
