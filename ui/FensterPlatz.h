// Places of windows on the screen and in the MDI area: a rectangle that lies inside its
// frame stays exactly as it is; one that does not is made no larger than the frame and
// moved inside it. The default layout of the child windows shrinks as a whole instead.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// `rechteck` inside `rahmen`: unchanged when it lies inside, else shrunk to the frame's
// size where it is larger and moved by the least distance that brings it inside.
QRect InRahmenEinpassen(const QRect& rechteck, const QRect& rahmen);

// The available geometry (without panels and docks) of the screen that shows the largest
// part of `rechteck`; of the primary screen when none shows any of it.
QRect BildschirmRahmen(const QRect& rechteck);

// `rechteck` with its edges multiplied by `massstab` and then at least `minimum` in size.
QRect Skaliert(const QRect& rechteck, double massstab, const QSize& minimum);

// The largest factor, at most 1, by which `rechteck` can be scaled (as Skaliert does, with
// `minimum`) so that it ends inside a frame of `flaeche` that starts at 0, 0; 0 when no
// factor is enough.
double PassenderMassstab(const QRect& rechteck, const QSize& minimum, const QSize& flaeche);

// Room for the frame of a top-level window (a title bar, thin edges) while the window
// system has not yet told its size.
inline constexpr QMargins kRahmenReserve(4, 32, 4, 4);

// Brings a top-level window whose frame lies partly off its screen, or is larger than the
// screen, onto it; one that lies inside stays exactly where it is. The frame counts once
// the window system has told it; before that a window that must move keeps kRahmenReserve
// free around it, so that its title bar shows.
void AufBildschirmEinpassen(QWidget* fenster);
// Whether the window system has told the frame of a top-level window.
bool RahmenBekannt(const QWidget* fenster);

// A place of at most `wunsch` size and at least `minimum` inside `flaeche` right of `brett`
// or below it: the largest that overlaps none of `belegt`, else on the side with the most
// room, overlapping them but never the board. Empty when neither side holds the minimum.
QRect PlatzNebenBrett(const QSize& wunsch, const QSize& minimum, const QRect& brett, const std::vector<QRect>& belegt,
                      const QRect& flaeche);
