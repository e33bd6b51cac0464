// Drawing and editing the set-up board.
#include "ui/AufstellungsBrett.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "board/Konstanten.h"
#include "game/ZugText.h"
#include "ui/Farben.h"
#include "ui/SpielfeldView.h"

namespace {

QColor Anzeigefarbe(int index) { return AlsQColor(Farbe(index)); }

// TRechteck's right and bottom edges lie just outside it, so their differences are the width and
// height QRect wants: links 10 and rechts 50 give 40 pixels, columns 10 to 49.
QRect AlsQRect(const TRechteck& r) { return QRect(r.links, r.oben, r.rechts - r.links, r.unten - r.oben); }

}  // namespace

// Mouse tracking brings move events without a held button, which the frame under the pointer
// needs; the strong focus policy lets both Tab and a click bring the keys here.
TAufstellungsBrett::TAufstellungsBrett(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Aufstellungsbrett"));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Expanding);
  politik.setHeightForWidth(true);
  setSizePolicy(politik);
}

// An equal position returns early without a signal, so a caller that needs a refresh in any case
// has to do it itself, as the dialog's StartSetzen does.
void TAufstellungsBrett::FelderSetzen(const TStartStellung::TBelegung& neu) {
  if (neu == felder) return;
  felder = neu;
  update();
  emit Geaendert();
}

// Worked out from the present size at each call, so drawing and hit-testing agree after a resize
// with nothing stored.
TRechteck TAufstellungsBrett::Brett() const { return TSpielfeldView::BrettRechteckBerechnen(width(), height()); }

int TAufstellungsBrett::FeldBeiPunkt(const QPoint& p) const {
  const TRechteck b = Brett();
  // The right and bottom edges are already outside, matching AlsQRect; points off the board never
  // reach the cell calculation.
  if (p.x() < b.links || p.x() >= b.rechts || p.y() < b.oben || p.y() >= b.unten) return -1;
  const QPoint zelle = TSpielfeldView::ZelleBeiPunkt(b, p);
  return TSpielfeldView::Zelle(zelle.x(), zelle.y());
}

QPoint TAufstellungsBrett::FeldMitte(int feld) const {
  return AlsQRect(TSpielfeldView::ZellRechteck(Brett(), TSpielfeldView::ZellenX(feld), TSpielfeldView::ZellenY(feld)))
      .center();
}

// The cycle counts on the contents being 0, 1 and 2: white gives (2 + 1) % 3 = 0, empty again.
int TAufstellungsBrett::NeuerInhalt(int inhalt) const {
  switch (werkzeug) {
    case TWerkzeug::Wechsel: return (inhalt + 1) % 3;  // empty, black, white, empty
    case TWerkzeug::Schwarz: return kFarbe1;
    case TWerkzeug::Weiss: return kFarbe2;
    case TWerkzeug::Leer: return kLeer;
  }
  return inhalt;
}

// Mouse and keyboard edits both end here. The test for -1 comes before the array access, because a
// drag off the board passes that value; an unchanged square sends no signal, so moving about
// within one square reports it once.
void TAufstellungsBrett::Setzen(int feld, int inhalt) {
  if (feld < 0 || felder[feld] == inhalt) return;
  felder[feld] = static_cast<int8_t>(inhalt);
  ZelleNeuzeichnen(feld);
  emit Geaendert();
}

void TAufstellungsBrett::ZelleNeuzeichnen(int feld) {
  if (feld < 0) return;
  const TRechteck z =
      TSpielfeldView::ZellRechteck(Brett(), TSpielfeldView::ZellenX(feld), TSpielfeldView::ZellenY(feld));
  // Two pixels more on each side take in the pen width and smoothed edges of the frame: a cell of
  // 40 pixels repaints 44.
  update(AlsQRect(z).adjusted(-2, -2, 2, 2));
}

// ---------------------------------------------------------------------------------------
// Input

void TAufstellungsBrett::mousePressEvent(QMouseEvent* ereignis) {
  const int feld = FeldBeiPunkt(ereignis->position().toPoint());
  if (feld < 0) return;
  const int alt = cursor;
  // The cursor follows a press of any button, so the arrow keys go on from the square last
  // clicked.
  cursor = feld;
  ZelleNeuzeichnen(alt);
  if (ereignis->button() == Qt::LeftButton) {
    // The content is settled once, at the press, and kept for the whole drag: with Wechsel a press
    // on a black square makes it white, and the squares crossed after it become white too instead
    // of each cycling on its own.
    malInhalt = NeuerInhalt(felder[feld]);
  } else if (ereignis->button() == Qt::RightButton) {
    malInhalt = kLeer;
  } else {
    return;
  }
  Setzen(feld, malInhalt);
}

void TAufstellungsBrett::mouseMoveEvent(QMouseEvent* ereignis) {
  const int feld = FeldBeiPunkt(ereignis->position().toPoint());
  // Repaints just the square left and the one entered, and nothing while the pointer stays in one
  // square.
  if (feld != zeiger) {
    const int alt = zeiger;
    zeiger = feld;
    ZelleNeuzeichnen(alt);
    ZelleNeuzeichnen(zeiger);
  }
  // A content of 0 is valid (empty), hence the test against -1. A drag begun off the board has no
  // content and paints nothing when it enters.
  if (malInhalt >= 0 && (ereignis->buttons() & (Qt::LeftButton | Qt::RightButton)) != 0) Setzen(feld, malInhalt);
}

void TAufstellungsBrett::mouseReleaseEvent(QMouseEvent*) { malInhalt = -1; }

