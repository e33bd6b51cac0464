#include "ui/SpielfeldClient.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <numbers>

#include "game/Mensch.h"
#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"
#include "ui/Farben.h"
#include "ui/ReversiApp.h"
#include "ui/ZugWertAnzeige.h"

namespace {

// The context menu (resource 200): item, text, the command it posts (0: the close
// request to the main window), and whether a separator follows.
struct TMenuePunkt {
  int id;
  const char* text;
  int befehl;
  bool trennerDanach;
};
constexpr TMenuePunkt kMenuePunkte[9] = {
    {201, "&New game", 121, true},
    {202, "Ste&p forward", 126, false},
    {203, "Take &back", 127, true},
    {204, "&Levels and players", 122, false},
    {205, "C&olors etc.", 141, true},
    {206, "E&xit Orvandel", 0, true},
    {207, "&Allow move", 123, false},
    {208, "&Stop move", 124, false},
    {209, "Force &Orvandel to move", 125, false},
};
constexpr int kBefehlZurueck = 127;
constexpr int kDruckMaximum = 32000;

TSpielfeldClient::TBefehlHaken& BefehlHaken() {
  static TSpielfeldClient::TBefehlHaken haken;
  return haken;
}

// Posts a menu command, or with 0 the close request, to the main window.
void Posten(int befehl) {
  if (BefehlHaken()) {
    BefehlHaken()(befehl);
    return;
  }
  TReversiApp* app = TReversiApp::Instanz();
  if (app == nullptr) return;
  if (befehl == 0) {
    app->SchliessenPosten();
  } else {
    app->BefehlPosten(befehl);
  }
}

// Shading per channel: two thirds of the way to white, and divided by 1.3.
int HellerKanal(int c) { return (c + 512) / 3; }
int DunklerKanal(int c) { return static_cast<int>(c / 1.3); }
QColor Heller(const QColor& f) { return QColor(HellerKanal(f.red()), HellerKanal(f.green()), HellerKanal(f.blue())); }
QColor Dunkler(const QColor& f) {
  return QColor(DunklerKanal(f.red()), DunklerKanal(f.green()), DunklerKanal(f.blue()));
}

QColor Anzeigefarbe(int index) { return AlsQColor(Farbe(index)); }

int Vorzeichen(int v) { return (v > 0) - (v < 0); }

// A line from a to b without b's pixel: the board's lines are given with an exclusive
// end. Lines here are horizontal, vertical or diagonal.
void Linie(QPainter& dc, QPoint a, QPoint b) {
  const QPoint ende(b.x() - Vorzeichen(b.x() - a.x()), b.y() - Vorzeichen(b.y() - a.y()));
  dc.drawLine(a, ende);
}

// A polyline through the points, the last point's pixel left out.
void Linienzug(QPainter& dc, std::initializer_list<QPoint> punkte) {
  const QPoint* p = punkte.begin();
  for (size_t i = 1; i < punkte.size(); ++i) Linie(dc, p[i - 1], p[i]);
}

// Lines: with square caps Qt draws both end pixels, in either direction, and Linie
// leaves out the last one itself. Arcs: flat caps, ending where the arc ends.
QPen Stift(const QColor& farbe) {
  QPen stift(farbe, 1);
  stift.setJoinStyle(Qt::MiterJoin);
  stift.setCapStyle(Qt::SquareCap);
  return stift;
}

QPen BogenStift(const QColor& farbe, int breite = 1) {
  QPen stift(farbe, breite);
  stift.setCapStyle(Qt::FlatCap);
  return stift;
}

// The rectangle (l, t, r, b) filled with `fuellung` and outlined with a 1-pixel pen in
// `rand`, covering the pixels l ... r - 1 and t ... b - 1.
void Rechteck(QPainter& dc, const TRechteck& r, const QColor& rand, const QColor& fuellung) {
  if (r.rechts <= r.links || r.unten <= r.oben) return;
  dc.fillRect(QRect(r.links, r.oben, r.rechts - r.links, r.unten - r.oben), fuellung);
  dc.setPen(Stift(rand));
  dc.setBrush(Qt::NoBrush);
  dc.drawRect(QRect(r.links, r.oben, r.rechts - r.links - 1, r.unten - r.oben - 1));
}

// The ellipse inscribed in (l, t, r, b), right and bottom exclusive: through the pixels
// l ... r - 1, with the pen centred on the outline.
QRectF EllipsenRahmen(int l, int t, int r, int b) { return QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1); }

