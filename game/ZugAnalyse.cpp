// The move-value analysis thread: positions handed over under the mutex with a new
// generation, the deepening, and publication only while the generation is current.
#include "game/ZugAnalyse.h"

#include <algorithm>
#include <chrono>

TZugAnalyse::TZugAnalyse(TZugAnalyseZiel* ziel, int exaktAb, int hashIndex, const TMusterBewertung* muster,
                         const TEroeffnungsbuch* buch, bool expert)
    : ziel_(ziel), exaktAb_(exaktAb), bewerter_(hashIndex) {
  if (muster != nullptr && muster->Geladen()) {
    bewerter_.LoeserMusterSetzen(muster);
    if (expert) {
      bewerter_.ExpertSetzen(muster, kAnalyseExpertBits);
      bewerter_.BuchSetzen(buch);
    }
  }
  // The game's own searches and the user's input come first.
  arbeiter_.PrioritaetSetzen(TPrioritaet::UnterNormal);
  arbeiter_.Starten();
}

TZugAnalyse::~TZugAnalyse() {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    beenden_ = true;
    bewerter_.Abbrechen();
  }
  wecker_.notify_all();
  arbeiter_.WartenAufEnde();
}

// ---------------------------------------------------------------------------------------
// The user-interface side

void TZugAnalyse::Wechseln() {
  ++generation_;
  werte_ = TZugWerte{};
  bewerter_.Abbrechen();
}

void TZugAnalyse::Analysieren(const TStellung& stellung, int farbe) {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (hatAuftrag_ && farbe == farbe_ && stellung.Schluessel() == stellung_.Schluessel()) return;
    Wechseln();
    hatAuftrag_ = true;
    stellung_ = stellung;
    farbe_ = farbe;
    werte_.farbe = farbe;
    werte_.legal = stellung.LegaleFelder(farbe);
  }
  wecker_.notify_all();
}

void TZugAnalyse::Anhalten() {
  std::lock_guard<std::mutex> sperre(mutex_);
  if (!hatAuftrag_) return;
  hatAuftrag_ = false;
  Wechseln();
}

TZugWerte TZugAnalyse::Werte() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return werte_;
}

bool TZugAnalyse::HatAuftrag() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return hatAuftrag_;
}

void TZugAnalyse::HoechstTiefeSetzen(int tiefe) {
  std::lock_guard<std::mutex> sperre(mutex_);
  hoechstTiefe_ = std::max(1, tiefe);
}

bool TZugAnalyse::Sucht() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return sucht_;
}

bool TZugAnalyse::WartenBisUntaetig(int ms) const {
  std::unique_lock<std::mutex> sperre(mutex_);
  return untaetigMeldung_.wait_for(sperre, std::chrono::milliseconds(ms), [this] { return !sucht_; });
}

uint32_t TZugAnalyse::Begonnen() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return begonnen_;
}

// ---------------------------------------------------------------------------------------
// The analysis thread

void TZugAnalyse::Arbeiten() {
  uint32_t genommen = 0;  // the generation taken last
  for (;;) {
    TStellung stellung;
    int farbe = 0;
    uint32_t auftrag = 0;
    {
      std::unique_lock<std::mutex> sperre(mutex_);
      wecker_.wait(sperre, [&] { return beenden_ || (hatAuftrag_ && generation_ != genommen); });
      if (beenden_) return;
      stellung = stellung_;
      farbe = farbe_;
      auftrag = genommen = generation_;
      // Under the mutex: a change after this point aborts this search.
      bewerter_.AbbruchZuruecksetzen();
      sucht_ = true;
      ++begonnen_;
    }
    Vertiefen(stellung, farbe, auftrag);
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      sucht_ = false;
    }
    untaetigMeldung_.notify_all();
  }
}

bool TZugAnalyse::Veroeffentlichen(uint32_t auftrag, const TZugWerte& werte) {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (auftrag != generation_) return false;
    werte_ = werte;
  }
  if (ziel_ != nullptr) ziel_->ZugWerteBereit();
  return true;
}

void TZugAnalyse::Vertiefen(const TStellung& stellung, int farbe, uint32_t auftrag) {
  int hoechst;
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    hoechst = hoechstTiefe_;
  }
  bewerter_.Beginnen(stellung, farbe);
  bewerter_.Vertiefen(exaktAb_, hoechst,
                      [this, auftrag](const TZugWerte& werte) { return Veroeffentlichen(auftrag, werte); });
}
