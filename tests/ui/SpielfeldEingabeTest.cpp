// Pointer and keyboard input of the board window: candidates and moves of the waiting
// human (a TMensch asked on an observed position), the click on the cursor's own cell,
// clicks off the board, the keyboard's cursor rules, chess-like digits, nothing while no
// human waits or the device is not accepted, Backspace's take back, the context menu's
// items, enabling and commands, closing, and a game move through the controller.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "UiTestHilfen.h"
#include "board/StellungInterface.h"
#include "game/Mensch.h"
#include "game/NachrichtenSchlange.h"
#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"
#include "reference/ReferenzBrett.h"
#include "ui/Farben.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"

namespace {

// Between the position and the board: counts the candidates on their way.
class TZaehlBeobachter : public TStellungBeobachter {
 public:
  explicit TZaehlBeobachter(TStellungBeobachter& brett) : brett(brett) {}
  void StellungGeaendert(const TStellung& s) override { brett.StellungGeaendert(s); }
  void ZugGespielt(const TStellung& s, const TZug& z) override { brett.ZugGespielt(s, z); }
  void MenschWartet(TMensch* m) override { brett.MenschWartet(m); }
  void KandidatZeigen(const TZug& z) override {
    ++kandidaten;
    letzter = z;
    brett.KandidatZeigen(z);
  }
  int kandidaten = 0;
  TZug letzter;

 private:
  TStellungBeobachter& brett;
};

class SpielfeldEingabeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenSicherstellen(); }
  void SetUp() override {
    AnzeigeEinstellungenZuruecksetzen();
    TSpielfeldClient::BefehlHakenSetzen([this](int befehl) { befehle.push_back(befehl); });
    brett = std::make_unique<TSpielfeldChild>("Board");
    zaehler = std::make_unique<TZaehlBeobachter>(*brett);
    brett->Client()->setFixedSize(400, 300);
    brett->show();
    ASSERT_TRUE(WartenBis([&] { return Client().BrettRechteck().rechts == 328; }, 2000));
    stellung.BeobachterSetzen(zaehler.get());
    stellung.Grundstellung();
  }
  void TearDown() override {
    stellung.BeobachterSetzen(nullptr);
    brett.reset();
    TSpielfeldClient::BefehlHakenSetzen({});
    AnzeigeEinstellungenZuruecksetzen();
  }

  TSpielfeldClient& Client() { return *brett->Client(); }
  // The centre of cell (x, y).
  QPoint Mitte(int x, int y) {
    const TRechteck z = TSpielfeldView::ZellRechteck(Client().BrettRechteck(), x, y);
    return QPoint((z.links + z.rechts) / 2, (z.oben + z.unten) / 2);
  }
  void Bewegen(const QPoint& p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(Client().mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&Client(), &e);
  }
  void Klicken(const QPoint& p) {
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(p), QPointF(Client().mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Client(), &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(p), QPointF(Client().mapToGlobal(p)), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Client(), &los);
  }
  void Taste(Qt::Key taste, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, taste, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&Client(), &e);
  }
  void Fragen(TMensch& mensch) { mensch.ZugAnfordern(stellung); }

  TScratchEinstellungen einstellungen{"spielfeld-eingabe-"};
  TNachrichtenSchlange schlange;
  TStellungInterface stellung;
  std::unique_ptr<TSpielfeldChild> brett;
  std::unique_ptr<TZaehlBeobachter> zaehler;
  std::vector<int> befehle;
};

uint64_t Maske(const std::array<uint8_t, 64>& flaggen) {
  uint64_t m = 0;
  for (int s = 0; s < 64; ++s) m |= flaggen[s] != 0 ? uint64_t{1} << s : 0;
  return m;
}

