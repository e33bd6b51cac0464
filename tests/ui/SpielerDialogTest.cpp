// The levels dialog: its controls, the transfer in and out, the enabling and the checks
// made on OK, each refusal with its focus, the memory question, and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiTestHilfen.h"
#include "game/Konfiguration.h"
#include "game/SpielerDialogTransfer.h"
#include "game/StufenTexte.h"
#include "search/HashTableGenerator.h"
#include "ui/Farben.h"
#include "ui/QtMeldungsBox.h"
#include "ui/SpielerDialog.h"
#include "ui/StaticCircle.h"

namespace {

constexpr int64_t kMB = 1048576;

// A list of `anzahl` entries with item data 0..anzahl-1 and the entry `auswahl` selected.
TComboBoxDaten Liste(int anzahl, std::string (*text)(int), int auswahl) {
  TComboBoxDaten d;
  for (int i = 0; i < anzahl; ++i) d.Hinzufuegen(text(i), i);
  d.Auswaehlen(auswahl);
  return d;
}

struct TSpalteVorgabe {
  bool mensch = true;
  bool maus = true;
  bool tastatur = true;
  int stufe = 13;
  int hash = 3;
  int variation = 1;
  bool brain = true;
  bool buch = true;
};

TSpielerDialogTransfer Transfer(const TSpalteVorgabe& a, const TSpalteVorgabe& b, int anzug = kAnzugWechselnd) {
  TSpielerDialogTransfer t;
  const TSpalteVorgabe* v[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    TSpielerDialogFelder& f = t.spieler[i];
    f.mensch = v[i]->mensch ? kAngekreuzt : kNichtAngekreuzt;
    f.computer = v[i]->mensch ? kNichtAngekreuzt : kAngekreuzt;
    f.maus = v[i]->maus;
    f.tastatur = v[i]->tastatur;
    f.stufe = Liste(kAnzahlSpielstaerken, StufenText, v[i]->stufe);
    f.hash = Liste(kAnzahlHashGroessen, HashText, v[i]->hash);
    f.variation = Liste(kAnzahlVariationen, VariationsText, v[i]->variation);
    f.permanentBrain = v[i]->brain;
    f.buch = v[i]->buch;
  }
  t.anzugSpieler1 = anzug == kAnzugSpieler1;
  t.anzugWechselnd = anzug == kAnzugWechselnd;
  t.anzugSpieler2 = anzug == kAnzugSpieler2;
  return t;
}

TSpalteVorgabe Mensch(bool maus = true, bool tastatur = true) {
  TSpalteVorgabe s;
  s.maus = maus;
  s.tastatur = tastatur;
  return s;
}

TSpalteVorgabe Computer(int hash = 3, bool brain = true) {
  TSpalteVorgabe s;
  s.mensch = false;
  s.hash = hash;
  s.brain = brain;
  return s;
}

template <typename T>
T* Element(const TSpielerDialog& d, int id) {
  return qobject_cast<T*>(d.Steuerelement(id));
}

void Klicken(const TSpielerDialog& d, int id) {
  QWidget* w = d.Steuerelement(id);
  ASSERT_NE(w, nullptr) << id;
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
}

// Every test answers boxes through this recorder and a memory query of its choice.
class SpielerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TQtMeldungsBox::TestHakenSetzen([this](const std::string& text, TBoxKnoepfe knoepfe) {
      fragen.push_back(text);
      knoepfeGesehen.push_back(knoepfe);
      return antwort;
    });
    // Plenty of memory unless a test says otherwise.
    SpeicherSetzen(64.0 * 1024 * kMB, 32.0 * 1024 * kMB);
  }
  void TearDown() override {
    TQtMeldungsBox::TestHakenSetzen({});
    TSpielerDialog::SpeicherAbfrageSetzen({});
  }
  static void SpeicherSetzen(double gesamt, double verfuegbar, bool gueltig = true) {
    TSpielerDialog::SpeicherAbfrageSetzen([=] { return TSpeicherStatus{gesamt, verfuegbar, gueltig}; });
  }
  // A dialog shown as it would be, with a pool without tables.
  std::unique_ptr<TSpielerDialog> Oeffnen(TSpielerDialogTransfer& t) {
    auto d = std::make_unique<TSpielerDialog>(nullptr, t);
    d->GeneratorSetzen(&generator);
    d->show();
    return d;
  }
  // OK pressed: true when the dialog closed with OK.
  static bool OkDruecken(TSpielerDialog& d) {
    Klicken(d, kIdOk);
    return !d.isVisible() && d.result() == QDialog::Accepted;
  }

  THashTableGenerator generator;
  std::vector<std::string> fragen;
  std::vector<TBoxKnoepfe> knoepfeGesehen;
  TBoxAntwort antwort = TBoxAntwort::Nein;
};

