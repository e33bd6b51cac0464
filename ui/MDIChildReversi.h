// Base of the four child frames: restores the window's placement from the settings store
// under "Position\<FensterName>" when it is set up and saves it when it goes away, fits it
// into the MDI area, forwards the refresh message to its client, and answers whether it
// can be printed.
#pragma once

#include <QEvent>
#include <QMdiSubWindow>

#include "game/Einstellungen.h"

class TMDIClient_Reversi;

// The refresh message (WM_USER + 2) as a Qt event type, sent to every child frame.
QEvent::Type AktualisierenEreignis();

class TMDIChild_Reversi : public QMdiSubWindow {
  Q_OBJECT
 public:
  // `client` becomes the frame's widget (null: a plain widget).
  TMDIChild_Reversi(const QString& titel, QWidget* client, QWidget* parent = nullptr);
  ~TMDIChild_Reversi() override;

  // The client's IstDruckbar; false when the client is not of the base kind.
  bool IstDruckbar() const;
  // The client when it is of the base kind, else null.
  TMDIClient_Reversi* ReversiClient() const;

  // Default placement rectangle, relative to the MDI client.
  virtual TRechteck StandardRechteck() const = 0;
  // The window's settings name.
  virtual const char* FensterName() const = 0;
  // Tracking limits; the default leaves Qt's.
  virtual QSize MinimaleGroesse() const { return {}; }
  virtual QSize MaximaleGroesse() const { return {}; }
  // Whether the window shrinks with its sides in proportion when it must (the board).
  virtual bool SeitenHalten() const { return false; }

  // Window set-up: reads the placement (defaulting to StandardRechteck) and applies it;
  // a saved maximised state comes back maximised, every other state normal. Call once
  // the frame has been added to the MDI area.
  void FensterEinrichten();
  // No placement was stored: the window stands at its default place.
  bool OhnePlatzierung() const { return ohnePlatzierung; }
  // Fits the window into the visible part of the MDI area: at its default place it is
  // scaled by `massstab` (below 1: the default layout does not fit) with the minimum size
  // kept; a place outside the area is then moved inside and made no larger than the area;
  // a place inside stays as it is. A maximised window fills the area already.
  void Einpassen(double massstab = 1.0);
  // StandardRechteck as a Qt rectangle, and whether the window is there (or where the
  // default layout shrunk as a whole put it).
  QRect StandardPlatz() const;
  bool AmStandardPlatz() const;
  // The factor by which the default place shrinks to lie inside an area of `flaeche`;
  // 1 when it lies inside.
  double StandardMassstab(const QSize& flaeche) const;
  // Window clean-up: writes the current placement. Runs once, from the close or from
  // the program's shutdown, whichever comes first.
  void FensterAufraeumen();

  // "Position\<FensterName>".
  std::string PlatzierungsSchluessel() const;

 protected:
  bool event(QEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  bool aufgeraeumt = false;
  bool ohnePlatzierung = false;
  // The default place as the last shrinking of the default layout made it.
  QRect skalierterStandard;
  // The last rectangle of the normal state (Qt keeps none for MDI children).
  QRect normalRechteck;
};
