// The program's pictures, drawn by code: the icons 1003 (main window and board), 1004
// (clock), 1005 (notation), 1006 (analysis), the tool-bar glyphs 24600-24613 and the
// preview bar's glyphs 24500-24505. Each icon holds the picture at its nominal size
// (24 x 24, 26 x 24 for 24611, 32 x 32 for the icons) and at twice that, so that it
// stays crisp on high-density screens.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

// The picture `ressource`; an unknown number gives an empty icon.
QIcon Glyphe(int ressource);

// Nominal size of a picture (empty for an unknown number).
QSize GlyphenGroesse(int ressource);

// The picture drawn at `faktor` times its nominal size (device pixel ratio set).
QPixmap GlyphenBild(int ressource, qreal faktor = 1.0);

// A 32 x 32 window icon drawn by `zeichnen` (in nominal pixels, antialiased, on a
// transparent ground), at its size and at twice that.
QIcon FensterIcon(const std::function<void(QPainter& dc)>& zeichnen);
