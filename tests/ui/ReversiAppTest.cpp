// The application's start-up and shutdown: the first start in an empty store, the "Fenster"
// values, placements and open windows across a restart, the splash's end, and whole games
// played through the board window with the mouse and a move made with the keyboard, each
// checked against the independent reference board.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "ReversiAppTestHilfen.h"
#include "platform/EinstellungsHive.h"
#include "platform/StringTabelle.h"
#include "reference/ReferenzBrett.h"
#include "ui/AnalyseChild.h"
#include "ui/Befehle.h"
#include "ui/Farben.h"
#include "ui/PartieChild.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"
#include "ui/SpielstandGadget.h"
#include "ui/SplashWindow.h"
#include "ui/UhrChild.h"

namespace {

using apphilfen::TAppTest;

// Rectangles as the store writes them: left, top, right, bottom.
QRect AusRechteck(int links, int oben, int rechts, int unten) { return QRect(links, oben, rechts - links, unten - oben); }

class ReversiAppTest : public TAppTest {
 protected:
  // The centre of the board cell of `feld` (column feld div 8, row feld mod 8).
  QPoint Mitte(int feld) {
    const TRechteck z =
        TSpielfeldView::ZellRechteck(Client().Brett()->Client()->BrettRechteck(), feld / 8 + 1, feld % 8 + 1);
    return QPoint((z.links + z.rechts) / 2, (z.oben + z.unten) / 2);
  }
  // The record replayed on the reference board.
  TReferenzBrett Nachgespielt() {
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    const TPartieInterface& partie = Leitung().Partie();
    for (int k = 1; k <= partie.Index(); ++k) {
      const TPartieEintrag& e = partie.Eintrag(k);
      if (!e.pass) {
        EXPECT_NE(brett.ZugAusfuehren(e.feld, e.farbe), 0u) << "entry " << k;
      }
    }
    return brett;
  }
  void ErwarteGleicheStellung(const TReferenzBrett& brett) {
    for (int feld = 0; feld < 64; ++feld) {
      ASSERT_EQ(Leitung().Stellung().FeldInhalt(feld), brett.Inhalt(feld)) << "square " << feld;
    }
  }
  void ErwarteSpielstand(int leer, int farbe1, int farbe2) {
    EXPECT_EQ(app->Gadget(0)->Wert(), leer);
    EXPECT_EQ(app->Gadget(1)->Wert(), farbe1);
    EXPECT_EQ(app->Gadget(2)->Wert(), farbe2);
  }
  bool MenschGefragt() {
    return Leitung().AktiverSpieler() == 1 && Client().Brett()->Client()->EingabeSpieler() != nullptr;
  }
};

TEST_F(ReversiAppTest, FirstStartOpensEveryWindowAtItsDefaultPlaceAndStartsTheGame) {
  Starten(true, true);
  // The main window and its caption.
  EXPECT_EQ(Frame().windowTitle(), "Orvandel");
  EXPECT_EQ(Frame().geometry(), AusRechteck(30, 30, 840, 680));
  EXPECT_FALSE(Frame().windowIcon().isNull());
  // All four windows, each at its default rectangle, with its title and icon.
  ASSERT_NE(Client().Brett(), nullptr);
  ASSERT_NE(Client().Notation(), nullptr);
  ASSERT_NE(Client().Uhr(), nullptr);
  ASSERT_NE(Client().Analyse(), nullptr);
  const struct {
    QMdiSubWindow* fenster;
    const char* titel;
    QRect rechteck;
  } fenster[] = {
      {Client().Brett(), "Board", AusRechteck(0, 0, 400, 400)},
      {Client().Notation(), "Notation", AusRechteck(200, 400, 400, 540)},
      {Client().Uhr(), "Clock", AusRechteck(0, 400, 200, 500)},
      {Client().Analyse(), "Analysis", AusRechteck(400, 0, 780, 540)},
  };
  for (const auto& f : fenster) {
    EXPECT_EQ(f.fenster->windowTitle(), f.titel);
    EXPECT_EQ(f.fenster->geometry(), f.rechteck) << f.titel;
    EXPECT_FALSE(f.fenster->windowIcon().isNull()) << f.titel;
    EXPECT_TRUE(f.fenster->isVisible()) << f.titel;
  }
  EXPECT_EQ(Client().subWindowList().size(), 4);
  // The board is the active window, the status bar shows the start position in the
  // display colours.
  EXPECT_EQ(Client().activeSubWindow(), Client().Brett());
  ErwarteSpielstand(60, 2, 2);
  EXPECT_EQ(app->Gadget(0)->Farbe(), Farbe(kFarbeFeld));
  EXPECT_EQ(app->Gadget(1)->Farbe(), Farbe(kFarbeSpieler1));
  EXPECT_EQ(app->Gadget(2)->Farbe(), Farbe(kFarbeSpieler2));
  // The splash went away at 100 % before the first game.
  EXPECT_EQ(app->SplashEndwert(), 100);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TSplashWindow*>(w), nullptr);
  // The first game runs: the human of colour 1 is asked.
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
  EXPECT_EQ(Client().Brett()->Client()->EingabeSpieler(), &Leitung().SpielerVonFarbe(1));
  EXPECT_TRUE(boxen.empty());
  EXPECT_GE(app->StartDauer(), 0);
}

