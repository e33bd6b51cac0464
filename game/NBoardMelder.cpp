// Report lines of a search as status and nodestats lines, and the leader per iteration.
#include "game/NBoardMelder.h"

#include <cstdio>
#include <cstdlib>

#include "game/HinweisSuche.h"
#include "platform/StringTabelle.h"
#include "search/Meldungen.h"
#include "search/SuchKonstanten.h"

namespace {

constexpr uint32_t kKnotenAbstand = 1000;  // milliseconds between nodestats lines

bool BeginntMit(const std::string& zeile, const std::string& anfang) { return zeile.rfind(anfang, 0) == 0; }

}  // namespace

TNBoardMelder::TNBoardMelder(TNBoardAusgabe& ausgabe, const TSuchKontext& k, const TZugListe& liste)
    : ausgabe_(ausgabe),
      k_(k),
      liste_(liste),
      mittelspielKopf_(LadeString(kStrMittelspielTiefe) + " "),
      endspielKopf_(LadeString(kStrEndspielTiefe) + " "),
      letzteKnotenMeldung_(k.Jetzt()),
      naechsteTiefe_(StartTiefe(k.stufe, k.wurzel.Leer())) {}

void TNBoardMelder::ZeileHinzufuegen(const std::string& zeile) {
  const bool mittelspiel = BeginntMit(zeile, mittelspielKopf_);
  if (!mittelspiel && !BeginntMit(zeile, endspielKopf_)) {
    if (k_.Jetzt() - letzteKnotenMeldung_ >= kKnotenAbstand) KnotenMelden();
    return;
  }
  // An iteration starts: entry 1 is the choice of the one before.
  ++iterationen_;
  if (modus_ >= 0) {
    gesichert_ = true;
    gesicherterZug_ = liste_.Eintrag(1).zug;
    gesicherterWert_ = liste_.Eintrag(1).wert;
    gesicherterModus_ = modus_;
  }
  // Its kind, as the deepening chooses it: a solve is exact when the depth plus 2
  // reaches the number of empty squares, else it is the win/loss solve.
  if (mittelspiel) {
    modus_ = kModusMittelspiel;
    naechsteTiefe_ = static_cast<int32_t>(std::atoi(zeile.c_str() + mittelspielKopf_.size())) + 2;
  } else {
    modus_ = naechsteTiefe_ + 2 >= k_.wurzel.Leer() ? kModusExakt : kModusSiegVerlust;
    naechsteTiefe_ += 2;
  }
  ausgabe_.Senden("status " + zeile);
  KnotenMelden();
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
