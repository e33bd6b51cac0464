// The file dialogs of loading and saving games, with QFileDialog: the request's filters,
// start folder and default extension; saving asks before overwriting, loading takes only
// an existing file.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "game/DateiDialog.h"

class TQtDateiDialog : public TDateiDialogSystem {
 public:
  explicit TQtDateiDialog(QWidget* besitzer = nullptr) : besitzer(besitzer) {}
  void BesitzerSetzen(QWidget* neu) { besitzer = neu; }
  bool Ausfuehren(const TDateiDialogAnfrage& anfrage, std::string& pfad) override;

  // Tests: the dialog as built is handed to the hook instead of being run; the hook
  // answers OK (true, with the path) or Cancel. Empty: the dialog runs.
  using THaken = std::function<bool(const TDateiDialogAnfrage& anfrage, std::string& pfad)>;
  static void TestHakenSetzen(THaken haken);

  // The name filters of the dialog ("label (pattern)") built from the request.
  static QStringList NamensFilter(const TDateiDialogAnfrage& anfrage);

 private:
  QPointer<QWidget> besitzer;
};
