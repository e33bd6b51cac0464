// The analysis window's frame: "Analyse" placement, no maximise button, at most
// 400 x 1000, around a TAnalyseClient.
#pragma once

#include "ui/MDIChildReversi.h"

class TAnalyseAnzeige;
class TAnalyseClient;

class TAnalyseChild : public TMDIChild_Reversi {
  Q_OBJECT
 public:
  TAnalyseChild(const QString& titel, QWidget* parent = nullptr);

  // What the controller is given as its analysis window.
  TAnalyseAnzeige* Anzeige() const;
  TAnalyseClient* Client() const { return client; }

  TRechteck StandardRechteck() const override { return {400, 0, 780, 540}; }
  const char* FensterName() const override { return "Analyse"; }
  QSize MaximaleGroesse() const override { return {400, 1000}; }

 private:
  TAnalyseClient* client;
};
