#include "ui/FarbDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/StringTabelle.h"
#include "ui/Farben.h"

namespace {

// The list's texts, in list order.
constexpr std::array<int, 5> kFarbListenText = {kStrSpieler1, kStrSpieler2, kStrFeldTrennung, kStrKreuzFarbe,
                                                kStrHintergrund};

// The four check boxes: id and text, in control order.
struct TOptionsFeld {
  int id;
  const char* text;
};
constexpr std::array<TOptionsFeld, 4> kOptionsFelder = {{
    {23003, "&Show coordinates"},
    {23004, "&Indicate legal moves"},
    {23005, "&3D-Effects"},
    {23006, "&Chesslike Notation (a1 = lower left corner)"},
}};

constexpr int kIdListe = 23001;
constexpr int kIdGruppe = 23002;
constexpr int kIdAendern = 23010;
constexpr int kIdMuster = 23011;

TFarbDialog::TFarbwahlHaken& FarbwahlHaken() {
  static TFarbDialog::TFarbwahlHaken haken;
  return haken;
}

QString IdName(int id) { return QString::number(id); }

}  // namespace

void FarbTransferFuellen(TFarbDialogTransfer& transfer) {
  for (size_t i = 0; i < transfer.liste.size(); ++i) {
    transfer.liste[i].text = QString::fromStdString(LadeString(kFarbListenText[i]));
    transfer.liste[i].farbe = Farbe(kFarbListenIndex[i]);
  }
  const TAnzeigeOptionen o = AnzeigeOptionen();
  transfer.koordinaten = o.koordinaten;
  transfer.zuegeZeigen = o.zuegeZeigen;
  transfer.dreiD = o.dreiD;
  transfer.schachNotation = o.schachNotation;
}

void FarbTransferUebernehmen(const TFarbDialogTransfer& transfer) {
  for (size_t i = 0; i < transfer.liste.size(); ++i) SetzeFarbe(kFarbListenIndex[i], transfer.liste[i].farbe);
  TAnzeigeOptionen o;
  o.koordinaten = transfer.koordinaten;
  o.zuegeZeigen = transfer.zuegeZeigen;
  o.dreiD = transfer.dreiD;
  o.schachNotation = transfer.schachNotation;
  SetzeAnzeigeOptionen(o);
}

