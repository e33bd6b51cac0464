// Root decision, deepening, midgame root iterations, book phase and time allocation.
#include "search/WurzelSuche.h"

#include <algorithm>
#include <cmath>

#include "search/EndspielLoesen.h"
#include "search/Meldungen.h"
#include "search/MittelspielSuche.h"
#include "search/SuchKonstanten.h"
#include "search/VertiefungsPlan.h"

namespace {

constexpr int32_t kStartLeer = 60;  // empties of the start position
constexpr int32_t kNichtGesucht = -kUnendlich;
constexpr int32_t kMinimalLimit = 100;  // milliseconds

// Window steps of the deepening around the best value b of the last iteration.
constexpr int32_t kFensterEng = kAspirationsMarge;       // b - 300 and b + 300
constexpr int32_t kFensterWeit = 2 * kAspirationsMarge;  // b - 600 or b + 600

// Depth thresholds of the midgame iterations.
constexpr int32_t kProbCutAb = 5;
constexpr int32_t kProbeAb = 3, kSpeichernAb = 1;              // earlier iterations
constexpr int32_t kProbeAbLetzte = 4, kSpeichernAbLetzte = 2;  // the last iteration

void Spielen(TStellung& stellung, const TZug& zug) {
  stellung.SteineUmdrehen(zug.feld, zug.farbe);
  stellung.SteinSetzen(zug.feld, zug.farbe);
}

}  // namespace

TSuchGrenzen IterationsGrenzen(const TSuchKontext& k, bool letzte) {
  if (!k.HatTabelle()) return TSuchGrenzen{kProbCutAb, kNie, kNie};
  return letzte ? TSuchGrenzen{kProbCutAb, kProbeAbLetzte, kSpeichernAbLetzte}
                : TSuchGrenzen{kProbCutAb, kProbeAb, kSpeichernAb};
}

TWurzelErgebnis SucheAusfuehren(TSuchKontext& k, bool limitStarten) {
  // 1. Reset.
  k.Zuruecksetzen();
  // 2. Search order list.
  k.ReihenfolgeBauen();
  // 3. Time limit.
  k.zeitLimit = Zeitlimit(k);
  if (limitStarten) k.limitStart = k.Jetzt();
  // 4. Root decision.
  return WurzelSuche(k);
}

TWurzelErgebnis WurzelSuche(TSuchKontext& k) {
  TZugListe liste;
  return WurzelSuche(k, liste);
}

TWurzelErgebnis WurzelSuche(TSuchKontext& k, TZugListe& liste) {
  // 1. Start, move list, evaluations; the counts start after them.
  MeldeStart(k);
  liste.Bauen(k.wurzel, k.farbe);
  MeldeBewertung(k);
  k.blaetter = 0;
  k.knoten = 0;
  if (liste.Anzahl() == 0) {
    // Not asked for by the player (it passes instead); nothing to choose.
    MeldeErgebnis(k, kNullZug, kErgebnisGewaehlt);
    return TWurzelErgebnis{};
  }
  // 2. The start position: a random move, every move valued 0.
  if (k.wurzel.Leer() == kStartLeer) {
    liste.Waehlen(-kUnendlich, 0, k.Jetzt());
    MeldeErgebnis(k, liste.Eintrag(1).zug, kErgebnisZufall);
    return TWurzelErgebnis{liste.Eintrag(1).zug, kNullZug};
  }
  // 3. A choice: the book, or the deepening.
  if (liste.Anzahl() != 1) {
    if (!Buchzug(k, liste)) Vertiefen(k, liste);
    const TListenEintrag& erster = liste.Eintrag(1);
    MeldeErgebnis(k, erster.zug, kErgebnisGewaehlt);
    return TWurzelErgebnis{erster.zug, erster.antwort};
  }
  // 4. The only move.
  MeldeErgebnis(k, liste.Eintrag(1).zug, kErgebnisEinzig);
  return TWurzelErgebnis{liste.Eintrag(1).zug, kNullZug};
}

