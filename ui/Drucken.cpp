#include "ui/Drucken.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <memory>
#include <utility>

#include "platform/StringTabelle.h"
#include "ui/ApxPreviewWin.h"
#include "ui/ApxPrintout.h"
#include "ui/MDIChildReversi.h"
#include "ui/MDIClientReversi.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"

namespace {

TDruckDialogHaken& DialogHaken() {
  static TDruckDialogHaken haken;
  return haken;
}

// The error box when the printer cannot be opened.

// Titles are cut where the platform's 260-character buffer would end them.
constexpr int kTitelLaenge = 259;

// The active child when it is one of the program's frames and printable, else null.
TMDIChild_Reversi* DruckbaresKind(QMdiArea* client) {
  if (client == nullptr) return nullptr;
  // The current child also while another window (the preview, a dialog) is active.
  auto* kind = qobject_cast<TMDIChild_Reversi*>(client->currentSubWindow());
  if (kind == nullptr || !kind->IstDruckbar() || kind->ReversiClient() == nullptr) return nullptr;
  return kind;
}

// Raises the printing count for one scope.
class TDruckPhase {
 public:
  explicit TDruckPhase(TReversiApp* app) : app(app) { app->DruckBeginnen(); }
  ~TDruckPhase() { app->DruckBeenden(); }
  TDruckPhase(const TDruckPhase&) = delete;
  TDruckPhase& operator=(const TDruckPhase&) = delete;

 private:
  TReversiApp* app;
};

// Printing to a PDF file needs a file: offer one named after the window in the user's
// documents folder, which the print dialog lets the user change.
void DateiVorschlagen(QPrinter& drucker, const QString& titel) {
  if (drucker.outputFormat() != QPrinter::PdfFormat || !drucker.outputFileName().isEmpty()) return;
  QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) ordner = QDir::homePath();
  QString name = titel;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  drucker.setOutputFileName(QDir(ordner).filePath(name + QStringLiteral(".pdf")));
}

}  // namespace

void DruckDialogHakenSetzen(TDruckDialogHaken haken) { DialogHaken() = std::move(haken); }

bool DruckenMoeglich(QMdiArea* client) {
  TReversiApp* app = TReversiApp::Instanz();
  if (app == nullptr || DruckbaresKind(client) == nullptr) return false;
  // A system printer, or else Qt's PDF output, which QPrinter reports as valid.
  const QPrinter* drucker = app->Drucker(true);
  return drucker != nullptr && drucker->isValid();
}

void AktivesFensterDrucken(QMdiArea* client) {
  TReversiApp* app = TReversiApp::Instanz();
  TMDIChild_Reversi* kind = DruckbaresKind(client);
  if (app == nullptr || kind == nullptr) return;
  QPrinter* drucker = app->Drucker(true);
  if (drucker == nullptr) return;
  const QString titel = kind->windowTitle().left(kTitelLaenge);
  TDruckPhase phase(app);
  DateiVorschlagen(*drucker, titel);
  // The print dialog, owned by the active window; one page is printed.
  bool weiter = false;
  if (DialogHaken()) {
    weiter = DialogHaken()(*drucker, 113);
  } else {
    QWidget* besitzer = QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : client->window();
    QPrintDialog dialog(drucker, besitzer);
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    weiter = dialog.exec() == QDialog::Accepted;
  }
  if (!weiter) return;
  TApxPrintout printout(*drucker, titel, kind->ReversiClient());
  if (!printout.Drucken()) {
    TQtMeldungsBox::Anzeigen(client->window(), LadeString(kStrDruckFehler), TBoxKnoepfe::Ok, TBoxSymbol::Fehler);
  }
}

void DruckerEinrichten(QWidget* besitzer) {
  TReversiApp* app = TReversiApp::Instanz();
  if (app == nullptr) return;
  QPrinter* drucker = app->Drucker(true);
  if (drucker == nullptr) return;
  if (DialogHaken()) {
    DialogHaken()(*drucker, 114);
    return;
  }
  if (drucker->outputFormat() == QPrinter::NativeFormat) {
    QPageSetupDialog dialog(drucker, besitzer);
    dialog.exec();
    return;
  }
  // Qt's page set-up serves system printers only; for the PDF output the print dialog
  // chooses the file, the paper and the orientation, and prints nothing here.
  QPrintDialog dialog(drucker, besitzer);
  dialog.setMinMax(1, 1);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok)) ok->setText(QDialogButtonBox::tr("OK"));
  }
  dialog.exec();
}

void Druckvorschau(QMdiArea* client, QMainWindow* hauptfenster) {
  TReversiApp* app = TReversiApp::Instanz();
  TMDIChild_Reversi* kind = DruckbaresKind(client);
  if (app == nullptr || kind == nullptr || hauptfenster == nullptr) return;
  // 1. The printer, and the printing count for the preview's whole run.
  QPrinter* drucker = app->Drucker(true);
  if (drucker == nullptr) return;
  TDruckPhase phase(app);
  // 2. The preview takes the main window's place.
  const QString titel = kind->windowTitle().left(kTitelLaenge);
  auto vorschau = std::make_unique<TApxPreviewWin>(*drucker, titel, kind->ReversiClient());
  const bool maximiert = hauptfenster->isMaximized();
  vorschau->setGeometry(hauptfenster->geometry());
  if (maximiert) vorschau->setWindowState(Qt::WindowMaximized);
  vorschau->show();
  hauptfenster->hide();
  // 3. Modal run until the preview is closed.
  vorschau->Ausfuehren();
  // 4. The main window comes back where the preview was; the preview goes.
  if (maximiert) {
    hauptfenster->showMaximized();
  } else {
    hauptfenster->setGeometry(vorschau->geometry());
    hauptfenster->show();
  }
}
