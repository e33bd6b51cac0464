// The computer player's state machine: requests, delivery, thinking ahead, stopping, and
// the hand-over of ended threads to the user-interface thread.
#include "game/Computer.h"

#include <cassert>
#include <utility>

#include "board/Konstanten.h"
#include "board/StellungInterface.h"
#include "game/ComputerUmgebung.h"
#include "game/ThreadComputerzug.h"
#include "platform/StringTabelle.h"
#include "platform/TickZaehler.h"

using TSperre = TKritischerAbschnitt::TSperre;

TComputer::TComputer(int farbe, int stufe, int hashIndex, int variation, bool permanentBrain, bool buch,
                     TComputerUmgebung* umgebung, TNachrichtenZiel* ziel, TExpertEinstellung expert)
    : TSpieler(farbe, ziel),
      stufe_(stufe),
      hashIndex_(hashIndex),
      variation_(variation),
      permanentBrain_(permanentBrain),
      buch_(buch),
      expert_(expert),
      umgebung_(umgebung),
      ticks_(&SystemTicks()) {}

TComputer::~TComputer() {
  {
    TSperre sperre(abschnitt_);
    SucheBeenden(suchThread_);
    SucheBeenden(vorausThread_);
  }
  Aufraeumen();
  assert(zuBeenden_.empty() && inBeendigung_ == 0 && zuStarten_ == nullptr);
}

TComputerFabrik TComputer::Fabrik(TComputerUmgebung* umgebung, TNachrichtenZiel* ziel) {
  return [umgebung, ziel](int farbe, int stufe, int hashIndex, int variation, bool permanentBrain, bool buch,
                          TExpertEinstellung expert) -> std::unique_ptr<TSpieler> {
    return std::make_unique<TComputer>(farbe, stufe, hashIndex, variation, permanentBrain, buch, umgebung, ziel,
                                       expert);
  };
}

void TComputer::ZugAnfordern(TStellungInterface& stellung) {
  Aufraeumen();
  {
    TSperre sperre(abschnitt_);
    switch (zustand_) {
      case kZustandLeerlauf:
        zustand_ = kZustandSucht;
        SucheStarten(stellung, suchThread_);
        break;
      case kZustandSucht:
        break;
      case kZustandDenktVoraus:
        zustand_ = kZustandSucht;
        if (vorausThread_ != nullptr && GleicheStellung(stellung, stellung_)) {
          // The opponent played the expected reply: the ponder search becomes the search.
          SucheBeenden(suchThread_);
          suchThread_ = std::move(vorausThread_);
          suchThread_->SetzeVorausdenken(false);
        } else {
          SucheBeenden(vorausThread_);
          SucheStarten(stellung, suchThread_);
        }
        break;
      case kZustandVorausFertig:
        if (vorausThread_ != nullptr && GleicheStellung(stellung, stellung_)) {
          // Thought out before the opponent moved: its lines appear, its move goes now.
          vorausThread_->SetzeVorausdenken(false);
          SetzeZug(besterZug_);
          Abliefern(nullptr);
        } else {
          SucheBeenden(vorausThread_);
          zustand_ = kZustandSucht;
          SucheStarten(stellung, suchThread_);
        }
        break;
    }
  }
  Aufraeumen();
}

void TComputer::Passen() {
  if (umgebung_ == nullptr) return;
  umgebung_->AnalyseZeileAnhaengen("");
  umgebung_->AnalyseZeileAnhaengen(LadeString(kStrPassen));
  umgebung_->AnalyseZeileAnhaengen(LadeString(kStrTrennlinie));
  umgebung_->AnalyseZeileAnhaengen("");
}

void TComputer::Stoppen() {
  Aufraeumen();
  // The search leaves its field as in SucheBeenden, but this call waits for it itself,
  // outside the section, and then takes its result.
  TThreadFeld gestoppt;
  {
    TSperre sperre(abschnitt_);
    if (zustand_ != kZustandSucht) return;
    gestoppt = std::move(suchThread_);
    if (gestoppt != nullptr) {
      gestoppt->TerminierenAnfordern();
      if (zuStarten_ == gestoppt.get()) zuStarten_ = nullptr;
      ++inBeendigung_;
    }
    zustand_ = kZustandLeerlauf;
  }
  if (gestoppt != nullptr) gestoppt->WartenAufEnde();
  {
    TSperre sperre(abschnitt_);
    if (gestoppt != nullptr) {
      --inBeendigung_;
      // A thread that never ran has no result; the best move stays.
      if (gestoppt->Status() == TThreadStatus::Beendet) {
        besterZug_ = gestoppt->Ergebnis().zug;
        antwort_ = gestoppt->Ergebnis().antwort;
      }
    }
    SetzeZug(besterZug_);
  }
  gestoppt.reset();
  Aufraeumen();
}

