#include "ui/PartieClient.h"

#include <QAction>
#include <QApplication>
#include <QStyledItemDelegate>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPolygon>
#include <QTreeWidget>

#include "game/BrettText.h"
#include "game/Einstellungen.h"
#include "game/Partie.h"
#include "game/Spielleitung.h"
#include "game/ZugText.h"
#include "platform/StringTabelle.h"
#include "ui/Farben.h"
#include "ui/ReversiApp.h"

namespace {

// One column of the list: title, width value name and default width, alignment.
struct TSpalte {
  int titel;
  const char* name;
  int32_t breite;
  Qt::Alignment ausrichtung;
};

constexpr TSpalte kSpalten[4] = {
    {kStrSpaltenNr, "Nr", 40, Qt::AlignLeft | Qt::AlignVCenter},
    {kStrSpaltenZug, "Feld", 40, Qt::AlignLeft | Qt::AlignVCenter},
    {kStrSpaltenZeit, "Zeit", 54, Qt::AlignHCenter | Qt::AlignVCenter},
    {kStrSpaltenGesamt, "Gesamt", 60, Qt::AlignHCenter | Qt::AlignVCenter},
};

// The state images are 14 x 14 pixels.
constexpr int kBildGroesse = 14;

// The arrow pointing right, filled without outline.
constexpr QPoint kPfeil[7] = {{2, 5}, {7, 5}, {7, 1}, {13, 7}, {7, 13}, {7, 10}, {2, 10}};

// Popup menu 400: id, text, the frame's command it posts (0: closes the window).
struct TMenuePunkt {
  int id;
  const char* text;
  int befehl;
};

constexpr TMenuePunkt kMenue[5] = {
    {kNotationZurueck, "Take &back", 127}, {kNotationAnfang, "Start b&oard", 128},
    {kNotationVor, "Ste&p forward", 126},  {kNotationEnde, "&End board", 129},
    {kNotationSchliessen, "&Close Notation", 0},
};

// The diagram of move numbers: 9 x 9 cells of 25 x 25 units, top left at (25, 200).
constexpr int kZelle = 25;
constexpr int kDiagrammLinks = 25;
constexpr int kDiagrammOben = 200;
// The printed text keeps this distance from every side of the page.
constexpr int kDruckRand = 20;

constexpr int kBildRolle = Qt::UserRole;

QString Text(int nummer) { return QString::fromStdString(LadeString(nummer)); }

// Paints a row's cells as tightly as the report list of the narrow default columns needs:
// the image 2 pixels from the left, texts 2 pixels from the cell's edges, cut rather than
// shortened with an ellipsis.
class TZeilenDelegat : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* dc, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* stil = widget != nullptr ? widget->style() : QApplication::style();
    stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, dc, widget);
    QRect text = opt.rect.adjusted(kRand, 0, -kRand, 0);
    dc->save();
    dc->setClipRect(opt.rect);
    if (!opt.icon.isNull()) {
      const QPoint ecke(opt.rect.left() + kRand, opt.rect.top() + (opt.rect.height() - kBildGroesse) / 2);
      dc->drawPixmap(ecke, opt.icon.pixmap(kBildGroesse, kBildGroesse));
      text.setLeft(text.left() + kBildGroesse + kRand);
    }
    const bool gewaehlt = opt.state & QStyle::State_Selected;
    dc->setFont(opt.font);
    dc->setPen(opt.palette.color(QPalette::Normal, gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    dc->drawText(text, static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine, opt.text);
    dc->restore();
  }

 private:
  static constexpr int kRand = 2;
};

}  // namespace

