// "Set up position": the board of the dialog under the mouse (a click cycles empty, black,
// white; the palette's disc; the right button empties; a drag paints) and the keyboard, the
// side to move, the buttons that clear, take the start, the current position or a pasted
// board, the counts and what the status line says of the position, checked against the
// reference board; then the command of the Edit menu that starts a game from it, with the
// question while a game runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ReversiAppTestHilfen.h"
#include "UiTestHilfen.h"
#include "game/BrettText.h"
#include "reference/ReferenzBrett.h"
#include "ui/AnalyseSteuerung.h"
#include "ui/AufstellungsBrett.h"
#include "ui/AufstellungsDialog.h"
#include "ui/Befehle.h"
#include "ui/QtDateiDialog.h"
#include "ui/QtMeldungsBox.h"

namespace {

using TWerkzeug = TAufstellungsBrett::TWerkzeug;

class AufstellungsDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenSicherstellen(); }
  void SetUp() override {
    einstellungen.emplace("orvandel-aufstellung-");
    TQtMeldungsBox::TestHakenSetzen([this](const std::string& text, TBoxKnoepfe) {
      boxen.push_back(text);
      return TBoxAntwort::Ok;
    });
    dialog = std::make_unique<TAufstellungsDialog>(nullptr, TStartStellung{});
    dialog->resize(600, 420);
    dialog->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    dialog.reset();
    TQtMeldungsBox::TestHakenSetzen({});
    einstellungen.reset();
  }
  TAufstellungsBrett& Brett() { return *dialog->Brett(); }
  void Klicken(int feld, Qt::MouseButton knopf = Qt::LeftButton) {
    QTest::mouseClick(&Brett(), knopf, Qt::NoModifier, Brett().FeldMitte(feld));
  }
  void Werkzeug(TWerkzeug w) { dialog->WerkzeugKnopf(static_cast<int>(w))->click(); }
  int Inhalt(int feld) { return Brett().Felder()[feld]; }

  std::optional<TScratchEinstellungen> einstellungen;
  std::unique_ptr<TAufstellungsDialog> dialog;
  std::vector<std::string> boxen;
};

// The start as the reference board holds it: which side can move.
TStartStellung::TArt ReferenzArt(const TStartStellung& s) {
  TReferenzBrett b;
  b.felder = s.felder;
  if (b.HatZug(s.amZug)) return TStartStellung::TArt::Spielbar;
  return b.HatZug(3 - s.amZug) ? TStartStellung::TArt::PassZuerst : TStartStellung::TArt::KeinZug;
}

