// Help where the system opens nothing: Qt's offscreen platform has no launcher, so F1 and
// Help/Overview show the page in the program's own window, one window however often they
// are asked; without the page a message names the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "ReversiAppTestHilfen.h"
#include "ui/Befehle.h"

namespace {

using apphilfen::TAppTest;

// The current folder for the life of the object.
class TImOrdner {
 public:
  explicit TImOrdner(const QString& ordner) : alt(QDir::currentPath()) { EXPECT_TRUE(QDir::setCurrent(ordner)); }
  ~TImOrdner() { QDir::setCurrent(alt); }

 private:
  QString alt;
};

// The visible top-level windows that show a text browser, and their browsers.
std::vector<QTextBrowser*> HilfeBrowser() {
  std::vector<QTextBrowser*> browser;
  for (QWidget* fenster : QApplication::topLevelWidgets()) {
    if (!fenster->isVisible()) continue;
    for (QTextBrowser* b : fenster->findChildren<QTextBrowser*>()) browser.push_back(b);
  }
  return browser;
}

class HilfeFensterTest : public TAppTest {
 protected:
  void SetUp() override {
    TAppTest::SetUp();
    // The system's own way of opening the page, as the program has it.
    THauptFenster::HilfeHakenSetzen({});
  }
};

TEST_F(HilfeFensterTest, WithoutALauncherThePageOpensInAWindowOfTheProgram) {
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP() << "needs a platform without launcher";
  TImOrdner daten(QStringLiteral(ORVANDEL_QUELLORDNER "/data"));
  Starten();
  QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
  Verarbeiten();
  std::vector<QTextBrowser*> browser = HilfeBrowser();
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_EQ(browser[0]->source().toLocalFile(), QDir::current().absoluteFilePath("html/homepage.htm"));
  EXPECT_NE(browser[0]->toPlainText().indexOf("Orvandel"), -1);
  EXPECT_TRUE(boxen.empty());
  // Help/Overview and F1 again show the same window.
  Befehl(kBefehlHilfe);
  QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
  Verarbeiten();
  browser = HilfeBrowser();
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_TRUE(browser[0]->window()->isVisible());
}

TEST_F(HilfeFensterTest, WithoutThePageAMessageNamesTheFile) {
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP() << "needs a platform without launcher";
  std::filesystem::create_directories(einstellungen->Ordner());
  TImOrdner leer(QString::fromStdString(einstellungen->Ordner().string()));
  Starten();
  QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
  Verarbeiten();
  ASSERT_EQ(boxen.size(), 1u);
  const std::string datei = QDir::current().absoluteFilePath("html/homepage.htm").toStdString();
  EXPECT_NE(boxen[0].find(datei), std::string::npos) << boxen[0];
  EXPECT_TRUE(HilfeBrowser().empty());
}

}  // namespace