// A pool whose tables are tiny, so that a test can hold "existing" tables of any size.
class TKleinerGenerator : public THashTableGenerator {
 protected:
  std::unique_ptr<THashTable> TabelleErzeugen(uint32_t) override { return std::make_unique<THashTable>(4); }
};

TEST_F(SpielerDialogTest, ControlsHaveTheirIdsTextsKindsAndPlaces) {
  struct TZeile {
    int id;
    const char* art;
    const char* text;
    int x, y, b, h;
  };
  const TZeile kZeilen[] = {
      {25010, "QGroupBox", "", 4, 24, 112, 150},
      {25011, "QRadioButton", "Human", 12, 33, 93, 9},
      {25016, "QCheckBox", "Enable mouse", 20, 45, 88, 9},
      {25017, "QCheckBox", "Enable keyboard", 20, 58, 92, 9},
      {25012, "QRadioButton", "Orvandel", 12, 76, 93, 9},
      {25013, "QComboBox", "", 19, 86, 88, 0},
      {25014, "QComboBox", "", 19, 103, 88, 0},
      {25015, "QComboBox", "", 19, 120, 88, 0},
      {25026, "QCheckBox", "Permanent brain", 19, 139, 91, 9},
      {25034, "QCheckBox", "Opening Book", 19, 155, 91, 9},
      {25018, "QGroupBox", "", 120, 24, 112, 150},
      {25019, "QRadioButton", "Human", 124, 32, 93, 9},
      {25024, "QCheckBox", "Enable mouse", 135, 46, 88, 9},
      {25025, "QCheckBox", "Enabel keyboard", 135, 58, 92, 9},
      {25020, "QRadioButton", "Orvandel", 124, 76, 91, 9},
      {25021, "QComboBox", "", 133, 86, 88, 0},
      {25022, "QComboBox", "", 133, 103, 88, 0},
      {25023, "QComboBox", "", 133, 120, 88, 0},
      {25027, "QCheckBox", "Permanent brain", 134, 139, 91, 9},
      {25035, "QCheckBox", "Opening Book", 134, 155, 91, 9},
      {25030, "QGroupBox", "First move of game", 4, 178, 228, 26},
      {25031, "QRadioButton", "Player &1", 12, 187, 60, 13},
      {25032, "QRadioButton", "&Alternating", 87, 187, 68, 13},
      {25033, "QRadioButton", "Player &2", 180, 187, 48, 13},
      {1, "QPushButton", "OK", 154, 210, 38, 14},
      {2, "QPushButton", "Cancel", 194, 210, 38, 14},
  };
  TSpielerDialogTransfer t = Transfer(Mensch(), Computer());
  auto d = Oeffnen(t);
  EXPECT_EQ(d->windowTitle(), "Levels and Interaction");
  EXPECT_TRUE(d->isModal());
  // 243 x 229 for the two columns and the first-move group, wider by the Expert group.
  EXPECT_EQ(d->size(), QSize(std::lround(356 * TSpielerDialog::kDluX), std::lround(229 * TSpielerDialog::kDluY)));
  for (const TZeile& z : kZeilen) {
    SCOPED_TRACE(z.id);
    QWidget* w = d->Steuerelement(z.id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(d->findChild<QWidget*>(QString::number(z.id)), w);
    EXPECT_TRUE(w->inherits(z.art)) << w->metaObject()->className();
    QString text;
    if (auto* k = qobject_cast<QAbstractButton*>(w)) text = k->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    EXPECT_EQ(text, QString::fromUtf8(z.text));
    // Left edge and width exactly; the top within the control's own height growth.
    EXPECT_EQ(w->x(), std::lround(z.x * TSpielerDialog::kDluX));
    EXPECT_EQ(w->width(), std::lround(z.b * TSpielerDialog::kDluX));
    const int oben = std::lround(z.y * TSpielerDialog::kDluY);
    EXPECT_LE(std::abs(w->y() - oben), 4);
    if (z.h > 0) {
      EXPECT_GE(w->height(), std::lround(z.h * TSpielerDialog::kDluY));
    }
  }
  auto* ok = Element<QPushButton>(*d, kIdOk);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(Element<QPushButton>(*d, kIdAbbrechen)->isDefault());
}

TEST_F(SpielerDialogTest, DiscsTakeThePlacesOfTheStaticsWithTheDiscColours) {
  SetzeFarbe(kFarbeSpieler1, 0x00112233);
  SetzeFarbe(kFarbeSpieler2, 0x00445566);
  TSpielerDialogTransfer t = Transfer(Mensch(), Computer());
  auto d = Oeffnen(t);
  // The placeholders are gone.
  EXPECT_EQ(d->Steuerelement(25028), nullptr);
  EXPECT_EQ(d->Steuerelement(25029), nullptr);
  EXPECT_EQ(d->findChild<QWidget*>("25028"), nullptr);
  EXPECT_EQ(d->findChild<QWidget*>("25029"), nullptr);
  const struct {
    int spalte, x;
    uint32_t farbe;
  } kKreise[] = {{0, 8, 0x00112233}, {1, 124, 0x00445566}};
  for (const auto& k : kKreise) {
    TStaticCircle* kreis = d->Farbkreis(k.spalte);
    ASSERT_NE(kreis, nullptr);
    EXPECT_EQ(kreis->parentWidget(), d.get());
    EXPECT_EQ(kreis->geometry(),
              QRect(std::lround(k.x * TSpielerDialog::kDluX), std::lround(12 * TSpielerDialog::kDluY),
                    std::lround(104 * TSpielerDialog::kDluX), std::lround(12 * TSpielerDialog::kDluY)));
    EXPECT_EQ(kreis->Farbe(), k.farbe);
    // The disc's centre shows the colour.
    const QImage bild = kreis->grab().toImage();
    EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() / 2), AlsQColor(k.farbe));
  }
  AnzeigeEinstellungenZuruecksetzen();
}

