// The colours dialog (23000, "Colors and others"): the five display colours in a list
// with a sample and a chooser, and the four display options. The transfer buffer is
// written only on OK; applying it is the caller's step.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QLabel;

// One list entry: its text and its item value, the colour.
struct TFarbEintrag {
  QString text;
  uint32_t farbe = 0;
};

// The dialog's data in control order: the list (no entry selected) and four check boxes.
struct TFarbDialogTransfer {
  // "Player 1", "Player 2", "Separation of squares", "Cross on non-empties", "Background".
  std::array<TFarbEintrag, 5> liste;
  bool koordinaten = false;
  bool zuegeZeigen = true;
  bool dreiD = true;
  bool schachNotation = false;
};

// The display colour index of each list entry, in list order.
inline constexpr std::array<int, 5> kFarbListenIndex = {0, 1, 3, 4, 2};

// From the current display settings.
void FarbTransferFuellen(TFarbDialogTransfer& transfer);
// To the display settings (not to the settings store).
void FarbTransferUebernehmen(const TFarbDialogTransfer& transfer);

class TFarbDialog : public QDialog {
  Q_OBJECT
 public:
  TFarbDialog(QWidget* parent, TFarbDialogTransfer& transfer);

  // Tests: replaces the colour chooser; gets the colour to start from, returns true on
  // OK with the chosen colour in `farbe`. Empty: the chooser is shown.
  using TFarbwahlHaken = std::function<bool(uint32_t& farbe)>;
  static void FarbwahlHakenSetzen(TFarbwahlHaken haken);

  // The controls (tests).
  QListWidget* Liste() const { return liste; }
  QLabel* Muster() const { return muster; }
  QPushButton* AendernKnopf() const { return aendern; }
  QCheckBox* Optionsfeld(int i) const { return optionen[i]; }
  // The colour the sample shows.
  uint32_t MusterFarbe() const { return musterFarbe; }

  void accept() override;

 private:
  // The selected list row, -1 for none.
  int Auswahl() const;
  void AuswahlGeaendert();
  void FarbeAendern();
  void MusterSetzen(uint32_t farbe);
  // The colour chooser, fully opened, with the 16 custom colours.
  static bool FarbeWaehlen(QWidget* besitzer, uint32_t& farbe);

  // Data.
  TFarbDialogTransfer& transfer;
  std::array<uint32_t, 5> farben{};
  QListWidget* liste = nullptr;
  QLabel* muster = nullptr;
  QPushButton* aendern = nullptr;
  std::array<QCheckBox*, 4> optionen{};
  uint32_t musterFarbe = 0;
};
