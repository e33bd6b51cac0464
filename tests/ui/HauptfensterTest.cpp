// The main window: menu 100 item by item, the tool bar's order, gaps and glyphs, the hints,
// the command enabling in every state of the game (with a stand-in computer that thinks
// until forced), the questions of New game and Load game, F1, the colours and levels
// dialogs, and closing with and without a game in progress.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ReversiAppTestHilfen.h"
#include "game/DateiDialog.h"
#include "platform/DateiGroessenGrenze.h"
#include "platform/StringTabelle.h"
#include "reference/ReferenzBrett.h"
#include "ui/Befehle.h"
#include "ui/Drucken.h"
#include "ui/FarbDialog.h"
#include "ui/Farben.h"
#include "ui/Glyphen.h"
#include "ui/SpielerDialog.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielstandGadget.h"

namespace {

using apphilfen::TAppTest;

class HauptfensterTest : public TAppTest {
 protected:
  // The popups of the menu bar in order.
  std::vector<QMenu*> Popups() {
    std::vector<QMenu*> popups;
    for (QAction* a : Frame().menuBar()->actions()) {
      if (a->menu() != nullptr) popups.push_back(a->menu());
    }
    return popups;
  }
  // Plays the first legal square of the asked human and lets the posted move run.
  void MenschZieht() {
    const int feld = ErsterLegalerZug();
    ASSERT_GE(feld, 0);
    const int vorher = Leitung().Partie().Anzahl();
    Leitung().ZugVerarbeiten({Leitung().AktiverSpieler(), feld});
    Verarbeiten();
    // One entry, or two when the other side had to pass.
    ASSERT_GT(Leitung().Partie().Anzahl(), vorher);
  }
  // Runs `schritt` on the next modal dialog as soon as it is shown.
  static void BeimDialog(std::function<void(QDialog&)> schritt) {
    QTimer::singleShot(0, [schritt] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      schritt(*dialog);
    });
  }
};

