// Training positions in a plain text file, one a line:
//   BOARD SIDE EMPTIES GAME LABEL KIND
// BOARD SIDE as the position text, GAME the number of the self-play game it comes from,
// LABEL the disc difference x 100 from colour 1's view (empties to the winner), KIND 'E'
// for an exact solve, 'G' for the result of the continued game and 'K' for the exact value
// of a position one move off the game's line (the position after another legal move).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/StellungText.h"

constexpr char kArtExakt = 'E';
constexpr char kArtPartie = 'G';
constexpr char kArtNebenzug = 'K';

struct TTrainingsStellung {
  TStellungUndFarbe p;
  int64_t partie = 0;
  int32_t wert = 0;  // colour 1's view, 100 per disc
  char art = kArtPartie;
};

std::string TrainingsZeile(const TTrainingsStellung& t);
// False on a malformed line; empty lines and lines starting with '#' are not positions.
bool TrainingsZeileLesen(const std::string& zeile, TTrainingsStellung& t);

// Reads every position of a file; false with a message on a malformed line.
bool TrainingsdatenLesen(const std::string& datei, std::vector<TTrainingsStellung>& stellungen, std::string& fehler);
bool TrainingsdatenSchreiben(const std::string& datei, const std::vector<TTrainingsStellung>& stellungen);

// Positions already seen, by the opening book's canonical key (the same for the eight
// symmetric images and for the colour-swapped position with the other side to move).
class TDoppelFilter {
 public:
  // True the first time a position's key is seen.
  bool Neu(const TStellung& stellung, int farbe);
  size_t Anzahl() const { return gesehen_.size(); }

 private:
  struct THash {
    size_t operator()(const std::array<uint32_t, 4>& k) const {
      uint64_t h = 1469598103934665603ull;
      for (uint32_t w : k) h = (h ^ w) * 1099511628211ull;
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  std::unordered_set<std::array<uint32_t, 4>, THash> gesehen_;
};

// Held-out positions: a fixed tenth of the games, by game number.
inline bool IstPruefPartie(int64_t partie) { return partie % 10 == 7; }