TEST_F(SpielfeldEingabeTest, PointerShowsCandidatesAndAClickOnTheCursorCellSubmitsIt) {
  TMensch mensch(1, kBedienungBeide, &schlange);
  Fragen(mensch);
  ASSERT_EQ(Client().EingabeSpieler(), &mensch);

  // c4 (19) is legal for colour 1: rings on it and on d4 (27), which it turns.
  Bewegen(Mitte(3, 4));
  EXPECT_EQ(zaehler->kandidaten, 1);
  EXPECT_EQ(zaehler->letzter, (TZug{1, 19}));
  EXPECT_EQ(Client().Cursor(), QPoint(3, 4));
  EXPECT_EQ(Maske(Client().View().vorschau), uint64_t{1} << 19 | uint64_t{1} << 27);
  EXPECT_EQ(Client().View().vorschauFarbe[27], 1);
  // Moving inside the same cell tells nothing new.
  Bewegen(Mitte(3, 4) + QPoint(5, 5));
  EXPECT_EQ(zaehler->kandidaten, 1);

  // The click on the cell the pointer is already on: the move, no new candidate.
  Klicken(Mitte(3, 4) + QPoint(-3, 2));
  EXPECT_EQ(zaehler->kandidaten, 1);
  EXPECT_EQ(mensch.Zug(), (TZug{1, 19}));
  EXPECT_EQ(schlange.Wartend(), std::vector<uint32_t>{kWmUser});

  // A click on another cell: its candidate first, then the move.
  schlange.Leeren();
  Klicken(Mitte(6, 5));
  EXPECT_EQ(zaehler->kandidaten, 2);
  EXPECT_EQ(zaehler->letzter, (TZug{1, 44}));
  EXPECT_EQ(mensch.Zug(), (TZug{1, 44}));
  EXPECT_EQ(schlange.Anzahl(), 1u);
}

TEST_F(SpielfeldEingabeTest, CandidatesOverIllegalAndOccupiedSquaresShowCrosses) {
  TMensch mensch(2, kBedienungMaus, &schlange);
  Fragen(mensch);
  // a1 (0) is empty and illegal: a cross in the mover's colour.
  Bewegen(Mitte(1, 1));
  EXPECT_EQ(Maske(Client().View().kreuz), 1u);
  EXPECT_EQ(Client().View().kreuzFarbe[0], 2);
  EXPECT_EQ(Maske(Client().View().vorschau), 0u);
  // d4 (27) is occupied: the Kreuz colour.
  Bewegen(Mitte(4, 4));
  EXPECT_EQ(Maske(Client().View().kreuz), uint64_t{1} << 27);
  EXPECT_EQ(Client().View().kreuzFarbe[27], 0);
  // Every legal square of colour 2 previews the square and exactly its turns.
  const TReferenzBrett start = TReferenzBrett::Startstellung();
  for (int feld : start.LegaleZuege(2)) {
    Bewegen(Mitte(feld / 8 + 1, feld % 8 + 1));
    EXPECT_EQ(Maske(Client().View().vorschau), start.Umdrehungen(feld, 2) | uint64_t{1} << feld) << feld;
    EXPECT_EQ(Maske(Client().View().kreuz), 0u);
  }
  EXPECT_EQ(schlange.Anzahl(), 0u) << "pointing is not moving";
}

TEST_F(SpielfeldEingabeTest, AClickOffTheBoardDoesNothing) {
  TMensch mensch(1, kBedienungBeide, &schlange);
  Fragen(mensch);
  Bewegen(Mitte(3, 4));
  ASSERT_EQ(zaehler->kandidaten, 1);
  // The margins, the frame and the far corners; also the label cell next to the cursor.
  for (const QPoint p : {QPoint(10, 10), QPoint(71, 100), QPoint(100, 17), QPoint(328, 100), QPoint(100, 274),
                         QPoint(399, 299), QPoint(50, 130)}) {
    Klicken(p);
    Bewegen(p);
  }
  EXPECT_EQ(zaehler->kandidaten, 1);
  EXPECT_EQ(schlange.Anzahl(), 0u);
  EXPECT_EQ(mensch.Zug(), (TZug{1, -1}));
  EXPECT_EQ(Client().Cursor(), QPoint(3, 4));
}

TEST_F(SpielfeldEingabeTest, AClickWithoutAnyCursorOffTheBoardSubmitsNothing) {
  TMensch mensch(1, kBedienungBeide, &schlange);
  Fragen(mensch);
  // Cell (0, 0), left of and above the board, must not count as the cursor's cell.
  Klicken(QPoint(50, 5));
  EXPECT_EQ(schlange.Anzahl(), 0u);
  Taste(Qt::Key_Return, "\r");
  EXPECT_EQ(schlange.Anzahl(), 0u) << "Enter without a cursor has no square to submit";
  EXPECT_EQ(zaehler->kandidaten, 0);
}

