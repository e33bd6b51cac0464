// The headless message queue and its delivery to the game controller.
#include "game/NachrichtenSchlange.h"

#include "game/Spielleitung.h"

bool TNachrichtenSchlange::Posten(uint32_t nachricht) {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    nachrichten_.push_back(nachricht);
  }
  neu_.notify_all();
  return true;
}

bool TNachrichtenSchlange::Entnehmen(uint32_t& nachricht) {
  std::lock_guard<std::mutex> sperre(mutex_);
  if (nachrichten_.empty()) return false;
  nachricht = nachrichten_.front();
  nachrichten_.pop_front();
  return true;
}

void TNachrichtenSchlange::Zustellen(TSpielleitung& leitung, uint32_t nachricht) {
  // No lock of the queue is held here: the controller may post, and a search thread may
  // post while it holds the analysis lock.
  switch (nachricht) {
    case kWmUser: leitung.AusstehendenZugSpielen(); break;
    case kWmAnalyseZeile: leitung.AnalyseZeileAbholen(); break;
    default: break;
  }
}

bool TNachrichtenSchlange::EineAbarbeiten(TSpielleitung& leitung) {
  uint32_t nachricht = 0;
  if (!Entnehmen(nachricht)) return false;
  Zustellen(leitung, nachricht);
  return true;
}

size_t TNachrichtenSchlange::Abarbeiten(TSpielleitung& leitung) {
  size_t anzahl = 0;
  while (EineAbarbeiten(leitung)) ++anzahl;
  return anzahl;
}

size_t TNachrichtenSchlange::WartenUndAbarbeiten(TSpielleitung& leitung, std::chrono::milliseconds frist) {
  {
    std::unique_lock<std::mutex> sperre(mutex_);
    if (!neu_.wait_for(sperre, frist, [this] { return !nachrichten_.empty(); })) return 0;
  }
  return Abarbeiten(leitung);
}

std::vector<uint32_t> TNachrichtenSchlange::Wartend() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return {nachrichten_.begin(), nachrichten_.end()};
}

size_t TNachrichtenSchlange::Anzahl() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return nachrichten_.size();
}

void TNachrichtenSchlange::Leeren() {
  std::lock_guard<std::mutex> sperre(mutex_);
  nachrichten_.clear();
}
