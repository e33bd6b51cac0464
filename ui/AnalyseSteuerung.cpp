#include "ui/AnalyseSteuerung.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <bit>

#include "game/Einstellungen.h"
#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"
#include "ui/AnalyseDialog.h"
#include "ui/Befehle.h"
#include "ui/BewertungsChild.h"
#include "ui/BewertungsClient.h"
#include "ui/HauptFenster.h"
#include "ui/PruefungsChild.h"
#include "ui/PruefungsClient.h"
#include "ui/ReversiApp.h"
#include "ui/ReversiAppClient.h"
#include "ui/SpielfeldChild.h"
#include "ui/SpielfeldClient.h"

namespace {

constexpr const char* kJa = "Ja";
constexpr const char* kNein = "Nein";
constexpr size_t kTextPuffer = 255;
constexpr int kNachlaufMs = 250;

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

// The posted events of the two kinds of results.
QEvent::Type WerteEreignis() {
  static const QEvent::Type typ = static_cast<QEvent::Type>(QEvent::registerEventType());
  return typ;
}

QEvent::Type PruefungsEreignis() {
  static const QEvent::Type typ = static_cast<QEvent::Type>(QEvent::registerEventType());
  return typ;
}

// A string-table format with %d numbers filled in, in order.
QString MitZahlen(int nummer, std::initializer_list<int> zahlen) {
  const std::string format = LadeString(nummer);
  std::string ergebnis;
  auto zahl = zahlen.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && zahl != zahlen.end()) {
      ergebnis += std::to_string(*zahl++);
      ++i;
    } else {
      ergebnis += format[i];
    }
  }
  return QString::fromStdString(ergebnis);
}

TSpielfeldClient* BrettClient(const TReversiAppClient& client) {
  TSpielfeldChild* brett = client.Brett();
  return brett != nullptr ? brett->Client() : nullptr;
}

}  // namespace

TAnalyseSteuerung::TAnalyseSteuerung(TReversiAppClient& c) : client(c) {
  pruefungsOptionen.arbeiter = std::max(1, QThread::idealThreadCount());
  if (TSpielfeldClient* brett = BrettClient(client)) {
    connect(brett, &TSpielfeldClient::StellungGewechselt, this, &TAnalyseSteuerung::StellungGewechselt);
    connect(brett, &TSpielfeldClient::EingabeGewechselt, this, &TAnalyseSteuerung::AbgleichenSpaeter);
  }
  connect(&client, &TReversiAppClient::ZustandGeaendert, this, &TAnalyseSteuerung::AbgleichenSpaeter);
  nachlauf.setInterval(kNachlaufMs);
  connect(&nachlauf, &QTimer::timeout, this, &TAnalyseSteuerung::Abgleichen);
}

TAnalyseSteuerung::~TAnalyseSteuerung() {
  nachlauf.stop();
  pruefung.reset();
  analyse.reset();
}

// ---------------------------------------------------------------------------------------
// Start-up and shutdown

