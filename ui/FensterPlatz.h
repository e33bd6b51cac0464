// Places of windows on the screen and in the MDI area: a rectangle that lies inside its
// frame stays exactly as it is; one that does not is made no larger than the frame and
// moved inside it. The default layout of the child windows shrinks as a whole instead.
#pragma once

#include <QRect>
#include <QSize>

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

// Brings a top-level window whose frame lies partly off its screen, or is larger than the
// screen, onto it; one that lies inside stays exactly where it is. The frame counts once
// the window is shown (the window system adds it), before that only the window itself.
void AufBildschirmEinpassen(QWidget* fenster);
