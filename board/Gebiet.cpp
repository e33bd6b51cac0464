// Region records.
#include "board/Gebiet.h"

TGebiet gGebiete[kAnzahlGebiete];

void TGebiet::Initialisieren(int nr, const TGebietsTypus* t, int n) {
  Leeren();
  typ = t;
  anzahlFelder = n;
  anzahlKonfigurationen = kPotenz3[n];
  konfigurationen = std::make_unique<TStatusInfo[]>(anzahlKonfigurationen);
  mitte = konfigurationen.get() + Versatz();
  felder = std::make_unique<int32_t[]>(n);
  for (int k = 0; k < n; ++k) felder[k] = -1;
  fuellZaehler = 0;
  nummer = nr;
}

void TGebiet::Leeren() {
  konfigurationen.reset();
  mitte = nullptr;
  drehSpeicher.Freigeben();
  felder.reset();
  anzahlFelder = anzahlKonfigurationen = fuellZaehler = 0;
  nummer = -1;
  typ = nullptr;
}
