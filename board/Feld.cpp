// Square records.
#include "board/Feld.h"

TFeld gFelder[kAnzahlFelder];

void TFeld::Dimensionieren(int feld, int linien, int gebiete) {
  linienAnzahl = linien;
  gebietsAnzahl = gebiete;
  fuellZaehler = 0;
  feldNummer = feld;
  gebietsListe = std::make_unique<int32_t[]>(gebiete);
  ziffernListe = std::make_unique<int32_t[]>(gebiete);
}

void TFeld::Leeren() {
  linienAnzahl = gebietsAnzahl = fuellZaehler = 0;
  gebietsListe.reset();
  ziffernListe.reset();
}
