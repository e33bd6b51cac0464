// Message boxes as QMessageBox, captioned "Orvandel", owned by a window. Questions have
// no icon. Tests answer every box through a hook instead of showing it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/MeldungsBox.h"

class TQtMeldungsBox : public TMeldungsBox {
 public:
  explicit TQtMeldungsBox(QWidget* besitzer = nullptr) : besitzer(besitzer) {}
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override;

  // Shows a box owned by `besitzer` (null: no owner).
  static TBoxAntwort Anzeigen(QWidget* besitzer, const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol);
  // A Yes/No question without icon; true on Yes.
  static bool Frage(QWidget* besitzer, const std::string& text);

  // Tests: every box goes to the hook (text, buttons) and is not shown; empty: shown.
  using THaken = std::function<TBoxAntwort(const std::string& text, TBoxKnoepfe knoepfe)>;
  static void TestHakenSetzen(THaken haken);

 private:
  QPointer<QWidget> besitzer;
};