// The angle (in 1/16 degree, counter-clockwise from 3 o'clock, as Qt counts) at which the
// ray from the ellipse's centre towards (px, py) meets the ellipse, as a parameter angle
// of the ellipse. Screen y grows downwards, hence the sign.
int EllipsenWinkel(const QRectF& e, double px, double py) {
  const double a = e.width() / 2, b = e.height() / 2;
  const double dx = px - e.center().x(), dy = e.center().y() - py;
  double grad = std::atan2(a > 0 && b > 0 ? dy / b : dy, a > 0 && b > 0 ? dx / a : dx) * 180.0 / std::numbers::pi;
  if (grad < 0) grad += 360.0;
  return static_cast<int>(std::lround(grad * 16.0));
}

// An arc on the ellipse of (l, t, r, b), counter-clockwise on the screen from where the
// ray from the centre towards `von` meets the ellipse to where the ray towards `bis` does.
void Bogen(QPainter& dc, int l, int t, int r, int b, QPoint von, QPoint bis) {
  // The direction points are taken at pixel centres, as the ellipse's pixels are.
  const QRectF e = EllipsenRahmen(l, t, r, b);
  const int start = EllipsenWinkel(e, von.x() + 0.5, von.y() + 0.5);
  const int ziel = EllipsenWinkel(e, bis.x() + 0.5, bis.y() + 0.5);
  int spanne = ziel - start;
  if (spanne <= 0) spanne += 360 * 16;
  dc.drawArc(e, start, spanne);
}

}  // namespace

TSpielfeldClient::TSpielfeldClient(QWidget* parent) : TMDIClient_Reversi(parent), view(new TSpielfeldView) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  MenueAnlegen();
  brett = TSpielfeldView::BrettRechteckBerechnen(width(), height());
}

TSpielfeldClient::~TSpielfeldClient() {
  // The board's end is the program's end.
  Posten(0);
  delete view;
}

void TSpielfeldClient::BefehlHakenSetzen(TBefehlHaken haken) { BefehlHaken() = std::move(haken); }

// ---------------------------------------------------------------------------------------
// Geometry

bool TSpielfeldClient::ImBrett(const QPoint& p) const {
  return p.x() >= brett.links && p.x() < brett.rechts && p.y() >= brett.oben && p.y() < brett.unten;
}

bool TSpielfeldClient::CursorAufBrett() const {
  return cursor.x() >= 1 && cursor.x() <= 8 && cursor.y() >= 1 && cursor.y() <= 8;
}

bool TSpielfeldClient::InCursorZelle(const QPoint& p) const {
  if (!CursorAufBrett()) return false;
  const TRechteck z = TSpielfeldView::ZellRechteck(brett, cursor.x(), cursor.y());
  return p.x() >= z.links && p.x() < z.rechts && p.y() >= z.oben && p.y() < z.unten;
}

