// The File menu's printing commands on the active child window: the enabler of Print and
// Print preview, Print (one page of the child's printer drawing), Printer set-up, and the
// preview frame run modally in place of the main window.
//
// Where the system has no printer, Qt's PDF output is the printer: the enabler accepts
// it, and the print dialog asks for the file to write.
#pragma once

#include <functional>

class QMainWindow;
class QMdiArea;
class QPrinter;
class QWidget;

// Enabler of Print and Print preview: the active child is one of the program's frames,
// it is printable, and the application's printer (created when missing) is usable.
bool DruckenMoeglich(QMdiArea* client);
// Print: the print dialog, then one page of the active child's client.
void AktivesFensterDrucken(QMdiArea* client);
// Printer set-up: the page set-up dialog of the application's printer.
void DruckerEinrichten(QWidget* besitzer);
// Print preview of the active child; the main window is hidden while the preview runs.
void Druckvorschau(QMdiArea* client, QMainWindow* hauptfenster);

// Tests: the print dialog (command 113) and the set-up dialog (114) go to the hook, which
// may change the printer and answers whether to go on; empty: the dialogs are shown.
using TDruckDialogHaken = std::function<bool(QPrinter& drucker, int befehl)>;
void DruckDialogHakenSetzen(TDruckDialogHaken haken);
