// Help where the system opens nothing: without a launcher (Qt's offscreen platform has no
// other way) F1 and Help/Overview show the page in the program's own window, one window
// however often they are asked; so they do when the launcher fails (a stand-in xdg-open on
// PATH that ends with exit code 3), and not when it succeeds; without the page a message
// names the file and no launcher is asked.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QTextBrowser>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>

#include "ReversiAppTestHilfen.h"
#include "ui/Befehle.h"

namespace {

using apphilfen::TAppTest;
using apphilfen::TImOrdner;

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

// PATH for the life of the object: only `ordner`, which may hold a stand-in launcher.
class TSuchpfad {
 public:
  explicit TSuchpfad(const std::filesystem::path& ordner) : alt(qgetenv("PATH")) {
    std::filesystem::create_directories(ordner);
    qputenv("PATH", QByteArray::fromStdString(ordner.string()));
  }
  ~TSuchpfad() { qputenv("PATH", alt); }

 private:
  QByteArray alt;
};

class HilfeFensterTest : public TAppTest {
 protected:
  std::filesystem::path Ordner(const char* name) { return einstellungen->Ordner().parent_path() / (einstellungen->Ordner().filename().string() + name); }
  // A stand-in xdg-open in `ordner` that writes its arguments to `protokoll` and ends with
  // `code`.
  static void StarterAnlegen(const std::filesystem::path& ordner, const std::filesystem::path& protokoll, int code) {
    std::filesystem::create_directories(ordner);
    const std::filesystem::path starter = ordner / "xdg-open";
    std::ofstream(starter) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << protokoll.string() << "'\nexit " << code << "\n";
    std::filesystem::permissions(starter, std::filesystem::perms::owner_all);
  }
  // F1 with the stand-in launcher; true once the launcher has ended.
  bool MitStarter(int code) {
    THauptFenster::HilfeHakenSetzen({});
    const std::filesystem::path ordner = Ordner("-bin");
    protokoll = ordner / "aufruf.txt";
    StarterAnlegen(ordner, protokoll, code);
    pfad.emplace(ordner);
    QSignalSpy gestartet(&Frame(), &THauptFenster::HilfeGestartet);
    QTest::keyClick(Client().Brett()->widget(), Qt::Key_F1);
    if (gestartet.isEmpty() && !gestartet.wait(20000)) return false;
    Verarbeiten();
    return gestartet.size() == 1 && gestartet[0][0].toBool() == (code == 0);
  }
  std::string Aufruf() const {
    std::ifstream datei(protokoll);
    std::string zeile;
    std::getline(datei, zeile);
    return zeile;
  }
  std::filesystem::path protokoll;
  std::optional<TSuchpfad> pfad;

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
  // The system's own way of opening the page: no launcher on the path, and the offscreen
  // platform has none of its own.
  THauptFenster::HilfeHakenSetzen({});
  TSuchpfad ohneStarter(Ordner("-leer"));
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
  EXPECT_TRUE(hilfe.empty());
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

TEST_F(HilfeFensterTest, ALauncherThatFailsLeavesThePageToTheProgramsWindow) {
  TImOrdner daten(QStringLiteral(ORVANDEL_QUELLORDNER "/data"));
  Starten();
  ASSERT_TRUE(MitStarter(3));
  const QString seite = QDir::current().absoluteFilePath("html/homepage.htm");
  EXPECT_EQ(Aufruf(), seite.toStdString());
  const std::vector<QTextBrowser*> browser = HilfeBrowser();
  ASSERT_EQ(browser.size(), 1u);
  EXPECT_EQ(browser[0]->source().toLocalFile(), seite);
  EXPECT_TRUE(boxen.empty());
}

TEST_F(HilfeFensterTest, ALauncherThatSucceedsShowsThePageAlone) {
  TImOrdner daten(QStringLiteral(ORVANDEL_QUELLORDNER "/data"));
  Starten();
  ASSERT_TRUE(MitStarter(0));
  EXPECT_EQ(Aufruf(), QDir::current().absoluteFilePath("html/homepage.htm").toStdString());
  EXPECT_TRUE(HilfeBrowser().empty());
  EXPECT_EQ(Frame().Hilfefenster(), nullptr);
}

}  // namespace