TEST_F(SpielerDialogTest, FillsEveryControlFromTheTransfer) {
  TSpalteVorgabe a = Mensch(false, true);
  a.stufe = 4;
  a.hash = 0;
  a.variation = 2;
  a.brain = false;
  a.buch = true;
  TSpalteVorgabe b = Computer(8, true);
  b.stufe = 21;
  b.variation = 0;
  b.buch = false;
  TSpielerDialogTransfer t = Transfer(a, b, kAnzugSpieler2);
  // A list without selection shows none.
  t.spieler[1].variation.Auswaehlen(-1);
  auto d = Oeffnen(t);
  const auto geprueft = [&](int id) { return Element<QAbstractButton>(*d, id)->isChecked(); };
  EXPECT_TRUE(geprueft(25011));
  EXPECT_FALSE(geprueft(25016));
  EXPECT_TRUE(geprueft(25017));
  EXPECT_FALSE(geprueft(25012));
  EXPECT_FALSE(geprueft(25026));
  EXPECT_TRUE(geprueft(25034));
  EXPECT_FALSE(geprueft(25019));
  EXPECT_TRUE(geprueft(25020));
  EXPECT_TRUE(geprueft(25024));
  EXPECT_TRUE(geprueft(25025));
  EXPECT_TRUE(geprueft(25027));
  EXPECT_FALSE(geprueft(25035));
  EXPECT_FALSE(geprueft(25031));
  EXPECT_FALSE(geprueft(25032));
  EXPECT_TRUE(geprueft(25033));
  const struct {
    int id;
    const TComboBoxDaten& daten;
  } kListen[] = {{25013, t.spieler[0].stufe},     {25014, t.spieler[0].hash}, {25015, t.spieler[0].variation},
                 {25021, t.spieler[1].stufe},     {25022, t.spieler[1].hash}, {25023, t.spieler[1].variation}};
  for (const auto& l : kListen) {
    SCOPED_TRACE(l.id);
    auto* box = Element<QComboBox>(*d, l.id);
    ASSERT_EQ(box->count(), static_cast<int>(l.daten.texte.size()));
    for (int i = 0; i < box->count(); ++i) {
      EXPECT_EQ(box->itemText(i).toStdString(), l.daten.texte[i]);
      EXPECT_EQ(box->itemData(i).toInt(), l.daten.daten[i]);
    }
    EXPECT_EQ(box->currentIndex(), l.daten.auswahlIndex);
  }
  EXPECT_EQ(Element<QComboBox>(*d, 25013)->currentText(), "Level 13, 20, 17");
  EXPECT_EQ(Element<QComboBox>(*d, 25022)->currentText(), "224.0 MB hash");
  EXPECT_EQ(Element<QComboBox>(*d, 25014)->currentText(), "No hash");
  EXPECT_EQ(Element<QComboBox>(*d, 25023)->currentIndex(), -1);
}

