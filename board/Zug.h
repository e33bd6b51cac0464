// The move record shared by the whole program: colour, then square.
// The null move is {0, -1}; any two null moves compare equal.
#pragma once

#include <cstdint>

struct TZug {
  int32_t farbe = 0;
  int32_t feld = -1;

  bool IstNull() const { return farbe == 0 || feld == -1; }
  friend bool operator==(const TZug& a, const TZug& b) {
    if (a.IstNull() || b.IstNull()) return a.IstNull() && b.IstNull();
    return a.farbe == b.farbe && a.feld == b.feld;
  }
};

constexpr TZug kNullZug{0, -1};
