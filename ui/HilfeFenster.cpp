#include "ui/HilfeFenster.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/StringTabelle.h"
#include "ui/FensterPlatz.h"
#include "ui/Glyphen.h"

namespace {

// The window's first size: room for the page's 46-em column.
constexpr QSize kGroesse(760, 640);
constexpr int kIconProgramm = 1003;

}  // namespace

THilfeFenster::THilfeFenster(QWidget* besitzer) : QWidget(besitzer, Qt::Window), browser(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("Hilfefenster"));
  setWindowTitle(QString::fromStdString(LadeString(kStrHilfeTitel)));
  setWindowIcon(Glyphe(kIconProgramm));
  browser->setOpenExternalLinks(true);
  auto* anordnung = new QVBoxLayout(this);
  anordnung->setContentsMargins(0, 0, 0, 0);
  anordnung->addWidget(browser);
  resize(kGroesse);
}

void THilfeFenster::Zeigen(const QUrl& seite) {
  if (browser->source() != seite) {
    browser->setSource(seite);
  } else {
    browser->reload();
  }
  if (!platziert) {
    platziert = true;
    QRect platz(QPoint(0, 0), kGroesse);
    const QWidget* besitzer = parentWidget();
    platz.moveCenter(besitzer != nullptr ? besitzer->frameGeometry().center() : QPoint(0, 0));
    setGeometry(InRahmenEinpassen(platz, BildschirmRahmen(platz)));
  }
  show();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}