// Enabled state per column: device boxes exactly for a human, computer settings exactly for a computer.
void EnablingPruefen(const TSpielerDialog& d, bool mensch1, bool mensch2) {
  const int kGeraete[2][2] = {{25016, 25017}, {25024, 25025}};
  const int kRechner[2][5] = {{25013, 25014, 25015, 25026, 25034}, {25021, 25022, 25023, 25027, 25035}};
  const bool mensch[2] = {mensch1, mensch2};
  for (int s = 0; s < 2; ++s) {
    for (int id : kGeraete[s]) EXPECT_EQ(d.Steuerelement(id)->isEnabled(), mensch[s]) << id;
    for (int id : kRechner[s]) EXPECT_EQ(d.Steuerelement(id)->isEnabled(), !mensch[s]) << id;
  }
  // The type buttons, the first-move buttons and OK/Cancel are always enabled.
  for (int id : {25011, 25012, 25019, 25020, 25031, 25032, 25033, 1, 2})
    EXPECT_TRUE(d.Steuerelement(id)->isEnabled()) << id;
}

TEST_F(SpielerDialogTest, EnablingAtSetUpFollowsEachColumnsType) {
  const struct {
    bool mensch1, mensch2;
  } kFaelle[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(testing::Message() << f.mensch1 << f.mensch2);
    TSpielerDialogTransfer t = Transfer(f.mensch1 ? Mensch() : Computer(), f.mensch2 ? Mensch() : Computer());
    auto d = Oeffnen(t);
    EnablingPruefen(*d, f.mensch1, f.mensch2);
  }
}

TEST_F(SpielerDialogTest, ClickingATypeButtonSwapsThatColumnsEnablingAtOnce) {
  TSpielerDialogTransfer t = Transfer(Mensch(), Computer());
  auto d = Oeffnen(t);
  EnablingPruefen(*d, true, false);
  Klicken(*d, 25012);  // colour 1 "Orvandel"
  EXPECT_TRUE(Element<QRadioButton>(*d, 25012)->isChecked());
  EXPECT_FALSE(Element<QRadioButton>(*d, 25011)->isChecked());
  EnablingPruefen(*d, false, false);
  Klicken(*d, 25019);  // colour 2 "Human"
  EXPECT_FALSE(Element<QRadioButton>(*d, 25020)->isChecked());
  EnablingPruefen(*d, false, true);
  Klicken(*d, 25011);
  EnablingPruefen(*d, true, true);
  Klicken(*d, 25020);
  EnablingPruefen(*d, true, false);
  // The first-move buttons are a group of their own: they do not touch the columns.
  Klicken(*d, 25031);
  EXPECT_TRUE(Element<QRadioButton>(*d, 25031)->isChecked());
  EXPECT_FALSE(Element<QRadioButton>(*d, 25032)->isChecked());
  EXPECT_TRUE(Element<QRadioButton>(*d, 25011)->isChecked());
  EXPECT_TRUE(Element<QRadioButton>(*d, 25020)->isChecked());
}

TEST_F(SpielerDialogTest, HumanWithoutDevicesIsRefusedWithFocusOnItsMouseBox) {
  const struct {
    TSpalteVorgabe a, b;
    int fokus;
  } kFaelle[] = {
      {Mensch(false, false), Computer(), 25016},
      {Computer(), Mensch(false, false), 25024},
      {Mensch(false, false), Mensch(false, false), 25016},  // colour 1 is checked first
      {Mensch(true, true), Mensch(false, false), 25024},
  };
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(f.fokus);
    TSpielerDialogTransfer t = Transfer(f.a, f.b);
    const TSpielerDialogTransfer vorher = t;
    auto d = Oeffnen(t);
    EXPECT_FALSE(OkDruecken(*d));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->focusWidget(), d->Steuerelement(f.fokus));
    EXPECT_EQ(t, vorher);
    EXPECT_TRUE(fragen.empty());
  }
}

