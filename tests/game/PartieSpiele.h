// Games for the record's tests, played on the reference board: random legal games from
// the start position with a pass wherever the side to move has no move but the other
// side has one, and helpers that enter such a game into a record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/Partie.h"
#include "reference/ReferenzBrett.h"

// One entry of a game as the record should hold it.
struct TSpielSchritt {
  int farbe = 0;
  int feld = -1;  // -1 for a pass
  bool pass = false;
  int32_t zugzeit = 0;
  int32_t gesamtzeit = 0;
};

// A game and what the reference board knows about it.
struct TTestSpiel {
  std::vector<TSpielSchritt> schritte;
  // brett[j]: the board after entry j (brett[0] the start position).
  std::vector<TReferenzBrett> brett;
  // amZug[j]: the colour that makes the next move after entry j; 0 when nobody can.
  std::vector<int> amZug;

  int Anzahl() const { return static_cast<int>(schritte.size()); }
  int PassAnzahl() const {
    int n = 0;
    for (const TSpielSchritt& s : schritte) n += s.pass ? 1 : 0;
    return n;
  }
};

// The colour that moves next on `brett` when `farbe` is due; 0 if neither can move.
inline int NaechsterZieher(const TReferenzBrett& brett, int farbe) {
  if (brett.HatZug(farbe)) return farbe;
  if (brett.HatZug(3 - farbe)) return 3 - farbe;
  return 0;
}

// A random legal game from `start` with `erste` to move, played to its end (a side to
// move without a move passes, also as the first entry). Move times 0..29 seconds, totals
// summed per colour; a pass takes 0 seconds.
inline TTestSpiel ZufallsTestSpielAb(std::mt19937& zufall, const TReferenzBrett& start, int erste) {
  TTestSpiel spiel;
  TReferenzBrett brett = start;
  spiel.brett.push_back(brett);
  spiel.amZug.push_back(NaechsterZieher(brett, erste));
  int gesamt[3] = {0, 0, 0};
  int farbe = erste;
  for (;;) {
    const std::vector<int> zuege = brett.LegaleZuege(farbe);
    if (zuege.empty()) {
      if (!brett.HatZug(3 - farbe)) break;
      spiel.schritte.push_back({farbe, -1, true, 0, gesamt[farbe]});
    } else {
      const int feld = zuege[zufall() % zuege.size()];
      const int32_t zeit = static_cast<int32_t>(zufall() % 30);
      gesamt[farbe] += zeit;
      brett.ZugAusfuehren(feld, farbe);
      spiel.schritte.push_back({farbe, feld, false, zeit, gesamt[farbe]});
    }
    spiel.brett.push_back(brett);
    farbe = 3 - farbe;
    spiel.amZug.push_back(NaechsterZieher(brett, farbe));
  }
  return spiel;
}

// A random legal game from the start position started by `erste`.
inline TTestSpiel ZufallsTestSpiel(std::mt19937& zufall, int erste) {
  return ZufallsTestSpielAb(zufall, TReferenzBrett::Startstellung(), erste);
}

// The start of the record for a reference board and side to move.
inline TStartStellung StartVon(const TReferenzBrett& brett, int farbe) {
  TStartStellung start;
  start.felder = brett.felder;
  start.amZug = farbe;
  return start;
}

// Set-up starts: random boards about `belegtProzent` percent occupied on which the chosen
// side to move has a move, and, every third one, a position of a random game from the
// start where the side to move has no move and must pass first.
struct TAufgestellt {
  TReferenzBrett brett;
  int farbe = 1;
};
inline std::vector<TAufgestellt> ZufallsAufstellungen(uint32_t saat, int anzahl, int belegtProzent) {
  std::mt19937 zufall(saat);
  std::vector<TAufgestellt> liste;
  while (static_cast<int>(liste.size()) < anzahl) {
    if (liste.size() % 3 == 2) {
      const TTestSpiel spiel = ZufallsTestSpiel(zufall, 1);
      for (int j = 0; j < spiel.Anzahl(); ++j) {
        if (spiel.schritte[j].pass) {
          liste.push_back({spiel.brett[j], spiel.schritte[j].farbe});
          break;
        }
      }
      continue;
    }
    const TReferenzBrett brett = ZufallsBrett(zufall, belegtProzent);
    const int farbe = 1 + static_cast<int>(zufall() % 2);
    if (brett.HatZug(farbe)) liste.push_back({brett, farbe});
  }
  return liste;
}

// The first random game of the seed sequence from `saat` with at least `passe` passes.
inline TTestSpiel SpielMitPass(uint32_t saat, int erste, int passe = 1) {
  std::mt19937 zufall(saat);
  for (;;) {
    TTestSpiel spiel = ZufallsTestSpiel(zufall, erste);
    if (spiel.PassAnzahl() >= passe) return spiel;
  }
}

// The first random game that ends on a full board.
inline TTestSpiel SpielBisVoll(uint32_t saat, int erste) {
  std::mt19937 zufall(saat);
  for (;;) {
    TTestSpiel spiel = ZufallsTestSpiel(zufall, erste);
    if (spiel.brett.back().LeereFelder() == 0) return spiel;
  }
}

// Enters the steps into the record as play does (a pass with square 0).
inline void Eintragen(TPartie& partie, const std::vector<TSpielSchritt>& schritte) {
  for (const TSpielSchritt& s : schritte) {
    if (s.pass) {
      partie.PassEintragen(s.farbe, TZeit(s.zugzeit), TZeit(s.gesamtzeit));
    } else {
      partie.ZugEintragen(TZug{s.farbe, s.feld}, TZeit(s.zugzeit), TZeit(s.gesamtzeit));
    }
  }
}

// Builds the tables once for the whole test program.
class TPartieTestBasis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};
