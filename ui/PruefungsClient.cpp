/*
 * Shows a reviewed game as one row per move plus an end row, with sums for both sides and a short
 * list of the largest losses. DatenSetzen takes over the record, the position values and the
 * search state, and Fuellen rebuilds both lists and the labels from them; a stale mark or a redraw
 * runs the same rebuild. Values are matched to moves by index, so both vectors must have the same
 * length. Rows carry their move number, from which a click becomes a PositionGewaehlt signal,
 * while AktuellSetzen moves the selection the other way, to the board's position.
 */
#include "ui/PruefungsClient.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/PruefungsBilanz.h"
#include "game/ZugText.h"
#include "game/ZugWerte.h"
#include "platform/StringTabelle.h"
#include "ui/Farben.h"
#include "ui/ZugWertAnzeige.h"

namespace {

// Values and losses with two decimals where they are not exact, as the command line
// prints them.
constexpr int kStellen = 2;
constexpr int kBildGroesse = 14;
// Column 0 of a row in either list holds its move number under this role, counted from 1.
constexpr int kNummerRolle = Qt::UserRole;
const QColor kHinweisFarbe(200, 0, 0);

// Rows tinted by their loss in discs: at least this much, this colour.
struct TVerlustStufe {
  double steine;
  QColor farbe;
};
// Ordered from the largest loss down, because Einfaerben takes the first step that is reached.
const TVerlustStufe kVerlustStufen[] = {
    {6.0, QColor(255, 196, 196)},
    {3.0, QColor(255, 224, 186)},
    {1.0, QColor(255, 246, 200)},
};

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

// Fills the string's placeholders with the values in the order given.
QString Text(int nummer, std::initializer_list<QString> werte) {
  std::vector<std::string> teile;
  for (const QString& w : werte) teile.push_back(w.toStdString());
  return QString::fromStdString(LadeString(nummer, teile));
}

QString SpielerName(int farbe) { return Text(farbe == 2 ? kStrSpieler2 : kStrSpieler1); }

// A disc of the colour on the board colour, as the notation shows the mover.
QIcon SteinBild(int farbe) {
  QPixmap bild(kBildGroesse, kBildGroesse);
  bild.fill(AlsQColor(Farbe(kFarbeFeld)));
  QPainter dc(&bild);
  dc.setRenderHint(QPainter::Antialiasing);
  const QColor stein = AlsQColor(Farbe(farbe == 2 ? kFarbeSpieler2 : kFarbeSpieler1));
  dc.setPen(QPen(stein, 1));
  dc.setBrush(stein);
  dc.drawEllipse(QRectF(1.5, 1.5, 11.0, 11.0));
  // Painting must have ended before the pixmap is handed to the icon; the painter itself lives
  // until the function returns.
  dc.end();
  return QIcon(bild);
}

// An exact value names no depth. Otherwise the depth replaces the "%d" in the loaded text, and it
// is the one depth of the whole review, not one kept per position.
QString SuchText(const TPositionsWert& w, int tiefe) {
  return w.exakt ? Text(kStrGraphExakt) : QString::fromStdString(LadeString(kStrGraphTiefe)).replace(QStringLiteral("%d"), QString::number(tiefe));
}

// A loss of 4.2 discs misses the 6.0 step and takes the 3.0 colour; below 1.0 the row keeps the
// palette's colours.
void Einfaerben(QTreeWidgetItem* zeile, int32_t verlust, int spalten) {
  const double steine = WertAlsSteine(verlust);
  for (const TVerlustStufe& stufe : kVerlustStufen) {
    if (steine < stufe.steine) continue;
    for (int s = 0; s < spalten; ++s) {
      zeile->setBackground(s, stufe.farbe);
      // The tints are light, so the text is set to black to stay readable under a dark palette as
      // well.
      zeile->setForeground(s, Qt::black);
    }
    return;
  }
}

QTreeWidget* NeueListe(QWidget* eltern, const QString& name, const QStringList& titel) {
  auto* liste = new QTreeWidget(eltern);
  liste->setObjectName(name);
  liste->setRootIsDecorated(false);
  liste->setItemsExpandable(false);
  liste->setUniformRowHeights(true);
  liste->setAllColumnsShowFocus(true);
  liste->setIconSize(QSize(kBildGroesse, kBildGroesse));
  liste->setColumnCount(static_cast<int>(titel.size()));
  liste->setHeaderLabels(titel);
  liste->header()->setStretchLastSection(true);
  liste->header()->setSectionResizeMode(QHeaderView::Interactive);
  return liste;
}

}  // namespace

