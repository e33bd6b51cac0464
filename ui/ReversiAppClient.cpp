#include "ui/ReversiAppClient.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "game/SpielerDialogTransfer.h"
#include "platform/StringTabelle.h"
#include "ui/AnalyseChild.h"
#include "ui/AnalyseSteuerung.h"
#include "ui/Befehle.h"
#include "ui/Drucken.h"
#include "ui/FarbDialog.h"
#include "ui/FensterPlatz.h"
#include "ui/Glyphen.h"
#include "ui/PartieChild.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"
#include "ui/SpielerDialog.h"
#include "ui/SpielfeldChild.h"
#include "ui/UhrChild.h"

namespace {

// Which optional windows were open, under "Fenster".
constexpr const char* kFensterSchluessel = "Fenster";
constexpr const char* kPartieFenster = "Partiefenster";
constexpr const char* kUhrFenster = "Uhrfenster";
constexpr const char* kAnalyseFenster = "Analysefenster";
constexpr const char* kJa = "Ja";
constexpr const char* kNein = "Nein";
constexpr size_t kFensterPuffer = 255;

// Marks the windows that FensterDazu added.
constexpr const char* kDazuEigenschaft = "orvandelDazu";

// The main window's default rectangle.
constexpr TRechteck kHauptRechteck{30, 30, 840, 680};

// Icons of the windows.
constexpr int kIconBrett = 1003;
constexpr int kIconUhr = 1004;
constexpr int kIconNotation = 1005;
constexpr int kIconAnalyse = 1006;

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

std::string HauptSchluessel() { return std::string("Position\\") + LadeString(kStrProgramm); }

bool SollOeffnen(const char* name) {
  return LeseText(kFensterSchluessel, name, kJa, kFensterPuffer) == kJa;
}

}  // namespace

QEvent::Type ZugFertigEreignis() {
  static const QEvent::Type typ = static_cast<QEvent::Type>(QEvent::registerEventType());
  return typ;
}

QEvent::Type AnalyseZeileEreignis() {
  static const QEvent::Type typ = static_cast<QEvent::Type>(QEvent::registerEventType());
  return typ;
}

TReversiAppClient::TReversiAppClient(TSpielleitungsRahmen rahmen, TQtMeldungsBox* box, QWidget* parent)
    : QMdiArea(parent) {
  setObjectName(QStringLiteral("ReversiAppClient"));
  ZugFertigEreignis();
  AnalyseZeileEreignis();
  if (box != nullptr) {
    *box = TQtMeldungsBox(this);
    rahmen.box = box;
  }
  gSpielleitung = new TSpielleitung(rahmen);
  brett = new TSpielfeldChild(Text(kStrBrett));
  brett->setWindowIcon(Glyphe(kIconBrett));
  addSubWindow(brett);
  gSpielleitung->BrettfensterSetzen(brett);
  connect(brett, &QObject::destroyed, &waechter, [this] {
    brett = nullptr;
    if (gSpielleitung != nullptr) gSpielleitung->BrettfensterSetzen(nullptr);
  });
  analyseSteuerung = std::make_unique<TAnalyseSteuerung>(*this);
}

TReversiAppClient::~TReversiAppClient() {
  // The analysis's threads end before any window goes.
  analyseSteuerung.reset();
  Abhaengen();
}

bool TReversiAppClient::Posten(uint32_t nachricht) {
  QEvent::Type typ;
  if (nachricht == kWmUser) {
    typ = ZugFertigEreignis();
  } else if (nachricht == kWmAnalyseZeile) {
    typ = AnalyseZeileEreignis();
  } else {
    return false;
  }
  QCoreApplication::postEvent(this, new QEvent(typ));
  return true;
}

bool TReversiAppClient::event(QEvent* ereignis) {
  if (ereignis->type() == ZugFertigEreignis()) {
    if (!aufgeraeumt && gSpielleitung != nullptr) gSpielleitung->AusstehendenZugSpielen();
    emit ZustandGeaendert();
    return true;
  }
  if (ereignis->type() == AnalyseZeileEreignis()) {
    if (gSpielleitung != nullptr) gSpielleitung->AnalyseZeileAbholen();
    return true;
  }
  return QMdiArea::event(ereignis);
}

