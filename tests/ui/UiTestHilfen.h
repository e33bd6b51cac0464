// What the desktop tests share: the tables built once, a scratch settings store, and a
// game controller without book, posting into a queue that the test pumps.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

#include "eval/TabellenAufbau.h"
#include "game/ScratchEinstellungen.h"

// Builds the board and evaluation tables on first use.
inline void TabellenSicherstellen() {
  if (!TabellenGebaut()) TabellenAufbauen();
}

// Processes events until `fertig` holds or `ms` milliseconds have passed; true when it holds.
inline bool WartenBis(const std::function<bool()>& fertig, int ms = 10000) {
  QElapsedTimer uhr;
  uhr.start();
  while (!fertig()) {
    if (uhr.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
