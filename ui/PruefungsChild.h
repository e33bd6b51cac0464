// The "Game review" window's frame: "Pruefung" placement (the first time beside the
// board), at least 280 x 240, around a TPruefungsClient.
#pragma once

#include "ui/MDIChildReversi.h"

class TPruefungsClient;

class TPruefungsChild : public TMDIChild_Reversi {
  Q_OBJECT
 public:
  TPruefungsChild(const QString& titel, QWidget* parent = nullptr);

  TPruefungsClient* Client() const { return client; }

  TRechteck StandardRechteck() const override { return {400, 0, 840, 540}; }
  const char* FensterName() const override { return "Pruefung"; }
  QSize MinimaleGroesse() const override { return {280, 240}; }

 private:
  TPruefungsClient* client;
};
