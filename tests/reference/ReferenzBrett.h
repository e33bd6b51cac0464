// A plain 8x8 Othello board for the tests, written without any of the board model's
// tables: 64 squares (square = 8 * row + column) holding 0 (empty), 1 or 2, and moves
// found by walking the eight directions square by square with edge checks.
// It is the reference the region-based position is compared against.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A move of the reference: colour, then square.
struct TReferenzZug {
  int farbe = 0;
  int feld = -1;
  bool operator==(const TReferenzZug&) const = default;
};

class TReferenzBrett {
 public:
  // Empty board, and the start position (colour 1 on 28 and 35, colour 2 on 27 and 36).
  static TReferenzBrett LeeresBrett();
  static TReferenzBrett Startstellung();

  int Inhalt(int feld) const { return felder[feld]; }
  void Setzen(int feld, int farbe) { felder[feld] = static_cast<int8_t>(farbe); }

  // Bit mask (bit s for square s) of the discs a move of `farbe` on `feld` flips;
  // 0 when the square is occupied or the move flips nothing.
  uint64_t Umdrehungen(int feld, int farbe) const;
  bool IstLegal(int feld, int farbe) const { return Umdrehungen(feld, farbe) != 0; }
  // Legal squares of `farbe` in ascending order.
  std::vector<int> LegaleZuege(int farbe) const;
  bool HatZug(int farbe) const;

  // Flips and places the disc; returns the flipped squares. Not checked for legality.
  uint64_t ZugAusfuehren(int feld, int farbe);

  int Steine(int farbe) const;
  int LeereFelder() const { return Steine(0); }

  // The same board with colours 1 and 2 exchanged.
  TReferenzBrett Getauscht() const;
  // The board turned by a quarter (square (r, c) takes the content of (7 - c, r)), and with
  // its columns reversed.
  TReferenzBrett Gedreht() const;
  TReferenzBrett Gespiegelt() const;
  // The eight symmetric images: g quarter turns (g mod 4), then the mirror for g >= 4.
  TReferenzBrett Bild(int g) const;

  // Leaves of the game tree to `tiefe` plies. A side without a move passes (one ply);
  // a game that ends before the depth (neither side can move) is one leaf.
  uint64_t Perft(int farbe, int tiefe) const;

  // Eight lines "row r: columns 0..7" with X (colour 1), O (colour 2) and '.'.
  std::string Text() const;

  bool operator==(const TReferenzBrett&) const = default;

  std::array<int8_t, 64> felder{};
};

// One position of a random game: the board and the side to move there.
struct TReferenzSpielstand {
  TReferenzBrett brett;
  int farbe = 1;
};

// A whole random game from the start position until neither side can move: the moves
// in order (passes are not listed; the colour of each move tells who moved).
std::vector<TReferenzZug> ZufallsPartie(std::mt19937& zufall);

// Every position of `partien` random games (the start position and the position after
// each move, with the side to move; a side without a move is skipped).
std::vector<TReferenzSpielstand> ZufallsSpielstaende(uint32_t saat, int partien);

// A board with each square independently empty, 1 or 2 (occupied with `belegtProzent`
// percent probability, colours evenly). Such boards need not be reachable in play.
TReferenzBrett ZufallsBrett(std::mt19937& zufall, int belegtProzent);

// A board with `leer` empty squares (1 to 64), one to four of them centre squares (27,
// 28, 35, 36), the others 1 or 2 at random. No game from the start position has an empty
// centre square.
TReferenzBrett ZufallsBrettMitLeeremZentrum(std::mt19937& zufall, int leer);
