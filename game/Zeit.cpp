// Text form of a time.
#include "game/Zeit.h"

#include <cstdio>

std::string TZeit::ZeitText(bool stundenErzwingen) const {
  char text[40];
  const int h = Stunden();
  if (stundenErzwingen || h != 0)
    std::snprintf(text, sizeof text, "%2d:%02d:%02d", h, Minuten(), Sekunden());
  else
    std::snprintf(text, sizeof text, "%2d:%02d", Minuten(), Sekunden());
  return text;
}
