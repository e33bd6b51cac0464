// The colours dialog: the transfer filled from the settings in list order, the controls
// and their texts, "&Change ..." only with a selection, the sample following the list,
// Cancel after a change leaving everything, OK applying, and the real colour chooser
// getting the selected colour and the run's custom colours and handing them back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "UiTestHilfen.h"
#include "ui/FarbDialog.h"
#include "ui/Farben.h"

namespace {

class FarbDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { AnzeigeEinstellungenZuruecksetzen(); }
  void TearDown() override {
    TFarbDialog::FarbwahlHakenSetzen({});
    AnzeigeEinstellungenZuruecksetzen();
  }
  TScratchEinstellungen einstellungen{"farb-dialog-"};
};

// Distinct colours for the five display colours.
constexpr uint32_t kFarben[kAnzahlFarben] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F};

void FarbenSetzen() {
  for (int i = 0; i < kAnzahlFarben; ++i) SetzeFarbe(i, kFarben[i]);
}

// Runs the dialog, doing `schritte` once it shows, and returns exec()'s result.
int Ausfuehren(TFarbDialog& dialog, const std::function<void()>& schritte) {
  QTimer::singleShot(0, &dialog, schritte);
  return dialog.exec();
}

TEST_F(FarbDialogTest, TransferListsTheFiveColoursInDialogOrder) {
  FarbenSetzen();
  SetzeAnzeigeOptionen(TAnzeigeOptionen{true, false, true, true});
  TFarbDialogTransfer t;
  FarbTransferFuellen(t);
  const std::pair<const char*, uint32_t> erwartet[] = {{"Player 1", kFarben[kFarbeSpieler1]},
                                                       {"Player 2", kFarben[kFarbeSpieler2]},
                                                       {"Separation of squares", kFarben[kFarbeFeldrand]},
                                                       {"Cross on non-empties", kFarben[kFarbeKreuz]},
                                                       {"Background", kFarben[kFarbeFeld]}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.liste[i].text.toStdString(), erwartet[i].first) << i;
    EXPECT_EQ(t.liste[i].farbe, erwartet[i].second) << i;
  }
  EXPECT_TRUE(t.koordinaten);
  EXPECT_FALSE(t.zuegeZeigen);
  EXPECT_TRUE(t.dreiD);
  EXPECT_TRUE(t.schachNotation);

  // Applying goes back the same way.
  AnzeigeEinstellungenZuruecksetzen();
  t.liste[2].farbe = 0x112233;
  FarbTransferUebernehmen(t);
  EXPECT_EQ(Farbe(kFarbeFeldrand), 0x112233u);
  EXPECT_EQ(Farbe(kFarbeFeld), kFarben[kFarbeFeld]);
  EXPECT_EQ(Farbe(kFarbeKreuz), kFarben[kFarbeKreuz]);
  EXPECT_TRUE(AnzeigeOptionen().koordinaten);
  EXPECT_FALSE(AnzeigeOptionen().zuegeZeigen);
  EXPECT_TRUE(AnzeigeOptionen().schachNotation);
}

TEST_F(FarbDialogTest, ControlsTextsAndTheChangeButtonNeedsASelection) {
  FarbenSetzen();
  TFarbDialogTransfer t;
  FarbTransferFuellen(t);
  TFarbDialog dialog(nullptr, t);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Colors and others");
  auto* gruppe = dialog.findChild<QGroupBox*>("23002");
  ASSERT_NE(gruppe, nullptr);
  EXPECT_EQ(gruppe->title().toStdString(), "Colors for");
  EXPECT_EQ(dialog.Liste()->objectName(), "23001");
  EXPECT_EQ(dialog.Liste()->count(), 5);
  EXPECT_TRUE(dialog.Liste()->selectedItems().isEmpty());
  EXPECT_EQ(dialog.AendernKnopf()->text().toStdString(), "&Change ...");
  EXPECT_EQ(dialog.Muster()->objectName(), "23011");
  bool aktuell = false;
  for (QLabel* l : dialog.findChildren<QLabel*>()) aktuell |= l->text() == "Current Color:";
  EXPECT_TRUE(aktuell);
  const char* texte[4] = {"&Show coordinates", "&Indicate legal moves", "&3D-Effects",
                          "&Chesslike Notation (a1 = lower left corner)"};
  const bool zustand[4] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dialog.Optionsfeld(i)->text().toStdString(), texte[i]);
    EXPECT_EQ(dialog.Optionsfeld(i)->objectName(), QString::number(23003 + i));
    EXPECT_EQ(dialog.Optionsfeld(i)->isChecked(), zustand[i]) << i;
  }

  EXPECT_FALSE(dialog.AendernKnopf()->isEnabled());
  for (int zeile = 0; zeile < 5; ++zeile) {
    dialog.Liste()->setCurrentRow(zeile);
    EXPECT_TRUE(dialog.AendernKnopf()->isEnabled());
    EXPECT_EQ(dialog.MusterFarbe(), t.liste[zeile].farbe) << zeile;
    EXPECT_EQ(dialog.Muster()->palette().color(QPalette::Window), AlsQColor(t.liste[zeile].farbe));
  }
  dialog.Liste()->clearSelection();
  EXPECT_FALSE(dialog.AendernKnopf()->isEnabled());
}

