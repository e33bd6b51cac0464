#include "ui/MDIClientReversi.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>

#include "ui/ReversiApp.h"

TMDIClient_Reversi::TMDIClient_Reversi(QWidget* parent) : QWidget(parent) {
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  setPalette(p);
  setAutoFillBackground(true);
}

void TMDIClient_Reversi::Malen(QPainter& dc, bool erase, const QRect& rechteck) {
  TReversiApp* app = TReversiApp::Instanz();
  QPrinter* drucker = app != nullptr ? app->Drucker(false) : nullptr;
  if (app != nullptr && app->DruckZaehler() != 0 && drucker != nullptr && !rechteck.isEmpty()) {
    drucker->setFromTo(1, 1);
    DruckBild(dc, erase, rechteck);
  } else {
    BildschirmBild(dc, erase, rechteck);
  }
}

void TMDIClient_Reversi::paintEvent(QPaintEvent* ereignis) {
  QPainter dc(this);
  Malen(dc, true, ereignis->rect());
}
