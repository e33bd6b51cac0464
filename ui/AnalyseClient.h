// The analysis window's client: a list of the search's report lines in a fixed-pitch
// font that fills the client; the newest line is selected and scrolled into view.
#pragma once

#include <QFont>

#include "game/AnalyseAnzeige.h"
#include "ui/MDIClientReversi.h"

class QListWidget;

class TAnalyseClient : public TMDIClient_Reversi, public TAnalyseAnzeige {
  Q_OBJECT
 public:
  explicit TAnalyseClient(QWidget* parent = nullptr);

  // The controller's side.
  void ZeileHinzufuegen(const std::string& zeile) override;
  void Leeren() override;
  // The same for a line already in Qt's form.
  void ZeileAnhaengen(const QString& zeile);

  // The base's operations: nothing to redraw or print.
  void Neuzeichnen() override {}
  void DruckBild(QPainter&, bool, const QRect&) override {}
  void BildschirmBild(QPainter&, bool, const QRect&) override {}
  bool IstDruckbar() const override { return false; }

  QListWidget* Liste() const { return liste; }
  // "Courier New", 14 pixels high, or the system's fixed-pitch font of that height.
  static QFont ListenSchrift();

 protected:
  void resizeEvent(QResizeEvent* ereignis) override;

 private:
  QListWidget* liste = nullptr;  // control id 25000
};