TEST_F(AufstellungsDialogTest, TheMouseAndTheKeyboardPutAndTakeDiscs) {
  // Every square's cell is where a click finds it.
  for (int feld = 0; feld < 64; ++feld) ASSERT_EQ(Brett().FeldBeiPunkt(Brett().FeldMitte(feld)), feld);
  EXPECT_EQ(Brett().FeldBeiPunkt(QPoint(1, 1)), -1);
  // Next: empty, black, white, empty again; a click off the board does nothing.
  const int a1 = 0;
  for (int erwartet : {1, 2, 0, 1}) {
    Klicken(a1);
    EXPECT_EQ(Inhalt(a1), erwartet);
  }
  QTest::mouseClick(&Brett(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
  EXPECT_EQ(Inhalt(a1), 1);
  // The palette's discs, and the right button empties.
  Werkzeug(TWerkzeug::Weiss);
  Klicken(a1);
  Klicken(a1);
  EXPECT_EQ(Inhalt(a1), 2);
  Werkzeug(TWerkzeug::Schwarz);
  Klicken(27);  // d4, White at the start
  EXPECT_EQ(Inhalt(27), 1);
  Klicken(27, Qt::RightButton);
  EXPECT_EQ(Inhalt(27), 0);
  // A drag down the a column paints every square it crosses with what the press put.
  QTest::mousePress(&Brett(), Qt::LeftButton, Qt::NoModifier, Brett().FeldMitte(1));
  for (int feld : {2, 3, 4}) QTest::mouseMove(&Brett(), Brett().FeldMitte(feld));
  QTest::mouseRelease(&Brett(), Qt::LeftButton, Qt::NoModifier, Brett().FeldMitte(4));
  for (int feld : {1, 2, 3, 4}) EXPECT_EQ(Inhalt(feld), 1) << feld;
  QTest::mouseMove(&Brett(), Brett().FeldMitte(5));
  EXPECT_EQ(Inhalt(5), 0) << "no button, no paint";
  // The keyboard: the cursor from the last press (a2), arrows, X, O, space, Delete.
  Brett().setFocus();
  QTest::keyClick(&Brett(), Qt::Key_Right);
  const int b2 = 8 + 1;
  EXPECT_EQ(Brett().Cursor(), b2);
  QTest::keyClick(&Brett(), Qt::Key_X);
  EXPECT_EQ(Inhalt(b2), 1);
  QTest::keyClick(&Brett(), Qt::Key_Space);
  EXPECT_EQ(Inhalt(b2), 2);
  QTest::keyClick(&Brett(), Qt::Key_Delete);
  EXPECT_EQ(Inhalt(b2), 0);
  QTest::keyClick(&Brett(), Qt::Key_Up);
  QTest::keyClick(&Brett(), Qt::Key_O);
  EXPECT_EQ(Inhalt(b2 - 1), 2);
}

TEST_F(AufstellungsDialogTest, TheCountsAndTheStatusFollowTheBoardAsTheReferenceSeesIt) {
  EXPECT_EQ(dialog->ZaehlerText().toStdString(), "Black 2, White 2, empty 60");
  EXPECT_EQ(dialog->LageText().toStdString(), "Black to move.");
  dialog->SeitenKnopf(2)->click();
  EXPECT_EQ(dialog->Start().amZug, 2);
  EXPECT_EQ(dialog->LageText().toStdString(), "White to move.");
  // Random boards of every kind: the status and the start button as the reference says.
  std::mt19937 zufall(3);
  int arten[3] = {0, 0, 0};
  for (int i = 0; i < 60; ++i) {
    TStartStellung s;
    s.felder = ZufallsBrett(zufall, i % 2 == 0 ? 12 : 70).felder;
    s.amZug = 1 + i % 2;
    dialog->StartSetzen(s);
    const TStartStellung::TArt art = ReferenzArt(s);
    ++arten[static_cast<int>(art)];
    const std::string seite = s.amZug == 1 ? "Black" : "White", andere = s.amZug == 1 ? "White" : "Black";
    switch (art) {
      case TStartStellung::TArt::Spielbar: EXPECT_EQ(dialog->LageText().toStdString(), seite + " to move."); break;
      case TStartStellung::TArt::PassZuerst:
        EXPECT_EQ(dialog->LageText().toStdString(), seite + " has no move and passes: " + andere + " moves first.");
        break;
      case TStartStellung::TArt::KeinZug:
        EXPECT_EQ(dialog->LageText().toStdString(), "Neither side can move: no game can start from this position.");
        break;
    }
    EXPECT_EQ(dialog->StartKnopf()->isEnabled(), art != TStartStellung::TArt::KeinZug);
    TReferenzBrett b;
    b.felder = s.felder;
    EXPECT_EQ(dialog->ZaehlerText().toStdString(), "Black " + std::to_string(b.Steine(1)) + ", White " +
                                                       std::to_string(b.Steine(2)) + ", empty " +
                                                       std::to_string(b.LeereFelder()));
  }
  EXPECT_GT(arten[0], 0);
  EXPECT_GT(arten[1], 0);
  EXPECT_GT(arten[2], 0);
}

TEST_F(AufstellungsDialogTest, TheButtonsClearTakeTheStartOrTheCurrentPositionOrAPastedBoard) {
  TStartStellung aktuell;
  aktuell.felder.fill(0);
  aktuell.felder[0] = 1;
  aktuell.felder[1] = 2;
  aktuell.amZug = 2;
  dialog = std::make_unique<TAufstellungsDialog>(nullptr, aktuell);
  EXPECT_EQ(dialog->Start(), aktuell);
  dialog->Knopf(0)->click();
  EXPECT_EQ(dialog->ZaehlerText().toStdString(), "Black 0, White 0, empty 64");
  EXPECT_FALSE(dialog->StartKnopf()->isEnabled());
  dialog->Knopf(1)->click();
  EXPECT_TRUE(dialog->Start().IstStandard());
  dialog->Knopf(2)->click();
  EXPECT_EQ(dialog->Start(), aktuell);
  // A test position with its comment from the clipboard.
  const std::string zeile =
      "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- O; G8:+18; H1:+12;";
  QApplication::clipboard()->setText(QString::fromStdString(zeile));
  dialog->Knopf(3)->click();
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(BrettTextSchreiben(dialog->Start().Stellung(), dialog->Start().amZug), zeile.substr(0, 66));
  // A text that is no board: one message, nothing changes.
  const TStartStellung vorher = dialog->Start();
  QApplication::clipboard()->setText(QStringLiteral("f5 d6"));
  dialog->Knopf(3)->click();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0],
            "The clipboard holds no board: Line 1, column 1: 'f' is not a square of the board (X, *, O, 0, - or .).");
  EXPECT_EQ(dialog->Start(), vorher);
}

