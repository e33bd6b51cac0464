// The help page in a window of the program's own, for a system that cannot open it: a
// text browser that renders the page offline and follows its links inside the file (other
// addresses go to the system). One window serves every request; it closes with the main
// window.
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class THilfeFenster : public QWidget {
  Q_OBJECT
 public:
  // A window of its own, owned by `besitzer` (the main window), hidden until shown.
  explicit THilfeFenster(QWidget* besitzer);

  // Shows `seite` (a local file) at its top and brings the window to the front; the
  // first time centred over the owner, inside the screen.
  void Zeigen(const QUrl& seite);

  QTextBrowser* Browser() const { return browser; }

 private:
  QTextBrowser* browser;
  bool platziert = false;
};