TEST_F(HauptfensterTest, MenuHasEveryItemWithItsTextAndShortcut) {
  Starten();
  // Popup title, then (id, text) per item; id 0 is a separator.
  const std::vector<std::pair<const char*, std::vector<std::pair<int, const char*>>>> menue = {
      {"&File",
       {{111, "&Load game\tStrg+L"},
        {112, "&Save game\tStrg+S"},
        {0, ""},
        {115, "Print pre&view..."},
        {113, "&Print...\tCtrl+P"},
        {114, "Printer s&etup..."},
        {0, ""},
        {24310, "E&xit\tAlt+F4"}}},
      {"&Game",
       {{121, "&New game\tStrg+N"},
        {122, "&Levels and players\tStrg+G"},
        {0, ""},
        {123, "&Allow move"},
        {124, "&Stop move"},
        {125, "Force &Orvandel to move"},
        {0, ""},
        {127, "Take &back"},
        {128, "Start b&oard"},
        {126, "Ste&p forward"},
        {129, "&End board"},
        {0, ""},
        {130, "Stop cloc&k"},
        {131, "&Restart clock"}}},
      {"&Options", {{141, "C&olors etc.\tStrg+F"}}},
      {"&View", {{151, "&Board"}, {152, "&Notation"}, {153, "&Clock"}, {154, "&Analysis"}}},
      {"&Edit",
       {{181, "&Copy game\tCtrl+C"},
        {182, "Copy game as &GGF\tCtrl+Shift+C"},
        {183, "Copy &position\tCtrl+Alt+C"},
        {0, ""},
        {184, "&Paste game\tCtrl+V"},
        {0, ""},
        {185, "&Import game...\tCtrl+I"},
        {186, "E&xport game...\tCtrl+E"},
        {0, ""},
        {187, "Set &up position..."}}},
      {"&Analysis",
       {{171, "&Show move values\tCtrl+M"},
        {0, ""},
        {172, "Analyse &game\tCtrl+Shift+A"},
        {173, "&Cancel game analysis"},
        {0, ""},
        {174, "Evaluation &graph\tCtrl+Shift+G"},
        {176, "Game &review\tCtrl+Shift+R"},
        {0, ""},
        {175, "Analysis &options..."}}},
      // The list of the open windows follows the separator once the menu opens.
      {"&Window", {{191, "&Cascade"}, {192, "&Tile"}, {0, ""}}},
      {"&Help", {{161, "&Overview"}, {163, "&About ..."}}},
  };
  const std::vector<QMenu*> popups = Popups();
  ASSERT_EQ(popups.size(), menue.size());
  for (size_t i = 0; i < menue.size(); ++i) {
    EXPECT_EQ(popups[i]->title(), menue[i].first);
    const QList<QAction*> eintraege = popups[i]->actions();
    ASSERT_EQ(static_cast<size_t>(eintraege.size()), menue[i].second.size()) << menue[i].first;
    for (size_t k = 0; k < menue[i].second.size(); ++k) {
      const auto& [id, text] = menue[i].second[k];
      if (id == 0) {
        EXPECT_TRUE(eintraege[k]->isSeparator()) << menue[i].first << " " << k;
        continue;
      }
      EXPECT_EQ(eintraege[k]->data().toInt(), id);
      EXPECT_EQ(eintraege[k]->text(), QString::fromUtf8(text)) << id;
      // Every item's hint is the text of its id.
      EXPECT_EQ(eintraege[k]->statusTip().toStdString(), LadeString(id)) << id;
    }
  }
  // The popups' hints: the first item's id less one; View has none and shows its first item's.
  const char* popupHinweise[] = {"File-Operations", "Game options", "Options", "Windows",
                                 "Copy, paste, import and export games as text", "Analysis of moves and games",
                                 "Arrangement of the windows", "Online help"};
  for (size_t i = 0; i < popups.size(); ++i) EXPECT_EQ(popups[i]->menuAction()->statusTip(), popupHinweise[i]);
  // The accelerators, and the Edit and Analysis menus' own.
  const std::pair<int, const char*> kurzwahlen[] = {
      {121, "Ctrl+N"}, {122, "Ctrl+G"}, {141, "Ctrl+F"}, {112, "Ctrl+S"},       {111, "Ctrl+L"},     {113, "Ctrl+P"},
      {181, "Ctrl+C"}, {182, "Ctrl+Shift+C"},           {183, "Ctrl+Alt+C"},   {184, "Ctrl+V"},     {185, "Ctrl+I"},
      {186, "Ctrl+E"}, {171, "Ctrl+M"}, {172, "Ctrl+Shift+A"},       {174, "Ctrl+Shift+G"}, {176, "Ctrl+Shift+R"}};
  int mitKurzwahl = 0;
  for (QAction* a : Frame().actions()) mitKurzwahl += a->shortcut().isEmpty() ? 0 : 1;
  EXPECT_EQ(mitKurzwahl, 16);
  for (const auto& [id, taste] : kurzwahlen) EXPECT_EQ(Frame().Aktion(id)->shortcut(), QKeySequence(taste)) << id;
}

TEST_F(HauptfensterTest, TheWindowMenuListsTheOpenWindowsAndArrangesThem) {
  Starten();
  QMenu* menue = Frame().FensterMenue();
  ASSERT_NE(menue, nullptr);
  // The open windows after the separator, numbered, the active one checked.
  const auto liste = [&] {
    emit menue->aboutToShow();
    std::vector<QAction*> eintraege;
    bool danach = false;
    for (QAction* a : menue->actions()) {
      if (a->isSeparator()) {
        danach = true;
      } else if (danach) {
        eintraege.push_back(a);
      }
    }
    return eintraege;
  };
  std::vector<QAction*> eintraege = liste();
  const QList<QMdiSubWindow*> fenster = Client().subWindowList();
  ASSERT_EQ(eintraege.size(), static_cast<size_t>(fenster.size()));
  for (size_t i = 0; i < eintraege.size(); ++i) {
    EXPECT_EQ(eintraege[i]->text(), QStringLiteral("&%1 %2").arg(i + 1).arg(fenster[int(i)]->windowTitle()));
    EXPECT_EQ(eintraege[i]->isChecked(), fenster[int(i)] == Client().activeSubWindow());
  }
  // Choosing one brings it to the front, also from minimised; opened again, the menu
  // lists the windows once.
  QMdiSubWindow* uhr = Client().Uhr();
  uhr->showMinimized();
  const auto it = std::find(fenster.begin(), fenster.end(), uhr);
  ASSERT_NE(it, fenster.end());
  eintraege[static_cast<size_t>(it - fenster.begin())]->trigger();
  EXPECT_EQ(Client().activeSubWindow(), uhr);
  EXPECT_FALSE(uhr->isMinimized());
  eintraege = liste();
  EXPECT_EQ(eintraege.size(), static_cast<size_t>(fenster.size()));
  EXPECT_TRUE(eintraege[static_cast<size_t>(it - fenster.begin())]->isChecked());
  // Tile: side by side, none over another; Cascade: one behind the other, each lower.
  Befehl(kBefehlNebeneinander);
  for (int i = 0; i < fenster.size(); ++i) {
    for (int k = 0; k < i; ++k) EXPECT_FALSE(fenster[i]->geometry().intersects(fenster[k]->geometry())) << i << " " << k;
  }
  Befehl(kBefehlUeberlappend);
  std::vector<int> oben;
  for (QMdiSubWindow* f : fenster) oben.push_back(f->y());
  std::sort(oben.begin(), oben.end());
  EXPECT_EQ(std::adjacent_find(oben.begin(), oben.end()), oben.end());
}