// Through the Edit menu, in a whole program.
class AufstellungsBefehlTest : public apphilfen::TAppTest {
 protected:
  // Runs `schritt` on the dialog as soon as it is shown.
  static void BeimDialog(std::function<void(TAufstellungsDialog&)> schritt) {
    QTimer::singleShot(0, [schritt] {
      auto* dialog = qobject_cast<TAufstellungsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      schritt(*dialog);
    });
  }
};

TEST_F(AufstellungsBefehlTest, ADialogSetUpStartsAGameWithThePlayersAsTheyAre) {
  Starten();  // a human (Black) against the stand-in computer (White)
  ASSERT_TRUE(Frei(kBefehlAufstellung));
  EXPECT_EQ(Frame().Aktion(kBefehlAufstellung)->statusTip().toStdString(),
            "Set up a position on a board of its own and start a game from it");
  // The dialog begins with the board's position; Cancel changes nothing.
  TStartStellung gezeigt;
  BeimDialog([&](TAufstellungsDialog& d) {
    gezeigt = d.Start();
    d.reject();
  });
  Befehl(kBefehlAufstellung);
  EXPECT_TRUE(gezeigt.IstStandard());
  EXPECT_EQ(gezeigt.amZug, 1);
  EXPECT_TRUE(Leitung().Partie().IstStandardStart());

  // A position with White to move: the computer is asked at once.
  TStartStellung start;
  start.felder = TStartStellung::StandardBelegung();
  start.felder[0] = 2;   // a1 White
  start.felder[9] = 1;   // b2 Black
  start.amZug = 2;
  BeimDialog([&](TAufstellungsDialog& d) {
    d.StartSetzen(start);
    d.StartKnopf()->click();
  });
  Befehl(kBefehlAufstellung);
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(Leitung().Partie().Start(), start);
  EXPECT_EQ(Leitung().AktiverSpieler(), 2);
  EXPECT_TRUE(Leitung().ComputerDenkt());
  EXPECT_EQ(TStartStellung::BelegungVon(Leitung().Stellung()), start.felder);
  // The computer moves, the human answers: now a game runs, and the next set-up asks.
  Befehl(kBefehlZugErzwingen);
  ASSERT_EQ(Leitung().AktiverSpieler(), 1);
  Leitung().ZugVerarbeiten({1, ErsterLegalerZug()});
  Verarbeiten();
  ASSERT_TRUE(Leitung().SpielLaeuft());
  const int32_t anzahl = Leitung().Partie().Anzahl();
  antworten = {false};
  BeimDialog([&](TAufstellungsDialog& d) {
    d.Grundstellung();
    d.StartKnopf()->click();
  });
  Befehl(kBefehlAufstellung);
  ASSERT_EQ(boxen, std::vector<std::string>{"Setup new game?"});
  EXPECT_EQ(Leitung().Partie().Anzahl(), anzahl);
  EXPECT_FALSE(Leitung().Partie().IstStandardStart());
  // Yes: the standard start is a new game with the chosen side to move.
  antworten = {true};
  BeimDialog([&](TAufstellungsDialog& d) {
    d.Grundstellung();
    d.StartKnopf()->click();
  });
  Befehl(kBefehlAufstellung);
  EXPECT_TRUE(Leitung().Partie().IstStandardStart());
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
}