TPartieClient::TPartieClient(QWidget* parent) : TMDIClient_Reversi(parent) {
  // Popup menu 400.
  menue = new QMenu(this);
  for (size_t i = 0; i < std::size(kMenue); ++i) {
    if (kMenue[i].id == kNotationSchliessen) menue->addSeparator();
    QAction* aktion = menue->addAction(QString::fromLatin1(kMenue[i].text));
    aktion->setData(kMenue[i].id);
    const int id = kMenue[i].id;
    connect(aktion, &QAction::triggered, this, [this, id] { Befehl(id); });
    aktionen[static_cast<size_t>(kMenue[i].id - kNotationVor)] = aktion;
  }
  connect(menue, &QMenu::aboutToShow, this, &TPartieClient::MenueAktualisieren);

  // 1. The list control: report style, no tree decoration, one row per entry.
  liste = new QTreeWidget(this);
  liste->setObjectName(QStringLiteral("24000"));
  liste->setRootIsDecorated(false);
  liste->setItemsExpandable(false);
  liste->setUniformRowHeights(true);
  liste->setAllColumnsShowFocus(true);
  liste->setIconSize(QSize(kBildGroesse, kBildGroesse));
  liste->setItemDelegate(new TZeilenDelegat(liste));
  liste->setTextElideMode(Qt::ElideNone);
  // The report list's small font, so that the default widths hold their texts.
  QFont schrift = liste->font();
  schrift.setPointSize(8);
  liste->setFont(schrift);
  liste->setColumnCount(4);
  liste->header()->setStretchLastSection(false);
  liste->header()->setSectionsMovable(false);
  liste->header()->setSectionResizeMode(QHeaderView::Interactive);
  liste->setGeometry(0, 0, width(), height());

  // 2. The images.
  BilderErzeugen();

  // 3. Columns with their stored widths, titles and alignments.
  QTreeWidgetItem* kopf = liste->headerItem();
  for (int s = 0; s < 4; ++s) {
    const TSpalte& spalte = kSpalten[s];
    kopf->setText(s, Text(spalte.titel));
    kopf->setTextAlignment(s, spalte.ausrichtung);
    liste->header()->resizeSection(s, LeseZahl(kZuglistenSchluessel, spalte.name, spalte.breite));
  }
}

TPartieClient::~TPartieClient() { SpaltenbreitenSpeichern(); }

void TPartieClient::SpaltenbreitenSpeichern() {
  std::vector<TEinstellungsWert> werte;
  for (int s = 0; s < 4; ++s) werte.push_back(ZahlWert(kSpalten[s].name, liste->header()->sectionSize(s)));
  SchreibeWerte(kZuglistenSchluessel, werte);
}

// ---------------------------------------------------------------------------------------
// The record's observer

void TPartieClient::SetzePartie(TPartie* neuePartie) {
  partie = neuePartie;
  if (partie != nullptr) ListeFuellen();
}

void TPartieClient::Aktualisieren() { ListeFuellen(); }

QString TPartieClient::ZeitText(TZeit zeit, bool stundenErzwingen) {
  return QString::fromStdString(zeit.ZeitText(stundenErzwingen));
}

void TPartieClient::ZeileEinfuegen(const QString& nummer, int bild, const QString& zug, const QString& zeit,
                                   const QString& gesamt) {
  auto* zeile = new QTreeWidgetItem;
  zeile->setText(0, nummer);
  zeile->setData(0, kBildRolle, bild);
  zeile->setIcon(0, QIcon(bilder[static_cast<size_t>(bild)]));
  zeile->setText(1, zug);
  zeile->setText(2, zeit);
  zeile->setText(3, gesamt);
  for (int s = 0; s < 4; ++s) zeile->setTextAlignment(s, kSpalten[s].ausrichtung);
  liste->insertTopLevelItem(0, zeile);
}

