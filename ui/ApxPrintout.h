// The printout of one child window: paints the window's client onto the page so that a
// screen pixel covers the same size on paper as on the screen. While it paints, the
// window is resized to the scaled page and the printing count is raised, so the client
// draws its printer version; afterwards the window gets its former size back. The
// client's first printer paint narrows the page range to 1..1: one page is printed.
#pragma once

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;
class QPrinter;

class TApxPrintout {
 public:
  // `fenster` is the client window to print; `skalieren` scales by screen over printer
  // resolution (always on in the program).
  TApxPrintout(QPrinter& drucker, const QString& titel, QWidget* fenster, bool skalieren = true);

  const QString& Titel() const { return titel; }

  // Printing begins: the window's font (or Arial of 12 units) on the printer, one line
  // as its height plus leading, and the page range 1 .. (maximised height / lines per
  // page) + 1, until the first paint narrows it.
  void DruckBeginnen();
  int MinSeite() const { return minSeite; }
  int MaxSeite() const { return maxSeite; }
  int ZeilenHoehe() const { return zeilenHoehe; }
  const QFont& DruckSchrift() const { return schrift; }
  bool HatSeite(int seite) const { return seite >= minSeite && seite <= maxSeite; }

  // Paints page `seite` through `dc`; `geraeteSeite` is the printable area in the
  // device coordinates of `dc` (the printer's own, or a preview image's).
  void SeiteDrucken(QPainter& dc, const QRect& geraeteSeite, int seite);

  // The whole job on the printer: begins the document, prints the pages of the range
  // (the first paint leaves one), ends it. False when the printer could not be opened.
  bool Drucken();

  // A preview image of page `seite`: the whole sheet, `breite` pixels wide, white paper
  // with the printed area where the printer puts it.
  QImage SeitenBild(int seite, int breite);

  // The printed page size in the window's pixels (page size times screen over printer
  // resolution).
  QSize SkalierteSeite() const;

 private:
  QPrinter& drucker;
  QString titel;
  QPointer<QWidget> fenster;
  bool skalieren;
  int minSeite = 1;
  int maxSeite = 1;
  int zeilenHoehe = 10;
  QFont schrift;
  bool begonnen = false;
};