TPruefungsClient::TPruefungsClient(QWidget* parent) : TMDIClient_Reversi(parent) {
  liste = NeueListe(this, QStringLiteral("Pruefungsliste"),
                    {Text(kStrSpaltenNr), Text(kStrSpaltenZug), Text(kStrSpalteWert), Text(kStrSpalteBester),
                     Text(kStrSpalteBesterWert), Text(kStrGraphVerlust), Text(kStrSpalteSuche)});
  const int breiten[kAnzahlPruefungsSpalten] = {46, 54, 56, 44, 66, 46, 60};
  for (int s = 0; s < kAnzahlPruefungsSpalten; ++s) liste->header()->resizeSection(s, breiten[s]);
  bilanz = new QLabel(this);
  bilanz->setObjectName(QStringLiteral("Pruefungsbilanz"));
  bilanz->setWordWrap(true);
  hinweis = new QLabel(this);
  hinweis->setObjectName(QStringLiteral("Pruefungshinweis"));
  hinweis->setWordWrap(true);
  hinweis->hide();
  verlustTitel = new QLabel(Text(kStrGroessteVerluste), this);
  QFont fett = verlustTitel->font();
  fett.setBold(true);
  verlustTitel->setFont(fett);
  verluste = NeueListe(this, QStringLiteral("GroessteVerluste"),
                       {Text(kStrSpaltenNr), Text(kStrSpaltenZug), Text(kStrGraphVerlust), Text(kStrSpalteBester)});
  const int verlustBreiten[4] = {46, 54, 46, 80};
  for (int s = 0; s < 4; ++s) verluste->header()->resizeSection(s, verlustBreiten[s]);
  // Room for the rows of the largest losses and the header, no more.
  verluste->setFixedHeight((fontMetrics().height() + 6) * (kVerlustZeilen + 1) + 6);

  auto* anordnung = new QVBoxLayout(this);
  anordnung->setContentsMargins(4, 4, 4, 4);
  anordnung->setSpacing(4);
  // Only the move list stretches; the parts below it keep the height they need.
  anordnung->addWidget(liste, 1);
  anordnung->addWidget(hinweis);
  anordnung->addWidget(bilanz);
  anordnung->addWidget(verlustTitel);
  anordnung->addWidget(verluste);
  // One handler serves both lists, since it reads nothing but the row's number. Selecting a row
  // from code emits neither signal, so AktuellSetzen cannot set off a navigation.
  for (QTreeWidget* l : {liste, verluste}) {
    connect(l, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* zeile) { Gewaehlt(zeile); });
    connect(l, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* zeile) { Gewaehlt(zeile); });
  }
  Fuellen();
}

// Leaves veraltet as it is: new data alone does not lift the stale mark, VeraltetSetzen does.
void TPruefungsClient::DatenSetzen(const std::vector<TPartieEintrag>& e, const std::vector<TPositionsWert>& w, int t,
                                   int exakt, bool l, bool a) {
  eintraege = e;
  werte = w;
  tiefe = t;
  exaktAb = exakt;
  laeuft = l;
  abgebrochen = a;
  Fuellen();
}

// The index is kept even when no such row exists yet, so that the next Fuellen can select it. A
// negative index selects nothing.
void TPruefungsClient::AktuellSetzen(int index) {
  if (index == aktuell) return;
  aktuell = index;
  // The row of the move to play from there: entry index + 1, the end row at the end.
  QTreeWidgetItem* zeile = index >= 0 ? liste->topLevelItem(index) : nullptr;
  if (zeile == nullptr) {
    liste->clearSelection();
    return;
  }
  liste->setCurrentItem(zeile);
  liste->scrollToItem(zeile);
}

