// The search's typed progress as status and nodestats lines, and the leader per iteration.
#include "nboard/NBoardMelder.h"

#include <cstdio>

#include "search/Meldungen.h"
#include "search/SuchKonstanten.h"

namespace {

constexpr uint32_t kKnotenAbstand = 1000;  // milliseconds between nodestats lines

}  // namespace

TNBoardMelder::TNBoardMelder(TNBoardAusgabe& ausgabe, const TSuchKontext& k, const TZugListe& liste)
    : ausgabe_(ausgabe), k_(k), liste_(liste), letzteKnotenMeldung_(k.Jetzt()) {}

void TNBoardMelder::IterationBeginnt(const TSuchKontext&, const TIterationsBeginn& beginn) {
  // Entry 1 is the choice of the iteration before.
  ++iterationen_;
  if (modus_ >= 0) {
    gesichert_ = true;
    gesicherterZug_ = liste_.Eintrag(1).zug;
    gesicherterWert_ = liste_.Eintrag(1).wert;
    gesicherterModus_ = modus_;
  }
  modus_ = beginn.modus;
  ausgabe_.Senden("status " + KopfText(beginn.modus, beginn.tiefe));
  KnotenMelden();
}

void TNBoardMelder::ZugFertig(const TSuchKontext&, const TZugFertig&) { VielleichtMelden(); }

void TNBoardMelder::IterationFertig(const TSuchKontext&, const TIterationsEnde&) { VielleichtMelden(); }

void TNBoardMelder::VielleichtMelden() {
  if (k_.Jetzt() - letzteKnotenMeldung_ >= kKnotenAbstand) KnotenMelden();
}

void TNBoardMelder::KnotenMelden() {
  const uint32_t jetzt = k_.Jetzt();
  letzteKnotenMeldung_ = jetzt;
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "nodestats %llu %.2f", static_cast<unsigned long long>(k_.blaetter + k_.knoten),
                static_cast<double>(jetzt - k_.startTicks) / 1000.0);
  ausgabe_.Senden(puffer);
}

bool TNBoardMelder::Ergebnis(int32_t& wert, int& modus) const {
  if (modus_ < 0 || liste_.Anzahl() == 0) return false;
  const TListenEintrag& erster = liste_.Eintrag(1);
  // Interrupted and unsearched entries are -32767, or below it after a solve.
  if (erster.wert > -kUnendlich) {
    wert = erster.wert;
    modus = modus_;
    return true;
  }
  if (gesichert_ && gesicherterZug_ == erster.zug) {
    wert = gesicherterWert_;
    modus = gesicherterModus_;
    return true;
  }
  return false;
}
