/*
 * Builds a form for the analysis settings and copies values between its controls and a settings
 * record. The constructor creates the controls, sets their ranges and finally calls Anzeigen,
 * which fills them from the record. Changes stay in the controls until Ok runs accept, which
 * writes them back in one assignment; Cancel leaves the record as it was. The defaults button uses
 * the same Anzeigen with a fresh record, so it too changes only what is shown.
 */
#include "ui/AnalyseDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/StringTabelle.h"

namespace {

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

// The review's exact solve takes about a second a position at 20 empties and doubles with
// every two more; beyond this the dialog offers no more.
constexpr int kHoechstExaktAb = 26;

}  // namespace

TAnalyseDialog::TAnalyseDialog(QWidget* parent, TAnalyseEinstellungen& e) : QDialog(parent), einstellungen(e) {
  setObjectName(QStringLiteral("Analyseoptionen"));
  setWindowTitle(Text(kStrAnalyseOptionenTitel));

  // Move values on the board.
  auto* werte = new QGroupBox(Text(kStrAnalyseOptionenWerte), this);
  auto* werteAnordnung = new QVBoxLayout(werte);
  auto* gruppe = new QButtonGroup(this);
  // The order must follow TZugwertAuswahl: Anzeigen and accept cast between the enum and the
  // button index, and index 2 has to be BesteN.
  const int texte[3] = {kStrAnalyseOptionenAlle, kStrAnalyseOptionenBester, kStrAnalyseOptionenBesteN};
  for (int i = 0; i < 3; ++i) {
    auswahlKnoepfe[i] = new QRadioButton(Text(texte[i]), werte);
    gruppe->addButton(auswahlKnoepfe[i], i);
  }
  werteAnordnung->addWidget(auswahlKnoepfe[0]);
  werteAnordnung->addWidget(auswahlKnoepfe[1]);
  // Created without a parent; addLayout below hands it to werteAnordnung, which then owns it.
  auto* besteN = new QHBoxLayout;
  anzahl = new QSpinBox(werte);
  anzahl->setRange(TAnalyseEinstellungen::kMinAnzahl, TAnalyseEinstellungen::kMaxAnzahl);
  besteN->addWidget(auswahlKnoepfe[2]);
  besteN->addWidget(anzahl);
  besteN->addWidget(new QLabel(Text(kStrAnalyseOptionenZuege), werte));
  besteN->addStretch(1);
  werteAnordnung->addLayout(besteN);
  nurMensch = new QCheckBox(Text(kStrAnalyseOptionenNurMensch), werte);
  werteAnordnung->addWidget(nurMensch);
  // The signal comes only when the button changes state, so Anzeigen also sets the enabled state
  // itself; otherwise the field would stay enabled when the dialog opens with another choice.
  connect(auswahlKnoepfe[2], &QRadioButton::toggled, anzahl, &QSpinBox::setEnabled);

  // The review.
  auto* pruefung = new QGroupBox(Text(kStrAnalyseOptionenPruefung), this);
  auto* form = new QFormLayout(pruefung);
  tiefe = new QSpinBox(pruefung);
  tiefe->setRange(1, TAnalyseEinstellungen::kMaxTiefe);
  form->addRow(Text(kStrAnalyseOptionenTiefe), tiefe);
  exakt = new QSpinBox(pruefung);
  // The range has to be set before Anzeigen runs, which reads this maximum.
  exakt->setRange(0, kHoechstExaktAb);
  exakt->setSuffix(Text(kStrAnalyseOptionenLeer));
  form->addRow(Text(kStrAnalyseOptionenExakt), exakt);

  // Which search.
  expert = new QCheckBox(Text(kStrAnalyseOptionenExpert), this);

  auto* knoepfe =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
  knoepfe->button(QDialogButtonBox::RestoreDefaults)->setText(Text(kStrAnalyseOptionenVorgaben));
  connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This button neither accepts nor rejects the dialog, so it needs its own connection. The user
  // can still cancel after pressing it.
  connect(knoepfe->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
          [this] { Anzeigen(TAnalyseEinstellungen{}); });

  auto* anordnung = new QVBoxLayout(this);
  anordnung->addWidget(werte);
  anordnung->addWidget(pruefung);
  anordnung->addWidget(expert);
  anordnung->addWidget(knoepfe);
  // Comes last because it touches the controls created above.
  Anzeigen(einstellungen);
}

void TAnalyseDialog::Anzeigen(const TAnalyseEinstellungen& e) {
  auswahlKnoepfe[static_cast<int>(e.auswahl)]->setChecked(true);
  anzahl->setValue(e.anzahl);
  anzahl->setEnabled(e.auswahl == TZugwertAuswahl::BesteN);
  nurMensch->setChecked(e.nurMensch);
  tiefe->setValue(e.pruefungTiefe);
  // A stored value above the dialog's limit is shown as the limit: 30 appears as 26, and Ok then
  // stores 26.
  exakt->setValue(std::min(e.pruefungExaktAb, exakt->maximum()));
  expert->setChecked(e.expert);
}

void TAnalyseDialog::accept() {
  // Starting from a copy keeps the values of fields that have no control here.
  TAnalyseEinstellungen e = einstellungen;
  for (int i = 0; i < 3; ++i) {
    if (auswahlKnoepfe[i]->isChecked()) e.auswahl = static_cast<TZugwertAuswahl>(i);
  }
  e.anzahl = anzahl->value();
  e.nurMensch = nurMensch->isChecked();
  e.pruefungTiefe = tiefe->value();
  e.pruefungExaktAb = exakt->value();
  e.expert = expert->isChecked();
  einstellungen = e;
  // The base class closes the dialog with the accepted result, so the settings are stored first
  // and are ready when the caller continues.
  QDialog::accept();
}