void TPartieClient::ListeFuellen() {
  if (partie == nullptr) return;
  // 1. - 2. No painting while the rows are replaced.
  liste->setUpdatesEnabled(false);
  liste->clear();
  // 4. Count and index.
  const int32_t n = partie->Anzahl();
  const int32_t x = partie->Index();
  // 5. The end row of a finished game comes last.
  if (partie->IstBeendet()) {
    ZeileEinfuegen(QString::asprintf("%2d.", n + 1), kBildPfeil2, Text(kStrEnde), QString(), QString());
  }
  // 6. The arrow marks the entry after the board's position, never a pass.
  int32_t c = x + 1;
  if (partie->Eintrag(c).pass) ++c;
  // 7. Rows from the last entry up, each inserted at the top.
  for (int32_t k = n; k >= 1; --k) {
    const TPartieEintrag& e = partie->Eintrag(k);
    const int bild = k == c ? (e.farbe == 1 ? kBildPfeil1 : kBildPfeil2) : (e.farbe == 1 ? kBildStein1 : kBildStein2);
    const QString zug = e.pass ? Text(kStrPasst) : QString::fromStdString(ZugText(e.Zug()));
    ZeileEinfuegen(QString::asprintf("%2d.", k), bild, zug, ZeitText(e.zugzeit, false), ZeitText(e.gesamtzeit, true));
  }
  // 8. The row after the arrow is made visible, or the last row.
  int r = x + 1;
  const int zeilen = liste->topLevelItemCount();
  if (r > zeilen - 1) r = zeilen - 1;
  if (r >= 0) liste->scrollToItem(liste->topLevelItem(r), QAbstractItemView::EnsureVisible);
  // 9. Painting again.
  liste->setUpdatesEnabled(true);
}

int TPartieClient::BildVonZeile(const QTreeWidget* liste, int zeile) {
  const QTreeWidgetItem* eintrag = liste->topLevelItem(zeile);
  if (eintrag == nullptr) return -1;
  const QVariant bild = eintrag->data(0, kBildRolle);
  return bild.isValid() ? bild.toInt() : -1;
}

// ---------------------------------------------------------------------------------------
// Images and redrawing

void TPartieClient::BilderErzeugen() {
  const QColor feld = AlsQColor(Farbe(kFarbeFeld));
  for (int k = 0; k < kAnzahlNotationsBilder; ++k) {
    QPixmap bild(kBildGroesse, kBildGroesse);
    bild.fill(feld);
    const QColor farbe = AlsQColor(Farbe(k == kBildStein1 || k == kBildPfeil1 ? kFarbeSpieler1 : kFarbeSpieler2));
    QPainter dc(&bild);
    if (k == kBildStein1 || k == kBildStein2) {
      // The disc inside (1, 1) - (13, 13), outlined and filled in its colour.
      dc.setRenderHint(QPainter::Antialiasing);
      dc.setPen(QPen(farbe, 1));
      dc.setBrush(farbe);
      dc.drawEllipse(QRectF(1.5, 1.5, 11.0, 11.0));
    } else {
      dc.setPen(Qt::NoPen);
      dc.setBrush(farbe);
      dc.drawPolygon(kPfeil, 7, Qt::WindingFill);
    }
    dc.end();
    bilder[static_cast<size_t>(k)] = bild;
  }
}

void TPartieClient::Neuzeichnen() {
  BilderErzeugen();
  if (partie != nullptr) {
    // The move texts follow the chess-like notation option too.
    ListeFuellen();
  } else {
    for (int z = 0; z < liste->topLevelItemCount(); ++z) {
      const int bild = BildVonZeile(liste, z);
      if (bild >= 0) liste->topLevelItem(z)->setIcon(0, QIcon(bilder[static_cast<size_t>(bild)]));
    }
  }
  update();
}

void TPartieClient::BildschirmBild(QPainter&, bool, const QRect&) {}

void TPartieClient::resizeEvent(QResizeEvent* ereignis) {
  TMDIClient_Reversi::resizeEvent(ereignis);
  liste->setGeometry(0, 0, width(), height());
  update();
}

// ---------------------------------------------------------------------------------------
// Popup menu

void TPartieClient::MenueAktualisieren() {
  const bool anfang = partie == nullptr || partie->AmAnfang();
  const bool ende = partie == nullptr || partie->AmEnde();
  aktionen[kNotationVor - kNotationVor]->setEnabled(!ende);
  aktionen[kNotationZurueck - kNotationVor]->setEnabled(!anfang);
  aktionen[kNotationAnfang - kNotationVor]->setEnabled(!anfang);
  aktionen[kNotationEnde - kNotationVor]->setEnabled(!ende);
  aktionen[kNotationSchliessen - kNotationVor]->setEnabled(true);
}