QSize TSpielfeldClient::MaximaleGroesse() const {
  const TReversiApp* app = TReversiApp::Instanz();
  if (app != nullptr && app->DruckZaehler() != 0) return QSize(kDruckMaximum, kDruckMaximum);
  return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// ---------------------------------------------------------------------------------------
// Notifications

void TSpielfeldClient::StellungGeaendert(const TStellung& stellung) {
  view->Aufbauen(stellung);
  zugWerte = TZugWerte{};
  FelderNeuzeichnen();
  emit StellungGewechselt();
}

void TSpielfeldClient::ZugGemeldet(const TStellung& stellung, const TZug& zug) {
  // 1.-3. Rebuild, preview or cross.
  view->ZugZeigen(stellung, zug);
  // 4. The cursor follows the move.
  if (zug.feld >= 0 && zug.feld < 64)
    cursor = QPoint(TSpielfeldView::ZellenX(zug.feld), TSpielfeldView::ZellenY(zug.feld));
  // 5. Redraw the squares.
  FelderNeuzeichnen();
}

void TSpielfeldClient::ZugGespielt(const TStellung& stellung, const TZug& zug) {
  zugWerte = TZugWerte{};
  ZugGemeldet(stellung, zug);
  emit StellungGewechselt();
}

void TSpielfeldClient::MenschWartet(TMensch* mensch) {
  if (mensch == eingabeSpieler) return;
  eingabeSpieler = mensch;
  emit EingabeGewechselt();
}

void TSpielfeldClient::ZugWerteSetzen(const TZugWerte& werte) {
  zugWerte = werte;
  FelderNeuzeichnen();
}

void TSpielfeldClient::FelderNeuzeichnen() {
  // Qt erases what it repaints, so the squares are repainted in full; that shows what
  // the partial drawing over the previous picture would.
  update(QRect(brett.links, brett.oben, brett.rechts - brett.links, brett.unten - brett.oben));
}

// ---------------------------------------------------------------------------------------
// Painting

void TSpielfeldClient::Neuzeichnen() { update(); }

void TSpielfeldClient::DruckBild(QPainter& dc, bool erase, const QRect& rechteck) {
  if (erase && !rechteck.isEmpty()) dc.fillRect(rechteck, palette().color(QPalette::Window));
  Zeichnen(dc, true);
}

void TSpielfeldClient::BildschirmBild(QPainter& dc, bool erase, const QRect& rechteck) {
  DruckBild(dc, erase, rechteck);
  // The move values belong to the screen only; the printed board stays as it is.
  ZugWerteZeichnen(dc, brett, zugWerte, font());
}

void TSpielfeldClient::Zeichnen(QPainter& dc, bool voll) const { Zeichnen(dc, voll, brett); }

void TSpielfeldClient::Zeichnen(QPainter& dc, bool voll, const TRechteck& b) const {
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, false);
  const TAnzeigeOptionen optionen = AnzeigeOptionen();
  if (voll) RahmenZeichnen(dc, b, optionen.dreiD);
  for (int x = 1; x <= 8; ++x) {
    for (int y = 1; y <= 8; ++y) ZelleZeichnen(dc, b, x, y, voll, optionen.dreiD);
  }
  if (voll && optionen.koordinaten) KoordinatenZeichnen(dc, b, optionen);
  dc.restore();
}

QColor TSpielfeldClient::Knopffarbe() const { return palette().color(QPalette::Window); }

void TSpielfeldClient::RahmenZeichnen(QPainter& dc, const TRechteck& b, bool dreiD) const {
  const TRechteck r{b.links - 2, b.oben - 2, b.rechts + 2, b.unten + 2};
  const QColor trennung = Anzeigefarbe(kFarbeFeldrand);
  Rechteck(dc, r, trennung, Anzeigefarbe(kFarbeFeld));
  if (!dreiD) return;
  const int l = r.links, t = r.oben, rr = r.rechts, u = r.unten;
  dc.setPen(Stift(Heller(trennung)));
  Linienzug(dc, {QPoint(l - 1, u), QPoint(l - 1, t - 1), QPoint(rr + 1, t - 1)});
  dc.setPen(Stift(Dunkler(Knopffarbe())));
  for (int i = 1; i <= 3; ++i) Linienzug(dc, {QPoint(l + 2, u + i), QPoint(rr + i, u + i), QPoint(rr + i, t + 2)});
}