TEST_F(SpielfeldEingabeTest, KeyboardMovesTheCursorAndEnterSubmits) {
  TMensch mensch(1, kBedienungTastatur, &schlange);
  Fragen(mensch);
  struct TSchritt {
    Qt::Key taste;
    const char* text;
    QPoint cursor;
  };
  // From no cursor an arrow starts at (4, 4).
  const TSchritt schritte[] = {
      {Qt::Key_Right, "", {5, 4}}, {Qt::Key_Up, "", {5, 3}},    {Qt::Key_PageDown, "", {5, 8}},
      {Qt::Key_Down, "", {5, 8}},  {Qt::Key_Home, "", {1, 8}},  {Qt::Key_Left, "", {1, 8}},
      {Qt::Key_End, "", {8, 8}},   {Qt::Key_Right, "", {8, 8}}, {Qt::Key_PageUp, "", {8, 1}},
      {Qt::Key_Up, "", {8, 1}},    {Qt::Key_C, "c", {3, 1}},    {Qt::Key_6, "6", {3, 6}},
      {Qt::Key_H, "H", {8, 6}},    {Qt::Key_1, "1", {8, 1}},    {Qt::Key_X, "x", {8, 1}},
      {Qt::Key_9, "9", {8, 1}},    {Qt::Key_Shift, "", {8, 1}}, {Qt::Key_A, "a", {1, 1}},
  };
  for (const TSchritt& s : schritte) {
    const int vorher = zaehler->kandidaten;
    Taste(s.taste, s.text);
    EXPECT_EQ(Client().Cursor(), s.cursor) << "key " << s.taste;
    // Every key shows the candidate at the cursor, a character again.
    EXPECT_EQ(zaehler->kandidaten, vorher + (s.text[0] != 0 ? 2 : 1)) << "key " << s.taste;
    const QPoint c = Client().Cursor();
    EXPECT_EQ(zaehler->letzter, (TZug{1, 8 * (c.x() - 1) + c.y() - 1}));
  }
  EXPECT_EQ(schlange.Anzahl(), 0u);
  // c4 and Enter.
  Taste(Qt::Key_C, "c");
  Taste(Qt::Key_4, "4");
  Taste(Qt::Key_Return, "\r");
  EXPECT_EQ(mensch.Zug(), (TZug{1, 19}));
  EXPECT_EQ(schlange.Wartend(), std::vector<uint32_t>{kWmUser});
  // The keypad's Enter as well.
  Taste(Qt::Key_Enter, "\r");
  EXPECT_EQ(schlange.Anzahl(), 2u);
  // The real key path (QTest) works the same.
  QTest::keyClick(&Client(), Qt::Key_Left);
  EXPECT_EQ(Client().Cursor(), QPoint(2, 4));
  EXPECT_TRUE(befehle.empty());
}

TEST_F(SpielfeldEingabeTest, ChessLikeDigitsCountFromTheBottom) {
  TAnzeigeOptionen o = AnzeigeOptionen();
  o.schachNotation = true;
  SetzeAnzeigeOptionen(o);
  TMensch mensch(1, kBedienungBeide, &schlange);
  Fragen(mensch);
  const std::pair<const char*, int> faelle[] = {{"1", 8}, {"8", 1}, {"3", 6}, {"5", 4}};
  for (const auto& [text, y] : faelle) {
    Taste(static_cast<Qt::Key>(Qt::Key_0 + (text[0] - '0')), text);
    EXPECT_EQ(Client().Cursor().y(), y) << text;
  }
}

TEST_F(SpielfeldEingabeTest, BackspacePostsTakeBack) {
  TMensch mensch(1, kBedienungTastatur, &schlange);
  Fragen(mensch);
  Taste(Qt::Key_Backspace, "\b");
  EXPECT_EQ(befehle, std::vector<int>{127});
  EXPECT_EQ(schlange.Anzahl(), 0u);
}

