// What the root search needs of the opening book: lookup of a position with a colour to
// move, then the found entry's value (for that colour, evaluation units) and depth.
#pragma once

#include <cstdint>

class TStellung;

class TBuchZugriff {
 public:
  virtual ~TBuchZugriff() = default;
  virtual bool Suchen(const TStellung& stellung, int farbe) = 0;
  virtual int32_t LetzterWert() const = 0;
  virtual int32_t LetzteTiefe() const = 0;
};
