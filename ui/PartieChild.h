// The notation window's frame: "Notation" placement, no maximise button, tracking
// limits 160 x 140 to 300 x 600, around a TPartieClient.
#pragma once

#include "ui/MDIChildReversi.h"

class TNotationsAnzeige;
class TPartieClient;

class TPartieChild : public TMDIChild_Reversi {
  Q_OBJECT
 public:
  TPartieChild(const QString& titel, QWidget* parent = nullptr);
  ~TPartieChild() override;

  // What the record is given as its observer.
  TNotationsAnzeige* Anzeige() const;
  TPartieClient* Client() const { return client; }

  TRechteck StandardRechteck() const override { return {200, 400, 400, 540}; }
  const char* FensterName() const override { return "Notation"; }
  QSize MinimaleGroesse() const override { return {160, 140}; }
  QSize MaximaleGroesse() const override { return {300, 600}; }

 private:
  TPartieClient* client;
};
