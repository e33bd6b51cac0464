// The millisecond tick count behind an interface, so that tests control time.
// Ticks are unsigned 32-bit and wrap around; differences are taken unsigned.
#pragma once

#include <cstdint>

class TTickZaehler {
 public:
  virtual ~TTickZaehler() = default;
  virtual uint32_t Ticks() const = 0;
};

// Milliseconds of a monotonic clock.
class TSystemTicks : public TTickZaehler {
 public:
  uint32_t Ticks() const override;
};

// The process-wide system tick counter.
const TTickZaehler& SystemTicks();
