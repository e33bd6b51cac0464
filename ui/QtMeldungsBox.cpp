#include "ui/QtMeldungsBox.h"

#include <QMessageBox>

namespace {

TQtMeldungsBox::THaken& Haken() {
  static TQtMeldungsBox::THaken haken;
  return haken;
}

QMessageBox::Icon AlsSymbol(TBoxSymbol symbol) {
  switch (symbol) {
    case TBoxSymbol::Fehler:
      return QMessageBox::Critical;
    case TBoxSymbol::Warnung:
      return QMessageBox::Warning;
    case TBoxSymbol::Information:
      return QMessageBox::Information;
    case TBoxSymbol::Frage:
      return QMessageBox::Question;
    case TBoxSymbol::Keines:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void TQtMeldungsBox::TestHakenSetzen(THaken haken) { Haken() = std::move(haken); }

TBoxAntwort TQtMeldungsBox::Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) {
  return Anzeigen(besitzer.data(), text, knoepfe, symbol);
}

TBoxAntwort TQtMeldungsBox::Anzeigen(QWidget* besitzer, const std::string& text, TBoxKnoepfe knoepfe,
                                     TBoxSymbol symbol) {
  if (Haken()) return Haken()(text, knoepfe);
  QMessageBox box(AlsSymbol(symbol), QString::fromUtf8(kBoxTitel), QString::fromStdString(text),
                  QMessageBox::NoButton, besitzer);
  switch (knoepfe) {
    case TBoxKnoepfe::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case TBoxKnoepfe::JaNein:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case TBoxKnoepfe::WiederholenAbbrechen:
      box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
      break;
  }
  if (besitzer == nullptr) box.setWindowModality(Qt::ApplicationModal);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return TBoxAntwort::Ja;
    case QMessageBox::No:
      return TBoxAntwort::Nein;
    case QMessageBox::Retry:
      return TBoxAntwort::Wiederholen;
    case QMessageBox::Cancel:
      return TBoxAntwort::Abbrechen;
    default:
      break;
  }
  return knoepfe == TBoxKnoepfe::JaNein ? TBoxAntwort::Nein
         : knoepfe == TBoxKnoepfe::WiederholenAbbrechen ? TBoxAntwort::Abbrechen
                                                        : TBoxAntwort::Ok;
}

bool TQtMeldungsBox::Frage(QWidget* besitzer, const std::string& text) {
  return Anzeigen(besitzer, text, TBoxKnoepfe::JaNein, TBoxSymbol::Keines) == TBoxAntwort::Ja;
}
