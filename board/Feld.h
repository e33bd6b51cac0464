// Square record: which regions contain a square and at which digit. The first
// linienAnzahl entries of the lists are the lines through the square.
#pragma once

#include <cstdint>
#include <memory>

#include "board/Konstanten.h"

class TFeld {
 public:
  // Sizes the record for `linien` lines and `gebiete` regions in all.
  void Dimensionieren(int feld, int linien, int gebiete);
  void Leeren();

  int32_t linienAnzahl = 0;
  int32_t gebietsAnzahl = 0;
  int32_t fuellZaehler = 0;
  int32_t feldNummer = 0;
  std::unique_ptr<int32_t[]> gebietsListe;
  std::unique_ptr<int32_t[]> ziffernListe;
};

// The 64 square records, filled once by the table construction.
extern TFeld gFelder[kAnzahlFelder];
