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
    for (QTextBrowser* b : fenster->findChildren<QTextBrowser*>()) {
      if (b->window() == fenster) browser.push_back(b);
    }
  }
  return browser;
}

class HilfeFensterTest : public TAppTest {
 protected:
  // The system's viewer as `geoeffnet` says: true, it showed the page; false, it could not.
  void SystemOeffnet(bool geoeffnet) {
    THauptFenster::HilfeHakenSetzen([this, geoeffnet](const QUrl& seite) {
      hilfe.push_back(seite);
      return geoeffnet;
    });
  }
};

TEST_F(HilfeFensterTest, WithoutALauncherThePageOpensInAWindowOfTheProgram) {
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP() << "needs a platform without launcher";
  // The system's own way of opening the page: the offscreen platform has none.
  THauptFenster::HilfeHakenSetzen({});
  TImOrdner daten(QStringLiteral(ORVANDEL_QUELLORDNER "/data"));
  Starten();
  QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
  Verarbeiten();
  std::vector<QTextBrowser*> browser = HilfeBrowser();
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_EQ(browser[0]->source().toLocalFile(), QDir::current().absoluteFilePath("html/homepage.htm"));
  EXPECT_NE(browser[0]->toPlainText().indexOf("Orvandel"), -1);
  QWidget* fenster = browser[0]->window();
  EXPECT_EQ(fenster->windowTitle(), "Orvandel - Help");
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(fenster->frameGeometry()));
  EXPECT_TRUE(boxen.empty());
  // Help/Overview, F1 again and F1 in the help window itself show the same window.
  Befehl(kBefehlHilfe);
  QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
  QTest::keyClick(browser[0], Qt::Key_F1);
  Verarbeiten();
  browser = HilfeBrowser();
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_EQ(browser[0]->window(), fenster);
  // Closed, it comes back.
  fenster->close();
  Befehl(kBefehlHilfe);
  EXPECT_TRUE(fenster->isVisible());
}

TEST_F(HilfeFensterTest, WithoutThePageAMessageNamesTheFile) {
  SystemOeffnet(false);
  std::filesystem::create_directories(einstellungen->Ordner());
  TImOrdner leer(QString::fromStdString(einstellungen->Ordner().string()));
  Starten();
  QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
  Verarbeiten();
  ASSERT_EQ(hilfe.size(), 1u);
  ASSERT_EQ(boxen.size(), 1u);
  const std::string datei = QDir::current().absoluteFilePath("html/homepage.htm").toStdString();
  EXPECT_EQ(boxen[0], "The help page " + datei + " cannot be opened.");
  EXPECT_TRUE(HilfeBrowser().empty());
}

TEST_F(HilfeFensterTest, WhereTheSystemShowsThePageTheProgramShowsNothing) {
  SystemOeffnet(true);
  TImOrdner daten(QStringLiteral(ORVANDEL_QUELLORDNER "/data"));
  Starten();
  Befehl(kBefehlHilfe);
  EXPECT_EQ(hilfe.size(), 1u);
  EXPECT_TRUE(HilfeBrowser().empty());
  EXPECT_EQ(Frame().Hilfefenster(), nullptr);
  EXPECT_TRUE(boxen.empty());
}

}  // namespace