// ---------------------------------------------------------------------------------------
// Set-up and shutdown

void TReversiAppClient::FensterEinrichten() {
  if (brett != nullptr) brett->FensterEinrichten();
  if (QMainWindow* haupt = qobject_cast<QMainWindow*>(window())) {
    TPlatzierung platzierung;
    LesePlatzierung(HauptSchluessel(), kHauptRechteck, platzierung);
    // The rectangle is the window's own, without the frame the window manager adds:
    // that frame is not known before the window is shown, and the rectangle must come
    // back as it was written.
    const TRechteck& r = platzierung.normal;
    haupt->setGeometry(r.links, r.oben, std::max(1, r.rechts - r.links), std::max(1, r.unten - r.oben));
    AufBildschirmEinpassen(haupt);
    if (platzierung.status == kStatusMaximiert) haupt->setWindowState(haupt->windowState() | Qt::WindowMaximized);
  }
  if (SollOeffnen(kPartieFenster)) NotationOeffnen();
  if (SollOeffnen(kUhrFenster)) UhrOeffnen();
  if (SollOeffnen(kAnalyseFenster)) AnalyseOeffnen();
  analyseSteuerung->FensterEinrichten();
}

void TReversiAppClient::FensterEinpassen() {
  if (QWidget* haupt = window(); haupt != this) {
    AufBildschirmEinpassen(haupt);
    // The window system tells the frame later: then everything is fitted once more.
    if (!RahmenBekannt(haupt) && !rahmenWarten) {
      rahmenWarten = true;
      haupt->installEventFilter(this);
    }
  }
  std::vector<TMDIChild_Reversi*> fenster, standard, verschoben;
  for (QMdiSubWindow* f : subWindowList()) {
    auto* child = qobject_cast<TMDIChild_Reversi*>(f);
    if (child == nullptr) continue;
    fenster.push_back(child);
    if (child->AmStandardPlatz() && !child->isMaximized()) standard.push_back(child);
  }
  const QSize flaeche = viewport()->size();
  double massstab = 1.0;
  for (TMDIChild_Reversi* child : standard) massstab = std::min(massstab, child->StandardMassstab(flaeche));
  for (TMDIChild_Reversi* child : fenster) {
    const QRect vorher = child->geometry();
    const bool amStandard = std::find(standard.begin(), standard.end(), child) != standard.end();
    child->Einpassen(massstab);
    if (!amStandard && child->geometry() != vorher) verschoben.push_back(child);
  }
  if (massstab < 1.0) StandardFensterTrennen(standard);
  // A window that had to come into the area (a layout of a larger screen) does not stay
  // on the board.
  for (TMDIChild_Reversi* child : verschoben) {
    if (child != brett && brett != nullptr && child->geometry().intersects(brett->geometry())) NebenBrettStellen(child);
  }
}

void TReversiAppClient::NebenBrettStellen(TMDIChild_Reversi* child) {
  if (brett == nullptr || child == brett || child->isMaximized() || child->isMinimized()) return;
  // Off every other window where there is room; else off the program's added ones (the
  // graph and the review), over the described ones.
  std::vector<QRect> alle, dazu;
  for (QMdiSubWindow* f : subWindowList()) {
    if (f == child || f == brett || !f->isVisible() || f->isMinimized()) continue;
    alle.push_back(f->geometry());
    if (f->property(kDazuEigenschaft).toBool()) dazu.push_back(f->geometry());
  }
  const QRect flaeche(QPoint(0, 0), viewport()->size());
  const auto frei = [](const QRect& platz, const std::vector<QRect>& belegt) {
    return std::none_of(belegt.begin(), belegt.end(), [&](const QRect& r) { return r.intersects(platz); });
  };
  QRect platz = PlatzNebenBrett(child->size(), child->minimumSize(), brett->geometry(), alle, flaeche);
  if (!frei(platz, alle)) {
    const QRect zweiter = PlatzNebenBrett(child->size(), child->minimumSize(), brett->geometry(), dazu, flaeche);
    if (!zweiter.isEmpty() && frei(zweiter, dazu)) platz = zweiter;
  }
  if (!platz.isEmpty()) child->setGeometry(platz);
}