TEST_F(HauptfensterTest, ToolBarHasTheTwelveButtonsAndGapsInOrder) {
  Starten();
  QToolBar* leiste = Frame().Werkzeugleiste();
  EXPECT_EQ(leiste->windowTitle(), "Speedbar");
  EXPECT_TRUE(leiste->isMovable());
  EXPECT_TRUE(leiste->isFloatable());
  EXPECT_EQ(leiste->allowedAreas(), Qt::AllToolBarAreas);
  EXPECT_EQ(Frame().toolBarArea(leiste), Qt::TopToolBarArea);
  // Commands, and gaps as their negative width.
  const std::vector<int> erwartet = {121, -6, 122, -6, 124, 125, 123, -6, 127, 126, -6, 111, 112, -12, 152, 153, 154};
  const std::map<int, int> glyphen = {{121, 24600}, {122, 24601}, {124, 24607}, {125, 24609},
                                      {123, 24608}, {127, 24605}, {126, 24606}, {111, 24602},
                                      {112, 24603}, {152, 24611}, {153, 24612}, {154, 24613}};
  std::vector<int> gefunden;
  for (QAction* a : leiste->actions()) {
    if (auto* w = qobject_cast<QWidgetAction*>(a); w != nullptr || a->data().isNull()) {
      QWidget* luecke = leiste->widgetForAction(a);
      ASSERT_NE(luecke, nullptr);
      gefunden.push_back(-luecke->width());
      continue;
    }
    const int id = a->data().toInt();
    gefunden.push_back(id);
    EXPECT_FALSE(a->icon().isNull()) << id;
    auto* knopf = qobject_cast<QToolButton*>(leiste->widgetForAction(a));
    ASSERT_NE(knopf, nullptr) << id;
    EXPECT_EQ(knopf->statusTip().toStdString(), LadeString(id)) << id;
    // The glyph as drawn, at its own size.
    const QSize groesse = GlyphenGroesse(glyphen.at(id));
    EXPECT_EQ(groesse, id == 152 ? QSize(26, 24) : QSize(24, 24)) << id;
    EXPECT_EQ(a->icon().pixmap(groesse).toImage(), GlyphenBild(glyphen.at(id)).toImage()) << id;
  }
  EXPECT_EQ(gefunden, erwartet);
  // Docked at the left edge the gaps run downwards.
  Frame().addToolBar(Qt::LeftToolBarArea, leiste);
  EXPECT_EQ(leiste->orientation(), Qt::Vertical);
  std::vector<int> hoehen;
  for (QAction* a : leiste->actions()) {
    if (a->data().isNull()) hoehen.push_back(leiste->widgetForAction(a)->height());
  }
  EXPECT_EQ(hoehen, (std::vector<int>{6, 6, 6, 6, 12}));
}

