// Hint search: book, midgame iterations that resolve the leading moves, solves.
#include "nboard/HinweisSuche.h"

#include <algorithm>

#include "board/Konstanten.h"
#include "search/EndspielLoesen.h"
#include "search/Meldungen.h"
#include "search/MittelspielSuche.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"
#include "search/VertiefungsPlan.h"
#include "search/WurzelSuche.h"

namespace {

void Spielen(TStellung& stellung, const TZug& zug) {
  stellung.SteineUmdrehen(zug.feld, zug.farbe);
  stellung.SteinSetzen(zug.feld, zug.farbe);
}

bool Gestoppt(const TSuchKontext& k) { return k.abbruch.load(std::memory_order_relaxed) || k.zeitUeberschritten; }

// The leading entries of the sorted list.
THinweisStand Stand(const TZugListe& liste, int anzahl, int modus, int32_t tiefe) {
  THinweisStand stand;
  stand.modus = modus;
  stand.tiefe = tiefe;
  for (int i = 1; i <= anzahl && i <= liste.Anzahl(); ++i) {
    const TListenEintrag& e = liste.Eintrag(i);
    stand.zuege.push_back(THinweisZug{e.zug, e.antwort, e.wert, tiefe});
  }
  return stand;
}

// One midgame iteration over the list at full window, where each move has to beat only
// the anzahl-th best value found before it. False when the search was stopped.
bool MehrfachIteration(TSuchKontext& k, TZugListe& liste, int anzahl, int32_t tiefe, const TSuchGrenzen& grenzen) {
  k.IterationBeginnt(TIterationsBeginn{kModusMittelspiel, tiefe, -kUnendlich, kUnendlich, 0});
  std::vector<int32_t> beste;  // the leading values so far, descending, at most anzahl
  const int gegner = Gegner(k.farbe);
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    TListenEintrag& e = liste.Eintrag(i);
    const int32_t alpha = static_cast<int>(beste.size()) >= anzahl ? beste.back() : -kUnendlich;
    TStellung kind = k.wurzel;
    Spielen(kind, e.zug);
    const int32_t wert = -MittelspielSuche(k, kind, false, gegner, e.antwort, tiefe - 1, -kUnendlich, -alpha, grenzen);
    if (k.Poll()) return false;
    e.wert = wert;
    // A value at alpha is a bound: the move is no better than the anzahl-th.
    if (wert > alpha) {
      beste.insert(std::upper_bound(beste.begin(), beste.end(), wert, std::greater<int32_t>()), wert);
      if (static_cast<int>(beste.size()) > anzahl) beste.pop_back();
    }
    k.ZugFertig(TZugFertig{e, wert <= alpha, false, kModusMittelspiel, 0, k.blaetter + k.knoten});
  }
  k.IterationFertig(TIterationsEnde{kModusMittelspiel, false});
  return true;
}

}  // namespace

bool HinweiseSuchen(TSuchKontext& k, TZugListe& liste, int anzahl, const THinweisMeldung& melden) {
  liste.Bauen(k.wurzel, k.farbe);
  if (liste.Anzahl() == 0) return true;
  anzahl = std::clamp(anzahl, 1, liste.Anzahl());
  const int gegner = Gegner(k.farbe);

  // 1. The book, when every move leads to a book position.
  if (Buchzug(k, liste)) {
    liste.Sortieren();
    THinweisStand stand = Stand(liste, anzahl, kModusBuch, 0);
    for (THinweisZug& z : stand.zuege) {
      TStellung kind = k.wurzel;
      Spielen(kind, z.zug);
      z.tiefe = k.buch->Suchen(kind, gegner) ? k.buch->LetzteTiefe() : 0;
    }
    melden(stand);
    return true;
  }
  if (Gestoppt(k)) return false;

  // 2. The level's plan; the table starts empty.
  const int32_t leer = k.wurzel.Leer();
  const TVertiefungsPlan plan(k.stufe, leer);
  if (k.tabelle != nullptr) k.tabelle->Clear();
  const int stufe = k.stufe;
  bool nachSiegVerlust = false;

  // 3. Iterations: midgame, then the solves where the plan has them; with more than one
  //    move asked for the solves value every move.
  for (int32_t tiefe = plan.StartTiefe(); plan.Enthaelt(tiefe); tiefe = plan.Naechste(tiefe)) {
    if (k.tabelle != nullptr) k.tabelle->Age(nachSiegVerlust);
    const int modus = plan.Modus(tiefe);
    int32_t standTiefe = leer;
    if (modus == kModusExakt) {
      k.stufe = anzahl > 1 ? kStufeExaktVollstaendig : kStufeExakt;
      EndspielLoesen(k, liste, kModusExakt);
    } else if (modus == kModusSiegVerlust) {
      k.stufe = anzahl > 1 ? kStufeSiegVerlustVollstaendig : kStufeSiegVerlust;
      EndspielLoesen(k, liste, kModusSiegVerlust);
    } else {
      // The last midgame iteration probes and stores as the level's last.
      MehrfachIteration(k, liste, anzahl, tiefe, IterationsGrenzen(k, plan.IstLetzte(tiefe)));
      standTiefe = tiefe;
    }
    nachSiegVerlust = modus == kModusSiegVerlust;
    k.stufe = stufe;
    if (Gestoppt(k)) return false;
    liste.Sortieren();
    melden(Stand(liste, anzahl, modus, standTiefe));
    if (plan.EndetNach(modus)) break;
  }
  return true;
}
