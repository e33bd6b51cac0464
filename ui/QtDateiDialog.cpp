#include "ui/QtDateiDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

TQtDateiDialog::THaken& Haken() {
  static TQtDateiDialog::THaken haken;
  return haken;
}

// "*.rev;" -> "*.rev"; "*.*" matches every file here, also one without a dot.
QString MusterListe(const std::string& muster) {
  QStringList teile;
  for (const QString& teil : QString::fromStdString(muster).split(';', Qt::SkipEmptyParts)) {
    const QString sauber = teil.trimmed();
    teile << (sauber == QLatin1String("*.*") ? QStringLiteral("*") : sauber);
  }
  return teile.join(' ');
}

}  // namespace

void TQtDateiDialog::TestHakenSetzen(THaken haken) { Haken() = std::move(haken); }

QStringList TQtDateiDialog::NamensFilter(const TDateiDialogAnfrage& anfrage) {
  QStringList filter;
  for (const TDateiFilter& f : FilterZerlegen(anfrage.filter)) {
    // The label may carry its pattern already; Qt reads the pattern from the last
    // parentheses, so it is given once, as the dialog matches it.
    QString text = QString::fromStdString(f.bezeichnung).trimmed();
    const qsizetype klammer = text.lastIndexOf('(');
    if (klammer > 0 && text.endsWith(')')) text = text.left(klammer).trimmed();
    filter << QStringLiteral("%1 (%2)").arg(text, MusterListe(f.muster));
  }
  return filter;
}

bool TQtDateiDialog::Ausfuehren(const TDateiDialogAnfrage& anfrage, std::string& pfad) {
  if (Haken()) return Haken()(anfrage, pfad);
  QFileDialog dialog(besitzer.data());
  dialog.setAcceptMode(anfrage.speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode((anfrage.flags & kDialogDateiMussExistieren) != 0 ? QFileDialog::ExistingFile
                                                                       : QFileDialog::AnyFile);
  QFileDialog::Options optionen = QFileDialog::DontUseNativeDialog;
  if ((anfrage.flags & kDialogUeberschreibenFragen) == 0) optionen |= QFileDialog::DontConfirmOverwrite;
  dialog.setOptions(optionen);
  const QStringList filter = NamensFilter(anfrage);
  dialog.setNameFilters(filter);
  if (anfrage.filterNummer >= 1 && anfrage.filterNummer <= filter.size()) {
    dialog.selectNameFilter(filter[anfrage.filterNummer - 1]);
  }
  if (!anfrage.standardEndung.empty()) dialog.setDefaultSuffix(QString::fromStdString(anfrage.standardEndung));
  // The remembered folder; without one the home folder (the current folder is the
  // program's data folder).
  const QString ordner = QFile::decodeName(anfrage.startOrdner.c_str());
  dialog.setDirectory(!ordner.isEmpty() && QDir(ordner).exists() ? ordner : QDir::homePath());
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList dateien = dialog.selectedFiles();
  if (dateien.isEmpty()) return false;
  pfad = QFile::encodeName(QDir::toNativeSeparators(dateien.front())).toStdString();
  return true;
}
