// Observer of the shown position (the board window): told of every change.
#pragma once

#include "board/Zug.h"

class TStellung;
class TMensch;

class TStellungBeobachter {
 public:
  virtual ~TStellungBeobachter() = default;
  // The whole position changed (new game, assignment).
  virtual void StellungGeaendert(const TStellung& stellung) = 0;
  // `zug` was played on the position.
  virtual void ZugGespielt(const TStellung& stellung, const TZug& zug) = 0;
  // The human now waiting for a mouse or keyboard move, or none.
  virtual void MenschWartet(TMensch* mensch) = 0;
  // The square under the pointer of the waiting human, to be marked.
  virtual void KandidatZeigen(const TZug& zug) = 0;
};
