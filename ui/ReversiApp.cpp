// Start-up builds, in this order: splash, tables, client with controller and board,
// frame with menu, status bar and tool bar, saved placements and windows, first game.
// Shutdown saves through the main window's close and destroys the windows before the
// controller, whose end stops every search.
#include "ui/ReversiApp.h"

#include <QApplication>
#include <QMetaObject>
#include <QPrinter>
#include <mutex>

#include "eval/TabellenAufbau.h"
#include "game/Spieler.h"
#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"
#include "ui/Farben.h"
#include "ui/HauptFenster.h"
#include "ui/QtDateiDialog.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiAppClient.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielstandGadget.h"
#include "ui/SplashWindow.h"

TSpielleitung* gSpielleitung = nullptr;

// The controller's message target: forwards to the client while it exists. It outlives
// the controller, whose search threads may post until the controller is gone.
class TClientPost : public TNachrichtenZiel {
 public:
  bool Posten(uint32_t nachricht) override {
    std::lock_guard<std::mutex> sperre(mutex);
    return client != nullptr && client->Posten(nachricht);
  }
  void Setzen(TReversiAppClient* neu) {
    std::lock_guard<std::mutex> sperre(mutex);
    client = neu;
  }

 private:
  std::mutex mutex;
  TReversiAppClient* client = nullptr;
};

namespace {

TReversiApp* gApp = nullptr;

// Milestones of the six start-up phases.
constexpr int kMeilensteine[] = {1, 2, 60, 87, 98, 100};

}  // namespace

TReversiApp::TReversiApp(const TReversiAppOptionen& o)
    : optionen(o),
      name(QString::fromStdString(LadeString(kStrProgramm))),
      post(std::make_unique<TClientPost>()),
      box(std::make_unique<TQtMeldungsBox>()),
      dateiDialog(std::make_unique<TQtDateiDialog>()) {
  startUhr.start();
  gApp = this;
}

TReversiApp::~TReversiApp() {
  if (hauptfenster != nullptr) {
    if (client != nullptr) client->Aufraeumen(hauptfenster);
    delete hauptfenster;  // the client and every child with it
    hauptfenster = nullptr;
    client = nullptr;
  }
  for (TSpielstandGadget*& gadget : gadgets) gadget = nullptr;
  post->Setzen(nullptr);
  drucker.reset();
  delete gSpielleitung;
  gSpielleitung = nullptr;
  if (gApp == this) gApp = nullptr;
}

TReversiApp* TReversiApp::Instanz() { return gApp; }

QMainWindow* TReversiApp::Hauptfenster() const { return hauptfenster; }

bool TReversiApp::Starten() {
  if (hauptfenster != nullptr || gSpielleitung != nullptr) return false;
  // 3.1 The splash window with its six phases; phase 1 is done at once.
  std::unique_ptr<TSplashWindow> splash;
  if (optionen.splash) {
    splash = std::make_unique<TSplashWindow>(SplashBild(), 0, 0, kSplashSchrumpfen | kSplashGauge, 0, name);
    for (int meilenstein : kMeilensteine) splash->AddMilestone(meilenstein);
    splash->show();
    splash->NextStage();
    splash->SetStagePercent(100);
    QCoreApplication::processEvents();
  }
  // 3.2 The main window is shown normally, whatever was asked for (Qt asks nothing).
  // 3.3 Every board and evaluation table, phases 2 to 4.
  if (!TabellenGebaut()) {
    TabellenAufbauen(splash.get());
  } else if (splash) {
    // Built by an earlier run of this process: the three phases pass at once.
    for (int phase = 2; phase <= 4; ++phase) {
      splash->NextStage();
      splash->SetStagePercent(100);
    }
  }
  // 3.4 The client with the controller (phase 5 is the book) and the board child.
  TSpielleitungsRahmen rahmen;
  rahmen.ziel = post.get();
  rahmen.dateiDialog = dateiDialog.get();
  rahmen.fortschritt = splash.get();
  rahmen.buchDatei = optionen.buchDatei;
  if (optionen.computer) {
    rahmen.computerFabrik = [fabrik = optionen.computer, ziel = post.get()](int farbe, int, int, int, bool, bool,
                                                                           TExpertEinstellung) {
      return fabrik(farbe, ziel);
    };
  }
  if (optionen.buchDatei.empty() && splash) splash->NextStage();  // the book's phase, without book
  client = new TReversiAppClient(rahmen, box.get());
  post->Setzen(client);
  dateiDialog->BesitzerSetzen(client);
  // 3.5 - 3.8 The frame with menu, status bar (60, 2, 2) and tool bar.
  hauptfenster = new THauptFenster(name, client);
  for (int i = 0; i < 3; ++i) gadgets[i] = hauptfenster->Gadget(i);
  // 4.1 - 4.3 The board window, the main window's placement, the windows of last time.
  client->FensterEinrichten();
  // 4.4 Phase 6 half done.
  if (splash) {
    splash->NextStage();
    splash->SetStagePercent(50);
  }
  hauptfenster->show();
  // The area has its size now: every child inside it.
  client->FensterEinpassen();
  // 4.5 The board has the keyboard focus.
  hauptfenster->activateWindow();
  client->BrettZeigen();
  // 4.6 The score gadgets in the display colours.
  SpielstandFarben();
  // 4.7 Start-up is done; nothing reports progress after this.
  if (splash) {
    splash->SetStagePercent(100);
    splashEndwert = splash->GaugeWert();
    splash.reset();
  }
  // 4.8 The first game.
  gSpielleitung->NeuesSpiel();
  hauptfenster->BefehleAktualisieren();
  startDauer = startUhr.elapsed();
  return true;
}

QPrinter* TReversiApp::Drucker(bool anlegen) {
  if (!drucker && anlegen) drucker = std::make_unique<QPrinter>();
  return drucker.get();
}

void TReversiApp::SpielstandSetzen(int leer, int farbe1, int farbe2) {
  const int werte[3] = {leer, farbe1, farbe2};
  for (int i = 0; i < 3; ++i) {
    if (gadgets[i] != nullptr) gadgets[i]->SetzeWert(werte[i]);
  }
}

void TReversiApp::SpielstandFarben() {
  // Empties in the board colour, then the colours of the two sides' discs.
  const int index[3] = {kFarbeFeld, kFarbeSpieler1, kFarbeSpieler2};
  for (int i = 0; i < 3; ++i) {
    if (gadgets[i] != nullptr) gadgets[i]->SetzeFarbe(Farbe(index[i]));
  }
}

void TReversiApp::BefehlPosten(int befehl) {
  if (hauptfenster == nullptr) return;
  THauptFenster* fenster = hauptfenster;
  QMetaObject::invokeMethod(
      fenster, [fenster, befehl] { fenster->BefehlAusloesen(befehl); }, Qt::QueuedConnection);
}

void TReversiApp::SchliessenPosten() {
  if (hauptfenster == nullptr) return;
  QMetaObject::invokeMethod(hauptfenster, "close", Qt::QueuedConnection);
}