void TReversiAppClient::FensterDazu(TMDIChild_Reversi* child) {
  child->setProperty(kDazuEigenschaft, true);
  addSubWindow(child);
  child->FensterEinrichten();
  // The first time beside the board, where the area has room.
  if (child->OhnePlatzierung() && isVisible()) NebenBrettStellen(child);
  setActiveSubWindow(child);
}

bool TReversiAppClient::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (rahmenWarten && objekt == window() &&
      (ereignis->type() == QEvent::Move || ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::Show)) {
    if (RahmenBekannt(window())) {
      rahmenWarten = false;
      window()->removeEventFilter(this);
      QMetaObject::invokeMethod(this, &TReversiAppClient::FensterEinpassen, Qt::QueuedConnection);
    }
  }
  return QMdiArea::eventFilter(objekt, ereignis);
}

void TReversiAppClient::StandardFensterTrennen(std::vector<TMDIChild_Reversi*> fenster) {
  // A window that lay right of (or below) another in the default layout moves right (or
  // down) off it when the other's minimum size made them overlap, where the area has room.
  auto standard = [](const TMDIChild_Reversi* f) { return f->StandardPlatz(); };
  // From left to right, so that a push passes on to the windows further right.
  std::sort(fenster.begin(), fenster.end(), [&](const TMDIChild_Reversi* a, const TMDIChild_Reversi* b) {
    return std::pair(standard(a).left(), standard(a).top()) < std::pair(standard(b).left(), standard(b).top());
  });
  const QRect rahmen(QPoint(0, 0), viewport()->size());
  for (size_t i = 0; i < fenster.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      const QRect vorher = fenster[k]->geometry();
      QRect platz = fenster[i]->geometry();
      if (!platz.intersects(vorher)) continue;
      if (standard(fenster[i]).left() > standard(fenster[k]).right()) {
        platz.moveLeft(vorher.right() + 1);
      } else if (standard(fenster[i]).top() > standard(fenster[k]).bottom()) {
        platz.moveTop(vorher.bottom() + 1);
      }
      if (rahmen.contains(platz)) fenster[i]->setGeometry(platz);
    }
  }
}