void TAnalyseSteuerung::FensterEinrichten() {
  if (auto* haupt = qobject_cast<QMainWindow*>(client.window()); haupt != nullptr && statusFeld == nullptr) {
    // After the game's line, left of the score gadgets: the move values' depth, the
    // review's progress and its cancel (a menu hint covers them while it shows).
    QStatusBar* leiste = haupt->statusBar();
    statusFeld = new QLabel(leiste);
    statusFeld->setObjectName(QStringLiteral("Zugwertstatus"));
    statusFeld->hide();
    fortschritt = new QProgressBar(leiste);
    fortschritt->setObjectName(QStringLiteral("Pruefungsfortschritt"));
    fortschritt->setFormat(Text(kStrPruefungFortschritt));
    // Room for the longest text, "... 60 of 60".
    QString muster = Text(kStrPruefungFortschritt);
    muster.replace(QStringLiteral("%v"), QStringLiteral("60")).replace(QStringLiteral("%m"), QStringLiteral("60"));
    fortschritt->setMinimumWidth(fortschritt->fontMetrics().horizontalAdvance(muster) + 24);
    fortschritt->hide();
    abbrechenKnopf = new QToolButton(leiste);
    abbrechenKnopf->setObjectName(QStringLiteral("Pruefungsabbruch"));
    abbrechenKnopf->setText(Text(kStrPruefungAbbrechen));
    abbrechenKnopf->setToolTip(Text(kStrPruefungAbbrechenTipp));
    abbrechenKnopf->setStatusTip(Text(kStrPruefungAbbrechenTipp));
    abbrechenKnopf->hide();
    connect(abbrechenKnopf, &QToolButton::clicked, this, &TAnalyseSteuerung::PruefungAbbrechen);
    leiste->addWidget(statusFeld);
    leiste->addWidget(fortschritt);
    leiste->addWidget(abbrechenKnopf);
    // A hint covers them all while it shows; once it has gone, each shows as it should.
    connect(leiste, &QStatusBar::messageChanged, this, &TAnalyseSteuerung::FelderZeigen);
  }
  EinstellungenUebernehmen(TAnalyseEinstellungen::Laden());
  if (LeseZahl(kAuswertungsSchluessel, kZugwerteZeigen, 0) != 0) {
    zugwerteAn = true;
    analyse = NeueZugAnalyse();
    nachlauf.start();
  }
  if (LeseText(kAuswertungsSchluessel, kGraphFenster, kNein, kTextPuffer) == kJa) GraphOeffnen();
  if (LeseText(kAuswertungsSchluessel, kPruefungsFenster, kNein, kTextPuffer) == kJa) ListeOeffnen();
  AktionenAktualisieren();
  AbgleichenSpaeter();
}

void TAnalyseSteuerung::Aufraeumen() {
  if (aufgeraeumt) return;
  SchreibeWerte(kAuswertungsSchluessel, {TextWert(kGraphFenster, graph != nullptr ? kJa : kNein),
                                         TextWert(kPruefungsFenster, liste != nullptr ? kJa : kNein)});
  aufgeraeumt = true;
  nachlauf.stop();
  pruefung.reset();
  analyse.reset();
}

// ---------------------------------------------------------------------------------------
// Commands

void TAnalyseSteuerung::BefehlAusfuehren(int befehl) {
  if (aufgeraeumt) return;
  switch (befehl) {
    case kBefehlZugwerte: ZugwerteSchalten(!zugwerteAn); break;
    case kBefehlPartieAnalysieren: PruefungStarten(); break;
    case kBefehlAnalyseAbbrechen: PruefungAbbrechen(); break;
    case kBefehlBewertungsgraph: GraphOeffnen(); break;
    case kBefehlPruefungsliste: ListeOeffnen(); break;
    case kBefehlAnalyseOptionen: OptionenDialog(); break;
    default: break;
  }
}

void TAnalyseSteuerung::QuellenSetzen() {
  // The controller's pattern weights (read when first needed) for the exact solver and, as
  // the setting asks, the Expert search with the book; else the levels' search.
  pruefungsOptionen.muster = gSpielleitung != nullptr ? gSpielleitung->Muster() : nullptr;
  pruefungsOptionen.expert = expertWerte;
  pruefungsOptionen.buch = gSpielleitung != nullptr ? gSpielleitung->GeladenesBuch() : nullptr;
}

std::unique_ptr<TZugAnalyse> TAnalyseSteuerung::NeueZugAnalyse() {
  QuellenSetzen();
  return std::make_unique<TZugAnalyse>(this, kExaktAbLeer, kAnalyseHashIndex, pruefungsOptionen.muster,
                                       pruefungsOptionen.buch, pruefungsOptionen.expert);
}

void TAnalyseSteuerung::EinstellungenUebernehmen(const TAnalyseEinstellungen& e) {
  regel.EinstellungenSetzen(e);
  pruefungsOptionen.tiefe = e.pruefungTiefe;
  pruefungsOptionen.exaktAb = e.pruefungExaktAb;
  if (e.expert != expertWerte) {
    expertWerte = e.expert;
    if (analyse) analyse = NeueZugAnalyse();
  }
  // The values of the board's position as the new choice shows them.
  if (analyse && zugwerteAn) WerteAbholen();
  AbgleichenSpaeter();
}

void TAnalyseSteuerung::OptionenDialog() {
  TAnalyseEinstellungen e = regel.Einstellungen();
  TAnalyseDialog dialog(&client, e);
  if (dialog.exec() != QDialog::Accepted || aufgeraeumt) return;
  e.Speichern();
  EinstellungenUebernehmen(e);
}

