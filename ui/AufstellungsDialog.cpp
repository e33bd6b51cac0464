// The set-up dialog: its controls, the buttons' actions and the status line.
#include "ui/AufstellungsDialog.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/BrettText.h"
#include "game/FormatFehler.h"
#include "game/TextPartie.h"
#include "platform/StringTabelle.h"
#include "ui/AufstellungsBrett.h"
#include "ui/QtMeldungsBox.h"

namespace {

// The string table's text is taken as UTF-8.
QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

QString Text(int nummer, std::initializer_list<std::string_view> werte) {
  return QString::fromStdString(LadeString(nummer, werte));
}

using TWerkzeug = TAufstellungsBrett::TWerkzeug;

// The palette: tool and the string of its button, in the order shown.
constexpr struct {
  // Its numeric value is also the button's id in the group, which is how a click finds the tool
  // again.
  TWerkzeug werkzeug;
  int text;
} kWerkzeuge[] = {
    {TWerkzeug::Wechsel, kStrAufstellungWechsel},
    {TWerkzeug::Schwarz, kStrAufstellungSchwarz},
    {TWerkzeug::Weiss, kStrAufstellungWeiss},
    {TWerkzeug::Leer, kStrAufstellungLeer},
};

}  // namespace

// Builds all controls first and fills them last: StartSetzen ends in Aktualisieren, which writes
// to both labels and the start button, so these have to exist by then. The given start is kept as
// a copy, which later edits leave alone.
TAufstellungsDialog::TAufstellungsDialog(QWidget* parent, const TStartStellung& a) : QDialog(parent), aktuell(a) {
  setObjectName(QStringLiteral("Aufstellung"));
  setWindowTitle(Text(kStrAufstellungTitel));
  brett = new TAufstellungsBrett(this);
  brett->setToolTip(Text(kStrAufstellungTipp));

  // What a click puts.
  auto* palette = new QGroupBox(Text(kStrAufstellungKlick), this);
  auto* paletteLayout = new QVBoxLayout(palette);
  werkzeuge = new QButtonGroup(this);
  for (const auto& w : kWerkzeuge) {
    auto* knopf = new QRadioButton(Text(w.text), palette);
    werkzeuge->addButton(knopf, static_cast<int>(w.werkzeug));
    paletteLayout->addWidget(knopf);
  }
  // Checking a button in code sends no idClicked, so the board is not told; the two agree because
  // Wechsel is also the board's own initial tool.
  werkzeuge->button(static_cast<int>(TWerkzeug::Wechsel))->setChecked(true);
  connect(werkzeuge, &QButtonGroup::idClicked, this,
          [this](int id) { brett->WerkzeugSetzen(static_cast<TWerkzeug>(id)); });

  // The side to move.
  auto* seite = new QGroupBox(Text(kStrAufstellungAmZug), this);
  auto* seiteLayout = new QVBoxLayout(seite);
  seiten = new QButtonGroup(this);
  // The ids are the values of amZug, so Start() can read the side straight from checkedId().
  for (int farbe : {1, 2}) {
    auto* knopf = new QRadioButton(Text(farbe == 1 ? kStrAufstellungSchwarzAmZug : kStrAufstellungWeissAmZug), seite);
    seiten->addButton(knopf, farbe);
    seiteLayout->addWidget(knopf);
  }
  connect(seiten, &QButtonGroup::idClicked, this, &TAufstellungsDialog::Aktualisieren);

  // Whole boards.
  const int aktionen[4] = {kStrAufstellungLeeren, kStrAufstellungGrund, kStrAufstellungAktuell,
                           kStrAufstellungEinfuegen};
  for (int i = 0; i < 4; ++i) {
    knoepfe[i] = new QPushButton(Text(aktionen[i]), this);
    // Push buttons in a dialog are otherwise candidates for the Enter key, which could then clear
    // or replace the board.
    knoepfe[i]->setAutoDefault(false);
  }
  connect(knoepfe[0], &QPushButton::clicked, this, &TAufstellungsDialog::Leeren);
  connect(knoepfe[1], &QPushButton::clicked, this, &TAufstellungsDialog::Grundstellung);
  connect(knoepfe[2], &QPushButton::clicked, this, &TAufstellungsDialog::Aktuell);
  // The clipboard is read at the click, so text copied while the dialog is open counts.
  connect(knoepfe[3], &QPushButton::clicked, this,
          [this] { BrettEinfuegen(QGuiApplication::clipboard()->text().toStdString()); });

  zaehler = new QLabel(this);
  zaehler->setObjectName(QStringLiteral("Aufstellungszaehler"));
  lage = new QLabel(this);
  lage->setObjectName(QStringLiteral("Aufstellungslage"));
  lage->setWordWrap(true);

  auto* knopfLeiste = new QDialogButtonBox(this);
  startKnopf = knopfLeiste->addButton(Text(kStrAufstellungStarten), QDialogButtonBox::AcceptRole);
  knopfLeiste->addButton(QDialogButtonBox::Cancel);
  connect(knopfLeiste, &QDialogButtonBox::accepted, this, [this] {
    // Asks the position again rather than relying on the button being disabled, so accepting
    // always means a start from which some side can move.
    if (KannStarten()) accept();
  });
  connect(knopfLeiste, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The board on the left, the controls on the right, the status below the board.
  auto* rechts = new QVBoxLayout;
  rechts->addWidget(palette);
  rechts->addWidget(seite);
  for (QPushButton* knopf : knoepfe) rechts->addWidget(knopf);
  // Takes up the spare height, so the controls stay together at the top while the board grows with
  // the dialog.
  rechts->addStretch(1);
  auto* links = new QVBoxLayout;
  links->addWidget(brett, 1);
  links->addWidget(zaehler);
  links->addWidget(lage);
  auto* oben = new QHBoxLayout;
  oben->addLayout(links, 1);
  oben->addLayout(rechts);
  auto* haupt = new QVBoxLayout(this);
  haupt->addLayout(oben, 1);
  haupt->addWidget(knopfLeiste);

  connect(brett, &TAufstellungsBrett::Geaendert, this, &TAufstellungsDialog::Aktualisieren);
  StartSetzen(aktuell);
  // The arrow and disc keys work at once, without a click on the board first.
  brett->setFocus();
}

// Put together from the controls at each call; the dialog keeps no second copy that could differ
// from what is shown. Any checked id but 2, also -1 for none, counts as black to move, so amZug is
// 1 or 2.
TStartStellung TAufstellungsDialog::Start() const {
  TStartStellung start;
  start.felder = brett->Felder();
  start.amZug = seiten->checkedId() == 2 ? 2 : 1;
  return start;
}

void TAufstellungsDialog::StartSetzen(const TStartStellung& start) {
  // The side is set before the board, because a changed board signals at once and Aktualisieren
  // then judges the position with the side already in place.
  seiten->button(start.amZug == 2 ? 2 : 1)->setChecked(true);
  brett->FelderSetzen(start.felder);
  // Needed for an equal board, which sends no signal: when just the side differs, the status line
  // would otherwise keep the old one.
  Aktualisieren();
}

// Starts from the present setting, so the side to move survives the clearing.
void TAufstellungsDialog::Leeren() {
  TStartStellung leer = Start();
  leer.felder.fill(0);
  StartSetzen(leer);
}

// A default-constructed start replaces the side to move as well as the discs.
void TAufstellungsDialog::Grundstellung() { StartSetzen(TStartStellung{}); }

void TAufstellungsDialog::Aktuell() { StartSetzen(aktuell); }

// Reads into a local game first and touches the controls after success, so a refused text leaves
// board and side as they were.
bool TAufstellungsDialog::BrettEinfuegen(const std::string& text) {
  TTextPartie partie;
  TFormatFehler fehler;
  if (!BrettTextLesen(text, partie, fehler)) {
    // Text of nothing but blanks and line ends, or none at all, is reported as an empty clipboard
    // instead of with the reader's error.
    const std::string grund = text.find_first_not_of(" \t\r\n") == std::string::npos ? LadeString(kStrAblageLeer)
                                                                                      : fehler.Text();
    TQtMeldungsBox::Anzeigen(this, LadeString(kStrAufstellungKeinBrett, {grund}), TBoxKnoepfe::Ok,
                             TBoxSymbol::Keines);
    return false;
  }
  StartSetzen(TStartStellung{partie.start, partie.amZug});
  return true;
}

// An id that is not in the group gives a null pointer; the same holds for SeitenKnopf.
QAbstractButton* TAufstellungsDialog::WerkzeugKnopf(int werkzeug) const { return werkzeuge->button(werkzeug); }

QAbstractButton* TAufstellungsDialog::SeitenKnopf(int farbe) const { return seiten->button(farbe); }

QString TAufstellungsDialog::ZaehlerText() const {
  const TStartStellung s = Start();
  // Black, white and empty squares, in the order the string takes them.
  return Text(kStrAufstellungZaehler, {std::to_string(s.Anzahl(1)), std::to_string(s.Anzahl(2)),
                                       std::to_string(s.Anzahl(0))});
}

QString TAufstellungsDialog::LageText() const {
  const TStartStellung s = Start();
  switch (s.Art()) {
    case TStartStellung::TArt::Spielbar: return Text(kStrAufstellungSpielbar, {SeitenName(s.amZug)});
    case TStartStellung::TArt::PassZuerst:
      // 3 - amZug is the opponent, 1 giving 2 and 2 giving 1; this holds because Start() returns
      // no other side.
      return Text(kStrAufstellungPass, {SeitenName(s.amZug), SeitenName(3 - s.amZug)});
    case TStartStellung::TArt::KeinZug: break;
  }
  return Text(kStrAufstellungKeinZug);
}

// A start where the side to move has to pass first is allowed too; KeinZug alone is refused.
bool TAufstellungsDialog::KannStarten() const { return Start().Art() != TStartStellung::TArt::KeinZug; }

// Runs after board edits, clicks on a side and StartSetzen. It reads the position and changes only
// labels and button, so it sets off no further Geaendert and cannot call itself in a circle.
void TAufstellungsDialog::Aktualisieren() {
  zaehler->setText(ZaehlerText());
  lage->setText(LageText());
  startKnopf->setEnabled(KannStarten());
}
