// The levels dialog's transfer buffer: its fields in control order, all unchecked and
// unselected when new, and the combo box record's selection by index and by item data.
#include "game/SpielerDialogTransfer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const char* Adresse(const void* p) { return static_cast<const char*>(p); }

TEST(SpielerDialogTransferTest, FieldsFollowTheControlOrder) {
  TSpielerDialogTransfer t;
  std::vector<const char*> felder;
  for (const TSpielerDialogFelder& s : t.spieler) {
    for (const void* feld : {static_cast<const void*>(&s.mensch), static_cast<const void*>(&s.maus),
                             static_cast<const void*>(&s.tastatur), static_cast<const void*>(&s.computer),
                             static_cast<const void*>(&s.stufe), static_cast<const void*>(&s.hash),
                             static_cast<const void*>(&s.variation), static_cast<const void*>(&s.permanentBrain),
                             static_cast<const void*>(&s.buch)}) {
      felder.push_back(Adresse(feld));
    }
  }
  felder.push_back(Adresse(&t.anzugSpieler1));
  felder.push_back(Adresse(&t.anzugWechselnd));
  felder.push_back(Adresse(&t.anzugSpieler2));
  ASSERT_EQ(felder.size(), 21u);
  for (size_t i = 1; i < felder.size(); ++i) EXPECT_LT(felder[i - 1], felder[i]) << "field " << i + 1;
  EXPECT_EQ(&t.Spieler(1), &t.spieler[0]);
  EXPECT_EQ(&t.Spieler(2), &t.spieler[1]);
}

TEST(SpielerDialogTransferTest, ANewBufferHasNothingCheckedOrSelected) {
  const TSpielerDialogTransfer t;
  for (const TSpielerDialogFelder& s : t.spieler) {
    for (int32_t zustand : {s.mensch, s.maus, s.tastatur, s.computer, s.permanentBrain, s.buch})
      EXPECT_EQ(zustand, kNichtAngekreuzt);
    for (const TComboBoxDaten* box : {&s.stufe, &s.hash, &s.variation}) {
      EXPECT_TRUE(box->texte.empty());
      EXPECT_EQ(box->auswahlIndex, -1);
      EXPECT_EQ(box->auswahlText, "");
    }
  }
  EXPECT_EQ(t.anzugSpieler1 + t.anzugWechselnd + t.anzugSpieler2, 0);
  EXPECT_EQ(kAngekreuzt, 1);
}

TEST(SpielerDialogTransferTest, ComboBoxSelectsByIndexAndByItemData) {
  TComboBoxDaten box;
  int32_t wert = 99;
  EXPECT_FALSE(box.AusgewaehlteDaten(wert));
  box.Hinzufuegen("eins", 10);
  box.Hinzufuegen("zwei", 20);
  box.Hinzufuegen("noch zwei", 20);
  EXPECT_EQ(box.texte, (std::vector<std::string>{"eins", "zwei", "noch zwei"}));
  EXPECT_EQ(box.daten, (std::vector<int32_t>{10, 20, 20}));

  box.Auswaehlen(0);
  EXPECT_EQ(box.auswahlIndex, 0);
  EXPECT_EQ(box.auswahlText, "eins");
  ASSERT_TRUE(box.AusgewaehlteDaten(wert));
  EXPECT_EQ(wert, 10);

  EXPECT_TRUE(box.AuswaehlenNachDaten(20));
  EXPECT_EQ(box.auswahlIndex, 1) << "the first entry with that item data";
  EXPECT_EQ(box.auswahlText, "zwei");

  EXPECT_FALSE(box.AuswaehlenNachDaten(30));
  EXPECT_EQ(box.auswahlIndex, 1) << "an unknown item data leaves the selection";

  for (int32_t ungueltig : {-1, 3, 100}) {
    box.Auswaehlen(1);
    box.Auswaehlen(ungueltig);
    EXPECT_EQ(box.auswahlIndex, -1);
    EXPECT_EQ(box.auswahlText, "");
    EXPECT_FALSE(box.AusgewaehlteDaten(wert));
  }
}

}  // namespace
