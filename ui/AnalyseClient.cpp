#include "ui/AnalyseClient.h"

#include <QFontDatabase>
#include <QListWidget>

namespace {

// Height of the list's characters in pixels.
constexpr int kSchriftHoehe = 14;

}  // namespace

QFont TAnalyseClient::ListenSchrift() {
  QFont schrift;
  const QStringList familien = QFontDatabase::families();
  if (familien.contains(QStringLiteral("Courier New"), Qt::CaseInsensitive)) {
    schrift = QFont(QStringLiteral("Courier New"));
  } else {
    schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  schrift.setFixedPitch(true);
  schrift.setStyleHint(QFont::TypeWriter);
  schrift.setWeight(QFont::Normal);
  schrift.setPixelSize(kSchriftHoehe);
  return schrift;
}

TAnalyseClient::TAnalyseClient(QWidget* parent) : TMDIClient_Reversi(parent) {
  liste = new QListWidget(this);
  liste->setObjectName(QStringLiteral("25000"));
  liste->setSortingEnabled(false);
  liste->setUniformItemSizes(true);
  liste->setSelectionMode(QAbstractItemView::SingleSelection);
  liste->setFont(ListenSchrift());
  liste->setGeometry(0, 0, width(), height());
}

void TAnalyseClient::ZeileHinzufuegen(const std::string& zeile) { ZeileAnhaengen(QString::fromStdString(zeile)); }

void TAnalyseClient::ZeileAnhaengen(const QString& zeile) {
  // 1. At the end, never sorted.
  liste->insertItem(liste->count(), zeile);
  // 2. The newest line selected and in view.
  const int letzte = liste->count() - 1;
  liste->setCurrentRow(letzte);
  liste->scrollToItem(liste->item(letzte));
}

void TAnalyseClient::Leeren() { liste->clear(); }

void TAnalyseClient::resizeEvent(QResizeEvent* ereignis) {
  TMDIClient_Reversi::resizeEvent(ereignis);
  liste->setGeometry(0, 0, width(), height());
  update();
}