bool Buchzug(TSuchKontext& k, TZugListe& liste) {
  if (!k.buchBenutzen || k.buch == nullptr) return false;
  // 1. The root itself must be in the book.
  if (!k.buch->Suchen(k.wurzel, k.farbe)) return false;
  // 2. Book values of the successors.
  const int gegner = Gegner(k.farbe);
  bool fehlt = false;
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    TListenEintrag& e = liste.Eintrag(i);
    TStellung kind = k.wurzel;
    Spielen(kind, e.zug);
    if (k.buch->Suchen(kind, gegner)) {
      e.antwort = kNullZug;
      e.wert = -k.buch->LetzterWert();
      k.ZugFertig(TZugFertig{e, false, false, kModusBuch, k.buch->LetzteTiefe(), k.blaetter + k.knoten});
    } else {
      fehlt = true;
      MeldeNichtImBuch(k, e);
    }
    // An abort is reported at once, also when it stops the loop.
    const bool stopp = k.Poll();
    if (k.abbruch.load(std::memory_order_relaxed)) MeldeAbbruch(k);
    if (stopp) {
      for (int j = i; j <= liste.Anzahl(); ++j) liste.Eintrag(j).wert = kNichtGesucht;
      break;
    }
  }
  // 3. Choice among the book moves by the variation.
  liste.Waehlen(-kUnendlich, VariationsToleranz(k.variation), k.Jetzt());
  k.IterationFertig(TIterationsEnde{kModusBuch, k.Gestoppt()});
  // 4. Only a closed book decides.
  return !fehlt;
}

void Vertiefen(TSuchKontext& k, TZugListe& liste) {
  // 1. Tolerance.
  const int32_t tv = VariationsToleranz(k.variation) + 1;
  // 2. Depths: the level's plan.
  const TVertiefungsPlan plan(k.stufe, k.wurzel.Leer());
  int32_t tiefe = plan.StartTiefe();
  // 3. Full window, empty table.
  int32_t alpha = -kUnendlich, beta = kUnendlich;
  if (k.tabelle != nullptr) k.tabelle->Clear();
  bool nachSiegVerlust = false;
  int status = Zeitstatus(k);
  // 4. Iterations.
  for (;;) {
    // 4.1 Out of time or deep enough.
    if (status == kZeitStopp || !plan.Enthaelt(tiefe)) return;
    // 4.2 Age the table; a win/loss solve's proven bounds keep their sign.
    if (k.tabelle != nullptr) k.tabelle->Age(nachSiegVerlust);
    // 4.3 The maximum depth is the last iteration.
    if (plan.IstLetzte(tiefe)) status = kZeitLetzte;
    // 4.4 Root tolerance, wide in shallow iterations.
    const int32_t t = status == kZeitLetzte ? tv : std::max((12 - tiefe) * kEinheit / 2, 0) + kEinheit + tv;
    // 4.5 Close to the end: the exact solve.
    const int modus = plan.Modus(tiefe);
    if (modus == kModusExakt) break;
    const int32_t a0 = alpha;
    if (modus == kModusSiegVerlust) {
      // 4.6 Win/loss solve.
      EndspielLoesen(k, liste, kModusSiegVerlust);
      liste.Waehlen(-kUnendlich, 0, k.Jetzt());
      if (plan.EndetNach(modus)) return;
      nachSiegVerlust = true;
    } else {
      // 4.7 Midgame iteration.
      WurzelIteration(k, liste, tiefe, alpha, beta, t, IterationsGrenzen(k, status == kZeitLetzte));
      nachSiegVerlust = false;
    }
    tiefe = plan.Naechste(tiefe);
    // 4.8 Aspiration window around the best value, wider on the side it moved to.
    liste.Sortieren();
    const int32_t b = liste.Eintrag(1).wert;
    if (b > alpha - tv + kEinheit) {
      alpha = b - kFensterEng;
      beta = b < beta - kEinheit ? b + kFensterEng : b + kFensterWeit;
    } else {
      alpha = b - kFensterWeit;
      beta = b + kFensterEng;
    }
    // 4.9 Choice among the near-equal moves.
    liste.Waehlen(a0, nachSiegVerlust ? 0 : tv, k.Jetzt());
    // 4.10
    status = Zeitstatus(k);
  }
  // 5. Exact solve.
  EndspielLoesen(k, liste, kModusExakt);
  liste.Waehlen(-kUnendlich, 0, k.Jetzt());
}