TEST_F(SpielerDialogTest, ADeviceBoxEitherWayLetsAHumanPass) {
  for (const auto& [maus, tastatur] : {std::pair{true, false}, std::pair{false, true}}) {
    TSpielerDialogTransfer t = Transfer(Mensch(maus, tastatur), Computer());
    auto d = Oeffnen(t);
    EXPECT_TRUE(OkDruecken(*d));
  }
  // A computer column's device boxes do not matter.
  TSpielerDialogTransfer t = Transfer(Mensch(), Computer());
  t.spieler[1].maus = t.spieler[1].tastatur = kNichtAngekreuzt;
  auto d = Oeffnen(t);
  EXPECT_TRUE(OkDruecken(*d));
}

TEST_F(SpielerDialogTest, TwoComputersWithPermanentBrainAreRefusedUntilBothAreCleared) {
  TSpielerDialogTransfer t = Transfer(Computer(3, true), Computer(3, true));
  const TSpielerDialogTransfer vorher = t;
  auto d = Oeffnen(t);
  EXPECT_FALSE(OkDruecken(*d));
  EXPECT_EQ(d->focusWidget(), d->Steuerelement(25026));
  Klicken(*d, 25026);
  EXPECT_FALSE(Element<QCheckBox>(*d, 25026)->isChecked());
  EXPECT_FALSE(OkDruecken(*d));
  EXPECT_EQ(d->focusWidget(), d->Steuerelement(25027));
  EXPECT_EQ(t, vorher);
  Klicken(*d, 25027);
  EXPECT_TRUE(OkDruecken(*d));
  EXPECT_EQ(t.spieler[0].permanentBrain, kNichtAngekreuzt);
  EXPECT_EQ(t.spieler[1].permanentBrain, kNichtAngekreuzt);
  EXPECT_TRUE(fragen.empty());
}

TEST_F(SpielerDialogTest, PermanentBrainOfOneComputerAgainstAHumanPasses) {
  TSpielerDialogTransfer t = Transfer(Computer(3, true), Mensch());
  t.spieler[1].permanentBrain = kAngekreuzt;
  auto d = Oeffnen(t);
  EXPECT_TRUE(OkDruecken(*d));
}

// Message 25090 with the need, the total and the available memory in MB.
std::string Warnung(double bedarf, double gesamt, double verfuegbar) {
  char text[300];
  std::snprintf(text, sizeof text,
                "You will need at least %1.0f MB new memory for hash tables, available are (from %1.1f MB physical "
                "memory) only %1.1f MB. Do you want to continue?",
                bedarf / kMB, gesamt / kMB, verfuegbar / kMB);
  return text;
}

TEST_F(SpielerDialogTest, MemoryWarningNoKeepsTheDialogOpenOnTheHashList) {
  // 224 MB needed; 100 MB available + 10 % of 1 GB is less.
  SpeicherSetzen(1024.0 * kMB, 100.0 * kMB);
  const struct {
    TSpalteVorgabe a, b;
    int64_t bedarf;
    int fokus;
  } kFaelle[] = {
      {Computer(8, false), Mensch(), 224 * kMB, 25014},
      {Mensch(), Computer(8, false), 224 * kMB, 25022},
      {Computer(1, false), Computer(8, false), 224 * kMB + 1835008, 25014},
  };
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(f.fokus);
    fragen.clear();
    TSpielerDialogTransfer t = Transfer(f.a, f.b);
    const TSpielerDialogTransfer vorher = t;
    auto d = Oeffnen(t);
    antwort = TBoxAntwort::Nein;
    EXPECT_FALSE(OkDruecken(*d));
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], Warnung(static_cast<double>(f.bedarf), 1024.0 * kMB, 100.0 * kMB));
    EXPECT_EQ(knoepfeGesehen.back(), TBoxKnoepfe::JaNein);
    EXPECT_EQ(d->focusWidget(), d->Steuerelement(f.fokus));
    EXPECT_EQ(t, vorher);
    // Yes confirms.
    antwort = TBoxAntwort::Ja;
    EXPECT_TRUE(OkDruecken(*d));
    EXPECT_EQ(fragen.size(), 2u);
  }
  EXPECT_EQ(Warnung(224.0 * kMB, 1024.0 * kMB, 100.0 * kMB),
            "You will need at least 224 MB new memory for hash tables, available are (from 1024.0 MB physical "
            "memory) only 100.0 MB. Do you want to continue?");
}

