// The desktop tests' main: Qt's offscreen platform with one screen of 1280 x 1024 pixels,
// as the program is looked at under Xvfb (unless another platform or configuration is
// asked for), and one QApplication for all tests of the process.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
  if (plattform.isEmpty() || plattform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANDEL_QUELLORDNER "/tests/ui/Bildschirm.json");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
