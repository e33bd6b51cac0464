#include "ui/AnalyseChild.h"

#include "ui/AnalyseClient.h"

namespace {

// Title, system menu, minimise and close, but no maximise button.
constexpr Qt::WindowFlags kRahmenOhneMaximieren = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                                  Qt::WindowCloseButtonHint;

}  // namespace

TAnalyseChild::TAnalyseChild(const QString& titel, QWidget* parent)
    : TMDIChild_Reversi(titel, new TAnalyseClient, parent), client(static_cast<TAnalyseClient*>(widget())) {
  setWindowFlags(kRahmenOhneMaximieren);
  setMaximumSize(MaximaleGroesse());
}

TAnalyseAnzeige* TAnalyseChild::Anzeige() const { return client; }
