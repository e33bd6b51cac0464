#include "ui/UhrChild.h"

#include "ui/UhrClient.h"

namespace {

// Title, system menu, minimise and close, but no maximise button.
constexpr Qt::WindowFlags kRahmenOhneMaximieren = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                  Qt::WindowCloseButtonHint;

}  // namespace

TUhrChild::TUhrChild(const QString& titel, QWidget* parent)
    : TMDIChild_Reversi(titel, new TUhrClient, parent), client(static_cast<TUhrClient*>(widget())) {
  setWindowFlags(kRahmenOhneMaximieren);
  setMinimumSize(MinimaleGroesse());
  setMaximumSize(MaximaleGroesse());
}

void TUhrChild::UhrZuordnen(TUhr* uhr) { client->UhrZuordnen(uhr); }
