#include "ui/ReversiApp.h"

#include <QMetaObject>
#include <QPrinter>

#include "platform/StringTabelle.h"

TSpielleitung* gSpielleitung = nullptr;

namespace {
TReversiApp* gApp = nullptr;
}

TReversiApp::TReversiApp() : name(QString::fromStdString(LadeString(kStrProgramm))) { gApp = this; }

TReversiApp::~TReversiApp() {
  if (gApp == this) gApp = nullptr;
}

TReversiApp* TReversiApp::Instanz() { return gApp; }

bool TReversiApp::Starten() { return false; }

QPrinter* TReversiApp::Drucker(bool anlegen) {
  if (!drucker && anlegen) drucker = std::make_unique<QPrinter>();
  return drucker.get();
}

void TReversiApp::SpielstandSetzen(int, int, int) {}

void TReversiApp::SpielstandFarben() {}

void TReversiApp::BefehlPosten(int) {}

void TReversiApp::SchliessenPosten() {}