TEST_F(SpielerDialogTest, MemoryWarningComparesWithAvailablePlusATenthOfTotal) {
  // Index 3 needs 7 MB; total 10 MB gives 1 MB of grace.
  const double gesamt = 10.0 * kMB;
  const double grenze = 7.0 * kMB - 1.0 * kMB;
  const struct {
    double verfuegbar;
    bool frage;
  } kFaelle[] = {{grenze, false}, {grenze - 1, true}, {grenze + 4096, false}, {0, true}};
  for (const auto& f : kFaelle) {
    SCOPED_TRACE(f.verfuegbar);
    fragen.clear();
    SpeicherSetzen(gesamt, f.verfuegbar);
    TSpielerDialogTransfer t = Transfer(Mensch(), Computer(3, true));
    auto d = Oeffnen(t);
    antwort = TBoxAntwort::Ja;
    EXPECT_TRUE(OkDruecken(*d));
    EXPECT_EQ(fragen.size(), f.frage ? 1u : 0u);
  }
}

TEST_F(SpielerDialogTest, ExistingTablesNeedNoMemoryAndNeverWarn) {
  SpeicherSetzen(16.0 * kMB, 0.0);  // a machine with hardly anything left
  TKleinerGenerator vorhanden;
  ASSERT_NE(vorhanden.TryGetTable(8), nullptr);
  ASSERT_NE(vorhanden.TryGetTable(5), nullptr);
  const struct {
    TSpalteVorgabe a, b;
  } kFaelle[] = {
      {Computer(8, false), Computer(5, false)},
      {Computer(8, true), Mensch()},
      {Mensch(), Computer(5, true)},
      {Computer(2, false), Computer(4, false)},  // smaller than the existing table 8, which is released
  };
  for (const auto& f : kFaelle) {
    TSpielerDialogTransfer t = Transfer(f.a, f.b);
    auto d = std::make_unique<TSpielerDialog>(nullptr, t);
    d->GeneratorSetzen(&vorhanden);
    d->show();
    EXPECT_TRUE(OkDruecken(*d));
  }
  EXPECT_TRUE(fragen.empty());
}

TEST_F(SpielerDialogTest, HumanColumnsAndNoHashCountNothing) {
  SpeicherSetzen(16.0 * kMB, 0.0);
  // Both human with a large hash selected, or computers without hash.
  for (auto [a, b] : {std::pair{Mensch(), Mensch()}, std::pair{Computer(0, false), Computer(0, false)}}) {
    a.hash = a.mensch ? 8 : a.hash;
    b.hash = b.mensch ? 8 : b.hash;
    TSpielerDialogTransfer t = Transfer(a, b);
    auto d = Oeffnen(t);
    EXPECT_TRUE(OkDruecken(*d));
  }
  EXPECT_TRUE(fragen.empty());
}

TEST_F(SpielerDialogTest, UnknownMemoryStatusDoesNotAsk) {
  SpeicherSetzen(0, 0, false);
  TSpielerDialogTransfer t = Transfer(Computer(8, false), Mensch());
  auto d = Oeffnen(t);
  EXPECT_TRUE(OkDruecken(*d));
  EXPECT_TRUE(fragen.empty());
}

TEST_F(SpielerDialogTest, TheChecksRunInOrder) {
  // A human without devices wins over the memory check; permanent brain over it too.
  SpeicherSetzen(16.0 * kMB, 0.0);
  TSpielerDialogTransfer t = Transfer(Computer(8, true), Computer(8, true));
  auto d = Oeffnen(t);
  EXPECT_FALSE(OkDruecken(*d));
  EXPECT_EQ(d->focusWidget(), d->Steuerelement(25026));
  EXPECT_TRUE(fragen.empty());
  Klicken(*d, 25019);  // colour 2 becomes human, still with devices
  Element<QCheckBox>(*d, 25024)->setChecked(false);
  Element<QCheckBox>(*d, 25025)->setChecked(false);
  EXPECT_FALSE(OkDruecken(*d));
  EXPECT_EQ(d->focusWidget(), d->Steuerelement(25024));
  EXPECT_TRUE(fragen.empty());
  Klicken(*d, 25024);
  EXPECT_FALSE(OkDruecken(*d));  // now the memory question, answered No
  EXPECT_EQ(fragen.size(), 1u);
  EXPECT_EQ(d->focusWidget(), d->Steuerelement(25014));
}

