// Game clock.
#include "game/Uhr.h"

#include <utility>

TUhr::TUhr(const TTickZaehler& ticks, std::function<int()> aktiveFarbe)
    : ticks(&ticks), aktiveFarbe(std::move(aktiveFarbe)) {}

void TUhr::SetzeGesamtzeiten(TZeit zeit1, TZeit zeit2) {
  std::lock_guard<std::mutex> lock(sperre);
  // Negative times wrap here and come back from Gesamtzeit's signed division.
  gesamt[0] = static_cast<uint32_t>(zeit1.Wert()) * 1000u;
  gesamt[1] = static_cast<uint32_t>(zeit2.Wert()) * 1000u;
  startTicks = 0;
  laufendeFarbe = 0;
}

void TUhr::AnhaltenGesperrt() {
  if (laufendeFarbe != 0) gesamt[laufendeFarbe - 1] += LaufzeitGesperrt(laufendeFarbe);
  startTicks = 0;
  laufendeFarbe = 0;
}

void TUhr::StartenGesperrt(int farbe) {
  if (!eingeschaltet || farbe == laufendeFarbe) return;
  AnhaltenGesperrt();
  if (farbe != 1 && farbe != 2) return;
  startTicks = ticks->Ticks();
  laufendeFarbe = farbe;
}

uint32_t TUhr::LaufzeitGesperrt(int farbe) const {
  if (farbe == 0 || farbe != laufendeFarbe) return 0;
  return ticks->Ticks() - startTicks;  // unsigned: right across a wrap of the tick count
}

void TUhr::Anhalten() {
  std::lock_guard<std::mutex> lock(sperre);
  AnhaltenGesperrt();
}

void TUhr::Starten(int farbe) {
  std::lock_guard<std::mutex> lock(sperre);
  StartenGesperrt(farbe);
}

void TUhr::Einschalten(bool ein) {
  // The owner's query runs outside the lock: it may look at the clock itself.
  const int farbe = ein && aktiveFarbe ? aktiveFarbe() : 0;
  std::lock_guard<std::mutex> lock(sperre);
  eingeschaltet = ein;
  if (!ein)
    AnhaltenGesperrt();
  else if (farbe != 0)
    StartenGesperrt(farbe);
}

bool TUhr::IstEingeschaltet() const {
  std::lock_guard<std::mutex> lock(sperre);
  return eingeschaltet;
}

uint32_t TUhr::Laufzeit(int farbe) const {
  std::lock_guard<std::mutex> lock(sperre);
  return LaufzeitGesperrt(farbe);
}

TZeit TUhr::Zugzeit(int farbe) const {
  std::lock_guard<std::mutex> lock(sperre);
  return TZeit(static_cast<int32_t>(LaufzeitGesperrt(farbe) / 1000u));
}

TZeit TUhr::Gesamtzeit(int farbe) const {
  std::lock_guard<std::mutex> lock(sperre);
  if (farbe != 1 && farbe != 2) return TZeit(0);
  const uint32_t summe = gesamt[farbe - 1] + LaufzeitGesperrt(farbe);
  return TZeit(static_cast<int32_t>(summe) / 1000);
}

int TUhr::LaufendeFarbe() const {
  std::lock_guard<std::mutex> lock(sperre);
  return laufendeFarbe;
}
