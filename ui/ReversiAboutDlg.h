// The about box (resource 22000): product name and version, legal notice, home page and
// special-build line from the program's version record; a missing field leaves the
// initial text ("Version", "Copyright", "Hompage", or nothing). Closes with OK, Enter or
// Escape and changes nothing.
#pragma once

#include <QDialog>
#include <map>

class QLabel;
struct TVersionsDatensatz;

enum TAboutId : int {
  kIdVersion = 22001,
  kIdCopyright = 22002,
  kIdHomepage = 22003,
  kIdSpecialBuild = 22004,
};

class TReversiAboutDlg : public QDialog {
  Q_OBJECT
 public:
  // Dialog units in pixels, as in the levels dialog.
  static constexpr double kDluX = 1.75;
  static constexpr double kDluY = 1.875;

  // With the program's version record.
  explicit TReversiAboutDlg(QWidget* parent);
  // With another record; null: no version data.
  TReversiAboutDlg(QWidget* parent, const TVersionsDatensatz* datensatz);

  // The static of an id 22001-22004; null for others.
  QLabel* Static(int id) const;
  QString Text(int id) const;

 private:
  void Anlegen();
  void Einrichten(const TVersionsDatensatz* datensatz);
  QRect Platz(int x, int y, int b, int h) const;

  std::map<int, QLabel*> statics;
};