TEST_F(HauptfensterTest, GlyphsAreCrispAtTwiceTheSize) {
  for (int id : {1003, 1004, 1005, 1006, 24500, 24501, 24502, 24503, 24505, 24600, 24601, 24602, 24603, 24604,
                 24605, 24606, 24607, 24608, 24609, 24611, 24612, 24613}) {
    const QSize groesse = GlyphenGroesse(id);
    ASSERT_FALSE(groesse.isEmpty()) << id;
    const QPixmap doppelt = Glyphe(id).pixmap(groesse, 2.0);
    // Drawn at 2x, not scaled up from the 1x copy.
    EXPECT_EQ(doppelt.size(), groesse * 2) << id;
    EXPECT_EQ(doppelt.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              GlyphenBild(id, 2.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << id;
    // Something is drawn.
    const QImage bild = GlyphenBild(id).toImage();
    int deckend = 0;
    for (int y = 0; y < bild.height(); ++y) {
      for (int x = 0; x < bild.width(); ++x) deckend += qAlpha(bild.pixel(x, y)) > 0 ? 1 : 0;
    }
    EXPECT_GT(deckend, bild.width() * bild.height() / 8) << id;
  }
  EXPECT_TRUE(Glyphe(24610).isNull());
  EXPECT_TRUE(GlyphenGroesse(1).isEmpty());
}

TEST_F(HauptfensterTest, StatusBarShowsHintsAndTheThreeGadgets) {
  Starten();
  QStatusBar* leiste = Frame().statusBar();
  const QList<TSpielstandGadget*> gadgets = leiste->findChildren<TSpielstandGadget*>();
  ASSERT_EQ(gadgets.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(app->Gadget(i), Frame().Gadget(i));
  // Message area first, then the separator, then empties, colour 1, colour 2.
  EXPECT_LT(app->Gadget(0)->x(), app->Gadget(1)->x());
  EXPECT_LT(app->Gadget(1)->x(), app->Gadget(2)->x());
  const QList<QFrame*> trenner = leiste->findChildren<QFrame*>();
  bool trennerDavor = false;
  for (QFrame* f : trenner) {
    if (f->frameShape() == QFrame::VLine && f->x() < app->Gadget(0)->x()) trennerDavor = true;
  }
  EXPECT_TRUE(trennerDavor);
  // Pointing at an item shows its hint.
  Frame().Aktion(kBefehlZurueck)->showStatusText(&Frame());
  EXPECT_EQ(leiste->currentMessage(), "Take back last move on the board");
  Frame().Aktion(kBefehlBeenden)->showStatusText(&Frame());
  EXPECT_EQ(leiste->currentMessage(), "Exit Orvandel");
  // The gadgets follow the board: after one move of colour 1, 59 empties and 4 : 1.
  const int feld = ErsterLegalerZug();
  Leitung().ZugVerarbeiten({1, feld});
  Verarbeiten();
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(feld, 1);
  EXPECT_EQ(app->Gadget(0)->Wert(), 59);
  EXPECT_EQ(app->Gadget(1)->Wert(), brett.Steine(1));
  EXPECT_EQ(app->Gadget(2)->Wert(), brett.Steine(2));
}

TEST_F(HauptfensterTest, CommandEnablingFollowsTheGame) {
  Starten();
  // Start: the human of colour 1 is asked, nothing is in the record.
  ASSERT_EQ(Leitung().AktiverSpieler(), 1);
  struct TZustand {
    const char* name;
    std::map<int, bool> frei;
  };
  auto pruefen = [&](const TZustand& z) {
    for (const auto& [id, frei] : z.frei) EXPECT_EQ(Frei(id), frei) << z.name << ", command " << id;
    // The enabling is one for menu and tool bar; the always-enabled commands stay so.
    for (int id : {114, 121, 122, 141, 151, 152, 153, 154, 161, 163, 24310}) EXPECT_TRUE(Frei(id)) << z.name << " " << id;
  };
  pruefen({"start", {{111, true}, {112, true}, {123, false}, {124, true}, {125, false}, {126, false}, {127, false},
                     {128, false}, {129, false}}});
  // The human moves: the computer thinks.
  MenschZieht();
  ASSERT_TRUE(Leitung().ComputerDenkt());
  pruefen({"computer thinking", {{111, false}, {112, false}, {123, false}, {124, true}, {125, true}, {126, false},
                                 {127, true}, {128, true}, {129, false}}});
  // Forced, it moves with what it has; the human is asked again.
  Befehl(kBefehlZugErzwingen);
  ASSERT_EQ(Leitung().Partie().Anzahl(), 2);
  ASSERT_EQ(Leitung().AktiverSpieler(), 1);
  pruefen({"human asked", {{111, true}, {112, true}, {123, false}, {124, true}, {125, false}}});
  // Stop: nobody is asked; Allow asks again.
  Befehl(kBefehlZugStoppen);
  ASSERT_EQ(Leitung().AktiverSpieler(), 0);
  pruefen({"nobody asked", {{123, true}, {124, false}, {125, false}, {126, false}, {127, true}, {129, false}}});
  Befehl(kBefehlZugErlauben);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
  // Take back: in the middle of the record.
  Befehl(kBefehlZurueck);
  ASSERT_EQ(Leitung().Partie().Index(), 1);
  pruefen({"middle", {{123, true}, {124, false}, {126, true}, {127, true}, {128, true}, {129, true}}});
  Befehl(kBefehlAnfang);
  ASSERT_EQ(Leitung().Partie().Index(), 0);
  pruefen({"record start", {{123, false}, {126, true}, {127, false}, {128, false}, {129, true}}});
  Befehl(kBefehlVor);
  EXPECT_EQ(Leitung().Partie().Index(), 1);
  Befehl(kBefehlEnde);
  ASSERT_EQ(Leitung().Partie().Index(), 2);
  pruefen({"record end", {{126, false}, {127, true}, {128, true}, {129, false}}});
  // The clock.
  ASSERT_TRUE(Leitung().IstEingeschaltet());
  pruefen({"clock on", {{130, true}, {131, false}}});
  Befehl(kBefehlUhrStopp);
  EXPECT_FALSE(Leitung().IstEingeschaltet());
  pruefen({"clock off", {{130, false}, {131, true}}});
  Befehl(kBefehlUhrStart);
  EXPECT_TRUE(Leitung().IstEingeschaltet());
  // A disabled command does nothing, from the menu or from a post.
  ASSERT_FALSE(Frei(kBefehlVor));
  app->BefehlPosten(kBefehlVor);
  Frame().BefehlAusloesen(kBefehlVor);
  Verarbeiten();
  EXPECT_EQ(Leitung().Partie().Index(), 2);
}

TEST_F(HauptfensterTest, EnablingIsRecomputedWithoutACommand) {
  Starten();
  ASSERT_TRUE(Frame().Aktion(kBefehlLaden)->isEnabled());
  // The game changes behind the frame's back; the idle pass catches up.
  Leitung().ZugVerarbeiten({1, ErsterLegalerZug()});
  ASSERT_TRUE(Leitung().ComputerDenkt());
  EXPECT_TRUE(WartenBis([&] { return !Frame().Aktion(kBefehlLaden)->isEnabled(); }, 2000));
  EXPECT_TRUE(Frame().Aktion(kBefehlZugErzwingen)->isEnabled());
  // And before a menu opens.
  Leitung().ZugErzwingen();
  Verarbeiten();
  QMenu* datei = Popups()[0];
  emit datei->aboutToShow();
  EXPECT_TRUE(Frame().Aktion(kBefehlLaden)->isEnabled());
  EXPECT_FALSE(Frame().Aktion(kBefehlZugErzwingen)->isEnabled());
}

TEST_F(HauptfensterTest, PrintIsDisabledWhileTheClockOrTheAnalysisIsActive) {
  Starten();
  for (QMdiSubWindow* fenster : {static_cast<QMdiSubWindow*>(Client().Uhr()),
                                 static_cast<QMdiSubWindow*>(Client().Analyse())}) {
    Client().setActiveSubWindow(fenster);
    ASSERT_EQ(Client().activeSubWindow(), fenster);
    EXPECT_FALSE(Frei(kBefehlDrucken)) << fenster->windowTitle().toStdString();
    EXPECT_FALSE(Frei(kBefehlVorschau)) << fenster->windowTitle().toStdString();
    EXPECT_TRUE(Frei(kBefehlDruckerSetup));
  }
  // Board and notation follow the printer's enabler.
  for (QMdiSubWindow* fenster : {static_cast<QMdiSubWindow*>(Client().Brett()),
                                 static_cast<QMdiSubWindow*>(Client().Notation())}) {
    Client().setActiveSubWindow(fenster);
    EXPECT_EQ(Frei(kBefehlDrucken), DruckenMoeglich(&Client()));
    EXPECT_EQ(Frei(kBefehlVorschau), DruckenMoeglich(&Client()));
  }
}

TEST_F(HauptfensterTest, NewGameAsksOnlyWhileAGameIsInProgress) {
  apphilfen::SpielerSchreiben({});  // the human of colour 1 moves first in every game
  Starten();
  // No move yet: no question.
  Befehl(kBefehlNeuesSpiel);
  EXPECT_TRUE(boxen.empty());
  // A move played: asked; No keeps the game, Yes starts a new one.
  MenschZieht();
  Leitung().ZugErzwingen();
  Verarbeiten();
  ASSERT_EQ(Leitung().Partie().Anzahl(), 2);
  antworten = {false};
  Befehl(kBefehlNeuesSpiel);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "Setup new game?");
  EXPECT_EQ(Leitung().Partie().Anzahl(), 2);
  antworten = {true};
  Befehl(kBefehlNeuesSpiel);
  EXPECT_EQ(boxen.size(), 2u);
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
}

TEST_F(HauptfensterTest, NewGameAfterTheGameEndedAsksNothing) {
  apphilfen::SpielerSchreiben({false, false});  // two humans
  Starten();
  // Play to the end, each side its lowest square; passes are announced and answered.
  for (int zuege = 0; !Leitung().Partie().IstBeendet() && zuege < 70; ++zuege) MenschZieht();
  ASSERT_TRUE(Leitung().Partie().IstBeendet());
  boxen.clear();
  Befehl(kBefehlNeuesSpiel);
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
}

TEST_F(HauptfensterTest, LoadAsksOnlyWhenTheRunningGameHasUnsavedChanges) {
  Starten();
  const std::string datei = (einstellungen->Ordner() / "partie.rev").string();
  std::filesystem::create_directories(einstellungen->Ordner());
  std::vector<TDateiDialogAnfrage> anfragen;
  TQtDateiDialog::TestHakenSetzen([&](const TDateiDialogAnfrage& anfrage, std::string& pfad) {
    anfragen.push_back(anfrage);
    pfad = datei;
    return true;
  });
  MenschZieht();
  Leitung().ZugErzwingen();
  Verarbeiten();
  MenschZieht();  // three moves; the computer thinks
  Leitung().ZugErzwingen();
  Verarbeiten();
  ASSERT_EQ(Leitung().Partie().Anzahl(), 4);
  // Changed and running: asked; No loads nothing.
  antworten = {false};
  Befehl(kBefehlLaden);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "Load another game?");
  EXPECT_TRUE(anfragen.empty());
  // Saved: no question, the file dialog runs.
  Befehl(kBefehlSpeichern);
  ASSERT_EQ(anfragen.size(), 1u);
  EXPECT_TRUE(anfragen[0].speichern);
  EXPECT_EQ(anfragen[0].standardEndung, "rev");
  ASSERT_TRUE(std::filesystem::exists(datei));
  Befehl(kBefehlLaden);
  EXPECT_EQ(boxen.size(), 1u);
  ASSERT_EQ(anfragen.size(), 2u);
  EXPECT_FALSE(anfragen[1].speichern);
  EXPECT_EQ(Leitung().Partie().Anzahl(), 4);
  // Loading while the computer thinks is not offered.
  Leitung().ZugErlauben();
  MenschZieht();
  ASSERT_TRUE(Leitung().ComputerDenkt());
  Befehl(kBefehlLaden);
  EXPECT_EQ(anfragen.size(), 2u);
  EXPECT_EQ(boxen.size(), 1u);
}

// Saving onto a disk that is full (a file size limit stands in for it): the message says so,
// the file keeps the game saved before and the game still counts as unsaved.
TEST_F(HauptfensterTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  Starten();
  std::filesystem::create_directories(einstellungen->Ordner());
  const std::string datei = (einstellungen->Ordner() / "alt.rev").string();
  std::ofstream(datei, std::ios::binary) << "die alte Partie";
  TQtDateiDialog::TestHakenSetzen([&](const TDateiDialogAnfrage&, std::string& pfad) {
    pfad = datei;
    return true;
  });
  MenschZieht();
  Leitung().ZugErzwingen();
  Verarbeiten();
  ASSERT_TRUE(Leitung().Partie().IstGeaendert());
  boxen.clear();
  {
    TDateiGroessenGrenze voll(0);
    Befehl(kBefehlSpeichern);
  }
  EXPECT_EQ(boxen, std::vector<std::string>{"Cannot save file."});
  std::ifstream ein(datei, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()), "die alte Partie");
  EXPECT_TRUE(Leitung().Partie().IstGeaendert());
}

