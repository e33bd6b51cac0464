// Helpers of the search tests: the fixed square order written out, a search context
// prepared for one root position (counters reset, search order list built from the root's
// empties) and the positions of seeded random games with a given range of empty squares.
#pragma once

#include <cstdint>
#include <vector>

#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"
#include "search/HashTable.h"
#include "search/SuchKontext.h"

// The fixed square order: corners, then the classes 18, 19, 10, 11, 2, 3, 1 and 9.
inline constexpr int kFesteOrdnung[60] = {
    0,  7,  56, 63, 18, 42, 45, 21, 26, 34, 43, 44, 37, 29, 20, 19, 17, 41, 50, 53,
    46, 22, 13, 10, 25, 33, 51, 52, 38, 30, 12, 11, 16, 40, 58, 61, 47, 23, 5,  2,
    24, 32, 59, 60, 39, 31, 4,  3,  8,  48, 57, 62, 55, 15, 6,  1,  9,  49, 54, 14};

// `tabelle` null: no table (size index 0); otherwise size index 1 with that table.
inline void KontextVorbereiten(TSuchKontext& k, const TReferenzBrett& wurzel, int farbe, THashTable* tabelle) {
  k.wurzel = StellungAusBrett(wurzel);
  k.farbe = farbe;
  k.tabelle = tabelle;
  k.hashIndex = tabelle != nullptr ? 1 : 0;
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
}

// Positions of random games whose empties lie in [minLeer, maxLeer]; the side to move
// has a move (passes are skipped by the game generator).
inline std::vector<TReferenzSpielstand> SpielstaendeMitLeeren(uint32_t saat, int partien, int minLeer,
                                                             int maxLeer) {
  std::vector<TReferenzSpielstand> auswahl;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(saat, partien)) {
    const int leer = p.brett.LeereFelder();
    if (leer >= minLeer && leer <= maxLeer) auswahl.push_back(p);
  }
  return auswahl;
}
