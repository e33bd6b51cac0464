// The computer player's decision at an Expert level.
#include "search/ExpertWurzel.h"

#include "board/BitBrett.h"
#include "search/AnalyseLoeser.h"
#include "search/ExpertStufe.h"
#include "search/Meldungen.h"
#include "search/SuchKonstanten.h"

namespace {

// Four of the 64 squares hold discs at the start, which leaves 60 empties.
constexpr int kStartLeer = 60;

// The expected reply after `zug`: the second move of the line, by the side that plays it.
TZug Antwort(const TSuchKontext& k, const TExpertErgebnis& e) {
  // The reply is read from index 1 of the line, so a shorter line has none.
  if (e.pvLaenge < 2) return kNullZug;
  TStellung s = k.wurzel;
  s.SteineUmdrehen(e.zug, k.farbe);
  s.SteinSetzen(e.zug, k.farbe);
  const int gegner = Gegner(k.farbe);
  // If the opponent must pass after the move, the second move of the line belongs to the mover
  // again.
  const int farbe = s.HatZug(gegner) ? gegner : k.farbe;
  return s.IstLegal(e.hauptvariante[1], farbe) ? TZug{farbe, e.hauptvariante[1]} : kNullZug;
}

}  // namespace

TWurzelErgebnis ExpertWurzelSuche(TSuchKontext& k, TExpertSuche& suche, int stufe, int threads,
                                  const std::atomic<int64_t>* zeitStart) {
  TExpertAuftrag a;
  // Without a callback for the used time, the clock counts as untouched (0 ms).
  ExpertStufeAnwenden(a, stufe, k.verbrauchteZeit ? k.verbrauchteZeit() : 0, k.wurzel.Leer(), threads);
  a.zeitStart = zeitStart;
  TExpertErgebnis e;
  return ExpertWurzelSuche(k, suche, a, e);
}

TWurzelErgebnis ExpertWurzelSuche(TSuchKontext& k, TExpertSuche& suche, const TExpertAuftrag& vorlage,
                                  TExpertErgebnis& ergebnis) {
  // Cleared before the early returns below, so that a decision made without the search leaves no
  // result of an earlier one.
  ergebnis = TExpertErgebnis{};
  // 1. Start and move list.
  MeldeStart(k);
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  k.blaetter = 0;
  k.knoten = 0;
  if (liste.Anzahl() == 0) {
    MeldeErgebnis(k, kNullZug, kErgebnisGewaehlt);
    return TWurzelErgebnis{};
  }
  // 2. The start position, the only move, the book.
  if (k.wurzel.Leer() == kStartLeer) {
    liste.Waehlen(-kUnendlich, 0, k.Jetzt());
    MeldeErgebnis(k, liste.Eintrag(1).zug, kErgebnisZufall);
    return TWurzelErgebnis{liste.Eintrag(1).zug, kNullZug};
  }
  if (liste.Anzahl() == 1) {
    MeldeErgebnis(k, liste.Eintrag(1).zug, kErgebnisEinzig);
    return TWurzelErgebnis{liste.Eintrag(1).zug, kNullZug};
  }
  // On success the chosen move and its expected reply are both read from entry 1.
  if (Buchzug(k, liste)) {
    MeldeErgebnis(k, liste.Eintrag(1).zug, kErgebnisGewaehlt);
    return TWurzelErgebnis{liste.Eintrag(1).zug, liste.Eintrag(1).antwort};
  }
  // 3. The Expert search.
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(k.wurzel, k.farbe);
  // The template is const, so the position and report sink go into a copy.
  TExpertAuftrag a = vorlage;
  a.eigen = seiten.eigen;
  a.gegner = seiten.gegner;
  a.meldungen = k.meldungen;
  const TExpertErgebnis e = suche.Suchen(a);
  ergebnis = e;
  k.knoten = e.knoten;
  // A search that yields no move (negative square) falls back on the first list entry; at least
  // two exist here. The reply then stays kNullZug, as no line belongs to that move.
  const TZug zug = e.zug >= 0 ? TZug{k.farbe, e.zug} : liste.Eintrag(1).zug;
  MeldeErgebnis(k, zug, kErgebnisGewaehlt);
  return TWurzelErgebnis{zug, e.zug >= 0 ? Antwort(k, e) : kNullZug};
}
