// orvandel-icon: writes the program's icon (picture 1003) as PNG files of the sizes the
// desktop's icon theme uses, for the installation: orvandel-icon FOLDER writes
// FOLDER/<n>x<n>/apps/orvandel.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "ui/Glyphen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvandel-icon FOLDER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString ordner = QString::fromLocal8Bit(argv[1]);
  const QSize nenn = GlyphenGroesse(1003);
  for (int groesse : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap bild = GlyphenBild(1003, static_cast<qreal>(groesse) / nenn.width());
    QImage png = bild.toImage();
    png.setDevicePixelRatio(1.0);
    const QString ziel = QStringLiteral("%1/%2x%2/apps").arg(ordner).arg(groesse);
    if (!QDir().mkpath(ziel) || !png.save(ziel + QStringLiteral("/orvandel.png"))) {
      std::fprintf(stderr, "orvandel-icon: cannot write %s\n", qPrintable(ziel));
      return 1;
    }
  }
  return 0;
}
