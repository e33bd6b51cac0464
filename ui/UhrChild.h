// The clock window's frame: "Uhr" placement, no maximise button, tracking limits
// 135 x 70 to 300 x 150, around a TUhrClient.
#pragma once

#include "ui/MDIChildReversi.h"

class TUhr;
class TUhrClient;

class TUhrChild : public TMDIChild_Reversi {
  Q_OBJECT
 public:
  TUhrChild(const QString& titel, QWidget* parent = nullptr);

  // Hands the clock to the client (the controller's when never called).
  void UhrZuordnen(TUhr* uhr);
  TUhrClient* Client() const { return client; }

  TRechteck StandardRechteck() const override { return {0, 400, 200, 500}; }
  const char* FensterName() const override { return "Uhr"; }
  QSize MinimaleGroesse() const override { return {135, 70}; }
  QSize MaximaleGroesse() const override { return {300, 150}; }

 private:
  TUhrClient* client;
};
