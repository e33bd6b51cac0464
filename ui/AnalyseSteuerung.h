// The desktop side of the analysis: the commands of the Analysis menu, the move values on
// the board, the review of the whole game with its progress in the status bar, and the
// "Evaluation graph" window.
//
// Move values: while "Show move values" is on, the position shown on the board is valued
// for the side to move whenever a human is asked to move, and also while nobody is asked
// (a stopped or browsed game, the side to move by the record); while a computer thinks on
// its own move, and while the review runs, the analysis pauses. Every position change on
// the board stops the running search at once (the board clears its values) and the next
// position is chosen once the controller's operation has finished. Values reach the board
// on the user-interface thread only, from the analysis's snapshot, through a posted event.
//
// Review: "Analyse game" values a copy of the record on all cores; the game stays playable
// meanwhile (a computer thinking on its own move pauses it); the graph shows the values as
// they come and keeps the last review until the next one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#include "board/Stellung.h"
#include "game/AnalyseEinstellungen.h"
#include "game/AnalyseRegel.h"
#include "game/PartieAnalyse.h"
#include "game/PartieEintrag.h"
#include "game/ZugAnalyse.h"

class QLabel;
class QProgressBar;
class QToolButton;
class TBewertungsChild;
class TPruefungsChild;
class TReversiAppClient;

class TAnalyseSteuerung : public QObject, public TZugAnalyseZiel, public TPartieAnalyseZiel {
  Q_OBJECT
 public:
  // Follows the client's board and controller (gSpielleitung).
  explicit TAnalyseSteuerung(TReversiAppClient& client);
  // Ends the analysis and the review and waits for their threads.
  ~TAnalyseSteuerung() override;

  // Start-up, once the main window exists: the status bar's fields, the remembered
  // toggle, the graph window when it was open at the last exit.
  void FensterEinrichten();
  // Shutdown: whether the graph is open, then everything stops.
  void Aufraeumen();

  // Commands 171 to 176 and whether they are enabled.
  void BefehlAusfuehren(int befehl);
  bool BefehlErlaubt(int befehl) const;

  // Show move values.
  bool ZugwerteAn() const { return zugwerteAn; }
  void ZugwerteSchalten(bool an);
  // Analyse game, and its cancel.
  void PruefungStarten();
  void PruefungAbbrechen();
  bool PruefungLaeuft() const { return pruefung != nullptr; }
  // The review options (tests make them cheap).
  TPruefungsOptionen& PruefungsOptionen() { return pruefungsOptionen; }
  // The analysis settings in use; taking new ones shows the board's values anew and
  // gives the next review its depth and exact threshold (not stored here).
  const TAnalyseEinstellungen& Einstellungen() const { return regel.Einstellungen(); }
  void EinstellungenUebernehmen(const TAnalyseEinstellungen& einstellungen);
  // The "Analysis options" dialog; on OK the settings are stored and taken.
  void OptionenDialog();
  // The last review shown by the graph (entries 1..n, positions 0..n).
  const std::vector<TPositionsWert>& GeprueftWerte() const { return geprueftWerte; }
  // Opens the graph window or brings it to the front.
  void GraphOeffnen();
  TBewertungsChild* Graph() const;
  // Opens the review's list window ("Game review") or brings it to the front.
  void ListeOeffnen();
  TPruefungsChild* Liste() const;

  // The analysis follows the game now: which position to value, pauses, the graph.
  void Abgleichen();
  // What the status bar shows of the move values; empty while off.
  QString StatusText() const;
  // The analysis itself (null until the values are first switched on).
  TZugAnalyse* ZugAnalyse() const { return analyse.get(); }
  // Goes to a position of the record through the controller's take back and step forward.
  void Navigieren(int index);

  // Worker threads: a snapshot or a reviewed position waits.
  void ZugWerteBereit() override;
  void PositionFertig(int fertig, int gesamt) override;

 protected:
  bool event(QEvent* ereignis) override;

 private:
  void StellungGewechselt();
  void AbgleichenSpaeter();
  void WerteAbholen();
  void PruefungAbholen();
  void StatusAktualisieren();
  // The status bar's fields as the state wants them, all hidden under a hint.
  void FelderZeigen();
  // The marker of the move to play now and the note of a changed game, in the graph and
  // the list.
  void GraphAktualisieren();
  // The last review's values into the graph and the list.
  void PruefungZeigen();
  // The record no longer starts with the reviewed moves.
  bool GraphVeraltet() const;
  void AktionenAktualisieren();

  TReversiAppClient& client;
  TAnalyseRegel regel;
  // What the rules decided at the last Abgleichen.
  TAnalyseEntscheidung entscheidung;
  // The pattern weights and the book into pruefungsOptionen, as the settings ask; and the
  // move values' thread with them.
  void QuellenSetzen();
  std::unique_ptr<TZugAnalyse> NeueZugAnalyse();
  bool expertWerte = true;
  std::unique_ptr<TZugAnalyse> analyse;
  std::unique_ptr<TPartieAnalyse> pruefung;
  TPruefungsOptionen pruefungsOptionen;
  std::vector<TPartieEintrag> geprueftEintraege;
  std::vector<TPositionsWert> geprueftWerte;
  int geprueftTiefe = 0;
  int geprueftExaktAb = 0;
  bool geprueftAbgebrochen = false;
  QPointer<TBewertungsChild> graph;
  QPointer<TPruefungsChild> liste;
  QPointer<QLabel> statusFeld;
  QPointer<QProgressBar> fortschritt;
  QPointer<QToolButton> abbrechenKnopf;
  QTimer nachlauf;  // safety net: the game also changes without telling the board
  bool zugwerteAn = false;
  bool abgleichGeplant = false;
  bool aufgeraeumt = false;
  // Set by the workers, cleared when the posted event is taken: one event at a time.
  std::atomic<bool> werteGemeldet{false};
  std::atomic<bool> pruefungGemeldet{false};
};