bool TAnalyseSteuerung::BefehlErlaubt(int befehl) const {
  switch (befehl) {
    case kBefehlPartieAnalysieren:
      return pruefung == nullptr && gSpielleitung != nullptr && gSpielleitung->Partie().Anzahl() > 0;
    case kBefehlAnalyseAbbrechen: return pruefung != nullptr;
    default: return true;
  }
}

void TAnalyseSteuerung::AktionenAktualisieren() {
  if (auto* haupt = qobject_cast<THauptFenster*>(client.window())) {
    if (QAction* aktion = haupt->Aktion(kBefehlZugwerte)) aktion->setChecked(zugwerteAn);
    haupt->BefehleAktualisieren();
  }
}

void TAnalyseSteuerung::ZugwerteSchalten(bool an) {
  if (aufgeraeumt) return;
  zugwerteAn = an;
  SchreibeZahl(kAuswertungsSchluessel, kZugwerteZeigen, an ? 1 : 0);
  if (an) {
    if (!analyse) analyse = NeueZugAnalyse();
    nachlauf.start();
  } else {
    nachlauf.stop();
    analyse.reset();
    if (TSpielfeldClient* brett = BrettClient(client)) brett->ZugWerteSetzen(TZugWerte{});
  }
  AktionenAktualisieren();
  Abgleichen();
}

// ---------------------------------------------------------------------------------------
// Following the game

void TAnalyseSteuerung::StellungGewechselt() {
  // Inside the controller's operation: stop at once, choose the next position later.
  if (analyse) analyse->Anhalten();
  AbgleichenSpaeter();
}

void TAnalyseSteuerung::AbgleichenSpaeter() {
  if (abgleichGeplant || aufgeraeumt) return;
  abgleichGeplant = true;
  QMetaObject::invokeMethod(this, &TAnalyseSteuerung::Abgleichen, Qt::QueuedConnection);
}

void TAnalyseSteuerung::Abgleichen() {
  abgleichGeplant = false;
  if (aufgeraeumt || gSpielleitung == nullptr) return;
  entscheidung = regel.Entscheiden(TAnalyseRegel::Lage(*gSpielleitung, pruefung != nullptr));
  if (pruefung) pruefung->Pausieren(entscheidung.computerDenkt);
  if (analyse) {
    if (entscheidung.farbe != 0) {
      analyse->Analysieren(gSpielleitung->Stellung(), entscheidung.farbe);
    } else {
      analyse->Anhalten();
    }
  }
  StatusAktualisieren();
  GraphAktualisieren();
}

void TAnalyseSteuerung::ZugWerteBereit() {
  if (!werteGemeldet.exchange(true)) QCoreApplication::postEvent(this, new QEvent(WerteEreignis()));
}

void TAnalyseSteuerung::WerteAbholen() {

  // Cleared first: a snapshot published after the read below posts again.
  werteGemeldet.store(false);
  if (!analyse || !zugwerteAn) return;
  const TZugWerte werte = analyse->Werte();
  // Empty after a change: the board has cleared its values itself.
  if (werte.farbe != 0) {
    if (TSpielfeldClient* brett = BrettClient(client)) brett->ZugWerteSetzen(regel.Zeigbar(werte));
  }
  StatusAktualisieren();
}

QString TAnalyseSteuerung::StatusText() const {
  // The whole snapshot: the board may show only some of its values.
  const TZugWerte w = analyse ? analyse->Werte() : TZugWerte{};
  const bool auftrag = analyse && analyse->HatAuftrag() && BrettClient(client) != nullptr;
  switch (TAnalyseRegel::Status(zugwerteAn, entscheidung, pruefung != nullptr, auftrag, w)) {
    case TZugwertStatus::Aus: return {};
    case TZugwertStatus::Pruefung: return Text(kStrZugwertePruefung);
    case TZugwertStatus::Pause: return Text(kStrZugwertePause);
    case TZugwertStatus::Exakt: return Text(kStrZugwerteExakt);
    case TZugwertStatus::TeilExakt:
      return MitZahlen(kStrZugwerteExaktTeil, {std::popcount(w.exakt), std::popcount(w.legal), w.tiefe});
    case TZugwertStatus::Tiefe: return MitZahlen(kStrZugwerteTiefe, {w.tiefe});
    case TZugwertStatus::Warten: return Text(kStrZugwerteWarten);
  }
  return {};
}

