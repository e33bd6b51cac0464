#include "ui/HauptFenster.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <array>
#include <cstdio>
#include <memory>

#include "game/SpielMeldung.h"
#include "platform/StringTabelle.h"
#include "ui/Befehle.h"
#include "ui/Glyphen.h"
#include "ui/HilfeFenster.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiAboutDlg.h"
#include "ui/ReversiApp.h"
#include "ui/ReversiAppClient.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielstandGadget.h"

namespace {

// One command of menu 100: id, text as the menu shows it (after '\t' the shortcut text),
// the shortcut the accelerator table gives it, and its tool-bar glyph (0: none).
struct TBefehlsEintrag {
  int befehl;
  const char* text;
  const char* kurzwahl;
  int glyphe;
};

constexpr std::array<TBefehlsEintrag, 24> kBefehle = {{
    {kBefehlLaden, "&Load game\tStrg+L", "Ctrl+L", 24602},
    {kBefehlSpeichern, "&Save game\tStrg+S", "Ctrl+S", 24603},
    {kBefehlVorschau, "Print pre&view...", nullptr, 0},
    {kBefehlDrucken, "&Print...\tCtrl+P", "Ctrl+P", 0},
    {kBefehlDruckerSetup, "Printer s&etup...", nullptr, 0},
    {kBefehlBeenden, "E&xit\tAlt+F4", nullptr, 0},
    {kBefehlNeuesSpiel, "&New game\tStrg+N", "Ctrl+N", 24600},
    {kBefehlStufen, "&Levels and players\tStrg+G", "Ctrl+G", 24601},
    {kBefehlZugErlauben, "&Allow move", nullptr, 24608},
    {kBefehlZugStoppen, "&Stop move", nullptr, 24607},
    {kBefehlZugErzwingen, "Force &Orvandel to move", nullptr, 24609},
    {kBefehlZurueck, "Take &back", nullptr, 24605},
    {kBefehlAnfang, "Start b&oard", nullptr, 0},
    {kBefehlVor, "Ste&p forward", nullptr, 24606},
    {kBefehlEnde, "&End board", nullptr, 0},
    {kBefehlUhrStopp, "Stop cloc&k", nullptr, 0},
    {kBefehlUhrStart, "&Restart clock", nullptr, 0},
    {kBefehlFarben, "C&olors etc.\tStrg+F", "Ctrl+F", 0},
    {kBefehlBrett, "&Board", nullptr, 0},
    {kBefehlNotation, "&Notation", nullptr, 24611},
    {kBefehlUhr, "&Clock", nullptr, 24612},
    {kBefehlAnalyse, "&Analysis", nullptr, 24613},
    {kBefehlHilfe, "&Overview", nullptr, 0},
    {kBefehlAbout, "&About ...", nullptr, 0},
}};

// The Edit and Analysis menus' commands: id, the string of the menu text (after '\t'
// its shortcut text) and the shortcut.
struct TTextBefehlsEintrag {
  int befehl;
  int text;
  const char* kurzwahl;
};

constexpr std::array<TTextBefehlsEintrag, 7> kBearbeitenBefehle = {{
    {kBefehlKopieren, kStrMenueKopieren, "Ctrl+C"},
    {kBefehlKopierenGgf, kStrMenueKopierenGgf, "Ctrl+Shift+C"},
    {kBefehlKopierenBrett, kStrMenueKopierenBrett, "Ctrl+Alt+C"},
    {kBefehlEinfuegen, kStrMenueEinfuegen, "Ctrl+V"},
    {kBefehlImportieren, kStrMenueImport, "Ctrl+I"},
    {kBefehlExportieren, kStrMenueExport, "Ctrl+E"},
    {kBefehlAufstellung, kStrMenueAufstellung, nullptr},
}};

// The Window menu's commands; its list of the open windows follows them.
constexpr std::array<TTextBefehlsEintrag, 2> kFensterBefehle = {{
    {kBefehlUeberlappend, kStrMenueUeberlappend, nullptr},
    {kBefehlNebeneinander, kStrMenueNebeneinander, nullptr},
}};

constexpr std::array<TTextBefehlsEintrag, 6> kAnalyseBefehle = {{
    {kBefehlZugwerte, kStrMenueZugwerte, "Ctrl+M"},
    {kBefehlPartieAnalysieren, kStrMenuePartieAnalyse, "Ctrl+Shift+A"},
    {kBefehlAnalyseAbbrechen, kStrMenueAnalyseAbbrechen, nullptr},
    {kBefehlBewertungsgraph, kStrMenueGraph, "Ctrl+Shift+G"},
    {kBefehlPruefungsliste, kStrMenuePruefung, "Ctrl+Shift+R"},
    {kBefehlAnalyseOptionen, kStrMenueAnalyseOptionen, nullptr},
}};

// The tool bar from left to right: a command, or a gap (negative: its length in pixels).
constexpr std::array<int, 17> kWerkzeugleiste = {
    kBefehlNeuesSpiel, -6, kBefehlStufen, -6, kBefehlZugStoppen, kBefehlZugErzwingen, kBefehlZugErlauben,
    -6, kBefehlZurueck, kBefehlVor, -6, kBefehlLaden, kBefehlSpeichern, -12, kBefehlNotation, kBefehlUhr,
    kBefehlAnalyse};

// Commands the frame carries out itself; the client does all others.
bool IstRahmenBefehl(int befehl) {
  return befehl == kBefehlHilfe || befehl == kBefehlAbout || befehl == kBefehlBeenden;
}

std::function<bool(const QUrl&)>& HilfeHaken() {
  static std::function<bool(const QUrl&)> haken;
  return haken;
}

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

// A launcher that fails later than this is taken to have shown the page (a browser it
// ran in its place that ended with an error), and the program's window stays closed.
constexpr qint64 kStarterFristMs = 30000;

}  // namespace

