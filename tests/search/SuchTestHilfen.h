// Helpers of the search tests: the order of the moves written out, a search context
// prepared for one root position (counters reset, search order list built from the root's
// empties), the positions of seeded random games with a given range of empty squares, and
// boards with empty centre squares, which no game from the standard start reaches.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"
#include "search/HashTable.h"
#include "search/SuchKontext.h"

// The order of a position's moves: the fixed order (corners, then the classes 18, 19, 10,
// 11, 2, 3, 1 and 9), then the centre squares.
inline constexpr int kZugOrdnung[64] = {
    0,  7,  56, 63, 18, 42, 45, 21, 26, 34, 43, 44, 37, 29, 20, 19, 17, 41, 50, 53, 46, 22,
    13, 10, 25, 33, 51, 52, 38, 30, 12, 11, 16, 40, 58, 61, 47, 23, 5,  2,  24, 32, 59, 60,
    39, 31, 4,  3,  8,  48, 57, 62, 55, 15, 6,  1,  9,  49, 54, 14, 27, 28, 35, 36};

inline bool IstMittelfeld(int feld) { return feld == 27 || feld == 28 || feld == 35 || feld == 36; }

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

// `anzahl` boards with `minLeer`..`maxLeer` empties, one to four of them centre squares,
// each with a side to move that has a move (seeded).
inline std::vector<TReferenzSpielstand> StaendeMitLeeremZentrum(uint32_t saat, int anzahl, int minLeer, int maxLeer) {
  std::mt19937 zufall(saat);
  std::vector<TReferenzSpielstand> staende;
  for (int versuch = 0; versuch < 100 * anzahl && static_cast<int>(staende.size()) < anzahl; ++versuch) {
    const int leer = minLeer + static_cast<int>(zufall() % static_cast<uint32_t>(maxLeer - minLeer + 1));
    const TReferenzBrett b = ZufallsBrettMitLeeremZentrum(zufall, leer);
    const int farbe = 1 + static_cast<int>(zufall() % 2);
    if (b.HatZug(farbe)) staende.push_back({b, farbe});
  }
  return staende;
}

// `anzahl` positions whose side to move can play only onto centre squares, on at least
// `mindestZuege` of them (seeded): with up to 12 empties random full boards, with more a
// few discs round the centre.
inline std::vector<TReferenzSpielstand> NurZentrumsZuege(uint32_t saat, int anzahl, int minLeer, int maxLeer,
                                                        size_t mindestZuege = 1) {
  std::mt19937 zufall(saat);
  std::vector<TReferenzSpielstand> staende;
  for (int versuch = 0; versuch < 20000 * anzahl && static_cast<int>(staende.size()) < anzahl; ++versuch) {
    const int leer = minLeer + static_cast<int>(zufall() % static_cast<uint32_t>(maxLeer - minLeer + 1));
    TReferenzBrett b;
    if (leer <= 12) {
      b = ZufallsBrettMitLeeremZentrum(zufall, leer);
    } else {
      // 64 - leer discs on the squares of rows and columns 1 to 6, the centre among them.
      for (int n = 0; n < 64 - leer;) {
        const int feld = 8 * (1 + static_cast<int>(zufall() % 6)) + 1 + static_cast<int>(zufall() % 6);
        if (b.Inhalt(feld) != 0) continue;
        b.Setzen(feld, 1 + static_cast<int>(zufall() % 2));
        ++n;
      }
    }
    const int farbe = 1 + static_cast<int>(zufall() % 2);
    const std::vector<int> zuege = b.LegaleZuege(farbe);
    bool nurMitte = zuege.size() >= mindestZuege && !zuege.empty();
    for (int f : zuege) nurMitte = nurMitte && IstMittelfeld(f);
    if (nurMitte) staende.push_back({b, farbe});
  }
  return staende;
}