void TComputer::SucheFertig(TThreadComputerzug& thread) {
  TSperre sperre(abschnitt_);
  // A thread whose end was requested, or that was taken out of its field, is done.
  if (thread.IstTerminierungAngefordert()) return;
  if (&thread != suchThread_.get() && &thread != vorausThread_.get()) return;
  besterZug_ = thread.Ergebnis().zug;
  antwort_ = thread.Ergebnis().antwort;
  Abliefern(thread.Tabelle());
}

void TComputer::SucheStarten(const TStellung& stellung, TThreadFeld& feld, THashTable* tabelle) {
  if (&stellung != &stellung_) stellung_ = stellung;
  SucheBeenden(feld);
  feld = std::make_unique<TThreadComputerzug>(*this, stellung_, zustand_ == kZustandDenktVoraus, tabelle);
  ++anzahlSuchen_;
  // Starting waits until every thread handed over before has ended.
  if (zuBeenden_.empty() && inBeendigung_ == 0) {
    feld->Starten();
  } else {
    assert(zuStarten_ == nullptr);
    zuStarten_ = feld.get();
  }
}

void TComputer::SucheBeenden(TThreadFeld& feld) {
  if (feld == nullptr) return;
  // The platform thread is never suspended: nothing to resume.
  feld->TerminierenAnfordern();
  if (zuStarten_ == feld.get()) zuStarten_ = nullptr;
  zuBeenden_.push_back(std::move(feld));
  feld = nullptr;
}

void TComputer::Abliefern(THashTable* tabelle) {
  // 1. A ponder search that ended before the opponent moved keeps its result.
  if (zustand_ != kZustandSucht && zustand_ != kZustandVorausFertig) {
    zustand_ = kZustandVorausFertig;
    return;
  }
  // 2. The move.
  SetzeZug(besterZug_);
  if (permanentBrain_) {
    // 3. Think on in the position after the move and the expected reply.
    TStellung folge = stellung_;
    if (IstSpielbar(folge, besterZug_)) {
      folge.ZugAusfuehren(besterZug_);
      if (IstSpielbar(folge, antwort_)) {
        folge.ZugAusfuehren(antwort_);
        zustand_ = kZustandDenktVoraus;
        SucheStarten(folge, vorausThread_, tabelle);
      }
    }
  } else {
    // 4. Without permanent brain the computer goes idle.
    zustand_ = kZustandLeerlauf;
  }
  // 5. Post the move.
  ZugMelden();
}

void TComputer::Aufraeumen() {
  for (;;) {
    std::vector<TThreadFeld> ende;
    {
      TSperre sperre(abschnitt_);
      if (zuBeenden_.empty() && inBeendigung_ == 0) {
        if (zuStarten_ != nullptr) std::exchange(zuStarten_, nullptr)->Starten();
        return;
      }
      ende.swap(zuBeenden_);
      inBeendigung_ += static_cast<int32_t>(ende.size());
    }
    for (TThreadFeld& t : ende) t->WartenAufEnde();
    {
      TSperre sperre(abschnitt_);
      inBeendigung_ -= static_cast<int32_t>(ende.size());
    }
    ende.clear();
  }
}

bool TComputer::IstSpielbar(const TStellung& stellung, const TZug& zug) {
  if (zug.IstNull() || zug.feld < 0 || zug.feld >= kAnzahlFelder) return false;
  if (zug.farbe != kFarbe1 && zug.farbe != kFarbe2) return false;
  return stellung.FeldInhalt(zug.feld) == kLeer && stellung.IstLegal(zug.feld, zug.farbe);
}

bool TComputer::GleicheStellung(const TStellung& a, const TStellung& b) {
  for (int r = 0; r < kAnzahlReihen; ++r)
    if (a.gebiete[r] != b.gebiete[r]) return false;
  return true;
}

int32_t TComputer::Zustand() const {
  TSperre sperre(abschnitt_);
  return zustand_;
}

TZug TComputer::BesterZug() const {
  TSperre sperre(abschnitt_);
  return besterZug_;
}

TZug TComputer::ErwarteteAntwort() const {
  TSperre sperre(abschnitt_);
  return antwort_;
}

TStellung TComputer::Stellung() const {
  TSperre sperre(abschnitt_);
  return stellung_;
}

uint32_t TComputer::AnzahlSuchen() const {
  TSperre sperre(abschnitt_);
  return anzahlSuchen_;
}

const TThreadComputerzug* TComputer::SuchThread() const {
  TSperre sperre(abschnitt_);
  return suchThread_.get();
}

const TThreadComputerzug* TComputer::VorausThread() const {
  TSperre sperre(abschnitt_);
  return vorausThread_.get();
}

void TComputer::TickZaehlerSetzen(const TTickZaehler& ticks) {
  TSperre sperre(abschnitt_);
  ticks_ = &ticks;
}

const TTickZaehler& TComputer::TickZaehler() const {
  TSperre sperre(abschnitt_);
  return *ticks_;
}