TEST_F(ReversiAppTest, OnlyTheExactValueJaOpensAWindow) {
  const struct {
    const char* partie;
    const char* uhr;
    const char* analyse;
  } faelle[] = {
      {"ja", "Ja", "JA"},
      {"Ja", "Nein", ""},
      {"Ja ", "ja", "Ja"},
      {"Nein", "Nein", "Nein"},
  };
  for (const auto& fall : faelle) {
    SchreibeText("Fenster", "Partiefenster", fall.partie);
    SchreibeText("Fenster", "Uhrfenster", fall.uhr);
    SchreibeText("Fenster", "Analysefenster", fall.analyse);
    Starten();
    EXPECT_NE(Client().Brett(), nullptr);
    EXPECT_EQ(Client().Notation() != nullptr, std::string(fall.partie) == "Ja") << fall.partie;
    EXPECT_EQ(Client().Uhr() != nullptr, std::string(fall.uhr) == "Ja") << fall.uhr;
    EXPECT_EQ(Client().Analyse() != nullptr, std::string(fall.analyse) == "Ja") << fall.analyse;
    // The values are read, not rewritten, until the exit.
    EXPECT_EQ(LeseText("Fenster", "Partiefenster", "?"), fall.partie);
    app.reset();
    Verarbeiten();
  }
}

TEST_F(ReversiAppTest, PlacementsAndOpenWindowsComeBackAfterARestart) {
  Starten();
  Frame().setGeometry(50, 60, 900, 700);
  Client().Brett()->setGeometry(10, 20, 320, 330);
  Client().Notation()->setGeometry(420, 300, 180, 200);
  Client().Uhr()->setGeometry(40, 420, 190, 90);
  // The clock closes before the exit.
  Client().Uhr()->close();
  Verarbeiten();
  EXPECT_EQ(Client().Uhr(), nullptr);
  Beenden();
  EXPECT_EQ(LeseText("Fenster", "Partiefenster", "?"), "Ja");
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "?"), "Nein");
  EXPECT_EQ(LeseText("Fenster", "Analysefenster", "?"), "Ja");
  TPlatzierung haupt;
  LesePlatzierung("Position\\Orvandel", TRechteck{}, haupt);
  EXPECT_EQ(haupt.normal, (TRechteck{50, 60, 950, 760}));

  Starten();
  EXPECT_EQ(Frame().geometry(), QRect(50, 60, 900, 700));
  EXPECT_EQ(Client().Uhr(), nullptr);
  ASSERT_NE(Client().Notation(), nullptr);
  ASSERT_NE(Client().Analyse(), nullptr);
  EXPECT_EQ(Client().Brett()->geometry(), QRect(10, 20, 320, 330));
  EXPECT_EQ(Client().Notation()->geometry(), QRect(420, 300, 180, 200));
  EXPECT_EQ(Client().Analyse()->geometry(), AusRechteck(400, 0, 780, 540));
  // View/Clock opens it where it was closed; a second View/Clock only shows it.
  Befehl(kBefehlUhr);
  ASSERT_NE(Client().Uhr(), nullptr);
  EXPECT_EQ(Client().Uhr()->geometry(), QRect(40, 420, 190, 90));
  EXPECT_EQ(Client().activeSubWindow(), Client().Uhr());
  TUhrChild* uhr = Client().Uhr();
  Befehl(kBefehlBrett);
  EXPECT_EQ(Client().activeSubWindow(), Client().Brett());
  Befehl(kBefehlUhr);
  EXPECT_EQ(Client().Uhr(), uhr);
  EXPECT_EQ(Client().activeSubWindow(), uhr);
  EXPECT_EQ(Client().subWindowList().size(), 4);
}