void TSpielfeldClient::ZelleZeichnen(QPainter& dc, const TRechteck& b, int x, int y, bool voll, bool dreiD) const {
  const TRechteck z = TSpielfeldView::ZellRechteck(b, x, y);
  const int l = z.links, t = z.oben, r = z.rechts, u = z.unten;
  const int w = r - l;
  const int m = w < 55 ? 4 : 6;
  const int zelle = TSpielfeldView::Zelle(x, y);
  const QColor feld = Anzeigefarbe(kFarbeFeld);
  const QColor trennung = Anzeigefarbe(kFarbeFeldrand);

  // 1. Background.
  if (voll) {
    if (w < 16) {
      Rechteck(dc, z, feld, feld);
    } else {
      Rechteck(dc, z, trennung, feld);
      if (dreiD) {
        dc.setPen(Stift(Heller(trennung)));
        Linienzug(dc, {QPoint(r - 1, t + 1), QPoint(r - 1, u - 1), QPoint(l, u - 1)});
      }
    }
  } else if (view->besetzt[zelle] == 0 && r - l > 4 && u - t > 4) {
    dc.fillRect(QRect(l + 2, t + 2, w - 4, u - t - 4), feld);
  }

  // 2. The rest only where a disc fits.
  if (2 * m >= w) return;
  dc.save();
  dc.setRenderHint(QPainter::Antialiasing, true);

  // 3. Disc.
  if (view->besetzt[zelle] != 0) {
    const QColor spieler = Anzeigefarbe(FarbIndexVonInhalt(view->stein[zelle]));
    if (dreiD) {
      dc.setPen(BogenStift(Dunkler(feld), 2));
      dc.setBrush(Qt::NoBrush);
      Bogen(dc, l + m + 2, t + m + 1, r - m + 2, u - m + 1, QPoint(l, u), QPoint(r, t));
    }
    dc.setPen(BogenStift(spieler));
    dc.setBrush(spieler);
    dc.drawEllipse(EllipsenRahmen(l + m, t + m, r - m, u - m));
    if (dreiD) {
      dc.setPen(BogenStift(Heller(spieler)));
      dc.setBrush(Qt::NoBrush);
      Bogen(dc, l + m, t + m, r - m, u - m, QPoint((l + r) / 2, t), QPoint(l, (t + u) / 2));
      Bogen(dc, l + m + 1, t + m + 1, r - 1 - m, u - 1 - m, QPoint((2 * l + r) / 3, t), QPoint(l, (2 * t + u) / 3));
    }
  }

  // 4. Preview ring.
  if (view->vorschau[zelle] != 0) {
    dc.setPen(BogenStift(Anzeigefarbe(FarbIndexVonInhalt(view->vorschauFarbe[zelle]))));
    dc.setBrush(Qt::NoBrush);
    dc.drawEllipse(EllipsenRahmen(l + m, t + m, r - m, u - m));
  }
  dc.restore();

  // 5. Cross.
  if (view->kreuz[zelle] != 0) {
    const int d = (w - 2 * m) / 3;
    const int cx = (l + r) / 2, cy = (t + u) / 2;
    const int farbe = view->kreuzFarbe[zelle];
    dc.setPen(Stift(farbe == 0 ? Anzeigefarbe(kFarbeKreuz) : Anzeigefarbe(FarbIndexVonInhalt(farbe))));
    Linie(dc, QPoint(cx - d, cy - d), QPoint(cx + d + 1, cy + d + 1));
    Linie(dc, QPoint(cx - d, cy + d), QPoint(cx + d + 1, cy - d - 1));
  }
}

void TSpielfeldClient::KoordinatenZeichnen(QPainter& dc, const TRechteck& b, const TAnzeigeOptionen& optionen) const {
  for (int x = 1; x <= 8; ++x) {
    TRechteck z = TSpielfeldView::ZellRechteck(b, x, 0);
    const int w = z.rechts - z.links, h = z.unten - z.oben;
    z.links += w / 4 - 2;
    z.rechts -= w / 4 - 2;
    z.oben += h / 3;
    z.unten -= h / 3;
    const int versatz = (z.unten - z.oben) / 2;
    z.oben += versatz;
    z.unten += versatz;
    PlaketteZeichnen(dc, z, QChar('a' + x - 1), optionen.dreiD);
  }
  for (int y = 1; y <= 8; ++y) {
    TRechteck z = TSpielfeldView::ZellRechteck(b, 0, y);
    const int w = z.rechts - z.links, h = z.unten - z.oben;
    z.links += w / 3;
    z.rechts -= w / 3;
    z.oben += h / 4 - 2;
    z.unten -= h / 4 - 2;
    const int versatz = (z.rechts - z.links) / 2;
    z.links += versatz;
    z.rechts += versatz;
    PlaketteZeichnen(dc, z, QChar(optionen.schachNotation ? '9' - y : '0' + y), optionen.dreiD);
  }
}