TEST_F(SpielfeldEingabeTest, NothingWhileNoHumanWaitsOrTheDeviceIsNotAccepted) {
  auto nichts = [&](const char* wann) {
    const QPoint cursor = Client().Cursor();
    Bewegen(Mitte(3, 4));
    Klicken(Mitte(3, 4));
    Klicken(Mitte(6, 5));
    for (Qt::Key t : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_PageUp}) Taste(t);
    Taste(Qt::Key_C, "c");
    EXPECT_EQ(zaehler->kandidaten, 0) << wann;
    EXPECT_EQ(schlange.Anzahl(), 0u) << wann;
    EXPECT_TRUE(befehle.empty()) << wann;
    EXPECT_EQ(Client().Cursor(), cursor) << wann;
  };
  nichts("nobody asked");
  {
    TMensch mensch(1, kBedienungBeide, &schlange);
    Fragen(mensch);
    mensch.Stoppen();
    ASSERT_EQ(Client().EingabeSpieler(), nullptr);
    nichts("stopped");
  }
  // Mouse only: keys do nothing, the pointer works.
  TMensch maus(1, kBedienungMaus, &schlange);
  Fragen(maus);
  for (Qt::Key t : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Backspace}) Taste(t);
  EXPECT_EQ(zaehler->kandidaten, 0);
  EXPECT_TRUE(befehle.empty());
  Bewegen(Mitte(3, 4));
  EXPECT_EQ(zaehler->kandidaten, 1);
  maus.Stoppen();
  // Keyboard only: the pointer does nothing, keys work.
  TMensch tasten(2, kBedienungTastatur, &schlange);
  Fragen(tasten);
  Bewegen(Mitte(6, 6));
  Klicken(Mitte(6, 6));
  EXPECT_EQ(zaehler->kandidaten, 1);
  EXPECT_EQ(schlange.Anzahl(), 0u);
  Taste(Qt::Key_Return, "\r");
  EXPECT_EQ(schlange.Anzahl(), 1u);
  EXPECT_EQ(tasten.Zug(), (TZug{2, 19}));
  tasten.Stoppen();
}

TEST_F(SpielfeldEingabeTest, ContextMenuItemsPostTheirCommands) {
  QMenu* menue = Client().Kontextmenue();
  ASSERT_NE(menue, nullptr);
  struct TPunkt {
    int id;
    const char* text;
    int befehl;  // 0: close request
  };
  const TPunkt punkte[] = {
      {201, "&New game", 121},           {202, "Ste&p forward", 126}, {203, "Take &back", 127},
      {204, "&Levels and players", 122}, {205, "C&olors etc.", 141},  {206, "E&xit Orvandel", 0},
      {207, "&Allow move", 123},         {208, "&Stop move", 124},    {209, "Force &Orvandel to move", 125}};
  std::vector<int> ids;
  for (QAction* a : menue->actions()) {
    if (!a->isSeparator()) ids.push_back(a->data().toInt());
  }
  EXPECT_EQ(ids, (std::vector<int>{201, 202, 203, 204, 205, 206, 207, 208, 209}));
  for (const TPunkt& p : punkte) {
    QAction* a = Client().MenueAktion(p.id);
    ASSERT_NE(a, nullptr) << p.id;
    EXPECT_EQ(a->text().toStdString(), p.text);
    if (p.id <= 205) {
      EXPECT_EQ(a->statusTip().toStdString(), LadeString(p.id));
    }
    befehle.clear();
    a->trigger();
    EXPECT_EQ(befehle, std::vector<int>{p.befehl}) << p.id;
  }
  // Without a controller only the unconditional items are enabled.
  Client().MenueAktualisieren();
  for (int id = 201; id <= 209; ++id) {
    const bool immer = id == 201 || id == 204 || id == 205 || id == 206;
    EXPECT_EQ(Client().MenueAktion(id)->isEnabled(), immer) << id;
  }
}

TEST_F(SpielfeldEingabeTest, DestroyingTheBoardPostsTheCloseRequest) {
  befehle.clear();
  stellung.BeobachterSetzen(nullptr);
  brett.reset();
  EXPECT_EQ(befehle, std::vector<int>{0});
}

// With the controller: two humans, moves by click and by key, the menu's enabling and the
// closing question.
class SpielfeldSpielTest : public SpielfeldEingabeTest {
 protected:
  void SetUp() override {
    SpielfeldEingabeTest::SetUp();
    SchreibeText(kKonfigurationsSchluessel, "Spieler 1", "Mensch");
    SchreibeText(kKonfigurationsSchluessel, "Spieler 2", "Mensch");
    SchreibeZahl(kKonfigurationsSchluessel, "Anzug", kAnzugSpieler1);
    TSpielleitungsRahmen rahmen;
    rahmen.ziel = &schlange;
    rahmen.buchDatei.clear();
    leitung = std::make_unique<TSpielleitung>(rahmen);
    gSpielleitung = leitung.get();
    stellung.BeobachterSetzen(nullptr);
    leitung->BrettfensterSetzen(brett.get());
    leitung->NeuesSpiel();
  }
  void TearDown() override {
    TQtMeldungsBox::TestHakenSetzen({});
    if (brett) leitung->BrettfensterSetzen(nullptr);
    brett.reset();
    gSpielleitung = nullptr;
    leitung.reset();
    SpielfeldEingabeTest::TearDown();
  }
  std::unique_ptr<TSpielleitung> leitung;
};