// The settings store's file as keys and values; empty when it cannot be read.
std::vector<TEinstellungsHive::TSchluessel> HiveInhalt(const std::filesystem::path& ordner) {
  std::ifstream ein(ordner / TEinstellungsHive::kDateiName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  std::vector<TEinstellungsHive::TSchluessel> schluessel;
  TEinstellungsHive::Parsen(text, schluessel);
  return schluessel;
}

// At the exit every window, the notation's columns, the colours and the configuration store
// their values; each key they change takes one change of the settings file (a rename over
// it, seen through inotify), not one per value.
TEST_F(ReversiAppTest, TheExitChangesTheSettingsFileOncePerKeyItWrites) {
  Starten();
  Frame().setGeometry(50, 60, 900, 700);
  Client().Notation()->setGeometry(420, 300, 180, 200);
  Verarbeiten();
  const std::vector<TEinstellungsHive::TSchluessel> vorher = HiveInhalt(einstellungen->Ordner());
  const int beobachter = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(beobachter, 0);
  // The temporary file's name comes between two renames onto the file, so that the kernel
  // does not fold them into one event.
  ASSERT_GE(inotify_add_watch(beobachter, einstellungen->Ordner().c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0);
  Beenden();
  int aenderungen = 0;
  alignas(inotify_event) char puffer[65536];
  for (ssize_t n; (n = read(beobachter, puffer, sizeof puffer)) > 0;) {
    for (char* p = puffer; p < puffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if ((e->mask & IN_MOVED_TO) != 0 && e->len > 0 && std::string(e->name) == TEinstellungsHive::kDateiName)
        ++aenderungen;
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(beobachter);
  // The keys whose values the exit changed.
  const std::vector<TEinstellungsHive::TSchluessel> nachher = HiveInhalt(einstellungen->Ordner());
  int geaenderteSchluessel = 0;
  for (const TEinstellungsHive::TSchluessel& n : nachher) {
    const auto alt = std::find_if(vorher.begin(), vorher.end(), [&](const auto& v) { return v.pfad == n.pfad; });
    if (alt == vorher.end() ? !n.werte.empty() : alt->werte != n.werte) ++geaenderteSchluessel;
  }
  EXPECT_GE(geaenderteSchluessel, 5) << "configuration, colours, columns, windows and placements";
  EXPECT_LE(aenderungen, geaenderteSchluessel);
}

TEST_F(ReversiAppTest, AMaximisedMainWindowAndBoardComeBackMaximised) {
  Starten();
  Frame().showMaximized();
  Client().Brett()->showMaximized();
  Verarbeiten();
  Beenden();
  EXPECT_EQ(LeseZahl("Position\\Orvandel", "Status", 0), kStatusMaximiert);
  EXPECT_EQ(LeseZahl("Position\\Spielfeld", "Status", 0), kStatusMaximiert);
  Starten();
  EXPECT_TRUE(Frame().isMaximized());
  EXPECT_TRUE(Client().Brett()->isMaximized());
}

TEST_F(ReversiAppTest, ClosingAnOptionalWindowDetachesIt) {
  Starten();
  // The notation goes; the record plays on without it.
  Client().Notation()->close();
  Client().Analyse()->close();
  Verarbeiten();
  EXPECT_EQ(Client().Notation(), nullptr);
  EXPECT_EQ(Client().Analyse(), nullptr);
  const int feld = ErsterLegalerZug();
  Leitung().ZugVerarbeiten({1, feld});
  Verarbeiten();
  EXPECT_EQ(Leitung().Partie().Anzahl(), 1);
  // Opened again, the notation shows the record at once.
  Befehl(kBefehlNotation);
  Befehl(kBefehlAnalyse);
  ASSERT_NE(Client().Notation(), nullptr);
  ASSERT_NE(Client().Analyse(), nullptr);
  EXPECT_EQ(Client().subWindowList().size(), 4);
}

TEST_F(ReversiAppTest, AWholeGameAgainstTheComputerByMouseClicks) {
  apphilfen::SpielerSchreiben({});  // human 1 first against the computer at level 0
  Starten(false);
  int klicks = 0;
  while (!Leitung().Partie().IstBeendet()) {
    ASSERT_TRUE(WartenBis([&] { return MenschGefragt() || Leitung().Partie().IstBeendet(); }, 30000))
        << "after " << klicks << " clicks";
    if (Leitung().Partie().IstBeendet()) break;
    const int vorher = Leitung().Partie().Anzahl();
    const TReferenzBrett brett = Nachgespielt();
    const std::vector<int> zuege = brett.LegaleZuege(1);
    ASSERT_FALSE(zuege.empty());
    // Alternate between the first and the last legal square for some variety.
    const int feld = klicks % 2 == 0 ? zuege.front() : zuege.back();
    QTest::mouseClick(Client().Brett()->Client(), Qt::LeftButton, Qt::NoModifier, Mitte(feld));
    ++klicks;
    // The human's move comes back as the posted move-ready message.
    ASSERT_TRUE(WartenBis([&] { return Leitung().Partie().Anzahl() > vorher; }, 5000));
    EXPECT_EQ(Leitung().Partie().Eintrag(vorher + 1).feld, feld);
  }
  Verarbeiten();
  const TReferenzBrett ende = Nachgespielt();
  EXPECT_FALSE(ende.HatZug(1));
  EXPECT_FALSE(ende.HatZug(2));
  ErwarteGleicheStellung(ende);
  ErwarteSpielstand(ende.LeereFelder(), ende.Steine(1), ende.Steine(2));
  EXPECT_GT(klicks, 5);
  // Nobody is asked any more; the game is over, so closing asks nothing.
  EXPECT_EQ(Leitung().AktiverSpieler(), 0);
  const size_t fragen = boxen.size();
  Frame().close();
  EXPECT_EQ(boxen.size(), fragen);
  EXPECT_FALSE(Frame().isVisible());
}

TEST_F(ReversiAppTest, AMoveByKeyboard) {
  Starten();
  TSpielfeldClient* brett = Client().Brett()->Client();
  const std::vector<int> zuege = TReferenzBrett::Startstellung().LegaleZuege(1);
  ASSERT_FALSE(zuege.empty());
  const int feld = zuege.back();
  const char text[] = {static_cast<char>('a' + feld / 8), static_cast<char>('1' + feld % 8), 0};
  QTest::keyClicks(brett, text);
  EXPECT_EQ(brett->Cursor(), QPoint(feld / 8 + 1, feld % 8 + 1));
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
  QTest::keyClick(brett, Qt::Key_Return);
  Verarbeiten();
  ASSERT_EQ(Leitung().Partie().Anzahl(), 1);
  EXPECT_EQ(Leitung().Partie().Eintrag(1).feld, feld);
  TReferenzBrett erwartet = TReferenzBrett::Startstellung();
  erwartet.ZugAusfuehren(feld, 1);
  ErwarteGleicheStellung(erwartet);
  ErwarteSpielstand(59, erwartet.Steine(1), erwartet.Steine(2));
  // The stand-in computer thinks now.
  EXPECT_TRUE(Leitung().ComputerDenkt());
}

TEST_F(ReversiAppTest, AMoveReadyPostedFromAnotherThreadIsPlayedOnTheInterfaceThread) {
  Starten();
  Leitung().ZugVerarbeiten({1, ErsterLegalerZug()});
  ASSERT_TRUE(Leitung().ComputerDenkt());
  const TZug zug = Leitung().SpielerVonFarbe(2).Zug();
  std::thread poster([&] { EXPECT_TRUE(Leitung().SpielerVonFarbe(2).ZugMelden()); });
  poster.join();
  EXPECT_EQ(Leitung().Partie().Anzahl(), 1);  // queued, not played inside the post
  ASSERT_TRUE(WartenBis([&] { return Leitung().Partie().Anzahl() == 2; }, 5000));
  EXPECT_EQ(Leitung().Partie().Eintrag(2).Zug(), zug);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
}

}  // namespace
