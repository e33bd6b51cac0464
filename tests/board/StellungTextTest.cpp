// The text form of a position against the reference board: the squares of every board
// (empty centre squares among them) read in screen order, written back unchanged, the
// side to move, the other empty and disc characters, and text after the side.
#include "board/StellungText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "reference/ReferenzAbgleich.h"

namespace {

// Character i of the text is the square in screen column i mod 8 and screen row i div 8,
// written straight from the reference board.
std::string TextDirekt(const TReferenzBrett& b, char seite) {
  std::string text;
  for (int zeile = 0; zeile < 8; ++zeile) {
    for (int spalte = 0; spalte < 8; ++spalte) text += "-XO"[b.Inhalt(8 * spalte + zeile)];
  }
  return text + ' ' + seite;
}

TEST(StellungText, LesenUndSchreibenWieDasReferenzbrett) {
  std::mt19937 zufall(5);
  for (int i = 0; i < 400; ++i) {
    const TReferenzBrett b = i % 2 == 0 ? ZufallsBrett(zufall, i % 101) : ZufallsBrettMitLeeremZentrum(zufall, 1 + i % 64);
    const char seite = i % 4 < 2 ? 'X' : 'O';
    const std::string text = TextDirekt(b, seite);
    TStellungUndFarbe p;
    std::string fehler;
    ASSERT_TRUE(StellungLesen(text, p, fehler)) << fehler;
    ASSERT_TRUE(StellungGleich(p.stellung, b)) << text;
    EXPECT_EQ(p.farbe, seite == 'X' ? 1 : 2);
    EXPECT_EQ(StellungSchreiben(p.stellung, p.farbe), text);
  }
}

TEST(StellungText, AndereZeichenUndRest) {
  // '*' for X, '.' for empty, leading and separating white space, and a comment after the
  // side when the rest is allowed: the same position as the plain form.
  const std::string schlicht = "-----------------------------------O-------X-------------------- X";
  std::string andere = schlicht;
  for (char& c : andere) {
    if (c == '-') c = '.';
  }
  andere[43] = '*';
  andere[65] = '*';
  TStellungUndFarbe a, b;
  std::string fehler;
  ASSERT_TRUE(StellungLesen(schlicht, a, fehler)) << fehler;
  ASSERT_TRUE(StellungLesen("  " + andere.substr(0, 64) + "\t " + andere.substr(65) + "; d4", b, fehler, true)) << fehler;
  EXPECT_EQ(b.stellung.gebiete, a.stellung.gebiete);
  EXPECT_EQ(b.farbe, 1);
  EXPECT_FALSE(StellungLesen(schlicht + " d4", b, fehler));
  // The only empty centre squares of this board: d4 is X's only move.
  EXPECT_EQ(a.stellung.FeldInhalt(27), 0);
  EXPECT_EQ(a.stellung.LegaleFelder(1), uint64_t{1} << 27);
}

}  // namespace