TEST_F(SpielerDialogTest, CancelEscapeAndCloseLeaveTheTransferUntouched) {
  for (int art = 0; art < 3; ++art) {
    SCOPED_TRACE(art);
    // Settings that OK would refuse: Cancel does not check.
    TSpielerDialogTransfer t = Transfer(Mensch(false, false), Computer(8, true));
    const TSpielerDialogTransfer vorher = t;
    auto d = Oeffnen(t);
    Klicken(*d, 25012);
    Klicken(*d, 25031);
    Element<QComboBox>(*d, 25021)->setCurrentIndex(0);
    Klicken(*d, 25035);
    if (art == 0) Klicken(*d, kIdAbbrechen);
    if (art == 1) QTest::keyClick(d.get(), Qt::Key_Escape);
    if (art == 2) d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(t, vorher);
    EXPECT_TRUE(fragen.empty());
  }
}

TEST_F(SpielerDialogTest, OkWritesEveryControlIntoTheTransfer) {
  TSpielerDialogTransfer t = Transfer(Mensch(), Computer(3, true));
  auto d = Oeffnen(t);
  // Colour 1 becomes a computer at "1 min / move", 14 MB, no variation, no book; colour 2
  // a keyboard-only human; player 2 moves first. The disabled controls keep their values.
  Klicken(*d, 25012);
  Element<QComboBox>(*d, 25013)->setCurrentIndex(9);
  Element<QComboBox>(*d, 25014)->setCurrentIndex(4);
  Element<QComboBox>(*d, 25015)->setCurrentIndex(0);
  Klicken(*d, 25026);  // permanent brain was on
  Klicken(*d, 25034);  // book was on
  Klicken(*d, 25019);
  Klicken(*d, 25024);  // mouse off
  Klicken(*d, 25033);
  ASSERT_TRUE(OkDruecken(*d));

  TSpalteVorgabe a = Computer(4, false);
  a.stufe = 9;
  a.variation = 0;
  a.buch = false;
  TSpalteVorgabe b = Mensch(false, true);
  const TSpielerDialogTransfer erwartet = Transfer(a, b, kAnzugSpieler2);
  EXPECT_EQ(t, erwartet);
  EXPECT_EQ(t.spieler[0].stufe.auswahlText, "1 min / move");
  EXPECT_EQ(t.spieler[0].hash.auswahlText, "14.0 MB hash");
}

TEST_F(SpielerDialogTest, ConfigurationRoundTripThroughTheDialogChangesNothing) {
  TScratchEinstellungen einstellungen("spielerdialog-");
  TKonfiguration konfiguration;
  TSpielerDialogTransfer t;
  konfiguration.FuerDialog(t);
  const TSpielerDialogTransfer vorher = t;
  auto d = Oeffnen(t);
  EnablingPruefen(*d, true, false);
  ASSERT_TRUE(OkDruecken(*d));
  EXPECT_EQ(t, vorher);
  konfiguration.AusDialog(t);
  EXPECT_FALSE(konfiguration.IstComputer(1));
  EXPECT_TRUE(konfiguration.IstComputer(2));
  EXPECT_EQ(konfiguration.Stufe(2), kVorgabeStufe);
  EXPECT_EQ(konfiguration.HashIndex(2), kVorgabeHashIndex);
  EXPECT_EQ(konfiguration.Anzug(), kAnzugWechselnd);
}

TEST_F(SpielerDialogTest, EnterPressesOk) {
  TSpielerDialogTransfer t = Transfer(Mensch(false, false), Computer());
  auto d = Oeffnen(t);
  QTest::keyClick(d->Steuerelement(25031), Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());  // refused: no device
  EXPECT_EQ(d->focusWidget(), d->Steuerelement(25016));
  Klicken(*d, 25016);
  QTest::keyClick(d->Steuerelement(25016), Qt::Key_Return);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(t.spieler[0].maus, kAngekreuzt);
}

