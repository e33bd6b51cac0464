// orvandel: the desktop program. It takes --help and --version (answered without a
// display) and Qt's own options; any other argument is refused (ui/Aufruf.h).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "game/Speichermangel.h"
#include "ui/Aufruf.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"

namespace {

// The out-of-memory box: system-modal, without owner. Before the Qt application exists
// nobody can be asked, and the program ends.
class TSpeichermangelBox : public TQtMeldungsBox {
 public:
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override {
    if (QApplication::instance() == nullptr) return TBoxAntwort::Abbrechen;
    return TQtMeldungsBox::Zeigen(text, knoepfe, symbol);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer start;
  start.start();
  // 1. Before anything else is allocated.
  static TSpeichermangelBox speichermangelBox;
  SpeichermangelHandlerInstallieren(&speichermangelBox);
  // 2. What needs no display.
  switch (AufrufArt(argc, argv)) {
    case TAufrufArt::Hilfe: std::fputs(AufrufHilfe().c_str(), stdout); return 0;
    case TAufrufArt::Version: std::fputs(AufrufVersion().c_str(), stdout); return 0;
    case TAufrufArt::Starten: break;
  }
  // 3. The application, with what Qt leaves of the arguments refused, run.
  QApplication qt(argc, argv);
  if (const std::string rest = AufrufRest(argc, argv); !rest.empty()) {
    std::fputs(rest.c_str(), stderr);
    return kAufrufFehler;
  }
  TReversiApp app;
  if (!app.Starten()) return 1;
  // ORVANDEL_STARTZEIT: print the milliseconds from launch to the first game and end.
  if (!qEnvironmentVariableIsEmpty("ORVANDEL_STARTZEIT")) {
    std::printf("%lld\n", static_cast<long long>(start.elapsed()));
    std::fflush(stdout);
    return 0;
  }
  return qt.exec();
}