void TAnalyseSteuerung::StatusAktualisieren() {
  if (statusFeld == nullptr) return;
  const QString text = StatusText();
  if (statusFeld->text() != text) statusFeld->setText(text);
  FelderZeigen();
}

void TAnalyseSteuerung::FelderZeigen() {
  if (statusFeld == nullptr) return;
  auto* leiste = qobject_cast<QStatusBar*>(statusFeld->parentWidget());
  // The hint of the cancel button goes with the button, which the pointer cannot leave.
  if (leiste != nullptr && !pruefung && abbrechenKnopf != nullptr &&
      leiste->currentMessage() == abbrechenKnopf->statusTip()) {
    leiste->clearMessage();
  }
  const bool hinweis = leiste != nullptr && !leiste->currentMessage().isEmpty();
  const auto zeigen = [hinweis](QWidget* feld, bool an) {
    if (feld != nullptr && feld->isVisibleTo(feld->parentWidget()) != (an && !hinweis)) feld->setVisible(an && !hinweis);
  };
  zeigen(statusFeld, !statusFeld->text().isEmpty());
  zeigen(fortschritt, pruefung != nullptr);
  zeigen(abbrechenKnopf, pruefung != nullptr);
}

// ---------------------------------------------------------------------------------------
// The review

void TAnalyseSteuerung::PruefungStarten() {
  if (pruefung || gSpielleitung == nullptr || aufgeraeumt) return;
  const TPartie& partie = gSpielleitung->Partie();
  if (partie.Anzahl() == 0) return;
  QuellenSetzen();
  pruefung = std::make_unique<TPartieAnalyse>(partie, pruefungsOptionen, this);
  geprueftEintraege = pruefung->Eintraege();
  geprueftWerte = pruefung->Ergebnisse();
  geprueftTiefe = pruefungsOptionen.tiefe;
  geprueftExaktAb = pruefungsOptionen.exaktAb;
  geprueftAbgebrochen = false;
  if (fortschritt != nullptr) {
    fortschritt->setRange(0, std::max(1, pruefung->AnzahlGesamt()));
    fortschritt->setValue(0);
  }
  FelderZeigen();
  // The wide graph first, below the board; the list then finds room beside it.
  GraphOeffnen();
  ListeOeffnen();
  PruefungZeigen();
  if (!pruefung->Starten() || pruefung->Fertig()) {
    PruefungAbholen();
    return;
  }
  Abgleichen();
  AktionenAktualisieren();
}

void TAnalyseSteuerung::PositionFertig(int, int) {
  if (!pruefungGemeldet.exchange(true)) QCoreApplication::postEvent(this, new QEvent(PruefungsEreignis()));
}

void TAnalyseSteuerung::PruefungAbholen() {
  pruefungGemeldet.store(false);
  if (!pruefung) return;
  // Whether it is done, before the values: every position counted done is in them.
  const bool fertig = pruefung->Fertig();
  geprueftWerte = pruefung->Ergebnisse();
  if (fortschritt != nullptr) fortschritt->setValue(pruefung->AnzahlFertig());
  if (!fertig) {
    PruefungZeigen();
    return;
  }
  pruefung->Warten();
  pruefung.reset();
  PruefungZeigen();
  FelderZeigen();
  Abgleichen();
  AktionenAktualisieren();
}

void TAnalyseSteuerung::PruefungAbbrechen() {
  if (!pruefung) return;
  pruefung->Abbrechen();
  pruefung->Warten();
  // What was done stays in the graph and the list, marked as incomplete.
  geprueftWerte = pruefung->Ergebnisse();
  geprueftAbgebrochen = !pruefung->Fertig();
  pruefung.reset();
  pruefungGemeldet.store(false);
  FelderZeigen();
  PruefungZeigen();
  Abgleichen();
  AktionenAktualisieren();
}

// ---------------------------------------------------------------------------------------
// The graph