void TReversiAppClient::Aufraeumen(QMainWindow* hauptfenster) {
  if (aufgeraeumt) return;
  aufgeraeumt = true;
  // 1. Each child its own placement.
  for (QMdiSubWindow* fenster : subWindowList()) {
    if (auto* child = qobject_cast<TMDIChild_Reversi*>(fenster)) child->FensterAufraeumen();
  }
  // 2. The main window's placement under the same key it was read from.
  if (hauptfenster != nullptr) {
    TPlatzierung platzierung;
    const bool maximiert = hauptfenster->isMaximized();
    platzierung.status = maximiert ? kStatusMaximiert : kStatusNormal;
    const QRect g =
        maximiert || hauptfenster->isMinimized() ? hauptfenster->normalGeometry() : hauptfenster->geometry();
    platzierung.normal = TRechteck{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    platzierung.minPosition = TPunkt{-1, -1};
    platzierung.maxPosition = TPunkt{-1, -1};
    SchreibePlatzierung(HauptSchluessel(), platzierung);
  }
  // 3. Which optional windows are open now, in one change of the store.
  SchreibeWerte(kFensterSchluessel, {TextWert(kPartieFenster, notation != nullptr ? kJa : kNein),
                                     TextWert(kUhrFenster, uhr != nullptr ? kJa : kNein),
                                     TextWert(kAnalyseFenster, analyse != nullptr ? kJa : kNein)});
  analyseSteuerung->Aufraeumen();
}

void TReversiAppClient::Abhaengen() {
  // The windows go after this client's own part: nothing may call back into it.
  for (QObject* child : {static_cast<QObject*>(brett), static_cast<QObject*>(notation), static_cast<QObject*>(uhr),
                         static_cast<QObject*>(analyse)}) {
    if (child != nullptr) disconnect(child, nullptr, &waechter, nullptr);
  }
  if (gSpielleitung != nullptr) {
    gSpielleitung->BrettfensterSetzen(nullptr);
    gSpielleitung->NotationsfensterSetzen(nullptr);
    gSpielleitung->AnalysefensterSetzen(nullptr);
  }
  brett = nullptr;
  notation = nullptr;
  uhr = nullptr;
  analyse = nullptr;
}

// ---------------------------------------------------------------------------------------
// Windows

void TReversiAppClient::Zeigen(TMDIChild_Reversi* child) {
  child->showNormal();
  setActiveSubWindow(child);
  child->widget()->setFocus();
}

void TReversiAppClient::Einfuegen(TMDIChild_Reversi* child, int icon) {
  child->setWindowIcon(Glyphe(icon));
  addSubWindow(child);
  child->FensterEinrichten();
  setActiveSubWindow(child);
}

void TReversiAppClient::BrettZeigen() {
  if (brett != nullptr) Zeigen(brett);
}

void TReversiAppClient::NotationOeffnen() {
  if (notation != nullptr) {
    Zeigen(notation);
    return;
  }
  notation = new TPartieChild(Text(kStrNotation));
  Einfuegen(notation, kIconNotation);
  gSpielleitung->NotationsfensterSetzen(notation->Anzeige());
  connect(notation, &QObject::destroyed, &waechter, [this] {
    notation = nullptr;
    if (gSpielleitung != nullptr) gSpielleitung->NotationsfensterSetzen(nullptr);
  });
}

void TReversiAppClient::UhrOeffnen() {
  if (uhr != nullptr) {
    Zeigen(uhr);
    return;
  }
  uhr = new TUhrChild(Text(kStrUhr));
  uhr->UhrZuordnen(&gSpielleitung->Uhr());
  Einfuegen(uhr, kIconUhr);
  // The clock holds no window; only the field goes.
  connect(uhr, &QObject::destroyed, &waechter, [this] { uhr = nullptr; });
}

void TReversiAppClient::AnalyseOeffnen() {
  if (analyse != nullptr) {
    Zeigen(analyse);
    return;
  }
  analyse = new TAnalyseChild(Text(kStrAnalyse));
  Einfuegen(analyse, kIconAnalyse);
  gSpielleitung->AnalysefensterSetzen(analyse->Anzeige());
  connect(analyse, &QObject::destroyed, &waechter, [this] {
    analyse = nullptr;
    if (gSpielleitung != nullptr) gSpielleitung->AnalysefensterSetzen(nullptr);
  });
}

// ---------------------------------------------------------------------------------------
// Commands

void TReversiAppClient::Laden() {
  if (gSpielleitung->LadenFragen() && !TQtMeldungsBox::Frage(this, LadeString(kStrLadenFrage))) {
    return;
  }
  gSpielleitung->SpielLaden();
}

void TReversiAppClient::Speichern() {
  // A game file holds only games from the standard start: a game from a set-up position
  // is offered the GGF export instead, before any file dialog.
  if (!gSpielleitung->Partie().IstStandardStart()) {
    if (TQtMeldungsBox::Frage(this, LadeString(kStrAufstellungSpeichernFrage))) {
      bearbeiten.Ausfuehren(kBefehlExportieren);
    }
    return;
  }
  gSpielleitung->SpielSpeichern();
}

void TReversiAppClient::NeuesSpielBefehl() {
  if (gSpielleitung->SpielLaeuft() && !TQtMeldungsBox::Frage(this, LadeString(kStrNeuesSpielFrage))) return;
  gSpielleitung->NeuesSpiel();
}

void TReversiAppClient::StufenDialog() {
  TSpielerDialogTransfer transfer;
  gSpielleitung->DialogdatenFuellen(transfer);
  TSpielerDialog dialog(this, transfer);
  if (dialog.exec() == QDialog::Accepted) gSpielleitung->KonfigurationUebernehmen(transfer);
}

void TReversiAppClient::FarbenDialog() {
  TFarbDialogTransfer transfer;
  FarbTransferFuellen(transfer);
  TFarbDialog dialog(this, transfer);
  if (dialog.exec() != QDialog::Accepted) return;
  FarbTransferUebernehmen(transfer);
  for (QMdiSubWindow* fenster : subWindowList()) {
    QEvent aktualisieren(AktualisierenEreignis());
    QCoreApplication::sendEvent(fenster, &aktualisieren);
  }
  if (TReversiApp* app = TReversiApp::Instanz()) app->SpielstandFarben();
}

void TReversiAppClient::BefehlAusfuehren(int befehl) {
  if (gSpielleitung == nullptr || aufgeraeumt) return;
  if (TBearbeitenBefehle::IstBearbeitenBefehl(befehl)) {
    bearbeiten.Ausfuehren(befehl);
    emit ZustandGeaendert();
    return;
  }
  TSpielleitung& s = *gSpielleitung;
  switch (befehl) {
    case kBefehlLaden: Laden(); break;
    case kBefehlSpeichern: Speichern(); break;
    case kBefehlDrucken: AktivesFensterDrucken(this); break;
    case kBefehlDruckerSetup: DruckerEinrichten(this); break;
    case kBefehlVorschau: Druckvorschau(this, qobject_cast<QMainWindow*>(window())); break;
    case kBefehlNeuesSpiel: NeuesSpielBefehl(); break;
    case kBefehlStufen: StufenDialog(); break;
    case kBefehlZugErlauben: s.ZugErlauben(); break;
    case kBefehlZugStoppen: s.ZugStoppen(); break;
    case kBefehlZugErzwingen:
      if (s.ComputerDenkt()) s.ZugErzwingen();
      break;
    case kBefehlVor: s.Vor(); break;
    case kBefehlZurueck: s.Zurueck(); break;
    case kBefehlAnfang: s.ZumAnfang(); break;
    case kBefehlEnde: s.ZumEnde(); break;
    case kBefehlUhrStopp: s.Einschalten(false); break;
    case kBefehlUhrStart: s.Einschalten(true); break;
    case kBefehlFarben: FarbenDialog(); break;
    case kBefehlBrett: BrettZeigen(); break;
    case kBefehlNotation: NotationOeffnen(); break;
    case kBefehlUhr: UhrOeffnen(); break;
    case kBefehlAnalyse: AnalyseOeffnen(); break;
    case kBefehlUeberlappend: cascadeSubWindows(); break;
    case kBefehlNebeneinander: tileSubWindows(); break;
    case kBefehlZugwerte:
    case kBefehlPartieAnalysieren:
    case kBefehlAnalyseAbbrechen:
    case kBefehlBewertungsgraph:
    case kBefehlAnalyseOptionen:
    case kBefehlPruefungsliste:
      analyseSteuerung->BefehlAusfuehren(befehl);
      break;
    default: return;
  }
  emit ZustandGeaendert();
}

bool TReversiAppClient::BefehlErlaubt(int befehl) const {
  if (gSpielleitung == nullptr) return false;
  if (TBearbeitenBefehle::IstBearbeitenBefehl(befehl)) return bearbeiten.Erlaubt(befehl);
  const TSpielleitung& s = *gSpielleitung;
  switch (befehl) {
    case kBefehlLaden:
    case kBefehlSpeichern:
      return !s.ComputerDenkt();
    case kBefehlDrucken:
    case kBefehlVorschau:
      return DruckenMoeglich(const_cast<TReversiAppClient*>(this));
    case kBefehlZugErlauben: return s.KannZugErlauben();
    case kBefehlZugStoppen: return s.AktiverSpieler() != 0;
    case kBefehlZugErzwingen: return s.ComputerDenkt();
    case kBefehlVor:
    case kBefehlEnde:
      return !s.AmEnde();
    case kBefehlZurueck:
    case kBefehlAnfang:
      return !s.AmAnfang();
    case kBefehlUhrStopp: return s.IstEingeschaltet();
    case kBefehlUhrStart: return !s.IstEingeschaltet();
    case kBefehlZugwerte:
    case kBefehlPartieAnalysieren:
    case kBefehlAnalyseAbbrechen:
    case kBefehlBewertungsgraph:
    case kBefehlAnalyseOptionen:
    case kBefehlPruefungsliste:
      return analyseSteuerung->BefehlErlaubt(befehl);
    default: return true;
  }
}