void TPartieClient::contextMenuEvent(QContextMenuEvent* ereignis) {
  menue->exec(ereignis->globalPos());
  ereignis->accept();
}

void TPartieClient::Befehl(int id) {
  if (id == kNotationSchliessen) {
    // Closes the whole notation window, after the menu has gone.
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
      if (auto* rahmen = qobject_cast<QMdiSubWindow*>(w)) {
        QMetaObject::invokeMethod(rahmen, &QWidget::close, Qt::QueuedConnection);
        return;
      }
    }
    return;
  }
  int befehl = 0;
  for (const TMenuePunkt& punkt : kMenue) {
    if (punkt.id == id) befehl = punkt.befehl;
  }
  if (TReversiApp* app = TReversiApp::Instanz()) {
    app->BefehlPosten(befehl);
    return;
  }
  // Without the application the controller navigates at once.
  if (gSpielleitung == nullptr) return;
  switch (id) {
    case kNotationVor: gSpielleitung->Vor(); break;
    case kNotationZurueck: gSpielleitung->Zurueck(); break;
    case kNotationAnfang: gSpielleitung->ZumAnfang(); break;
    case kNotationEnde: gSpielleitung->ZumEnde(); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------
// The printed page

QString TPartieClient::DruckText(const TPartie& p, const QDateTime& zeitpunkt) {
  const QDate d = zeitpunkt.date();
  const QTime t = zeitpunkt.time();
  QString text = Text(kStrGedruckt);
  text += QString::asprintf("%02d.%02d.%04d, %02d:%02d:%02d\n\n", d.day(), d.month(), d.year(), t.hour(), t.minute(),
                            t.second());
  // A set-up start as its board text before the moves.
  if (!p.IstStandardStart()) {
    text += QString::fromStdString(
        LadeString(kStrDruckStart, {BrettTextSchreiben(p.StellungBeiIndex(0), p.StartFarbe())}) + "\n\n");
  }
  text += QString::fromStdString(p.AlsText());
  return text;
}

QString TPartieClient::DiagrammText(const TPartie& p, int i, int j) {
  if (i == 0 && j == 0) return QString();
  if (i == 0) return QString::number(gSchachNotation ? 9 - j : j);
  if (j == 0) return QString(QChar('a' + i - 1));
  const int32_t nummer = p.SucheZug(i, j);
  if (nummer != 0) return QString::asprintf("%d", nummer);
  if (!p.IstStandardStart()) {
    // The discs of a set-up start by colour, as a board text shows them.
    const int inhalt = p.Start().felder[8 * (i - 1) + (j - 1)];
    return inhalt == kFarbe1 ? QStringLiteral("X") : inhalt == kFarbe2 ? QStringLiteral("O") : QStringLiteral("*");
  }
  if ((i == 4 || i == 5) && (j == 4 || j == 5)) return QStringLiteral("O");
  return QStringLiteral("*");
}

void TPartieClient::DruckBild(QPainter& dc, bool, const QRect& rechteck) {
  if (partie == nullptr) return;
  // 1. - 2. Heading and move list, word-wrapped inside the margin.
  dc.save();
  dc.setPen(Qt::black);
  // The page is drawn in logical units (screen pixels): a font given in points would be
  // sized for the printer twice, so the printout's own choice, Arial 12 units high,
  // stands in for it.
  if (dc.font().pixelSize() <= 0) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(12);
    dc.setFont(schrift);
  }
  dc.drawText(rechteck.adjusted(kDruckRand, kDruckRand, -kDruckRand, -kDruckRand),
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, DruckText(*partie, QDateTime::currentDateTime()));
  // 3. The diagram, each cell's text centred on one line.
  for (int j = 0; j <= 8; ++j) {
    for (int i = 0; i <= 8; ++i) {
      const QRect zelle(kDiagrammLinks + kZelle * i, kDiagrammOben + kZelle * j, kZelle, kZelle);
      dc.drawText(zelle, Qt::AlignCenter | Qt::TextSingleLine, DiagrammText(*partie, i, j));
    }
  }
  dc.restore();
}
