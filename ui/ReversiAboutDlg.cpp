#include "ui/ReversiAboutDlg.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "ui/Glyphen.h"
#include "ui/ProjectRCVersion.h"

namespace {

constexpr int kTextGrenze = 255;    // characters a static holds
constexpr int kVersionPuffer = 128;  // characters read from the version line, the zero included

void SetzeText(QLabel* label, const QString& text) { label->setText(text.left(kTextGrenze)); }

}  // namespace

TReversiAboutDlg::TReversiAboutDlg(QWidget* parent) : TReversiAboutDlg(parent, ProgrammVersionsDatensatz()) {}

TReversiAboutDlg::TReversiAboutDlg(QWidget* parent, const TVersionsDatensatz* datensatz) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("\u00dcber Orvandel"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(static_cast<int>(std::lround(204 * kDluX)), static_cast<int>(std::lround(73 * kDluY)));
  Anlegen();
  Einrichten(datensatz);
}

QRect TReversiAboutDlg::Platz(int x, int y, int b, int h) const {
  return QRect(static_cast<int>(std::lround(x * kDluX)), static_cast<int>(std::lround(y * kDluY)),
               static_cast<int>(std::lround(b * kDluX)), static_cast<int>(std::lround(h * kDluY)));
}

void TReversiAboutDlg::Anlegen() {
  // Statics: id (-1 none), initial text, alignment, rectangle in dialog units.
  struct TStatic {
    int id;
    const char* text;
    Qt::Alignment ausrichtung;
    int x, y, b, h;
  };
  const TStatic kStatics[] = {
      {kIdVersion, "Version", Qt::AlignHCenter, 2, 18, 200, 8},
      {-1, "Orvandel", Qt::AlignHCenter, 27, 4, 150, 12},
      {kIdCopyright, "Copyright", Qt::AlignHCenter, 2, 31, 200, 14},
      {kIdHomepage, "Hompage", Qt::AlignHCenter, 2, 43, 200, 15},
      {kIdSpecialBuild, "", Qt::AlignRight, 136, 55, 66, 8},
  };
  for (const TStatic& s : kStatics) {
    auto* label = new QLabel(QString::fromUtf8(s.text), this);
    // A static's text starts at its top.
    label->setAlignment(s.ausrichtung | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(Platz(s.x, s.y, s.b, s.h));
    if (s.id > 0) {
      label->setObjectName(QString::number(s.id));
      statics[s.id] = label;
    }
  }
  // Icon 1003: an icon static takes the icon's own size.
  auto* symbol = new QLabel(this);
  const QRect platz = Platz(2, 2, 34, 34);
  symbol->setGeometry(platz.x(), platz.y(), 32, 32);
  symbol->setPixmap(Glyphe(1003).pixmap(32, 32));
  symbol->setObjectName(QStringLiteral("1003"));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(Platz(82, 56, 40, 14));
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TReversiAboutDlg::Einrichten(const TVersionsDatensatz* datensatz) {
  // 1. The reader.
  const TProjectRCVersion version(datensatz);
  const char* text = nullptr;
  // 2. Product name, the line's own word and the version.
  const char* name = nullptr;
  if (version.ProductName(name) && version.ProductVersion(text)) {
    const QString wort = statics[kIdVersion]->text().left(kVersionPuffer - 1);
    SetzeText(statics[kIdVersion],
              QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(name), wort, QString::fromUtf8(text)));
  }
  // 3.-5. Legal notice, home page, special build.
  if (version.LegalCopyright(text)) SetzeText(statics[kIdCopyright], QString::fromUtf8(text));
  if (version.HomePage(text)) SetzeText(statics[kIdHomepage], QString::fromUtf8(text));
  if (version.SpecialBuild(text)) SetzeText(statics[kIdSpecialBuild], QString::fromUtf8(text));
}

QLabel* TReversiAboutDlg::Static(int id) const {
  const auto it = statics.find(id);
  return it == statics.end() ? nullptr : it->second;
}

QString TReversiAboutDlg::Text(int id) const {
  const QLabel* label = Static(id);
  return label != nullptr ? label->text() : QString();
}