TFarbDialog::TFarbDialog(QWidget* parent, TFarbDialogTransfer& transfer) : QDialog(parent), transfer(transfer) {
  setObjectName("23000");
  setWindowTitle("Colors and others");

  // The colour list and its sample inside the group box.
  auto* gruppe = new QGroupBox("Colors for", this);
  gruppe->setObjectName(IdName(kIdGruppe));
  liste = new QListWidget(gruppe);
  liste->setObjectName(IdName(kIdListe));
  for (size_t i = 0; i < transfer.liste.size(); ++i) {
    liste->addItem(transfer.liste[i].text);
    farben[i] = transfer.liste[i].farbe;
  }
  liste->setCurrentRow(-1);
  liste->clearSelection();
  liste->setFixedHeight(liste->sizeHintForRow(0) * 5 + 2 * liste->frameWidth() + 4);
  liste->setMinimumWidth(liste->sizeHintForColumn(0) + 2 * liste->frameWidth() + 16);

  auto* aktuell = new QLabel("Current Color:", gruppe);
  muster = new QLabel(gruppe);
  muster->setObjectName(IdName(kIdMuster));
  muster->setFrameShape(QFrame::Box);
  muster->setAutoFillBackground(true);
  muster->setFixedSize(48, 24);
  aendern = new QPushButton("&Change ...", gruppe);
  aendern->setObjectName(IdName(kIdAendern));
  aendern->setEnabled(false);

  auto* rechts = new QVBoxLayout;
  rechts->addWidget(aktuell);
  rechts->addWidget(muster);
  rechts->addStretch(1);
  rechts->addWidget(aendern);
  auto* gruppenLayout = new QHBoxLayout(gruppe);
  gruppenLayout->addWidget(liste, 1);
  gruppenLayout->addLayout(rechts);

  // The display options.
  const std::array<bool, 4> zustand = {transfer.koordinaten, transfer.zuegeZeigen, transfer.dreiD,
                                       transfer.schachNotation};
  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(gruppe);
  for (size_t i = 0; i < optionen.size(); ++i) {
    optionen[i] = new QCheckBox(kOptionsFelder[i].text, this);
    optionen[i]->setObjectName(IdName(kOptionsFelder[i].id));
    optionen[i]->setChecked(zustand[i]);
    haupt->addWidget(optionen[i]);
  }

  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  knoepfe->button(QDialogButtonBox::Ok)->setText("OK");
  knoepfe->button(QDialogButtonBox::Ok)->setObjectName("1");
  knoepfe->button(QDialogButtonBox::Cancel)->setText("Cancel");
  knoepfe->button(QDialogButtonBox::Cancel)->setObjectName("2");
  haupt->addWidget(knoepfe);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &TFarbDialog::accept);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &TFarbDialog::reject);

  connect(liste, &QListWidget::itemSelectionChanged, this, &TFarbDialog::AuswahlGeaendert);
  connect(aendern, &QPushButton::clicked, this, &TFarbDialog::FarbeAendern);

  // Nothing selected: the sample shows the dialog's ground.
  musterFarbe = AlsFarbwert(palette().color(QPalette::Window));
  MusterSetzen(musterFarbe);
  setFixedSize(sizeHint());
}

void TFarbDialog::FarbwahlHakenSetzen(TFarbwahlHaken haken) { FarbwahlHaken() = std::move(haken); }

int TFarbDialog::Auswahl() const {
  const QList<QListWidgetItem*> gewaehlt = liste->selectedItems();
  return gewaehlt.isEmpty() ? -1 : liste->row(gewaehlt.front());
}

void TFarbDialog::AuswahlGeaendert() {
  const int i = Auswahl();
  aendern->setEnabled(i >= 0);
  if (i >= 0) MusterSetzen(farben[i]);
}

void TFarbDialog::MusterSetzen(uint32_t farbe) {
  musterFarbe = farbe;
  QPalette p = muster->palette();
  p.setColor(QPalette::Window, AlsQColor(farbe));
  muster->setPalette(p);
  muster->update();
}

void TFarbDialog::FarbeAendern() {
  const int i = Auswahl();
  if (i < 0) return;
  uint32_t farbe = farben[i];
  const bool ok = FarbwahlHaken() ? FarbwahlHaken()(farbe) : FarbeWaehlen(this, farbe);
  if (!ok) return;
  farben[i] = farbe;
  MusterSetzen(farbe);
}

bool TFarbDialog::FarbeWaehlen(QWidget* besitzer, uint32_t& farbe) {
  // The run's custom colours go in and come back with the user's changes.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, AlsQColor(EigeneFarbe(i)));
  QColorDialog waehler(AlsQColor(farbe), besitzer);
  waehler.setOption(QColorDialog::DontUseNativeDialog, true);
  const bool ok = waehler.exec() == QDialog::Accepted;
  for (int i = 0; i < 16; ++i) SetzeEigeneFarbe(i, AlsFarbwert(QColorDialog::customColor(i)));
  if (ok) farbe = AlsFarbwert(waehler.selectedColor());
  return ok;
}

void TFarbDialog::accept() {
  for (size_t i = 0; i < farben.size(); ++i) transfer.liste[i].farbe = farben[i];
  transfer.koordinaten = optionen[0]->isChecked();
  transfer.zuegeZeigen = optionen[1]->isChecked();
  transfer.dreiD = optionen[2]->isChecked();
  transfer.schachNotation = optionen[3]->isChecked();
  QDialog::accept();
}