TEST_F(FarbDialogTest, NothingIsSelectedWhenTheDialogShows) {
  TFarbDialogTransfer t;
  FarbTransferFuellen(t);
  TFarbDialog dialog(nullptr, t);
  Ausfuehren(dialog, [&] {
    dialog.Liste()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.Liste()->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.AendernKnopf()->isEnabled());
    dialog.reject();
  });
}

TEST_F(FarbDialogTest, CancelAfterAChangeLeavesEverythingOkAppliesIt) {
  FarbenSetzen();
  TFarbDialog::FarbwahlHakenSetzen([](uint32_t& farbe) {
    EXPECT_EQ(farbe, kFarben[kFarbeKreuz]) << "the chooser starts from the entry's colour";
    farbe = 0x336699;
    return true;
  });
  TFarbDialogTransfer t;
  FarbTransferFuellen(t);
  const TFarbDialogTransfer vorher = t;

  for (const bool ok : {false, true}) {
    TFarbDialog dialog(nullptr, t);
    const int ergebnis = Ausfuehren(dialog, [&] {
      dialog.Liste()->setCurrentRow(3);  // "Cross on non-empties"
      dialog.AendernKnopf()->click();
      EXPECT_EQ(dialog.MusterFarbe(), 0x336699u);
      dialog.Optionsfeld(0)->setChecked(true);
      dialog.Optionsfeld(2)->setChecked(false);
      if (ok) {
        dialog.accept();
      } else {
        dialog.reject();
      }
    });
    if (!ok) {
      EXPECT_EQ(ergebnis, QDialog::Rejected);
      for (int i = 0; i < 5; ++i) EXPECT_EQ(t.liste[i].farbe, vorher.liste[i].farbe) << i;
      EXPECT_EQ(t.koordinaten, vorher.koordinaten);
      EXPECT_EQ(t.dreiD, vorher.dreiD);
      EXPECT_EQ(Farbe(kFarbeKreuz), kFarben[kFarbeKreuz]);
      continue;
    }
    ASSERT_EQ(ergebnis, QDialog::Accepted);
    EXPECT_EQ(t.liste[3].farbe, 0x336699u);
    EXPECT_TRUE(t.koordinaten);
    EXPECT_FALSE(t.dreiD);
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(t.liste[i].farbe, vorher.liste[i].farbe) << i;
    // The caller applies it.
    FarbTransferUebernehmen(t);
    EXPECT_EQ(Farbe(kFarbeKreuz), 0x336699u);
    EXPECT_TRUE(AnzeigeOptionen().koordinaten);
    EXPECT_FALSE(AnzeigeOptionen().dreiD);
    for (int i : {kFarbeSpieler1, kFarbeSpieler2, kFarbeFeld, kFarbeFeldrand}) EXPECT_EQ(Farbe(i), kFarben[i]) << i;
  }
}

TEST_F(FarbDialogTest, ChooserCancelChangesNothing) {
  TFarbDialog::FarbwahlHakenSetzen([](uint32_t& farbe) {
    farbe = 0xABCDEF;
    return false;
  });
  TFarbDialogTransfer t;
  FarbTransferFuellen(t);
  TFarbDialog dialog(nullptr, t);
  const int ergebnis = Ausfuehren(dialog, [&] {
    dialog.Liste()->setCurrentRow(0);
    dialog.AendernKnopf()->click();
    EXPECT_EQ(dialog.MusterFarbe(), 0x000000u);
    dialog.accept();
  });
  EXPECT_EQ(ergebnis, QDialog::Accepted);
  EXPECT_EQ(t.liste[0].farbe, 0x000000u);
}

TEST_F(FarbDialogTest, TheRealChooserGetsTheColourAndTheCustomColoursAndGivesThemBack) {
  SetzeEigeneFarbe(5, 0x00AA55);
  TFarbDialogTransfer t;
  FarbTransferFuellen(t);
  TFarbDialog dialog(nullptr, t);
  bool gesehen = false;
  const int ergebnis = Ausfuehren(dialog, [&] {
    dialog.Liste()->setCurrentRow(4);  // "Background", 0x008000
    // The chooser is modal: answer it from the event loop once it shows.
    QTimer::singleShot(0, [&] {
      auto* waehler = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (waehler == nullptr) {
        ADD_FAILURE() << "no colour chooser";
        return;
      }
      gesehen = true;
      EXPECT_EQ(AlsFarbwert(waehler->currentColor()), 0x008000u);
      for (int i = 0; i < 16; ++i) EXPECT_EQ(AlsFarbwert(QColorDialog::customColor(i)), EigeneFarbe(i)) << i;
      // The user stores a custom colour and picks one.
      QColorDialog::setCustomColor(15, AlsQColor(0x224466));
      waehler->setCurrentColor(AlsQColor(0x5060A0));
      waehler->accept();
    });
    dialog.AendernKnopf()->click();
    dialog.accept();
  });
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(ergebnis, QDialog::Accepted);
  EXPECT_EQ(t.liste[4].farbe, 0x5060A0u);
  EXPECT_EQ(EigeneFarbe(15), 0x224466u) << "kept for the next chooser of the run";
  EXPECT_EQ(EigeneFarbe(5), 0x00AA55u);
}

}  // namespace
