// orvandel: the desktop program.
#include <QApplication>

#include "ui/ReversiApp.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  TReversiApp app;
  if (!app.Starten()) return 1;
  return qt.exec();
}
