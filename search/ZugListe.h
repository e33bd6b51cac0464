// The root move list: the legal moves of the root, each with the best reply found below
// it and its value from the computer's view. Entries are addressed from 1; a new entry
// has both records {0, -1}.
#pragma once

#include <array>
#include <cstdint>

#include "board/Stellung.h"
#include "board/Zug.h"

struct TListenEintrag {
  TZug zug = kNullZug;
  TZug antwort = kNullZug;  // handed to this move's searches; the expected reply
  int32_t wert = 0;
};

class TZugListe {
 public:
  static constexpr int kKapazitaet = 64;

  // The legal moves of `farbe` in the fixed square order, then those on centre squares
  // (only off the standard start); replies empty, values 0.
  void Bauen(const TStellung& stellung, int farbe);
  void Leeren() { anzahl_ = 0; }
  void Anhaengen(const TZug& zug, int32_t wert = 0);

  int Anzahl() const { return anzahl_; }
  TListenEintrag& Eintrag(int i) { return eintraege_[i - 1]; }
  const TListenEintrag& Eintrag(int i) const { return eintraege_[i - 1]; }

  // Exchange sort by value, largest first: entry i swaps with every later j of greater
  // value. Equal values are never swapped directly.
  void Sortieren();
  // Sorts, then moves a random one of the leading candidates (within `toleranz` of
  // max(best, schwelle + toleranz), or tied with the best) to entry 1, but only when the
  // last candidate's value exceeds `schwelle`. The random index is `ticks` mod count.
  void Waehlen(int32_t schwelle, int32_t toleranz, uint32_t ticks);

 private:
  void Tauschen(int i, int j);

  int anzahl_ = 0;
  std::array<TListenEintrag, kKapazitaet> eintraege_{};
};