void WurzelIteration(TSuchKontext& k, TZugListe& liste, int32_t tiefe, int32_t alpha, int32_t beta, int32_t toleranz,
                     const TSuchGrenzen& grenzen) {
  // 1. Header.
  k.IterationBeginnt(TIterationsBeginn{kModusMittelspiel, tiefe, alpha, beta, toleranz});
  const int gegner = Gegner(k.farbe);
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    // 2. Search the move; its reply record is tried first.
    TListenEintrag& e = liste.Eintrag(i);
    TStellung kind = k.wurzel;
    Spielen(kind, e.zug);
    e.wert = -MittelspielSuche(k, kind, false, gegner, e.antwort, tiefe - 1, -beta, -alpha, grenzen);
    // 3. Stop: this and every later move count as not searched.
    if (k.Poll()) {
      for (int j = i; j <= liste.Anzahl(); ++j) liste.Eintrag(j).wert = kNichtGesucht;
      k.IterationFertig(TIterationsEnde{kModusMittelspiel, true});
      return;
    }
    // 4. Later moves are searched with a window that still resolves values within the tolerance.
    alpha = std::max(alpha, e.wert - toleranz - 1);
    // 5. Report.
    k.ZugFertig(TZugFertig{e, e.wert <= alpha, e.wert >= beta, kModusMittelspiel, 0, k.blaetter + k.knoten});
    if (k.abbruch.load(std::memory_order_relaxed)) MeldeAbbruch(k);
  }
  // 6. Summary.
  k.IterationFertig(TIterationsEnde{kModusMittelspiel, false});
}

int32_t Zeitlimit(const TSuchKontext& k) {
  if (IstZugZeitStufe(k.stufe)) return kSekundenProZug[k.stufe - 6] * 1000 * 4 / 3;
  if (!IstPartieZeitStufe(k.stufe)) return -1;
  // Time left on the game clock, shared by the weights of the remaining moves.
  const int64_t gesamt = static_cast<int64_t>(kMinutenProPartie[k.stufe - 12]) * 60 * 1000;
  const int64_t verbraucht = k.verbrauchteZeit ? k.verbrauchteZeit() : 0;
  const int64_t rest = std::max<int64_t>(gesamt - verbraucht, 0);
  const int leer = k.wurzel.Leer();
  const double s = GewichtSumme(leer);
  int64_t limit =
      s < 1.0 ? static_cast<int64_t>(static_cast<double>(rest) * ZugGewicht(leer) / (1.0 - s)) : 2 * rest / 3;
  limit = limit * 4 / 3;
  limit = std::max<int64_t>(limit, kMinimalLimit);
  limit = std::min<int64_t>(limit, 2 * rest / 3);
  return static_cast<int32_t>(limit);
}

int Zeitstatus(TSuchKontext& k) {
  // 1. Stop requests and the running limit.
  if (k.Poll()) return kZeitStopp;
  // 2. No limit running (thinking on the opponent's time, or a level without one).
  const int64_t start = k.limitStart.load(std::memory_order_relaxed);
  if (start < 0 || k.zeitLimit < 0) return kZeitWeiter;
  // 3. No new iteration after half the limit; the last one between a fifth and a half.
  const uint32_t vergangen = k.Jetzt() - static_cast<uint32_t>(start);
  if (vergangen >= static_cast<uint32_t>(k.zeitLimit / 2)) return kZeitStopp;
  if (static_cast<uint32_t>(k.zeitLimit / 5) > vergangen) return kZeitWeiter;
  return kZeitLetzte;
}

double ZugGewicht(int leer) {
  if (leer >= 18) {
    const int q = (62 - leer) / 2;
    return (100.0 * (62 - leer) + 2.85 * std::pow(static_cast<double>(q), 2.85)) * 0.00000325 + 0.01;
  }
  return std::pow(8.0, (18 - leer) / 2.0) * ZugGewicht(18);
}

double GewichtSumme(int leer) {
  double summe = 0.0;
  for (int e = leer + 2; e <= 60; e += 2) summe += ZugGewicht(e);
  return summe;
}
