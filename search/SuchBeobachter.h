// Typed progress of a root search, beside its report lines: an iteration of the deepening
// begins (its mode and depth, with the window and the root tolerance), each root move is
// done (the list entry with its value and reply, the bound marks, the nodes so far), the
// iteration ends. The book phase reports its moves and its end the same way, without a
// beginning. Listeners hear the events on the search thread, in order; the report lines
// (search/Meldungen) are one of them.
#pragma once

#include <cstdint>

#include "search/ZugListe.h"

class TSuchKontext;

struct TIterationsBeginn {
  int modus = 0;      // kModusMittelspiel, kModusSiegVerlust or kModusExakt (search/Meldungen.h)
  int32_t tiefe = 0;  // the midgame depth; the number of empty squares for a solve
  int32_t alpha = 0;
  int32_t beta = 0;
  int32_t toleranz = 0;
};

struct TZugFertig {
  const TListenEintrag& eintrag;
  bool failLow = false;
  bool failHigh = false;
  int modus = 0;          // kModusBuch for a book move
  int32_t buchTiefe = 0;  // the book entry's depth
  uint64_t knoten = 0;    // leaves and inner nodes since the search began
};

struct TIterationsEnde {
  int modus = 0;
  bool gestoppt = false;  // the search stopped inside the iteration
};

class TSuchBeobachter {
 public:
  virtual ~TSuchBeobachter() = default;
  virtual void IterationBeginnt(const TSuchKontext&, const TIterationsBeginn&) {}
  virtual void ZugFertig(const TSuchKontext&, const TZugFertig&) {}
  virtual void IterationFertig(const TSuchKontext&, const TIterationsEnde&) {}
};