// No further move event comes once the pointer is outside, so the frame would otherwise stay on
// the last square.
void TAufstellungsBrett::leaveEvent(QEvent*) {
  const int alt = zeiger;
  zeiger = -1;
  ZelleNeuzeichnen(alt);
}

void TAufstellungsBrett::keyPressEvent(QKeyEvent* ereignis) {
  // Without a cursor the keys start from column 4, row 4: a first Right goes to column 5, a first
  // Space changes the square at 4, 4 itself.
  int x = cursor < 0 ? 4 : TSpielfeldView::ZellenX(cursor);
  int y = cursor < 0 ? 4 : TSpielfeldView::ZellenY(cursor);
  // Stays -1 for a mere move; 0 would empty the square.
  int inhalt = -1;
  switch (ereignis->key()) {
    case Qt::Key_Left: x = std::max(1, x - 1); break;
    case Qt::Key_Right: x = std::min(8, x + 1); break;
    case Qt::Key_Up: y = std::max(1, y - 1); break;
    case Qt::Key_Down: y = std::min(8, y + 1); break;
    // Space cycles whatever tool is chosen for the mouse.
    case Qt::Key_Space: inhalt = (felder[TSpielfeldView::Zelle(x, y)] + 1) % 3; break;
    case Qt::Key_X: case Qt::Key_Asterisk: inhalt = kFarbe1; break;
    case Qt::Key_O: case Qt::Key_0: inhalt = kFarbe2; break;
    case Qt::Key_Delete: case Qt::Key_Backspace: case Qt::Key_Minus: case Qt::Key_Period: inhalt = kLeer; break;
    // Other keys go on to the dialog, Escape for one, and leave the cursor as it is.
    default: QWidget::keyPressEvent(ereignis); return;
  }
  const int alt = cursor;
  cursor = TSpielfeldView::Zelle(x, y);
  ZelleNeuzeichnen(alt);
  ZelleNeuzeichnen(cursor);
  if (inhalt >= 0) Setzen(cursor, inhalt);
}

// ---------------------------------------------------------------------------------------
// Drawing

void TAufstellungsBrett::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  dc.setRenderHint(QPainter::Antialiasing, true);
  const TRechteck b = Brett();
  const QColor feld = Anzeigefarbe(kFarbeFeld);
  const QColor rand = Anzeigefarbe(kFarbeFeldrand);
  dc.fillRect(rect(), palette().window());
  dc.fillRect(AlsQRect(b).adjusted(-2, -2, 2, 2), feld);
  dc.setPen(QPen(rand, 1));
  // An outline ends one pixel beyond its rectangle's width, so right and bottom grow by 1 where
  // the fill grows by 2; both then end on the same column and row.
  dc.drawRect(AlsQRect(b).adjusted(-2, -2, 1, 1));
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) {
      const int f = TSpielfeldView::Zelle(x, y);
      const QRect z = AlsQRect(TSpielfeldView::ZellRechteck(b, x, y));
      dc.setPen(QPen(rand, 1));
      dc.setBrush(Qt::NoBrush);
      dc.drawRect(z.adjusted(0, 0, -1, -1));
      // The disc's margin, a ninth of the cell but at least 2 pixels: a cell of 40 gives 4 and a
      // disc 32 wide.
      const int rand2 = std::max(2, z.width() / 9);
      if (felder[f] == kFarbe1 || felder[f] == kFarbe2) {
        const QColor stein = Anzeigefarbe(felder[f] == kFarbe1 ? kFarbeSpieler1 : kFarbeSpieler2);
        dc.setPen(QPen(stein.darker(130), 1));
        dc.setBrush(stein);
        dc.drawEllipse(QRectF(z).adjusted(rand2, rand2, -rand2, -rand2));
      }
      // The pointer's square and the keyboard cursor get a frame.
      if (f == zeiger || (f == cursor && hasFocus())) {
        dc.setBrush(Qt::NoBrush);
        // On a square that is both, the focused cursor's highlight colour wins over the pointer's
        // lighter border.
        dc.setPen(QPen(f == cursor && hasFocus() ? palette().highlight().color() : rand.lighter(160), 2));
        dc.drawRect(z.adjusted(2, 2, -3, -3));
      }
    }
  }
  // Coordinates left of and above the board, as the board window numbers them.
  dc.setPen(palette().windowText().color());
  QFont schrift = dc.font();
  // A third of a cell, at least 9 pixels to stay legible: a board 320 wide gives 13, one of 200
  // would give 8 and gets 9.
  schrift.setPixelSize(std::max(9, (b.rechts - b.links) / 24));
  dc.setFont(schrift);
  for (int i = 1; i <= 8; ++i) {
    // The top cell of the column moved up by one cell; the letter goes into its lower half, next
    // to the board.
    const QRect oben = AlsQRect(TSpielfeldView::ZellRechteck(b, i, 1)).translated(0, -(b.unten - b.oben) / 8);
    dc.drawText(QRect(oben.left(), oben.bottom() - oben.height() / 2, oben.width(), oben.height() / 2 - 2),
                Qt::AlignCenter, QString(QChar('a' + i - 1)));
    const QRect links = AlsQRect(TSpielfeldView::ZellRechteck(b, 1, i)).translated(-(b.rechts - b.links) / 8, 0);
    // Chess notation counts rows from the bottom: the top row is 9 - 1 = 8, the lowest 1.
    dc.drawText(QRect(links.right() - links.width() / 2, links.top(), links.width() / 2 - 2, links.height()),
                Qt::AlignCenter, QString::number(gSchachNotation ? 9 - i : i));
  }
}