TEST_F(HauptfensterTest, FileDialogFiltersFromTheRequest) {
  TDateiDialogAnfrage anfrage;
  anfrage.filter = SpielDateiFilter();
  const QStringList filter = TQtDateiDialog::NamensFilter(anfrage);
  ASSERT_EQ(filter.size(), 2);
  EXPECT_EQ(filter[0], "Orvandel files (*.rev)");
  EXPECT_EQ(filter[1], "All files (*)");
  anfrage.filter = "Books|*.dat;*.bk;|";
  EXPECT_EQ(TQtDateiDialog::NamensFilter(anfrage), QStringList{"Books (*.dat *.bk)"});
}

TEST_F(HauptfensterTest, FileDialogsAreBuiltFromTheRequest) {
  std::filesystem::create_directories(einstellungen->Ordner());
  const QString ordner = QString::fromStdString(einstellungen->Ordner().string());
  TDateiDialogAnfrage anfrage;
  anfrage.filter = SpielDateiFilter();
  anfrage.startOrdner = einstellungen->Ordner().string() + "/";
  anfrage.standardEndung = "rev";
  for (const bool speichern : {true, false}) {
    anfrage.speichern = speichern;
    anfrage.flags = speichern ? kSpeicherDialogFlags : kLadeDialogFlags;
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      gesehen = true;
      EXPECT_EQ(dialog->acceptMode(), speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
      EXPECT_EQ(dialog->fileMode(), speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
      // Saving asks before overwriting.
      EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), !speichern);
      EXPECT_EQ(dialog->defaultSuffix(), "rev");
      EXPECT_EQ(dialog->nameFilters(), (QStringList{"Orvandel files (*.rev)", "All files (*)"}));
      EXPECT_EQ(dialog->selectedNameFilter(), "Orvandel files (*.rev)");
      EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(ordner).canonicalPath());
      dialog->reject();
    });
    TQtDateiDialog system;
    std::string pfad = "unveraendert";
    EXPECT_FALSE(system.Ausfuehren(anfrage, pfad));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(pfad, "unveraendert");
  }
  // Saving a name without extension: the default extension is added.
  anfrage.speichern = true;
  anfrage.flags = kSpeicherDialogFlags;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(ordner + "/partie");
    static_cast<QDialog*>(dialog)->accept();
  });
  TQtDateiDialog system;
  std::string pfad;
  ASSERT_TRUE(system.Ausfuehren(anfrage, pfad));
  EXPECT_EQ(QDir(QString::fromStdString(pfad)).dirName(), "partie.rev");
}

