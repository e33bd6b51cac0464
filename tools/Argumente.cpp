// Argument parsing for orvandel-cli.
#include "tools/Argumente.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

template <class TErgebnis, class TLesen>
bool PositionAusArgumenten(const TArgumente& argumente, size_t ab, TErgebnis& ergebnis, size_t& verbraucht,
                           std::string& fehler, TLesen lesen) {
  if (ab >= argumente.size()) {
    fehler = "missing POSITION";
    return false;
  }
  const std::string& erstes = argumente[ab];
  if (erstes.size() == 64 && ab + 1 < argumente.size()) {
    verbraucht = 2;
    return lesen(erstes + " " + argumente[ab + 1], ergebnis, fehler, false);
  }
  verbraucht = 1;
  return lesen(erstes, ergebnis, fehler, false);
}

}  // namespace

bool PositionLesen(const TArgumente& argumente, size_t ab, TStellungUndFarbe& ergebnis, size_t& verbraucht,
                   std::string& fehler) {
  return PositionAusArgumenten(argumente, ab, ergebnis, verbraucht, fehler, StellungLesen);
}

bool PositionLesen(const TArgumente& argumente, size_t ab, TSteineUndFarbe& ergebnis, size_t& verbraucht,
                   std::string& fehler) {
  return PositionAusArgumenten(argumente, ab, ergebnis, verbraucht, fehler, SteineLesen);
}

bool BereichLesen(const TArgumente& a, size_t& i, long minimum, long maximum, const char* was, long& von, long& bis,
                  std::string& fehler) {
  if (i + 1 >= a.size() || std::sscanf(a[i + 1].c_str(), "%ld-%ld", &von, &bis) != 2 || von < minimum || bis < von ||
      bis > maximum) {
    fehler = a[i] + " needs a range A-B" + was + " (" + std::to_string(minimum) + " <= A <= B <= " +
             std::to_string(maximum) + ")";
    return false;
  }
  ++i;
  return true;
}

bool ZahlLesen(const std::string& text, long minimum, long maximum, long& wert) {
  if (text.empty()) return false;
  char* ende = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &ende, 10);
  if (errno != 0 || *ende != '\0' || v < minimum || v > maximum) return false;
  wert = v;
  return true;
}

int Fehler(const std::string& befehl, const std::string& text) {
  std::fprintf(stderr, "orvandel-cli %s: %s\n", befehl.c_str(), text.c_str());
  return kFehlerCode;
}
