// Pieces shared by the self-play commands (gen, match): random moves, a position's
// legal moves, playing a move, and a context set up for one root position.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "search/HashTableGenerator.h"
#include "search/SuchKontext.h"

using TZufall = std::mt19937_64;

// The same stream for the same seed and game, whatever the number of jobs.
TZufall ZufallFuer(uint64_t saat, uint64_t partie);

std::vector<int> LegaleZuege(const TStellung& stellung, int farbe);

void ZugSpielen(TStellung& stellung, int farbe, int feld);

// Moves the side to move on: the colour that must move next, or 0 when the game is over.
int NaechsteFarbe(const TStellung& stellung, int farbe);

// A random legal move for `farbe`, or -1 when there is none.
int ZufallsZug(const TStellung& stellung, int farbe, TZufall& zufall);

// Plays `plies` random moves from the start position (passes do not count); false
// when the game ends before.
bool ZufallsEroeffnung(TStellung& stellung, int& farbe, int plies, TZufall& zufall);

// Final disc difference x 100 for colour 1, empties to the winner.
int32_t EndErgebnis(const TStellung& stellung);

// Root, colour and table (size index `hashIndex` of `pool`) for a search; the clock stands.
void SelbstspielKontext(TSuchKontext& k, const TStellung& stellung, int farbe, int hashIndex,
                        THashTableGenerator& pool);

// How a self-play move is chosen after the random opening: every move searched to `tiefe`
// at full window, then one at random of those within `toleranz` points of the best; with
// at most `exakt` empties the exact solve's best move.
struct TSuchZugWahl {
  int tiefe = 4;
  int toleranz = 100;
  int exakt = 14;
  int hashIndex = 3;
};

// The chosen move's square (the side to move must have a move).
int SuchZugWaehlen(const TStellung& stellung, int farbe, const TSuchZugWahl& wahl, THashTableGenerator& pool,
                   TZufall& zufall);