TEST_F(HauptfensterTest, F1OpensTheHelpPageAndSwallowsACommandFiredWhileHeld) {
  apphilfen::TImOrdner daten(QStringLiteral(ORVANDEL_QUELLORDNER "/data"));
  Starten();
  MenschZieht();
  Leitung().ZugErzwingen();
  Verarbeiten();
  const int anzahl = Leitung().Partie().Anzahl();
  // F1 alone.
  QTest::keyPress(Client().Brett()->widget(), Qt::Key_F1);
  ASSERT_EQ(hilfe.size(), 1u);
  EXPECT_TRUE(hilfe[0].isLocalFile());
  EXPECT_EQ(hilfe[0].toLocalFile(), QDir::current().absoluteFilePath("html/homepage.htm"));
  // A command while it is held: the help page again, no question, no new game.
  Frame().Aktion(kBefehlNeuesSpiel)->trigger();
  Verarbeiten();
  EXPECT_EQ(hilfe.size(), 2u);
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(Leitung().Partie().Anzahl(), anzahl);
  // Released, the command runs as usual.
  QTest::keyRelease(Client().Brett()->widget(), Qt::Key_F1);
  antworten = {true};
  Frame().Aktion(kBefehlNeuesSpiel)->trigger();
  Verarbeiten();
  EXPECT_EQ(hilfe.size(), 2u);
  EXPECT_EQ(boxen.size(), 1u);
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
  // Help/Overview opens the same page.
  Befehl(kBefehlHilfe);
  EXPECT_EQ(hilfe.size(), 3u);
  EXPECT_EQ(hilfe[2], hilfe[0]);
}

