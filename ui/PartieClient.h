// The notation window's client: a four-column list (number, move, time, total) that
// fills the client and is rebuilt from the observed game record after each of its
// changes, with a disc in the mover's colour per row and an arrow on the entry that
// follows the board's position (never on a pass). Prints the move list and a diagram
// of move numbers. The column widths live under "Einteilung Zugliste".
#pragma once

#include <QPixmap>
#include <array>

#include "game/NotationsAnzeige.h"
#include "game/Zeit.h"
#include "ui/MDIClientReversi.h"

class QAction;
class QDateTime;
class QMenu;
class QTreeWidget;
class TPartie;

// Key of the column widths.
inline constexpr const char* kZuglistenSchluessel = "Einteilung Zugliste";

// Indices of the state images.
enum TNotationsBild : int {
  kBildStein1 = 0,  // disc of colour 1
  kBildStein2 = 1,  // disc of colour 2
  kBildPfeil1 = 2,  // arrow in the colour of colour 1
  kBildPfeil2 = 3,  // arrow in the colour of colour 2
  kAnzahlNotationsBilder = 4,
};

// Ids of the popup menu 400.
enum TNotationsBefehl : int {
  kNotationVor = 401,
  kNotationZurueck = 402,
  kNotationAnfang = 403,
  kNotationEnde = 404,
  kNotationSchliessen = 405,
};

class TPartieClient : public TMDIClient_Reversi, public TNotationsAnzeige {
  Q_OBJECT
 public:
  explicit TPartieClient(QWidget* parent = nullptr);
  // Writes the current column widths.
  ~TPartieClient() override;

  // The record's observer.
  void Aktualisieren() override;
  void SetzePartie(TPartie* partie) override;
  TPartie* Partie() const { return partie; }

  // The base's operations.
  void Neuzeichnen() override;
  void DruckBild(QPainter& dc, bool erase, const QRect& rechteck) override;
  void BildschirmBild(QPainter& dc, bool erase, const QRect& rechteck) override;
  bool IstDruckbar() const override { return true; }

  // The printed page's text: heading with the moment of printing, then the move list.
  static QString DruckText(const TPartie& partie, const QDateTime& zeitpunkt);
  // The text of diagram cell (column i, row j), both 0..8.
  static QString DiagrammText(const TPartie& partie, int i, int j);
  // Durations as the columns show them.
  static QString ZeitText(TZeit zeit, bool stundenErzwingen);

  // The parts, for the frame and for tests.
  QTreeWidget* Liste() const { return liste; }
  const QPixmap& Bild(int index) const { return bilder[index]; }
  QMenu* KontextMenue() const { return menue; }
  // Enables the popup items from the record, as before the menu opens.
  void MenueAktualisieren();
  // The image index a row shows (-1 for none); the row's state image.
  static int BildVonZeile(const QTreeWidget* liste, int zeile);

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;
  void contextMenuEvent(QContextMenuEvent* ereignis) override;

 private:
  void ListeFuellen();
  void BilderErzeugen();
  void ZeileEinfuegen(const QString& nummer, int bild, const QString& zug, const QString& zeit,
                      const QString& gesamt);
  void SpaltenbreitenSpeichern();
  void Befehl(int id);

  // Data.
  QTreeWidget* liste = nullptr;  // control id 24000
  TPartie* partie = nullptr;     // not owned
  std::array<QPixmap, kAnzahlNotationsBilder> bilder;
  QMenu* menue = nullptr;
  std::array<QAction*, 5> aktionen{};  // 401 .. 405
};