void TAnalyseSteuerung::GraphOeffnen() {
  if (aufgeraeumt) return;
  if (graph != nullptr) {
    client.Zeigen(graph);
    return;
  }
  graph = new TBewertungsChild(Text(kStrGraphTitel));
  client.FensterDazu(graph);
  connect(graph->Client(), &TBewertungsClient::PositionGewaehlt, this, &TAnalyseSteuerung::Navigieren);
  if (geprueftEintraege.size() > 1) PruefungZeigen();
  GraphAktualisieren();
}

void TAnalyseSteuerung::ListeOeffnen() {
  if (aufgeraeumt) return;
  if (liste != nullptr) {
    client.Zeigen(liste);
    return;
  }
  liste = new TPruefungsChild(Text(kStrPruefungTitel));
  client.FensterDazu(liste);
  connect(liste->Client(), &TPruefungsClient::PositionGewaehlt, this, &TAnalyseSteuerung::Navigieren);
  PruefungZeigen();
  GraphAktualisieren();
}

TPruefungsChild* TAnalyseSteuerung::Liste() const { return liste; }

void TAnalyseSteuerung::PruefungZeigen() {
  if (graph != nullptr) {
    graph->Client()->DatenSetzen(geprueftEintraege, geprueftWerte, geprueftTiefe);
    graph->Client()->AbgebrochenSetzen(geprueftAbgebrochen);
  }
  if (liste != nullptr) {
    liste->Client()->DatenSetzen(geprueftEintraege, geprueftWerte, geprueftTiefe, geprueftExaktAb, pruefung != nullptr,
                                 geprueftAbgebrochen);
  }
}

TBewertungsChild* TAnalyseSteuerung::Graph() const { return graph; }

bool TAnalyseSteuerung::GraphVeraltet() const {
  const int n = static_cast<int>(geprueftEintraege.size()) - 1;
  if (n <= 0 || gSpielleitung == nullptr) return false;
  const TPartie& p = gSpielleitung->Partie();
  if (p.Anzahl() < n) return true;
  for (int k = 1; k <= n; ++k) {
    const TPartieEintrag& e = p.Eintrag(k);
    const TPartieEintrag& g = geprueftEintraege[k];
    if (e.farbe != g.farbe || e.pass != g.pass || (!e.pass && e.feld != g.feld)) return true;
  }
  return false;
}

void TAnalyseSteuerung::GraphAktualisieren() {
  if ((graph == nullptr && liste == nullptr) || gSpielleitung == nullptr) return;
  // The move to play now: the one after a pass that follows.
  const TPartie& p = gSpielleitung->Partie();
  const int index = p.Index();
  const int aktuell = index < p.Anzahl() && p.Eintrag(index + 1).pass ? index + 1 : index;
  const bool veraltet = GraphVeraltet();
  if (graph != nullptr) {
    graph->Client()->AktuellSetzen(aktuell);
    graph->Client()->VeraltetSetzen(veraltet);
  }
  if (liste != nullptr) {
    liste->Client()->VeraltetSetzen(veraltet);
    liste->Client()->AktuellSetzen(aktuell);
  }
}

void TAnalyseSteuerung::Navigieren(int index) {
  if (gSpielleitung == nullptr || GraphVeraltet() || aufgeraeumt) return;
  TSpielleitung& s = *gSpielleitung;
  int ziel = std::clamp(index, 0, s.Partie().Anzahl());
  // The position after a pass is the one before it, with the same side to move.
  if (ziel > 0 && s.Partie().Eintrag(ziel).pass) --ziel;
  // One step at a time, as Take back and Step forward go (passes are stepped over).
  while (s.Partie().Index() > ziel) {
    const int vorher = s.Partie().Index();
    s.Zurueck();
    if (s.Partie().Index() == vorher) break;
  }
  while (s.Partie().Index() < ziel) {
    const int vorher = s.Partie().Index();
    s.Vor();
    if (s.Partie().Index() == vorher) break;
  }
  GraphAktualisieren();
  AktionenAktualisieren();
  AbgleichenSpaeter();
}

// ---------------------------------------------------------------------------------------
// Events

bool TAnalyseSteuerung::event(QEvent* ereignis) {
  if (ereignis->type() == WerteEreignis()) {
    WerteAbholen();
    return true;
  }
  if (ereignis->type() == PruefungsEreignis()) {
    PruefungAbholen();
    return true;
  }
  return QObject::event(ereignis);
}