TEST(SpielerDialogSpeicherTest, SystemMemoryComesFromMeminfo) {
  const TSpeicherStatus s = TSpielerDialog::SystemSpeicher();
  ASSERT_TRUE(s.gueltig);
  EXPECT_GT(s.gesamt, 16.0 * kMB);
  EXPECT_GT(s.verfuegbar, 0.0);
  EXPECT_LE(s.verfuegbar, s.gesamt);
  // Whole kilobytes.
  EXPECT_EQ(std::fmod(s.gesamt, 1024.0), 0.0);
}

}  // namespace

namespace {

// The Expert group of a transfer as the configuration fills it.
void ExpertFuellen(TSpielerDialogTransfer& t, int stufe1, int stufe2, int threads) {
  const int stufe[2] = {stufe1, stufe2};
  for (int i = 0; i < 2; ++i) {
    t.expertStufe[i] = TComboBoxDaten();
    t.expertStufe[i].Hinzufuegen("Off", 0);
    for (int s = 1; s <= 7; ++s) t.expertStufe[i].Hinzufuegen("Expert " + std::to_string(s), s);
    t.expertStufe[i].AuswaehlenNachDaten(stufe[i]);
  }
  t.expertThreads = TComboBoxDaten();
  for (int n : {0, 1, 2, 4}) t.expertThreads.Hinzufuegen(ExpertThreadText(n), n);
  t.expertThreads.AuswaehlenNachDaten(threads);
}

}  // namespace

TEST_F(SpielerDialogTest, TheExpertGroupBesideTheColumns) {
  TSpalteVorgabe mensch = Mensch();
  mensch.brain = false;  // so that two computers may be confirmed
  TSpielerDialogTransfer t = Transfer(mensch, Computer(3, false));
  ExpertFuellen(t, 0, 3, 2);
  const TSpielerDialogTransfer vorher = t;
  {
    auto d = Oeffnen(t);
    // Its place: right of the two columns, inside the dialog.
    auto* gruppe = Element<QGroupBox>(*d, kIdExpertGruppe);
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->title(), "Expert");
    EXPECT_GE(gruppe->x(), Element<QGroupBox>(*d, 25018)->geometry().right());
    EXPECT_LE(gruppe->geometry().right(), d->width());
    auto* stufe1 = Element<QComboBox>(*d, kIdExpertStufe1);
    auto* stufe2 = Element<QComboBox>(*d, kIdExpertStufe2);
    auto* threads = Element<QComboBox>(*d, kIdExpertThreads);
    ASSERT_TRUE(stufe1 && stufe2 && threads);
    EXPECT_EQ(stufe1->count(), 8);
    EXPECT_EQ(stufe1->currentText(), "Off");
    EXPECT_EQ(stufe2->currentText(), "Expert 3");
    EXPECT_EQ(threads->currentText(), "2 threads");
    // Enabled with the column's computer, the threads while a computer plays.
    EXPECT_FALSE(stufe1->isEnabled());
    EXPECT_TRUE(stufe2->isEnabled());
    EXPECT_TRUE(threads->isEnabled());
    Klicken(*d, 25019);  // colour 2 "Human": no computer plays
    EXPECT_FALSE(stufe2->isEnabled());
    EXPECT_FALSE(threads->isEnabled());
    Klicken(*d, 25012);  // colour 1 "Orvandel"
    EXPECT_TRUE(stufe1->isEnabled());
    EXPECT_TRUE(threads->isEnabled());
    // Cancel leaves the buffer as it was.
    stufe1->setCurrentIndex(5);
    d->reject();
    EXPECT_EQ(t, vorher);
  }
  auto d = Oeffnen(t);
  Klicken(*d, 25012);
  Element<QComboBox>(*d, kIdExpertStufe1)->setCurrentIndex(5);
  Element<QComboBox>(*d, kIdExpertThreads)->setCurrentIndex(0);
  ASSERT_TRUE(OkDruecken(*d));
  int32_t wert = -1;
  ASSERT_TRUE(t.expertStufe[0].AusgewaehlteDaten(wert));
  EXPECT_EQ(wert, 5);
  ASSERT_TRUE(t.expertStufe[1].AusgewaehlteDaten(wert));
  EXPECT_EQ(wert, 3);
  ASSERT_TRUE(t.expertThreads.AusgewaehlteDaten(wert));
  EXPECT_EQ(wert, 0);
}
