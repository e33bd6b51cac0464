// Move texts: column letter and row digit, the chess-like row numbering, "--" for no move.
#include "game/ZugText.h"

#include <gtest/gtest.h>

namespace {

// Read before any test runs (the flag is constant-initialised).
const bool kFlaggeBeimStart = gSchachNotation;

struct TZugTextFall {
  TZug zug;
  const char* normal;
  const char* schach;
};

TEST(ZugText, SchachNotationIstAnfangsAus) { EXPECT_FALSE(kFlaggeBeimStart); }

TEST(ZugText, BuchstabeSpalteZifferZeile) {
  const TZugTextFall faelle[] = {
      {{1, 0}, "a1", "a8"},  {{2, 7}, "a8", "a1"},  {{1, 8}, "b1", "b8"},  {{2, 19}, "c4", "c5"},
      {{1, 63}, "h8", "h1"}, {{2, 56}, "h1", "h8"}, {{1, 37}, "e6", "e3"}, {{0, -1}, "--", "--"},
      {{1, -1}, "--", "--"}, {{0, 12}, "--", "--"},
  };
  for (const TZugTextFall& f : faelle) {
    gSchachNotation = false;
    EXPECT_EQ(ZugText(f.zug), f.normal) << f.zug.farbe << "/" << f.zug.feld;
    gSchachNotation = true;
    EXPECT_EQ(ZugText(f.zug), f.schach) << f.zug.farbe << "/" << f.zug.feld;
  }
  gSchachNotation = false;
}

}  // namespace