TEST_F(SpielfeldSpielTest, MovesByClickAndKeyArePlayedAndCrossed) {
  ASSERT_EQ(leitung->AktiverSpieler(), 1);
  ASSERT_NE(Client().EingabeSpieler(), nullptr);
  // Colour 1 clicks c4 (19): played, crossed in the Kreuz colour, cursor on it.
  Bewegen(Mitte(3, 4));
  EXPECT_EQ(Maske(Client().View().vorschau), uint64_t{1} << 19 | uint64_t{1} << 27);
  Klicken(Mitte(3, 4));
  schlange.Abarbeiten(*leitung);
  ASSERT_EQ(leitung->Partie().Anzahl(), 1);
  EXPECT_EQ(leitung->Stellung().FeldInhalt(19), 1);
  EXPECT_EQ(Maske(Client().View().kreuz), uint64_t{1} << 19);
  EXPECT_EQ(Client().View().kreuzFarbe[19], 0);
  EXPECT_EQ(Maske(Client().View().vorschau), 0u);
  EXPECT_EQ(Client().Cursor(), QPoint(3, 4));
  EXPECT_EQ(leitung->AktiverSpieler(), 2);
  // Colour 2 with the keyboard: c3 (18) is legal after c4.
  Taste(Qt::Key_3, "3");
  EXPECT_EQ(Client().Cursor(), QPoint(3, 3));
  Taste(Qt::Key_Return, "\r");
  schlange.Abarbeiten(*leitung);
  ASSERT_EQ(leitung->Partie().Anzahl(), 2);
  EXPECT_EQ(leitung->Stellung().FeldInhalt(18), 2);
  EXPECT_EQ(Maske(Client().View().kreuz), uint64_t{1} << 18);
  // An illegal click is ignored by the controller; the same human stays asked.
  Klicken(Mitte(1, 1));
  schlange.Abarbeiten(*leitung);
  EXPECT_EQ(leitung->Partie().Anzahl(), 2);
  EXPECT_EQ(leitung->AktiverSpieler(), 1);
  // Take back replaces the position: no cross; nobody is asked, so input is off.
  leitung->Zurueck();
  EXPECT_EQ(Maske(Client().View().kreuz), 0u);
  EXPECT_EQ(Client().EingabeSpieler(), nullptr);
  Client().MenueAktualisieren();
  EXPECT_TRUE(Client().MenueAktion(202)->isEnabled());   // not at the end
  EXPECT_TRUE(Client().MenueAktion(203)->isEnabled());   // not at the start
  EXPECT_TRUE(Client().MenueAktion(207)->isEnabled());   // allow move
  EXPECT_FALSE(Client().MenueAktion(208)->isEnabled());  // nobody to stop
  EXPECT_FALSE(Client().MenueAktion(209)->isEnabled());  // no computer thinks
}

TEST_F(SpielfeldSpielTest, ClosingAsksWhileAGameRunsAndNoKeepsTheBoard) {
  std::vector<std::string> fragen;
  TBoxAntwort antwort = TBoxAntwort::Nein;
  TQtMeldungsBox::TestHakenSetzen([&](const std::string& text, TBoxKnoepfe knoepfe) {
    fragen.push_back(text);
    EXPECT_EQ(knoepfe, TBoxKnoepfe::JaNein);
    return antwort;
  });
  // A game runs once a move is made.
  Bewegen(Mitte(3, 4));
  Klicken(Mitte(3, 4));
  schlange.Abarbeiten(*leitung);
  ASSERT_TRUE(leitung->SpielLaeuft());
  EXPECT_FALSE(brett->close());
  EXPECT_EQ(fragen, std::vector<std::string>{"Exit Orvandel?"});
  EXPECT_EQ(leitung->AktiverSpieler(), 2) << "No keeps the game going";
  EXPECT_NE(Client().EingabeSpieler(), nullptr);
  EXPECT_TRUE(befehle.empty());

  // Yes: the move is stopped and the board goes, posting the close request.
  antwort = TBoxAntwort::Ja;
  TSpielfeldChild* roh = brett.release();
  QPointer<TSpielfeldChild> zeiger(roh);
  EXPECT_TRUE(roh->close());
  EXPECT_EQ(fragen.size(), 2u);
  EXPECT_EQ(leitung->AktiverSpieler(), 0);
  ASSERT_TRUE(WartenBis(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return zeiger.isNull();
      },
      2000));
  EXPECT_EQ(befehle, std::vector<int>{0});
  EXPECT_EQ(leitung->Stellung().Beobachter(), nullptr) << "a destroyed board detaches itself";
}

}  // namespace
