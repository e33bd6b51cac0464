// The print-preview frame: the active child's printout as page images under a tool bar
// (previous, next, one page, two pages, the page text, print, close). It runs modally in
// place of the main window; closing it by the button or the close box ends the run.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <memory>

class QAction;
class QEventLoop;
class QLineEdit;
class QPrinter;
class TApxPrintout;

// Commands and glyphs of the preview bar; print is the menu's 113.
constexpr int kVorschauZurueck = 24500;
constexpr int kVorschauVor = 24501;
constexpr int kVorschauEineSeite = 24502;
constexpr int kVorschauZweiSeiten = 24503;
constexpr int kVorschauSchliessen = 24505;
constexpr int kVorschauDrucken = 113;
constexpr int kGlypheDrucker = 24604;

class TApxPreviewWin : public QMainWindow {
  Q_OBJECT
 public:
  // `fenster` is the client window whose printout is shown.
  TApxPreviewWin(QPrinter& drucker, const QString& titel, QWidget* fenster, QWidget* parent = nullptr);
  ~TApxPreviewWin() override;

  // Shows the frame and runs it modally until it is closed.
  void Ausfuehren();

  int ErsteSeite() const { return ersteSeite; }
  int ZweiteSeite() const { return zweiteSeite; }
  // The page text of the bar, e.g. "Page 1" or "Page 2 - 3".
  QString SeitenText() const;
  // The bar's action of a command (24500-24505, 113), or null.
  QAction* Aktion(int befehl) const;
  // The shown page images (the second is null in one-page view or past the last page).
  const QImage& SeitenBild(int i) const { return bilder[i]; }

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  void Befehl(int befehl);
  void SeitenZeigen();
  void Freigaben();
  QAction* Knopf(int befehl, int glyphe);
  void Luecke(int breite);

  std::unique_ptr<TApxPrintout> printout;
  int ersteSeite = 1;
  int zweiteSeite = 1;
  // False until a page command was used: the bar shows "%s 1" until then.
  bool geblaettert = false;
  QImage bilder[2];
  QLineEdit* seitenFeld = nullptr;
  QWidget* flaeche = nullptr;
  QEventLoop* schleife = nullptr;
  QAction* aktionen[6] = {};
};
