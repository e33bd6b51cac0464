#include "ui/SpielerDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/SpielerDialogTransfer.h"
#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"
#include "search/HashTableGenerator.h"
#include "ui/Farben.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"
#include "ui/StaticCircle.h"

namespace {

constexpr double kMegabyte = 1048576.0;

TSpielerDialog::TSpeicherAbfrage& SpeicherAbfrage() {
  static TSpielerDialog::TSpeicherAbfrage abfrage;
  return abfrage;
}

// The colour disc of a column, framed by a thin line like the other statics.
class TGerahmterKreis : public TStaticCircle {
 public:
  using TStaticCircle::TStaticCircle;

 protected:
  void paintEvent(QPaintEvent* ereignis) override {
    TStaticCircle::paintEvent(ereignis);
    QPainter dc(this);
    dc.setPen(palette().color(QPalette::Mid));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

void BoxFuellen(QComboBox* box, const TComboBoxDaten& daten) {
  box->clear();
  const size_t n = std::min(daten.texte.size(), daten.daten.size());
  for (size_t i = 0; i < n; ++i) box->addItem(QString::fromStdString(daten.texte[i]), daten.daten[i]);
  const int index = daten.auswahlIndex >= 0 && daten.auswahlIndex < static_cast<int>(n) ? daten.auswahlIndex : -1;
  box->setCurrentIndex(index);
}

void BoxAuslesen(const QComboBox* box, TComboBoxDaten& daten) {
  daten.texte.clear();
  daten.daten.clear();
  for (int i = 0; i < box->count(); ++i) {
    daten.texte.push_back(box->itemText(i).toStdString());
    daten.daten.push_back(box->itemData(i).toInt());
  }
  daten.auswahlIndex = box->currentIndex();
  daten.auswahlText = daten.auswahlIndex >= 0 ? box->currentText().toStdString() : std::string();
}

int32_t Zustand(const QAbstractButton* knopf) { return knopf->isChecked() ? kAngekreuzt : kNichtAngekreuzt; }

void Setzen(QAbstractButton* knopf, int32_t zustand) { knopf->setChecked(zustand == kAngekreuzt); }

// The item data of the selected entry; 0 when nothing is selected.
int AusgewaehlterWert(const QComboBox* box) { return box->currentIndex() >= 0 ? box->currentData().toInt() : 0; }

}  // namespace

TSpielerDialog::TSpielerDialog(QWidget* parent, TSpielerDialogTransfer& transfer)
    : QDialog(parent), transfer(transfer) {
  if (gSpielleitung != nullptr) generator = &gSpielleitung->Generator();
  setWindowTitle(QStringLiteral("Levels and Interaction"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(static_cast<int>(std::lround(kBreite * kDluX)), static_cast<int>(std::lround(kHoehe * kDluY)));
  SteuerelementeAnlegen();
  // 1. Fill every control from the buffer.
  Einlesen();
  // 2. Enabling.
  Freischalten();
  // 3. The discs take the places of the two statics, which are then removed.
  KreiseSetzen();
}

QWidget* TSpielerDialog::Anlegen(QWidget* element, int id, int x, int y, int b, int h) {
  QRect platz(static_cast<int>(std::lround(x * kDluX)), static_cast<int>(std::lround(y * kDluY)),
              static_cast<int>(std::lround(b * kDluX)), static_cast<int>(std::lround(h * kDluY)));
  if (auto* box = qobject_cast<QComboBox*>(element)) {
    // A drop-down list's height includes its list; the closed box is as high as it needs.
    platz.setHeight(box->sizeHint().height());
  } else if (qobject_cast<QAbstractButton*>(element) != nullptr && qobject_cast<QPushButton*>(element) == nullptr) {
    // Check boxes and radio buttons keep their vertical centre but never clip.
    const int noetig = element->sizeHint().height();
    if (noetig > platz.height()) {
      platz.moveTop(platz.top() - (noetig - platz.height()) / 2);
      platz.setHeight(noetig);
    }
  }
  element->setGeometry(platz);
  element->setObjectName(QString::number(id));
  if (id > 0) elemente[id] = element;
  return element;
}

void TSpielerDialog::SteuerelementeAnlegen() {
  // One column per colour: {id of the disc static, group, human, mouse, keyboard, computer,
  // level, hash, variation, permanent brain, book}; rectangles in dialog units.
  struct TSpaltenPlan {
    int idPlatz, idGruppe, idMensch, idMaus, idTastatur, idComputer, idStufe, idHash, idVariation, idBrain, idBuch;
    int xPlatz, xGruppe, xMensch, yMensch, xMaus, yMaus, xTastatur, bComputer, xListe, xBrain;
    const char* tastaturText;
  };
  constexpr std::array<TSpaltenPlan, 2> kPlan = {{
      {kIdPlatzKreis1, kIdGruppe1, kIdMensch1, kIdMaus1, kIdTastatur1, kIdComputer1, kIdStufe1, kIdHash1, kIdVariation1,
       kIdPermanentBrain1, kIdBuch1, 8, 4, 12, 33, 20, 45, 20, 93, 19, 19, "Enable keyboard"},
      {kIdPlatzKreis2, kIdGruppe2, kIdMensch2, kIdMaus2, kIdTastatur2, kIdComputer2, kIdStufe2, kIdHash2, kIdVariation2,
       kIdPermanentBrain2, kIdBuch2, 124, 120, 124, 32, 135, 46, 135, 91, 133, 134, "Enabel keyboard"},
  }};
  for (int i = 0; i < 2; ++i) {
    const TSpaltenPlan& p = kPlan[i];
    TSpalte& s = spalte[i];
    auto* platz = new QLabel(this);
    platz->setAlignment(Qt::AlignCenter);
    Anlegen(platz, p.idPlatz, p.xPlatz, 12, 104, 12);
    Anlegen(new QGroupBox(this), p.idGruppe, p.xGruppe, 24, 112, 150);
    s.mensch = new QRadioButton(QStringLiteral("Human"), this);
    Anlegen(s.mensch, p.idMensch, p.xMensch, p.yMensch, 93, 9);
    s.maus = new QCheckBox(QStringLiteral("Enable mouse"), this);
    Anlegen(s.maus, p.idMaus, p.xMaus, p.yMaus, 88, 9);
    s.tastatur = new QCheckBox(QString::fromUtf8(p.tastaturText), this);
    Anlegen(s.tastatur, p.idTastatur, p.xTastatur, 58, 92, 9);
    s.computer = new QRadioButton(QStringLiteral("Orvandel"), this);
    Anlegen(s.computer, p.idComputer, p.xMensch, 76, p.bComputer, 9);
    s.stufe = new QComboBox(this);
    Anlegen(s.stufe, p.idStufe, p.xListe, 86, 88, 65);
    s.hash = new QComboBox(this);
    Anlegen(s.hash, p.idHash, p.xListe, 103, 88, 65);
    s.variation = new QComboBox(this);
    Anlegen(s.variation, p.idVariation, p.xListe, 120, 88, 65);
    s.permanentBrain = new QCheckBox(QStringLiteral("Permanent brain"), this);
    Anlegen(s.permanentBrain, p.idBrain, p.xBrain, 139, 91, 9);
    s.buch = new QCheckBox(QStringLiteral("Opening Book"), this);
    Anlegen(s.buch, p.idBuch, p.xBrain, 155, 91, 9);
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(s.mensch);
    gruppe->addButton(s.computer);
    connect(s.mensch, &QRadioButton::toggled, this, &TSpielerDialog::Freischalten);
    connect(s.computer, &QRadioButton::toggled, this, &TSpielerDialog::Freischalten);
  }
  auto* anzug = new QGroupBox(QStringLiteral("First move of game"), this);
  Anlegen(anzug, kIdAnzugGruppe, 4, 178, 228, 26);
  anzugSpieler1 = new QRadioButton(QStringLiteral("Player &1"), this);
  Anlegen(anzugSpieler1, kIdAnzugSpieler1, 12, 187, 60, 13);
  anzugWechselnd = new QRadioButton(QStringLiteral("&Alternating"), this);
  Anlegen(anzugWechselnd, kIdAnzugWechselnd, 87, 187, 68, 13);
  anzugSpieler2 = new QRadioButton(QStringLiteral("Player &2"), this);
  Anlegen(anzugSpieler2, kIdAnzugSpieler2, 180, 187, 48, 13);
  auto* anzugGruppe = new QButtonGroup(this);
  anzugGruppe->addButton(anzugSpieler1);
  anzugGruppe->addButton(anzugWechselnd);
  anzugGruppe->addButton(anzugSpieler2);

  // The Expert group: a level per colour and the threads.
  Anlegen(new QGroupBox(QStringLiteral("Expert"), this), kIdExpertGruppe, 236, 24, 116, 150);
  constexpr std::array<int, 2> kExpertText = {kIdExpertText1, kIdExpertText2};
  constexpr std::array<int, 2> kExpertStufe = {kIdExpertStufe1, kIdExpertStufe2};
  for (int i = 0; i < 2; ++i) {
    auto* text = new QLabel(i == 0 ? QStringLiteral("Player 1") : QStringLiteral("Player 2"), this);
    Anlegen(text, kExpertText[i], 244, 36 + 30 * i, 100, 9);
    expertStufe[i] = new QComboBox(this);
    Anlegen(expertStufe[i], kExpertStufe[i], 244, 46 + 30 * i, 100, 65);
    text->setBuddy(expertStufe[i]);
  }
  Anlegen(new QLabel(QStringLiteral("Threads"), this), kIdExpertTextThreads, 244, 96, 100, 9);
  expertThreads = new QComboBox(this);
  Anlegen(expertThreads, kIdExpertThreads, 244, 106, 100, 65);
  auto* hinweis = new QLabel(QStringLiteral("An Expert level plays in place of the level on the left."), this);
  hinweis->setWordWrap(true);
  Anlegen(hinweis, kIdExpertHinweis, 244, 128, 100, 36);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  Anlegen(ok, kIdOk, 154, 210, 38, 14);
  ok->setDefault(true);
  auto* abbrechen = new QPushButton(QStringLiteral("Cancel"), this);
  Anlegen(abbrechen, kIdAbbrechen, 194, 210, 38, 14);
  abbrechen->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &TSpielerDialog::accept);
  connect(abbrechen, &QPushButton::clicked, this, &TSpielerDialog::reject);
}

QWidget* TSpielerDialog::Steuerelement(int id) const {
  const auto it = elemente.find(id);
  return it == elemente.end() ? nullptr : it->second;
}

void TSpielerDialog::Einlesen() {
  for (int i = 0; i < 2; ++i) {
    const TSpielerDialogFelder& f = transfer.spieler[i];
    TSpalte& s = spalte[i];
    Setzen(s.mensch, f.mensch);
    Setzen(s.maus, f.maus);
    Setzen(s.tastatur, f.tastatur);
    Setzen(s.computer, f.computer);
    BoxFuellen(s.stufe, f.stufe);
    BoxFuellen(s.hash, f.hash);
    BoxFuellen(s.variation, f.variation);
    Setzen(s.permanentBrain, f.permanentBrain);
    Setzen(s.buch, f.buch);
  }
  Setzen(anzugSpieler1, transfer.anzugSpieler1);
  Setzen(anzugWechselnd, transfer.anzugWechselnd);
  Setzen(anzugSpieler2, transfer.anzugSpieler2);
  for (int i = 0; i < 2; ++i) BoxFuellen(expertStufe[i], transfer.expertStufe[i]);
  BoxFuellen(expertThreads, transfer.expertThreads);
}

void TSpielerDialog::Auslesen() {
  for (int i = 0; i < 2; ++i) {
    TSpielerDialogFelder& f = transfer.spieler[i];
    const TSpalte& s = spalte[i];
    f.mensch = Zustand(s.mensch);
    f.maus = Zustand(s.maus);
    f.tastatur = Zustand(s.tastatur);
    f.computer = Zustand(s.computer);
    BoxAuslesen(s.stufe, f.stufe);
    BoxAuslesen(s.hash, f.hash);
    BoxAuslesen(s.variation, f.variation);
    f.permanentBrain = Zustand(s.permanentBrain);
    f.buch = Zustand(s.buch);
  }
  transfer.anzugSpieler1 = Zustand(anzugSpieler1);
  transfer.anzugWechselnd = Zustand(anzugWechselnd);
  transfer.anzugSpieler2 = Zustand(anzugSpieler2);
  for (int i = 0; i < 2; ++i) BoxAuslesen(expertStufe[i], transfer.expertStufe[i]);
  BoxAuslesen(expertThreads, transfer.expertThreads);
}

void TSpielerDialog::Freischalten() {
  for (TSpalte& s : spalte) {
    const bool mensch = s.mensch->isChecked();
    s.maus->setEnabled(mensch);
    s.tastatur->setEnabled(mensch);
    for (QWidget* w : {static_cast<QWidget*>(s.stufe), static_cast<QWidget*>(s.hash),
                       static_cast<QWidget*>(s.variation), static_cast<QWidget*>(s.permanentBrain),
                       static_cast<QWidget*>(s.buch)})
      w->setEnabled(!mensch);
  }
  // An Expert level only for a computer; the threads while one plays.
  for (int i = 0; i < 2; ++i) expertStufe[i]->setEnabled(!spalte[i].mensch->isChecked());
  expertThreads->setEnabled(!spalte[0].mensch->isChecked() || !spalte[1].mensch->isChecked());
}

void TSpielerDialog::KreiseSetzen() {
  constexpr std::array<int, 2> kPlatz = {kIdPlatzKreis1, kIdPlatzKreis2};
  for (int i = 0; i < 2; ++i) {
    QWidget* platz = elemente[kPlatz[i]];
    kreis[i] = new TGerahmterKreis(this, platz->geometry(), Farbe(i == 0 ? kFarbeSpieler1 : kFarbeSpieler2));
    kreis[i]->setObjectName(i == 0 ? QStringLiteral("Farbkreis1") : QStringLiteral("Farbkreis2"));
    // Same place in the stacking order as the static it replaces.
    kreis[i]->stackUnder(platz);
    elemente.erase(kPlatz[i]);
    delete platz;
  }
}

void TSpielerDialog::accept() {
  // 1./2. A human needs at least one input device.
  for (TSpalte& s : spalte) {
    if (s.mensch->isChecked() && !s.maus->isChecked() && !s.tastatur->isChecked()) {
      s.maus->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // 3. Two computers never think on each other's time.
  if (spalte[0].computer->isChecked() && spalte[1].computer->isChecked()) {
    for (TSpalte& s : spalte) {
      if (s.permanentBrain->isChecked()) {
        s.permanentBrain->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
  // 4. Enough memory for new hash tables, or the user insists.
  if (!SpeicherPruefen()) {
    (spalte[0].computer->isChecked() ? spalte[0].hash : spalte[1].hash)->setFocus(Qt::OtherFocusReason);
    return;
  }
  // 5. Take the controls into the buffer.
  Auslesen();
  QDialog::accept();
}

int64_t TSpielerDialog::SpeicherBedarf(int indexA, int indexB) const {
  if (generator != nullptr) return generator->ExtraBytesNeeded(indexA, indexB);
  // Without a pool no table exists yet.
  return THashTableGenerator::BytesFor(indexA) + (indexB != indexA ? THashTableGenerator::BytesFor(indexB) : 0);
}

bool TSpielerDialog::SpeicherPruefen() {
  const int indexA = spalte[0].computer->isChecked() ? AusgewaehlterWert(spalte[0].hash) : 0;
  const int indexB = spalte[1].computer->isChecked() ? AusgewaehlterWert(spalte[1].hash) : 0;
  const int64_t bedarf = SpeicherBedarf(indexA, indexB);
  if (bedarf <= 0) return true;
  const TSpeicherStatus status = SpeicherAbfrage() ? SpeicherAbfrage()() : SystemSpeicher();
  // A system that does not tell its memory cannot be judged: go on.
  if (!status.gueltig) return true;
  if (static_cast<double>(bedarf) <= status.verfuegbar + 0.1 * status.gesamt) return true;
  const std::string format = LadeString(kStrSpeicherWarnung);
  const double werte[3] = {static_cast<double>(bedarf) / kMegabyte, status.gesamt / kMegabyte,
                           status.verfuegbar / kMegabyte};
  const int laenge = std::snprintf(nullptr, 0, format.c_str(), werte[0], werte[1], werte[2]);
  std::vector<char> text(static_cast<size_t>(std::max(laenge, 0)) + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), werte[0], werte[1], werte[2]);
  return TQtMeldungsBox::Frage(this, text.data());
}

void TSpielerDialog::SpeicherAbfrageSetzen(TSpeicherAbfrage abfrage) { SpeicherAbfrage() = std::move(abfrage); }

TSpeicherStatus TSpielerDialog::SystemSpeicher() {
  TSpeicherStatus status;
  std::ifstream datei("/proc/meminfo");
  bool gesamt = false;
  bool verfuegbar = false;
  std::string name;
  double kilobytes = 0;
  std::string einheit;
  while (datei >> name >> kilobytes) {
    std::getline(datei, einheit);
    if (name == "MemTotal:") {
      status.gesamt = kilobytes * 1024.0;
      gesamt = true;
    } else if (name == "MemAvailable:") {
      status.verfuegbar = kilobytes * 1024.0;
      verfuegbar = true;
    }
  }
  status.gueltig = gesamt && verfuegbar;
  return status;
}
