// The modal dialog "Levels and Interaction" (resource 25000): for each colour a human with
// its input devices or the computer with level, hash size, variation, permanent brain and
// book, and who moves first; to the right the Expert group: each colour's Expert level
// (which plays in place of the level when one is chosen) and the Expert search's threads.
// The controls are filled from the transfer buffer when the
// dialog is set up and written back only when OK passes its checks; Cancel, Escape and
// the close box leave the buffer untouched. Controls carry their resource ids (object
// name and Steuerelement(id)).
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <map>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QRadioButton;
class THashTableGenerator;
class TStaticCircle;
struct TComboBoxDaten;
struct TSpielerDialogTransfer;

// Resource ids of the dialog's controls.
enum TSpielerDialogId : int {
  kIdPlatzKreis1 = 25028,
  kIdGruppe1 = 25010,
  kIdMensch1 = 25011,
  kIdMaus1 = 25016,
  kIdTastatur1 = 25017,
  kIdComputer1 = 25012,
  kIdStufe1 = 25013,
  kIdHash1 = 25014,
  kIdVariation1 = 25015,
  kIdPermanentBrain1 = 25026,
  kIdBuch1 = 25034,
  kIdPlatzKreis2 = 25029,
  kIdGruppe2 = 25018,
  kIdMensch2 = 25019,
  kIdMaus2 = 25024,
  kIdTastatur2 = 25025,
  kIdComputer2 = 25020,
  kIdStufe2 = 25021,
  kIdHash2 = 25022,
  kIdVariation2 = 25023,
  kIdPermanentBrain2 = 25027,
  kIdBuch2 = 25035,
  kIdAnzugGruppe = 25030,
  kIdAnzugSpieler1 = 25031,
  kIdAnzugWechselnd = 25032,
  kIdAnzugSpieler2 = 25033,
  kIdOk = 1,
  kIdAbbrechen = 2,
  // The Expert group to the right of the columns.
  kIdExpertGruppe = 25040,
  kIdExpertText1 = 25041,
  kIdExpertStufe1 = 25042,
  kIdExpertText2 = 25043,
  kIdExpertStufe2 = 25044,
  kIdExpertTextThreads = 25045,
  kIdExpertThreads = 25046,
  kIdExpertHinweis = 25047,
};

// Physical memory in bytes; gueltig false when the system does not tell.
struct TSpeicherStatus {
  double gesamt = 0;
  double verfuegbar = 0;
  bool gueltig = false;
};

class TSpielerDialog : public QDialog {
  Q_OBJECT
 public:
  // Dialog units in pixels (a 9-point sans-serif dialog font).
  static constexpr double kDluX = 1.75;
  static constexpr double kDluY = 1.875;
  // The dialog's size in dialog units: the two columns and the first-move group, and the
  // Expert group to their right.
  static constexpr int kBreite = 356;
  static constexpr int kHoehe = 229;

  TSpielerDialog(QWidget* parent, TSpielerDialogTransfer& transfer);

  // The control of a resource id; null for an unknown id and for the two placeholder
  // statics, which are gone after set-up.
  QWidget* Steuerelement(int id) const;
  // The colour disc of column 0 (colour 1) or 1 (colour 2).
  TStaticCircle* Farbkreis(int spalte) const { return kreis[spalte == 0 ? 0 : 1]; }

  // The hash-table pool asked for the memory check; by default the game controller's
  // (none: no table exists).
  void GeneratorSetzen(const THashTableGenerator* neuerGenerator) { generator = neuerGenerator; }

  // The system's memory status: MemTotal and MemAvailable of /proc/meminfo.
  static TSpeicherStatus SystemSpeicher();
  // Tests replace the memory query; empty: the system's.
  using TSpeicherAbfrage = std::function<TSpeicherStatus()>;
  static void SpeicherAbfrageSetzen(TSpeicherAbfrage abfrage);

  // OK: runs the checks; on success writes the buffer and accepts.
  void accept() override;

 private:
  struct TSpalte {
    QRadioButton* mensch = nullptr;
    QCheckBox* maus = nullptr;
    QCheckBox* tastatur = nullptr;
    QRadioButton* computer = nullptr;
    QComboBox* stufe = nullptr;
    QComboBox* hash = nullptr;
    QComboBox* variation = nullptr;
    QCheckBox* permanentBrain = nullptr;
    QCheckBox* buch = nullptr;
  };

  void SteuerelementeAnlegen();
  QWidget* Anlegen(QWidget* element, int id, int x, int y, int b, int h);
  void Einlesen();
  void Auslesen();
  void Freischalten();
  void KreiseSetzen();
  // The memory check; false when the user declines.
  bool SpeicherPruefen();
  int64_t SpeicherBedarf(int indexA, int indexB) const;

  TSpielerDialogTransfer& transfer;
  const THashTableGenerator* generator = nullptr;
  std::array<TSpalte, 2> spalte;
  QRadioButton* anzugSpieler1 = nullptr;
  QRadioButton* anzugWechselnd = nullptr;
  QRadioButton* anzugSpieler2 = nullptr;
  std::array<QComboBox*, 2> expertStufe{};
  QComboBox* expertThreads = nullptr;
  std::array<TStaticCircle*, 2> kreis{};
  std::map<int, QWidget*> elemente;
};