TEST_F(HauptfensterTest, ClosingWhileAGameRunsAsksOnceAndNoKeepsEverythingRunning) {
  Starten();
  MenschZieht();
  ASSERT_TRUE(Leitung().ComputerDenkt());
  antworten = {false};
  Frame().close();
  Verarbeiten();
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "Exit Orvandel?");
  EXPECT_TRUE(Frame().isVisible());
  ASSERT_NE(Client().Brett(), nullptr);
  EXPECT_TRUE(Client().Brett()->isVisible());
  EXPECT_TRUE(Leitung().ComputerDenkt());  // the search goes on
  // File/Exit is the same close; Yes ends it, with one question only.
  antworten = {true};
  Befehl(kBefehlBeenden);
  EXPECT_EQ(boxen.size(), 2u);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_FALSE(Leitung().ComputerDenkt());
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "?"), "Ja");
}

TEST_F(HauptfensterTest, ClosingTheBoardEndsTheProgram) {
  Starten();
  Client().Brett()->close();
  Verarbeiten();
  EXPECT_EQ(Client().Brett(), nullptr);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_TRUE(boxen.empty());
  // The placements were written by the shutdown.
  EXPECT_EQ(LeseText("Fenster", "Partiefenster", "?"), "Ja");
  TPlatzierung haupt;
  LesePlatzierung("Position\\Orvandel", TRechteck{}, haupt);
  EXPECT_EQ(haupt.normal, (TRechteck{30, 30, 840, 680}));
}

