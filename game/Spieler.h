// The common base of the two kinds of player, human and computer: the colour it plays and
// its pending move, which the game controller reads after the move-ready message. The
// pending move is atomic, so a search thread may set it while the user-interface thread
// reads it.
#pragma once

#include <atomic>
#include <cstdint>

#include "board/Zug.h"

class TNachrichtenZiel;
class TStellungInterface;

class TSpieler {
 public:
  // Pending move {farbe, -1}. `ziel` receives the move-ready message; null posts nothing.
  TSpieler(int farbe, TNachrichtenZiel* ziel);
  virtual ~TSpieler() = default;
  TSpieler(const TSpieler&) = delete;
  TSpieler& operator=(const TSpieler&) = delete;

  // The turn protocol.
  // It is this player's turn in this position; returns at once, the answer is posted.
  virtual void ZugAnfordern(TStellungInterface& stellung) = 0;
  // This player has no legal move; the other colour moves again.
  virtual void Passen() = 0;
  // The turn is taken away; nothing is posted.
  virtual void Stoppen() = 0;
  virtual bool IstComputer() const = 0;

  // The pending move.
  int Farbe() const { return farbe_; }
  TZug Zug() const { return zug_.load(std::memory_order_acquire); }
  void SetzeZug(const TZug& zug) { zug_.store(zug, std::memory_order_release); }
  // Posts the move-ready message (WM_USER, parameters 0); false when it could not be posted.
  bool ZugMelden() const;

 private:
  static_assert(std::atomic<TZug>::is_always_lock_free);

  std::atomic<TZug> zug_;
  const int32_t farbe_;
  TNachrichtenZiel* const ziel_;
};