void TPruefungsClient::VeraltetSetzen(bool v) {
  if (v == veraltet) return;
  veraltet = v;
  Fuellen();
}

void TPruefungsClient::Neuzeichnen() { Fuellen(); }

// 0 stands for no row or a row without a number; real numbers start at 1.
int TPruefungsClient::NummerVonZeile(const QTreeWidgetItem* zeile) {
  return zeile != nullptr ? zeile->data(0, kNummerRolle).toInt() : 0;
}

// A click on row 5 asks for position 4, the one before move 5 was played. While the review is
// stale its rows stay visible but lead nowhere.
void TPruefungsClient::Gewaehlt(QTreeWidgetItem* zeile) {
  const int nummer = NummerVonZeile(zeile);
  if (veraltet || nummer <= 0) return;
  emit PositionGewaehlt(nummer - 1);
}

void TPruefungsClient::Fuellen() {
  liste->clear();
  verluste->clear();
  // Entry 0 is not a move, so moves run from 1 to n. The cast comes before the subtraction, which
  // makes an empty record -1 rather than a huge unsigned number.
  const int n = static_cast<int>(eintraege.size()) - 1;
  // The loop below reads werte up to index n, so a length that differs from the record's is
  // treated like an empty game.
  if (n <= 0 || werte.size() != eintraege.size()) {
    bilanz->setText(Text(kStrGraphLeer));
    hinweis->hide();
    verlustTitel->hide();
    verluste->hide();
    return;
  }
  const QString offen(QChar(0x2026));
  // 1. One row per entry, then the end.
  for (int k = 1; k <= n + 1; ++k) {
    // The value at k - 1 belongs to the position before entry k. With 60 moves both vectors hold
    // 61 elements: row 1 pairs entry 1 with value 0, and end row 61 uses value 60 and no entry.
    const TPositionsWert& w = werte[static_cast<size_t>(k - 1)];
    auto* zeile = new QTreeWidgetItem;
    zeile->setData(0, kNummerRolle, k);
    zeile->setText(kSpalteNummer, QString::asprintf("%2d.", k));
    if (k <= n) {
      const TPartieEintrag& e = eintraege[static_cast<size_t>(k)];
      zeile->setIcon(kSpalteNummer, SteinBild(e.farbe));
      zeile->setText(kSpalteZug, e.pass ? Text(kStrPasst) : QString::fromStdString(ZugText(e.Zug())));
      // A pass offers no choice, so it shows neither values nor the dots of a pending search.
      if (!e.pass) {
        if (w.fertig) {
          zeile->setText(kSpalteWert, SteinText(w.gespielterWert, w.exakt, kStellen));
          zeile->setText(kSpalteBester, QString::fromStdString(ZugText(w.bester)));
          zeile->setText(kSpalteBesterWert, SteinText(w.besterWert, w.exakt, kStellen));
          zeile->setText(kSpalteVerlust, VerlustText(w.Verlust(), w.exakt, kStellen));
          zeile->setText(kSpalteSuche, SuchText(w, tiefe));
          Einfaerben(zeile, w.Verlust(), kAnzahlPruefungsSpalten);
        } else {
          zeile->setText(kSpalteWert, offen);
        }
      }
    } else {
      zeile->setText(kSpalteZug, Text(kStrEnde));
      if (!w.fertig) {
        zeile->setText(kSpalteWert, offen);
      } else if (w.art == TPositionsWert::TArt::SpielEnde) {
        // The result for player 1.
        zeile->setIcon(kSpalteNummer, SteinBild(1));
        // A final result is always shown as exact.
        zeile->setText(kSpalteWert, SteinText(w.besterWert, true, kStellen));
        zeile->setText(kSpalteSuche, SuchText(w, tiefe));
      } else {
        // The record stops before the game is over: the row offers the best move for the side to
        // play, with no played value and no loss.
        zeile->setIcon(kSpalteNummer, SteinBild(w.farbe));
        zeile->setText(kSpalteBester, QString::fromStdString(ZugText(w.bester)));
        zeile->setText(kSpalteBesterWert, SteinText(w.besterWert, w.exakt, kStellen));
        zeile->setText(kSpalteSuche, SuchText(w, tiefe));
      }
    }
    for (int s = kSpalteWert; s < kAnzahlPruefungsSpalten; ++s) zeile->setTextAlignment(s, Qt::AlignRight | Qt::AlignVCenter);
    // Must follow the loop, which has just aligned this column to the right.
    zeile->setTextAlignment(kSpalteSuche, Qt::AlignLeft | Qt::AlignVCenter);
    liste->addTopLevelItem(zeile);
  }
  // 2. The sums, and how much is done.
  const TPruefungsBilanz summe(eintraege, werte);
  QStringList zeilen;
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const TSeitenBilanz& s = summe.Seite(farbe);
    const QString gesamt = QString::number(s.verlust, 'f', kStellen), mittel = QString::number(s.Mittel(), 'f', kStellen);
    // When not all of a side's moves are counted, the text also gives their full number, so that
    // the sum is not taken for the whole game.
    zeilen << (s.zuege == s.alleZuege
                   ? Text(kStrPruefungSeite, {SpielerName(farbe), gesamt, mittel, QString::number(s.zuege)})
                   : Text(kStrPruefungSeiteTeil, {SpielerName(farbe), gesamt, mittel, QString::number(s.zuege),
                                                  QString::number(s.alleZuege)}));
  }
  zeilen << Text(kStrPruefungSuche, {QString::number(tiefe), QString::number(exaktAb)});
  bilanz->setText(zeilen.join(QLatin1Char('\n')));
  QString note;
  // Staleness outranks progress. A complete, current review leaves the note empty, which hides the
  // label.
  if (veraltet) {
    note = Text(kStrGraphVeraltet);
  } else if (!summe.Vollstaendig()) {
    note = Text(abgebrochen ? kStrPruefungAbgebrochen : kStrPruefungLaeuftText,
                {QString::number(summe.Fertig()), QString::number(summe.Gesamt())});
  }
  hinweis->setText(note);
  QPalette farben = hinweis->palette();
  // Red marks a stale or stopped review. The normal colour comes from this widget, because the
  // label's own palette may still be red from the previous filling.
  farben.setColor(QPalette::WindowText, laeuft && !veraltet ? palette().color(QPalette::WindowText) : kHinweisFarbe);
  hinweis->setPalette(farben);
  hinweis->setVisible(!note.isEmpty());
  // 3. The largest losses.
  verlustTitel->show();
  verluste->show();
  for (const TVerlustZug& v : summe.GroessteVerluste(kVerlustZeilen)) {
    auto* zeile = new QTreeWidgetItem;
    // The number is the one used in the move list, so a click here reaches the same position.
    zeile->setData(0, kNummerRolle, v.nummer);
    zeile->setText(0, QString::asprintf("%2d.", v.nummer));
    zeile->setIcon(0, SteinBild(v.farbe));
    zeile->setText(1, QString::fromStdString(ZugText(v.gespielt)));
    zeile->setText(2, VerlustText(v.verlust, v.exakt, kStellen));
    zeile->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    zeile->setText(3, QString::fromStdString(ZugText(v.bester)) + QLatin1Char(' ') + SteinText(v.besterWert, v.exakt, kStellen));
    Einfaerben(zeile, v.verlust, 4);
    verluste->addTopLevelItem(zeile);
  }
  // The selection follows the position again.
  const int gewesen = aktuell;
  // Without this reset AktuellSetzen would see an unchanged index and return, leaving the rebuilt
  // list without its selection.
  aktuell = -1;
  AktuellSetzen(gewesen);
}