TEST_F(HauptfensterTest, ColoursDialogOkRecoloursAndCancelChangesNothing) {
  Starten();
  const uint32_t vorher = Farbe(kFarbeSpieler1);
  const uint32_t rot = 0x000000FF;
  TFarbDialog::FarbwahlHakenSetzen([&](uint32_t& farbe) {
    farbe = rot;
    return true;
  });
  // Cancel: nothing applied.
  BeimDialog([](QDialog& d) {
    auto* dialog = qobject_cast<TFarbDialog*>(&d);
    ASSERT_NE(dialog, nullptr);
    dialog->Liste()->setCurrentRow(0);
    dialog->AendernKnopf()->click();
    dialog->reject();
  });
  Befehl(kBefehlFarben);
  EXPECT_EQ(Farbe(kFarbeSpieler1), vorher);
  EXPECT_EQ(app->Gadget(1)->Farbe(), vorher);
  // OK: the colour of player 1's discs, the gadget follows.
  BeimDialog([](QDialog& d) {
    auto* dialog = qobject_cast<TFarbDialog*>(&d);
    ASSERT_NE(dialog, nullptr);
    dialog->Liste()->setCurrentRow(0);
    dialog->AendernKnopf()->click();
    dialog->accept();
  });
  Befehl(kBefehlFarben);
  TFarbDialog::FarbwahlHakenSetzen({});
  EXPECT_EQ(Farbe(kFarbeSpieler1), rot);
  EXPECT_EQ(app->Gadget(1)->Farbe(), rot);
  EXPECT_EQ(app->Gadget(0)->Farbe(), Farbe(kFarbeFeld));
  AnzeigeEinstellungenZuruecksetzen();
}

TEST_F(HauptfensterTest, LevelsDialogCancelKeepsThePlayers) {
  Starten();
  TSpieler* spieler2 = &Leitung().SpielerVonFarbe(2);
  BeimDialog([](QDialog& d) {
    EXPECT_NE(qobject_cast<TSpielerDialog*>(&d), nullptr);
    d.reject();
  });
  Befehl(kBefehlStufen);
  EXPECT_EQ(&Leitung().SpielerVonFarbe(2), spieler2);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
}

}  // namespace