// Set up on the dialog's board by clicks, played to its end by a human and the computer at
// the lowest level (the computer moves first), exported as GGF and imported again: the same
// start, moves and move times. With ORVANDEL_AUFSTELLUNG_BILDER a folder, the main window
// is saved there at the start and at the end of the game; ORVANDEL_AUFSTELLUNG_STUFE gives
// another level.
TEST_F(AufstellungsBefehlTest, ASetUpGamePlayedToItsEndAgainstALevelComesBackFromItsGgf) {
  const char* stufe = std::getenv("ORVANDEL_AUFSTELLUNG_STUFE");
  apphilfen::SpielerSchreiben({false, true, stufe != nullptr ? std::atoi(stufe) : 0, 0});
  Starten(false);
  const char* bilder = std::getenv("ORVANDEL_AUFSTELLUNG_BILDER");
  const auto bild = [&](const char* name) {
    if (bilder == nullptr) return;
    Verarbeiten();
    Frame().grab().save(QString::fromLocal8Bit(bilder) + "/" + name);
  };
  BeimDialog([&](TAufstellungsDialog& d) {
    d.Grundstellung();
    TAufstellungsBrett& b = *d.Brett();
    d.WerkzeugKnopf(static_cast<int>(TWerkzeug::Schwarz))->click();
    for (int feld : {18, 19, 20}) QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, b.FeldMitte(feld));  // c3 c4 c5
    d.WerkzeugKnopf(static_cast<int>(TWerkzeug::Weiss))->click();
    for (int feld : {44, 45}) QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, b.FeldMitte(feld));  // f5 f6
    // e4 empty: a centre square to play.
    QTest::mouseClick(&b, Qt::RightButton, Qt::NoModifier, b.FeldMitte(35));
    d.SeitenKnopf(2)->click();
    if (bilder != nullptr) d.grab().save(QString::fromLocal8Bit(bilder) + "/aufstellung-dialog.png");
    d.StartKnopf()->click();
  });
  Befehl(kBefehlAufstellung);
  const TStartStellung start = Leitung().Partie().Start();
  ASSERT_FALSE(start.IstStandard());
  EXPECT_EQ(start.Anzahl(1), 4);
  EXPECT_EQ(start.Anzahl(2), 4);
  EXPECT_EQ(start.felder[35], 0);
  EXPECT_EQ(start.amZug, 2);
  bild("aufstellung-start.png");
  // To the end: the human plays its lowest legal square whenever it is asked.
  ASSERT_TRUE(WartenBis([&] {
    if (Leitung().AktiverSpieler() == 1) {
      Leitung().ZugVerarbeiten({1, ErsterLegalerZug()});
      Verarbeiten();
    }
    return Leitung().Partie().IstBeendet();
  }, 30 * 60 * 1000));
  Frame().BefehleAktualisieren();
  bild("aufstellung-ende.png");
  TPartie gespielt;
  gespielt.Uebernehmen(Leitung().Partie());
  // Every entry a legal move or a forced pass from the set-up start, on the reference board.
  TReferenzBrett brett;
  brett.felder = start.felder;
  int farbe = start.amZug;
  for (int j = 1; j <= gespielt.Anzahl(); ++j) {
    const TPartieEintrag& e = gespielt.Eintrag(j);
    ASSERT_EQ(e.farbe, farbe) << j;
    if (e.pass) {
      EXPECT_FALSE(brett.HatZug(farbe)) << j;
    } else {
      ASSERT_TRUE(brett.IstLegal(e.feld, farbe)) << j;
      brett.ZugAusfuehren(e.feld, farbe);
    }
    farbe = 3 - farbe;
  }
  EXPECT_FALSE(brett.HatZug(1) || brett.HatZug(2));
  // Exported as GGF (Save offers it), then imported after a new game.
  const std::string pfad = (einstellungen->Ordner() / "aufgestellt.ggf").string();
  std::filesystem::create_directories(einstellungen->Ordner());
  TQtDateiDialog::TestHakenSetzen([&](const TDateiDialogAnfrage&, std::string& gewaehlt) {
    gewaehlt = pfad;
    return true;
  });
  antworten = {true};
  Befehl(kBefehlSpeichern);
  std::ifstream ein(pfad);
  std::string ggf;
  std::getline(ein, ggf);
  EXPECT_NE(ggf.find("TY[8]"), std::string::npos) << ggf;
  // Row by row from a1: c3; c4 d4; c5 d5 e5 f5; f6.
  EXPECT_NE(ggf.find("BO[8 " + std::string(18, '-') + "*-------*O------**OO-------O" + std::string(18, '-') + " O]W["),
            std::string::npos)
      << ggf;
  Befehl(kBefehlNeuesSpiel);
  Befehl(kBefehlZugStoppen);
  Befehl(kBefehlImportieren);
  const TPartie& wieder = Leitung().Partie();
  EXPECT_EQ(wieder.Start(), start);
  ASSERT_EQ(wieder.Anzahl(), gespielt.Anzahl());
  for (int j = 1; j <= gespielt.Anzahl(); ++j) {
    EXPECT_EQ(wieder.Eintrag(j).farbe, gespielt.Eintrag(j).farbe) << j;
    EXPECT_EQ(wieder.Eintrag(j).pass, gespielt.Eintrag(j).pass) << j;
    if (!gespielt.Eintrag(j).pass) EXPECT_EQ(wieder.Eintrag(j).feld, gespielt.Eintrag(j).feld) << j;
    EXPECT_EQ(wieder.Eintrag(j).zugzeit, gespielt.Eintrag(j).zugzeit) << j;
  }
  EXPECT_TRUE(wieder.IstBeendet());
  bild("aufstellung-wieder.png");
  if (bilder != nullptr) {
    // For the pictures: the review of the game, with its graph.
    Befehl(kBefehlPartieAnalysieren);
    ASSERT_TRUE(WartenBis([&] { return !Client().AnalyseSteuerung().PruefungLaeuft(); }, 10 * 60 * 1000));
    bild("aufstellung-graph.png");
  }
}

}  // namespace
