// Posting of the program's window messages to the user-interface thread. The desktop
// program posts them as queued events to the main window's client; tests collect them
// in a queue that they pump by hand.
#pragma once

#include <cstdint>

constexpr uint32_t kWmUser = 0x0400;                 // move ready
constexpr uint32_t kWmAnalyseZeile = kWmUser + 1;    // one analysis line waits
constexpr uint32_t kWmAktualisieren = kWmUser + 2;   // redraw with new colours (sent to children)

class TNachrichtenZiel {
 public:
  virtual ~TNachrichtenZiel() = default;
  // Queues the message for the user-interface thread; callable from any thread.
  // False when it could not be queued.
  virtual bool Posten(uint32_t nachricht) = 0;
};