THauptFenster::THauptFenster(const QString& titel, TReversiAppClient* c) : client(c) {
  setObjectName(QStringLiteral("Hauptfenster"));
  setWindowTitle(titel);
  setWindowIcon(Glyphe(1003));
  setCentralWidget(client);
  for (const TBefehlsEintrag& e : kBefehle) AktionAnlegen(e.befehl, e.text, e.kurzwahl);
  for (const TTextBefehlsEintrag& e : kBearbeitenBefehle) AktionAnlegen(e.befehl, LadeString(e.text).c_str(), e.kurzwahl);
  for (const TTextBefehlsEintrag& e : kAnalyseBefehle) AktionAnlegen(e.befehl, LadeString(e.text).c_str(), e.kurzwahl);
  for (const TTextBefehlsEintrag& e : kFensterBefehle) AktionAnlegen(e.befehl, LadeString(e.text).c_str(), e.kurzwahl);
  Aktion(kBefehlZugwerte)->setCheckable(true);
  MenueAufbauen();
  StatusleisteAufbauen();
  WerkzeugleisteAufbauen();
  connect(client, &TReversiAppClient::ZustandGeaendert, this, &THauptFenster::BefehleAktualisieren);
  connect(client, &QMdiArea::subWindowActivated, this, &THauptFenster::BefehleAktualisieren);
  // Idle-time enabling: the game also changes on its own (a computer's move, its search).
  aktualisierung.setInterval(150);
  connect(&aktualisierung, &QTimer::timeout, this, &THauptFenster::BefehleAktualisieren);
  aktualisierung.start();
  qApp->installEventFilter(this);
  BefehleAktualisieren();
}