void TSpielfeldClient::PlaketteZeichnen(QPainter& dc, TRechteck z, QChar zeichen, bool dreiD) const {
  const QColor feld = Anzeigefarbe(kFarbeFeld);
  const QColor trennung = Anzeigefarbe(kFarbeFeldrand);
  QColor hintergrund = feld;
  if (z.rechts - z.links < 12 || z.unten - z.oben < 12) {
    // Too small for a plaque: the text alone, 12 x 12 around the centre.
    const int cx = (z.links + z.rechts) / 2, cy = (z.oben + z.unten) / 2;
    z = TRechteck{cx - 6, cy - 6, cx + 6, cy + 6};
    hintergrund = Knopffarbe();
    dc.fillRect(QRect(z.links, z.oben, 12, 12), hintergrund);
  } else {
    if (dreiD) {
      const QColor schatten = Dunkler(Knopffarbe());
      Rechteck(dc, TRechteck{z.links + 3, z.oben + 3, z.rechts + 3, z.unten + 3}, schatten, schatten);
    }
    Rechteck(dc, z, trennung, feld);
    if (dreiD) {
      dc.setPen(Stift(Heller(trennung)));
      Linienzug(dc,
                {QPoint(z.rechts - 1, z.oben + 1), QPoint(z.rechts - 1, z.unten - 1), QPoint(z.links, z.unten - 1)});
    }
  }
  // The single character, centred on one line.
  const int hoehe = z.unten - z.oben, breite = z.rechts - z.links;
  QFont schrift = font();
  schrift.setPixelSize(std::max(7, std::min(hoehe, breite) - 3));
  dc.setFont(schrift);
  // Dark text on a light ground, light text on a dark one.
  dc.setPen(hintergrund.lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black));
  dc.drawText(QRect(z.links, z.oben, breite, hoehe), Qt::AlignCenter | Qt::TextSingleLine, QString(zeichen));
}

// ---------------------------------------------------------------------------------------
// Input

bool TSpielfeldClient::Akzeptiert(int geraet) const {
  return eingabeSpieler != nullptr && eingabeSpieler->AkzeptiertEingabe(geraet);
}

void TSpielfeldClient::KandidatMelden() {
  if (eingabeSpieler == nullptr || !CursorAufBrett()) return;
  eingabeSpieler->ZeigeKandidat(TZug{eingabeSpieler->Farbe(), TSpielfeldView::Zelle(cursor.x(), cursor.y())});
}

void TSpielfeldClient::ZugAbgeben() {
  if (eingabeSpieler == nullptr || !CursorAufBrett()) return;
  TMensch* mensch = eingabeSpieler;
  mensch->SetzeZug(TZug{mensch->Farbe(), TSpielfeldView::Zelle(cursor.x(), cursor.y())});
  mensch->ZugMelden();
}

void TSpielfeldClient::ZeigerBewegt(const QPoint& p) {
  if (!ImBrett(p) || InCursorZelle(p)) return;
  cursor = TSpielfeldView::ZelleBeiPunkt(brett, p);
  KandidatMelden();
}

void TSpielfeldClient::resizeEvent(QResizeEvent* ereignis) {
  TMDIClient_Reversi::resizeEvent(ereignis);
  brett = TSpielfeldView::BrettRechteckBerechnen(width(), height());
  update();
}

void TSpielfeldClient::mouseMoveEvent(QMouseEvent* ereignis) {
  if (Akzeptiert(kGeraetMaus)) ZeigerBewegt(ereignis->position().toPoint());
}

void TSpielfeldClient::mousePressEvent(QMouseEvent* ereignis) {
  // The right button's menu comes as the context-menu event.
  if (ereignis->button() != Qt::LeftButton || !Akzeptiert(kGeraetMaus)) return;
  const QPoint p = ereignis->position().toPoint();
  ZeigerBewegt(p);
  // The pointer's candidate may have ended the wait (it goes through the controller).
  if (Akzeptiert(kGeraetMaus) && InCursorZelle(p)) ZugAbgeben();
}

