// Monotonic millisecond ticks.
#include "platform/TickZaehler.h"

#include <chrono>

uint32_t TSystemTicks::Ticks() const {
  const auto jetzt = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(jetzt).count());
}

const TTickZaehler& SystemTicks() {
  static const TSystemTicks ticks;
  return ticks;
}
