// The "Analysis options" dialog: which move values the board shows (every legal move, the
// best, the best N; only where a human is to move) and how deep the review of a game
// searches (its midgame depth, and from how many empty squares it solves exactly). The
// settings it was given change only on OK; "Defaults" puts the controls back to the
// program's defaults.
#pragma once

#include <QDialog>

#include "game/AnalyseEinstellungen.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

class TAnalyseDialog : public QDialog {
  Q_OBJECT
 public:
  TAnalyseDialog(QWidget* parent, TAnalyseEinstellungen& einstellungen);

  // The controls (tests).
  QRadioButton* AuswahlKnopf(TZugwertAuswahl auswahl) const { return auswahlKnoepfe[static_cast<int>(auswahl)]; }
  QSpinBox* AnzahlFeld() const { return anzahl; }
  QCheckBox* NurMenschFeld() const { return nurMensch; }
  QSpinBox* TiefeFeld() const { return tiefe; }
  QSpinBox* ExaktFeld() const { return exakt; }

  void accept() override;

 private:
  void Anzeigen(const TAnalyseEinstellungen& e);

  TAnalyseEinstellungen& einstellungen;
  QRadioButton* auswahlKnoepfe[3] = {};
  QSpinBox* anzahl = nullptr;
  QCheckBox* nurMensch = nullptr;
  QCheckBox* expert = nullptr;
  QSpinBox* tiefe = nullptr;
  QSpinBox* exakt = nullptr;
};
