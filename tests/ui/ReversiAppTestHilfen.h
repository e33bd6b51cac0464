// What the tests of the application and its main window share: a whole program in a
// scratch settings store, every message box answered and recorded, the help page caught
// (as if the system had opened it), the player configuration written before the start,
// and a stand-in computer that thinks until it is forced and then plays its lowest legal
// square.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QUrl>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "UiTestHilfen.h"
#include "board/StellungInterface.h"
#include "game/Einstellungen.h"
#include "game/Spieler.h"
#include "game/Spielleitung.h"
#include "ui/HauptFenster.h"
#include "ui/QtDateiDialog.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"
#include "ui/ReversiAppClient.h"

namespace apphilfen {

// Thinks until forced (or stopped); forced, it plays the lowest legal square, or passes.
class TWartenderComputer : public TSpieler {
 public:
  using TSpieler::TSpieler;
  void ZugAnfordern(TStellungInterface& stellung) override {
    TZug zug{Farbe(), -1};
    for (int feld = 0; feld < 64; ++feld) {
      if (stellung.IstLegal(feld, Farbe())) {
        zug.feld = feld;
        break;
      }
    }
    SetzeZug(zug);
  }
  void Passen() override {}
  void Stoppen() override {}
  bool IstComputer() const override { return true; }
};

// The current folder for the life of the object.
class TImOrdner {
 public:
  explicit TImOrdner(const QString& ordner) : alt(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(ordner)); }
  ~TImOrdner() { QDir::setCurrent(alt); }

 private:
  QString alt;
};

// The player configuration of the next start.
struct TSpielerWahl {
  bool computer1 = false;
  bool computer2 = true;
  int32_t stufe = 0;  // the computers' level
  int32_t anzug = 0;  // player 1 moves first
};

inline void SpielerSchreiben(const TSpielerWahl& wahl) {
  const char* s = kKonfigurationsSchluessel;
  SchreibeText(s, "Spieler 1", wahl.computer1 ? "Computer" : "Mensch");
  SchreibeText(s, "Spieler 2", wahl.computer2 ? "Computer" : "Mensch");
  for (const char* name : {"Spielstaerke 1", "Spielstaerke 2"}) SchreibeZahl(s, name, wahl.stufe);
  for (const char* name : {"Hashgroesse 1", "Hashgroesse 2", "Permanent Brain 1", "Permanent Brain 2"}) {
    SchreibeZahl(s, name, 0);
  }
  for (const char* name : {"Bedienung 1", "Bedienung 2"}) SchreibeZahl(s, name, 2);
  SchreibeZahl(s, "Anzug", wahl.anzug);
}

// One program run after another in one scratch store. Boxes are recorded; questions are
// answered from `antworten` (Yes when it is empty), every other box with its first button.
class TAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenSicherstellen(); }
  void SetUp() override {
    einstellungen = std::make_unique<TScratchEinstellungen>("orvandel-app-");
    TQtMeldungsBox::TestHakenSetzen([this](const std::string& text, TBoxKnoepfe knoepfe) {
      boxen.push_back(text);
      if (knoepfe == TBoxKnoepfe::JaNein) {
        bool ja = true;
        if (!antworten.empty()) {
          ja = antworten.front();
          antworten.pop_front();
        }
        return ja ? TBoxAntwort::Ja : TBoxAntwort::Nein;
      }
      return knoepfe == TBoxKnoepfe::WiederholenAbbrechen ? TBoxAntwort::Abbrechen : TBoxAntwort::Ok;
    });
    THauptFenster::HilfeHakenSetzen([this](const QUrl& seite) {
      hilfe.push_back(seite);
      return true;
    });
  }
  void TearDown() override {
    Beenden();
    THauptFenster::HilfeHakenSetzen({});
    TQtDateiDialog::TestHakenSetzen({});
    TQtMeldungsBox::TestHakenSetzen({});
    einstellungen.reset();
  }

  // Starts the program; `wartend` puts in the stand-in computer.
  void Starten(bool wartend = true, bool splash = false) {
    TReversiAppOptionen optionen;
    optionen.buchDatei = "";
    optionen.splash = splash;
    if (wartend) {
      optionen.computer = [](int farbe, TNachrichtenZiel* ziel) {
        return std::unique_ptr<TSpieler>(new TWartenderComputer(farbe, ziel));
      };
    }
    app = std::make_unique<TReversiApp>(optionen);
    ASSERT_TRUE(app->Starten());
  }
  // Exit as the user does it (close box), then the application's end.
  void Beenden() {
    if (!app) return;
    if (app->Frame() != nullptr && app->Frame()->isVisible()) app->Frame()->close();
    Verarbeiten();
    app.reset();
    Verarbeiten();
  }
  // Posted events and deferred deletions.
  static void Verarbeiten() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }

  THauptFenster& Frame() { return *app->Frame(); }
  TReversiAppClient& Client() { return *app->Client(); }
  TSpielleitung& Leitung() { return *gSpielleitung; }
  // The enabled state of a command as menu and tool bar show it now.
  bool Frei(int befehl) {
    Frame().BefehleAktualisieren();
    return Frame().Aktion(befehl)->isEnabled();
  }
  // Fires a command as the menu does and lets posted work run.
  void Befehl(int befehl) {
    Frame().Aktion(befehl)->trigger();
    Verarbeiten();
  }
  // The lowest legal square of the colour to move in the shown position, -1 for none.
  int ErsterLegalerZug() {
    const int farbe = Leitung().AktiverSpieler();
    for (int feld = 0; feld < 64; ++feld) {
      if (farbe != 0 && Leitung().Stellung().IstLegal(feld, farbe)) return feld;
    }
    return -1;
  }

  std::unique_ptr<TScratchEinstellungen> einstellungen;
  std::unique_ptr<TReversiApp> app;
  std::vector<std::string> boxen;
  std::deque<bool> antworten;
  std::vector<QUrl> hilfe;
};

}  // namespace apphilfen
