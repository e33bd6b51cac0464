// The user-interface thread's message queue for a program without windows (the command
// line tool and the tests): any thread posts, and the thread that owns the game controller
// delivers each message to it in the order posted: the move-ready message to
// AusstehendenZugSpielen, the analysis-line message to AnalyseZeileAbholen. Other
// messages are dropped. A message is taken out of the queue before it is delivered, so
// what a delivery posts waits behind the messages already queued.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/NachrichtenZiel.h"

class TSpielleitung;

class TNachrichtenSchlange : public TNachrichtenZiel {
 public:
  // Any thread.
  bool Posten(uint32_t nachricht) override;

  // Delivers the oldest message; false when the queue was empty.
  bool EineAbarbeiten(TSpielleitung& leitung);
  // Delivers messages until the queue is empty, also those that deliveries post;
  // returns how many.
  size_t Abarbeiten(TSpielleitung& leitung);
  // Waits up to `frist` for a message, then delivers as Abarbeiten; 0 after a time-out.
  size_t WartenUndAbarbeiten(TSpielleitung& leitung, std::chrono::milliseconds frist);

  // The queued messages, oldest first.
  std::vector<uint32_t> Wartend() const;
  size_t Anzahl() const;
  // Drops every queued message.
  void Leeren();

 private:
  bool Entnehmen(uint32_t& nachricht);
  static void Zustellen(TSpielleitung& leitung, uint32_t nachricht);

  mutable std::mutex mutex_;
  std::condition_variable neu_;
  std::deque<uint32_t> nachrichten_;
};
