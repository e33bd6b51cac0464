// Where a game begins: the content of every square by square number (0 empty, 1 colour 1,
// 2 colour 2) and the colour to move there; the standard start with colour 1 to move after
// construction. A start is playable when some side has a move: the side to move itself, or
// else the other one after the side to move has passed.
#pragma once

#include <array>
#include <cstdint>

#include "board/Konstanten.h"
#include "board/Stellung.h"

struct TStartStellung {
  using TBelegung = std::array<int8_t, kAnzahlFelder>;

  // What a start allows.
  enum class TArt {
    Spielbar,    // the side to move has a move
    PassZuerst,  // the side to move has none, the other side has one: it passes first
    KeinZug,     // neither side can move: no game can start here
  };

  TBelegung felder = StandardBelegung();
  int32_t amZug = kFarbe1;

  // d4 and e5 colour 2, d5 and e4 colour 1.
  static TBelegung StandardBelegung();
  // The discs of a position. Needs the board tables.
  static TBelegung BelegungVon(const TStellung& stellung);

  bool IstStandard() const { return felder == StandardBelegung(); }
  // The position of the discs (Grundstellung for the standard start). Needs the tables.
  TStellung Stellung() const;
  TArt Art() const;
  // Discs of a colour (0: empty squares).
  int32_t Anzahl(int32_t inhalt) const;

  bool operator==(const TStartStellung&) const = default;
};
