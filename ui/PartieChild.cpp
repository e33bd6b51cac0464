#include "ui/PartieChild.h"

#include "game/Spielleitung.h"
#include "ui/PartieClient.h"
#include "ui/ReversiApp.h"

namespace {

// Title, system menu, minimise and close, but no maximise button.
constexpr Qt::WindowFlags kRahmenOhneMaximieren = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                  Qt::WindowCloseButtonHint;

}  // namespace

TPartieChild::TPartieChild(const QString& titel, QWidget* parent)
    : TMDIChild_Reversi(titel, new TPartieClient, parent), client(static_cast<TPartieClient*>(widget())) {
  setWindowFlags(kRahmenOhneMaximieren);
  setMinimumSize(MinimaleGroesse());
  setMaximumSize(MaximaleGroesse());
}

TPartieChild::~TPartieChild() {
  // A record that still shows this window must not call it after it is gone.
  if (gSpielleitung != nullptr && gSpielleitung->Partie().Anzeige() == client) gSpielleitung->NotationsfensterSetzen(nullptr);
}

TNotationsAnzeige* TPartieChild::Anzeige() const { return client; }