void TSpielfeldClient::keyPressEvent(QKeyEvent* ereignis) {
  if (!Akzeptiert(kGeraetTastatur)) {
    TMDIClient_Reversi::keyPressEvent(ereignis);
    return;
  }
  // The key itself.
  switch (ereignis->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ZugAbgeben();
      break;
    case Qt::Key_Backspace:
      Posten(kBefehlZurueck);
      break;
    default: {
      if (!CursorAufBrett()) cursor = QPoint(4, 4);
      int x = cursor.x(), y = cursor.y();
      switch (ereignis->key()) {
        case Qt::Key_PageUp:
          y = 1;
          break;
        case Qt::Key_PageDown:
          y = 8;
          break;
        case Qt::Key_Home:
          x = 1;
          break;
        case Qt::Key_End:
          x = 8;
          break;
        case Qt::Key_Left:
          if (x > 1) --x;
          break;
        case Qt::Key_Up:
          if (y > 1) --y;
          break;
        case Qt::Key_Right:
          if (x < 8) ++x;
          break;
        case Qt::Key_Down:
          if (y < 8) ++y;
          break;
        default:
          break;
      }
      cursor = QPoint(x, y);
      KandidatMelden();
      break;
    }
  }
  // The character it types comes after the key, as its own input.
  const QString text = ereignis->text();
  if (!text.isEmpty() && Akzeptiert(kGeraetTastatur)) ZeichenVerarbeiten(text.at(0));
}

void TSpielfeldClient::ZeichenVerarbeiten(QChar zeichen) {
  const char16_t c = zeichen.unicode();
  if (c >= u'1' && c <= u'8') {
    const int ziffer = c - u'0';
    if (!CursorAufBrett()) cursor = QPoint(4, 4);
    cursor.setY(AnzeigeOptionen().schachNotation ? 9 - ziffer : ziffer);
  } else if ((c >= u'a' && c <= u'h') || (c >= u'A' && c <= u'H')) {
    if (!CursorAufBrett()) cursor = QPoint(4, 4);
    cursor.setX((c >= u'a' ? c - u'a' : c - u'A') + 1);
  }
  KandidatMelden();
}

// ---------------------------------------------------------------------------------------
// Context menu

void TSpielfeldClient::MenueAnlegen() {
  menue = new QMenu(this);
  for (int i = 0; i < 9; ++i) {
    const TMenuePunkt& punkt = kMenuePunkte[i];
    QAction* aktion = menue->addAction(QString::fromUtf8(punkt.text));
    aktion->setData(punkt.id);
    if (StringVorhanden(punkt.id)) aktion->setStatusTip(QString::fromStdString(LadeString(punkt.id)));
    const int befehl = punkt.befehl;
    connect(aktion, &QAction::triggered, this, [befehl] { Posten(befehl); });
    aktionen[i] = aktion;
    if (punkt.trennerDanach) menue->addSeparator();
  }
  connect(menue, &QMenu::aboutToShow, this, &TSpielfeldClient::MenueAktualisieren);
}

QAction* TSpielfeldClient::MenueAktion(int id) const {
  for (QAction* aktion : aktionen) {
    if (aktion != nullptr && aktion->data().toInt() == id) return aktion;
  }
  return nullptr;
}

void TSpielfeldClient::MenueAktualisieren() {
  const TSpielleitung* s = gSpielleitung;
  MenueAktion(202)->setEnabled(s != nullptr && !s->AmEnde());
  MenueAktion(203)->setEnabled(s != nullptr && !s->AmAnfang());
  MenueAktion(207)->setEnabled(s != nullptr && s->KannZugErlauben());
  MenueAktion(208)->setEnabled(s != nullptr && s->AktiverSpieler() != 0);
  MenueAktion(209)->setEnabled(s != nullptr && s->ComputerDenkt());
}

void TSpielfeldClient::contextMenuEvent(QContextMenuEvent* ereignis) {
  MenueAktualisieren();
  menue->exec(ereignis->globalPos());
}
