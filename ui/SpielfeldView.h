// The board window's display model: six arrays of 64 cells, indexed by
// 8 * (x - 1) + (y - 1) for the screen column x and row y (1 ... 8), so that a cell's index
// is the square it shows. Preview and cross colours are read only where their flag is set.
// Loads the display settings when created and saves them when destroyed.
#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

#include "board/Zug.h"
#include "game/Einstellungen.h"

class TStellung;

class TSpielfeldView {
 public:
  // Loads the display settings; shows the start position.
  TSpielfeldView();
  // Saves the display settings.
  ~TSpielfeldView();
  TSpielfeldView(const TSpielfeldView&) = delete;
  TSpielfeldView& operator=(const TSpielfeldView&) = delete;

  // The cell of screen column x and row y, and back.
  static constexpr int Zelle(int x, int y) { return 8 * (x - 1) + (y - 1); }
  static constexpr int ZellenX(int zelle) { return zelle / 8 + 1; }
  static constexpr int ZellenY(int zelle) { return zelle % 8 + 1; }

  // Geometry, for painting and hit-testing alike; rectangles are (left, top, right,
  // bottom) with right and bottom outside.
  // The board rectangle in a client area of this size.
  static TRechteck BrettRechteckBerechnen(int breite, int hoehe);
  // Cell (x, y) of the board; 0 and 9 lie outside (the coordinate labels).
  static TRechteck ZellRechteck(const TRechteck& brett, int x, int y);
  // The cell under a point; (4, 4) when it lies off the board.
  static QPoint ZelleBeiPunkt(const TRechteck& brett, const QPoint& punkt);

  // Discs and occupied flags from the position; preview and cross flags cleared. Hands
  // the application the three score values.
  void Aufbauen(const TStellung& stellung);
  // A move notification: a played move (cross) or a candidate of the waiting human
  // (preview of a legal one with the option on, else a cross). Rebuilds first.
  void ZugZeigen(const TStellung& stellung, const TZug& zug);

  // Data.
  std::array<int32_t, 64> stein{};          // 0 empty, 1 or 2 the colour
  std::array<uint8_t, 64> besetzt{};        // the cell holds a disc
  std::array<int32_t, 64> vorschauFarbe{};  // colour of the candidate mover
  std::array<uint8_t, 64> vorschau{};       // the cell would change with the candidate
  std::array<int32_t, 64> kreuzFarbe{};     // the mover's colour on an empty cell, else 0
  std::array<uint8_t, 64> kreuz{};          // draw a cross on the cell
};
