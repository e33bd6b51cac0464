// The "Evaluation graph" window's frame: "Bewertungsgraph" placement at (0, 340, 780, 540),
// at least 240 x 140, around a TBewertungsClient.
#pragma once

#include "ui/MDIChildReversi.h"

class TBewertungsClient;

class TBewertungsChild : public TMDIChild_Reversi {
  Q_OBJECT
 public:
  TBewertungsChild(const QString& titel, QWidget* parent = nullptr);

  TBewertungsClient* Client() const { return client; }

  TRechteck StandardRechteck() const override { return {0, 340, 780, 540}; }
  const char* FensterName() const override { return "Bewertungsgraph"; }
  QSize MinimaleGroesse() const override { return {240, 140}; }

 private:
  TBewertungsClient* client;
};
