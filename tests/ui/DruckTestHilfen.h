// What the printing tests share: a child window of the program's kind whose client counts
// its screen and printer paints and draws a recognisable picture, a main window with an
// MDI area to hold it, and the PDF pages of a print job turned into PNG images.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "ui/MDIChildReversi.h"
#include "ui/MDIClientReversi.h"
#include "ui/ReversiApp.h"
#include "ui/UiTestHilfen.h"

namespace druckhilfen {

// Counts its paints; the printer version draws a black frame and a red disc filling the
// rectangle it is given, the screen version a blue ground.
class TZaehlClient : public TMDIClient_Reversi {
 public:
  explicit TZaehlClient(bool druckbar) : druckbar(druckbar) {}
  void Neuzeichnen() override {}
  void DruckBild(QPainter& dc, bool, const QRect& rechteck) override {
    ++druckBilder;
    druckRechteck = rechteck;
    druckGroesse = size();
    zaehlerBeimDruck = TReversiApp::Instanz() != nullptr ? TReversiApp::Instanz()->DruckZaehler() : -1;
    dc.save();
    dc.setPen(QPen(Qt::black, 4));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(rechteck.adjusted(2, 2, -2, -2));
    dc.setPen(Qt::NoPen);
    dc.setBrush(Qt::red);
    const int rand = rechteck.width() / 4;
    dc.drawEllipse(rechteck.adjusted(rand, rand, -rand, -rand));
    dc.restore();
  }
  void BildschirmBild(QPainter& dc, bool, const QRect& rechteck) override {
    ++bildschirmBilder;
    dc.fillRect(rechteck, Qt::blue);
  }
  bool IstDruckbar() const override { return druckbar; }

  bool druckbar;
  int druckBilder = 0;
  int bildschirmBilder = 0;
  QRect druckRechteck;
  QSize druckGroesse;
  int zaehlerBeimDruck = 0;
};

class TZaehlKind : public TMDIChild_Reversi {
 public:
  TZaehlKind(const QString& titel, bool druckbar) : TMDIChild_Reversi(titel, new TZaehlClient(druckbar)) {}
  TZaehlClient* Zaehler() const { return static_cast<TZaehlClient*>(widget()); }
  TRechteck StandardRechteck() const override { return TRechteck{10, 10, 250, 210}; }
  const char* FensterName() const override { return "DruckTest"; }
};

// A main window with an MDI area, shown.
struct THauptfenster {
  THauptfenster() {
    fenster.setCentralWidget(area);
    fenster.setGeometry(60, 50, 800, 600);
    fenster.show();
  }
  // Adds `kind`, sets it up and makes it the current child.
  template <class T>
  T* Hinzufuegen(T* kind) {
    area->addSubWindow(kind);
    kind->FensterEinrichten();
    kind->show();
    area->setActiveSubWindow(kind);
    return kind;
  }
  QMainWindow fenster;
  QMdiArea* area = new QMdiArea;
};

// The pages of a PDF file as PNG images at 50 pixels per inch; empty when the converter
// failed. Skips the test when pdftoppm is not installed.
inline std::vector<QImage> PdfSeiten(const QString& pdf, const QString& ordner) {
  const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (programm.isEmpty()) return {};
  const QString praefix = QDir(ordner).filePath(QStringLiteral("seite"));
  QProcess prozess;
  prozess.start(programm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf, praefix});
  if (!prozess.waitForFinished(30000) || prozess.exitCode() != 0) return {};
  std::vector<QImage> seiten;
  const QStringList dateien = QDir(ordner).entryList({QStringLiteral("seite*.png")}, QDir::Files, QDir::Name);
  for (const QString& datei : dateien) seiten.emplace_back(QDir(ordner).filePath(datei));
  return seiten;
}

inline bool PdftoppmVorhanden() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

// Share of the image's pixels that are not (nearly) white.
inline double DeckungsAnteil(const QImage& bild) {
  if (bild.isNull()) return 0;
  const QImage b = bild.convertToFormat(QImage::Format_RGB32);
  long gefaerbt = 0;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const QColor c = b.pixelColor(x, y);
      if (c.red() < 235 || c.green() < 235 || c.blue() < 235) ++gefaerbt;
    }
  }
  return double(gefaerbt) / (double(b.width()) * b.height());
}

// Bounding box of the pixels near `farbe` (each channel within `toleranz`).
inline QRect FarbFlaeche(const QImage& bild, const QColor& farbe, int toleranz = 40) {
  const QImage b = bild.convertToFormat(QImage::Format_RGB32);
  QRect flaeche;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      const QColor c = b.pixelColor(x, y);
      if (std::abs(c.red() - farbe.red()) <= toleranz && std::abs(c.green() - farbe.green()) <= toleranz &&
          std::abs(c.blue() - farbe.blue()) <= toleranz) {
        flaeche |= QRect(x, y, 1, 1);
      }
    }
  }
  return flaeche;
}

}  // namespace druckhilfen