THauptFenster::~THauptFenster() {
  // The children go after this part of the window: no signal of theirs may reach it.
  aktualisierung.stop();
  disconnect(client, nullptr, this, nullptr);
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

QAction* THauptFenster::AktionAnlegen(int befehl, const char* text, const char* kurzwahl) {
  auto* aktion = new QAction(QString::fromUtf8(text), this);
  // The text carries the shortcut text after its tab, so the menu shows it as given and
  // not Qt's own name of the key.
  if (kurzwahl != nullptr) aktion->setShortcut(QKeySequence(QString::fromLatin1(kurzwahl)));
  aktion->setStatusTip(Text(befehl));
  QString tipp = QString::fromUtf8(text).section('\t', 0, 0);
  tipp.remove('&');
  aktion->setToolTip(tipp);
  aktion->setData(befehl);
  // Created disabled; the enabling pass decides.
  aktion->setEnabled(false);
  connect(aktion, &QAction::triggered, this, [this, befehl] { BefehlAusloesen(befehl); });
  addAction(aktion);
  aktionen.insert(befehl, aktion);
  return aktion;
}

QMenu* THauptFenster::MenueAnlegen(const char* titel, std::initializer_list<int> befehle) {
  QMenu* menue = menuBar()->addMenu(QString::fromUtf8(titel));
  int erster = 0;
  for (int befehl : befehle) {
    if (befehl == 0) {
      menue->addSeparator();
      continue;
    }
    if (erster == 0) erster = befehl;
    menue->addAction(Aktion(befehl));
  }
  // The popup's hint: the text of its first item's id less one, or, where the table has
  // none (View), that of the first item.
  menue->menuAction()->setStatusTip(Text(StringVorhanden(erster - 1) ? erster - 1 : erster));
  connect(menue, &QMenu::aboutToShow, this, &THauptFenster::BefehleAktualisieren);
  return menue;
}

void THauptFenster::MenueAufbauen() {
  MenueAnlegen("&File", {kBefehlLaden, kBefehlSpeichern, 0, kBefehlVorschau, kBefehlDrucken, kBefehlDruckerSetup, 0,
                         kBefehlBeenden});
  MenueAnlegen("&Game", {kBefehlNeuesSpiel, kBefehlStufen, 0, kBefehlZugErlauben, kBefehlZugStoppen,
                         kBefehlZugErzwingen, 0, kBefehlZurueck, kBefehlAnfang, kBefehlVor, kBefehlEnde, 0,
                         kBefehlUhrStopp, kBefehlUhrStart});
  MenueAnlegen("&Options", {kBefehlFarben});
  MenueAnlegen("&View", {kBefehlBrett, kBefehlNotation, kBefehlUhr, kBefehlAnalyse});
  MenueAnlegen(LadeString(kStrMenueBearbeiten).c_str(), {kBefehlKopieren, kBefehlKopierenGgf, kBefehlKopierenBrett, 0,
                                                         kBefehlEinfuegen, 0, kBefehlImportieren, kBefehlExportieren, 0,
                                                         kBefehlAufstellung});
  MenueAnlegen(LadeString(kStrAnalyseMenue).c_str(),
               {kBefehlZugwerte, 0, kBefehlPartieAnalysieren, kBefehlAnalyseAbbrechen, 0, kBefehlBewertungsgraph,
                kBefehlPruefungsliste, 0, kBefehlAnalyseOptionen});
  FensterMenueAnlegen();
  MenueAnlegen("&Help", {kBefehlHilfe, kBefehlAbout});
}

// ---------------------------------------------------------------------------------------
// The Window menu

void THauptFenster::FensterMenueAnlegen() {
  fensterMenue = MenueAnlegen(LadeString(kStrMenueFenster).c_str(), {kBefehlUeberlappend, kBefehlNebeneinander});
  fensterMenue->setObjectName(QStringLiteral("Fenstermenue"));
  fensterMenue->addSeparator();
  fensterListe = new QActionGroup(this);
  fensterListe->setExclusive(true);
  connect(fensterMenue, &QMenu::aboutToShow, this, &THauptFenster::FensterListeAufbauen);
}

void THauptFenster::FensterListeAufbauen() {
  for (QAction* alt : fensterListe->actions()) {
    fensterMenue->removeAction(alt);
    delete alt;
  }
  int nummer = 0;
  for (QMdiSubWindow* fenster : client->subWindowList()) {
    ++nummer;
    // The first nine by their digit, as the usual Window menu has it.
    const QString titel = fenster->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString text = nummer <= 9 ? QStringLiteral("&%1 %2").arg(nummer).arg(titel) : titel;
    QAction* aktion = fensterMenue->addAction(text);
    aktion->setCheckable(true);
    aktion->setChecked(fenster == client->activeSubWindow());
    aktion->setStatusTip(Text(kStrFensterZeigenTipp));
    fensterListe->addAction(aktion);
    const QPointer<QMdiSubWindow> ziel(fenster);
    connect(aktion, &QAction::triggered, this, [this, ziel] {
      if (ziel == nullptr) return;
      if (ziel->isMinimized()) ziel->showNormal();
      client->setActiveSubWindow(ziel);
      if (ziel->widget() != nullptr) ziel->widget()->setFocus();
    });
  }
}

void THauptFenster::WerkzeugleisteAufbauen() {
  werkzeugleiste = new QToolBar(Text(kStrSpeedbar), this);
  werkzeugleiste->setObjectName(QStringLiteral("Speedbar"));
  werkzeugleiste->setMovable(true);
  werkzeugleiste->setFloatable(true);
  werkzeugleiste->setAllowedAreas(Qt::AllToolBarAreas);
  // 24 x 24 glyphs; the sheet of the notation is 26 wide and keeps its size.
  werkzeugleiste->setIconSize(QSize(26, 24));
  werkzeugleiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (int eintrag : kWerkzeugleiste) {
    if (eintrag < 0) {
      auto* luecke = new QWidget(werkzeugleiste);
      luecke->setFixedSize(-eintrag, 1);
      werkzeugleiste->addWidget(luecke);
      luecken.emplace_back(luecke, -eintrag);
      continue;
    }
    QAction* aktion = Aktion(eintrag);
    for (const TBefehlsEintrag& e : kBefehle) {
      if (e.befehl == eintrag) aktion->setIcon(Glyphe(e.glyphe));
    }
    werkzeugleiste->addAction(aktion);
  }
  // Menus show no glyphs: they had none.
  for (QAction* aktion : aktionen) aktion->setIconVisibleInMenu(false);
  connect(werkzeugleiste, &QToolBar::orientationChanged, this, [this](Qt::Orientation richtung) {
    for (auto& [luecke, laenge] : luecken) {
      if (richtung == Qt::Horizontal) {
        luecke->setFixedSize(laenge, 1);
      } else {
        luecke->setFixedSize(1, laenge);
      }
    }
  });
  addToolBar(Qt::TopToolBarArea, werkzeugleiste);
}

void THauptFenster::StatusleisteAufbauen() {
  QStatusBar* leiste = statusBar();
  // The game's line fills the message area; a menu hint covers it while it shows.
  spielMeldung = new QLabel(leiste);
  spielMeldung->setObjectName(QStringLiteral("Spielmeldung"));
  // A long line is cut, it never widens the window.
  spielMeldung->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  leiste->addWidget(spielMeldung, 1);
  auto* trenner = new QFrame(leiste);
  trenner->setFrameShape(QFrame::VLine);
  trenner->setFrameShadow(QFrame::Sunken);
  leiste->addPermanentWidget(trenner);
  const int start[3] = {60, 2, 2};
  for (int i = 0; i < 3; ++i) {
    gadgets[i] = new TSpielstandGadget(leiste);
    gadgets[i]->SetzeWert(start[i]);
    leiste->addPermanentWidget(gadgets[i]);
  }
}

// ---------------------------------------------------------------------------------------
// Commands

void THauptFenster::BefehlAusloesen(int befehl) {
  // A command while F1 is held opens the help page and is dropped.
  if (f1Gedrueckt) {
    HilfeOeffnen();
    return;
  }
  BefehleAktualisieren();
  if (QAction* aktion = Aktion(befehl); aktion != nullptr && !aktion->isEnabled()) return;
  switch (befehl) {
    case kBefehlHilfe:
      HilfeOeffnen();
      break;
    case kBefehlAbout: {
      TReversiAboutDlg dialog(this);
      dialog.exec();
      break;
    }
    case kBefehlBeenden:
      close();
      break;
    default:
      client->BefehlAusfuehren(befehl);
      break;
  }
  BefehleAktualisieren();
}

void THauptFenster::BefehleAktualisieren() {
  for (auto it = aktionen.cbegin(); it != aktionen.cend(); ++it) {
    const bool frei = IstRahmenBefehl(it.key()) || client->BefehlErlaubt(it.key());
    if (it.value()->isEnabled() != frei) it.value()->setEnabled(frei);
  }
  SpielMeldungAktualisieren();
}

void THauptFenster::SpielMeldungAktualisieren() {
  if (spielMeldung == nullptr) return;
  const QString text = gSpielleitung != nullptr ? QString::fromStdString(SpielMeldung(*gSpielleitung)) : QString();
  if (spielMeldung->text() != text) spielMeldung->setText(text);
}

void THauptFenster::HilfeOeffnen() {
  // Relative to the current folder, as "html\homepage.htm" is.
  const QString datei = QDir::current().absoluteFilePath(QStringLiteral("html/homepage.htm"));
  const QUrl seite = QUrl::fromLocalFile(datei);
  // Without the page no viewer can help: the message names the file.
  const QFileInfo info(datei);
  if (!info.isFile() || !info.isReadable()) {
    char text[kStringPuffer];
    std::snprintf(text, sizeof text, LadeString(kStrHilfeFehlt).c_str(), datei.toLocal8Bit().constData());
    TQtMeldungsBox::Anzeigen(this, text, TBoxKnoepfe::Ok, TBoxSymbol::Fehler);
    return;
  }
  if (HilfeHaken()) {
    if (!HilfeHaken()(seite)) HilfeZeigen(seite);
    return;
  }
  // The desktop's launcher, watched: a launcher that cannot start, or ends with an error
  // while the page is still new, leaves the page to the program's own window. One that
  // keeps running (a browser started in its place) has done its work.
  const QString starter = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (starter.isEmpty()) {
    if (!QDesktopServices::openUrl(seite)) HilfeZeigen(seite);
    return;
  }
  auto* prozess = new QProcess(this);
  prozess->setProcessChannelMode(QProcess::ForwardedChannels);
  prozess->setStandardInputFile(QProcess::nullDevice());
  auto frist = std::make_shared<QElapsedTimer>();
  frist->start();
  const auto ende = [this, prozess, seite, frist](bool gelungen) {
    if (prozess->property("beendet").toBool()) return;
    prozess->setProperty("beendet", true);
    if (!gelungen && frist->elapsed() < kStarterFristMs) HilfeZeigen(seite);
    emit HilfeGestartet(gelungen);
    prozess->deleteLater();
  };
  connect(prozess, &QProcess::finished, this, [ende](int code, QProcess::ExitStatus status) {
    ende(status == QProcess::NormalExit && code == 0);
  });
  connect(prozess, &QProcess::errorOccurred, this, [ende](QProcess::ProcessError fehler) {
    if (fehler == QProcess::FailedToStart) ende(false);
  });
  prozess->start(starter, {datei});
}

void THauptFenster::HilfeZeigen(const QUrl& seite) {
  if (hilfeFenster == nullptr) hilfeFenster = new THilfeFenster(this);
  hilfeFenster->Zeigen(seite);
}

THilfeFenster* THauptFenster::Hilfefenster() const { return hilfeFenster.data(); }

void THauptFenster::HilfeHakenSetzen(std::function<bool(const QUrl&)> haken) { HilfeHaken() = std::move(haken); }

// ---------------------------------------------------------------------------------------
// Events

bool THauptFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
  switch (ereignis->type()) {
    case QEvent::KeyPress: {
      auto* taste = static_cast<QKeyEvent*>(ereignis);
      if (taste->key() != Qt::Key_F1) break;
      if (!taste->isAutoRepeat()) {
        f1Gedrueckt = true;
        HilfeOeffnen();
      }
      return true;
    }
    case QEvent::KeyRelease: {
      auto* taste = static_cast<QKeyEvent*>(ereignis);
      if (taste->key() != Qt::Key_F1) break;
      if (!taste->isAutoRepeat()) f1Gedrueckt = false;
      return true;
    }
    case QEvent::ApplicationDeactivate:
      // The release may go to another program.
      f1Gedrueckt = false;
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(objekt, ereignis);
}

void THauptFenster::closeEvent(QCloseEvent* ereignis) {
  // The board window asks "Exit Orvandel?" while a game runs and stops the move; its No
  // keeps everything as it was.
  if (TSpielfeldChild* brett = client->Brett(); brett != nullptr && !brett->isHidden()) {
    if (!brett->close()) {
      ereignis->ignore();
      return;
    }
  }
  client->Aufraeumen(this);
  ereignis->accept();
}
