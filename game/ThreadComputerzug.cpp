// The computer's search thread: construction from the computer's settings, the report
// queue with its hand-over to the analysis queue, and the run of one search.
#include "game/ThreadComputerzug.h"

#include "game/Computer.h"
#include "game/ComputerUmgebung.h"
#include "search/ExpertWurzel.h"

std::atomic<int32_t> TThreadComputerzug::suchenImGang_{0};

TThreadComputerzug::TThreadComputerzug(TComputer& computer, const TStellung& stellung, bool vorausdenken,
                                       THashTable* tabelle)
    : computer_(computer) {
  TComputerUmgebung* umgebung = computer.Umgebung();
  kontext_.ticks = &computer.TickZaehler();
  kontext_.wurzel = stellung;
  kontext_.farbe = computer.Farbe();
  kontext_.stufe = computer.Stufe();
  kontext_.hashIndex = computer.HashIndex();
  kontext_.variation = computer.Variation();
  kontext_.buchBenutzen = computer.BuchBenutzen();
  kontext_.buch = umgebung != nullptr ? umgebung->Buch() : nullptr;
  const int64_t verbraucht = umgebung != nullptr ? umgebung->VerbrauchteZeit(computer.Farbe()) : 0;
  kontext_.verbrauchteZeit = [verbraucht] { return verbraucht; };
  kontext_.meldungen = &zeilenWeg_;
  if (computer.Expert().stufe != 0 && umgebung != nullptr) expertSuche_ = umgebung->ExpertSuche();
  // Reset, then the pondering flag with its limit start and priority, then the table
  // (the shallow limits follow from the size index alone).
  kontext_.Zuruecksetzen();
  SetzeVorausdenken(vorausdenken);
  if (tabelle == nullptr && umgebung != nullptr) tabelle = &umgebung->Tabelle(computer.HashIndex());
  kontext_.tabelle = tabelle;
}

TThreadComputerzug::~TThreadComputerzug() {
  // Run uses the members below; it must have returned before they go.
  TerminierenAnfordern();
  WartenAufEnde();
}

void TThreadComputerzug::SetzeVorausdenken(bool vorausdenken) {
  if (vorausdenken) {
    {
      std::lock_guard<std::mutex> sperre(zeilenMutex_);
      vorausdenken_ = true;
    }
    kontext_.limitStart = -1;
    expertZeitStart_.store(-1);
    PrioritaetSetzen(TPrioritaet::UnterNormal);
    return;
  }
  // The limit runs from now.
  kontext_.limitStart = kontext_.Jetzt();
  expertZeitStart_.store(ExpertJetzt());
  // The queued lines: this caller hands them on unless someone already does (then the
  // search was not pondering and its own thread keeps the queue empty).
  bool uebernehmen = false;
  {
    std::lock_guard<std::mutex> sperre(zeilenMutex_);
    vorausdenken_ = false;
    if (!weiterreichend_) {
      weiterreichend_ = true;
      uebernehmen = true;
    }
  }
  if (uebernehmen) Weiterreichen();
  PrioritaetSetzen(TPrioritaet::Normal);
}

bool TThreadComputerzug::Vorausdenken() const {
  std::lock_guard<std::mutex> sperre(zeilenMutex_);
  return vorausdenken_;
}

void TThreadComputerzug::ZeileHinzufuegen(const std::string& zeile) {
  {
    std::lock_guard<std::mutex> sperre(zeilenMutex_);
    zeilen_.push_back(zeile);
    // While pondering the lines wait; while another thread hands on, it takes this one too.
    if (vorausdenken_ || weiterreichend_) return;
    weiterreichend_ = true;
  }
  Weiterreichen();
}

size_t TThreadComputerzug::WartendeZeilen() const {
  std::lock_guard<std::mutex> sperre(zeilenMutex_);
  return zeilen_.size();
}

void TThreadComputerzug::Weiterreichen() {
  TComputerUmgebung* umgebung = computer_.Umgebung();
  for (;;) {
    std::string zeile;
    {
      std::lock_guard<std::mutex> sperre(zeilenMutex_);
      if (zeilen_.empty()) {
        weiterreichend_ = false;
        return;
      }
      zeile = std::move(zeilen_.front());
      zeilen_.pop_front();
    }
    if (umgebung != nullptr) umgebung->AnalyseZeileAnhaengen(zeile);
  }
}

void TThreadComputerzug::Run() {
  // 1.-4. Reset, search order list, time limit and root decision; the limit start is
  // the one SetzeVorausdenken gave.
  suchenImGang_.fetch_add(1, std::memory_order_acq_rel);
  if (expertSuche_ != nullptr) {
    // A termination requested before the search began stops it too.
    expertSuche_->AbbruchAufheben();
    if (IstTerminierungAngefordert()) expertSuche_->Abbrechen();
    kontext_.Zuruecksetzen();
    const TExpertEinstellung& expert = computer_.Expert();
    ergebnis_ = ExpertWurzelSuche(kontext_, *expertSuche_, expert.stufe, ExpertThreads(expert.threads),
                                  &expertZeitStart_);
  } else {
    ergebnis_ = SucheAusfuehren(kontext_, false);
  }
  suchenImGang_.fetch_sub(1, std::memory_order_acq_rel);
  // 5.-6. Move and reply to the computer, which delivers unless termination was requested.
  computer_.SucheFertig(*this);
}

void TThreadComputerzug::TerminierungWeitergeben() {
  kontext_.abbruch.store(true, std::memory_order_release);
  if (expertSuche_ != nullptr) expertSuche_->Abbrechen();
}
