// The root decision: a random opening move, the only move, the opening book, or an
// iterative deepening of midgame iterations that switches to the win/loss and exact
// solves near the end; the level gives depths or a time limit, the variation a
// tolerance for the random choice among near-equal moves. Entry 1 of the list holds
// the decision with its expected reply.
#pragma once

#include <cstdint>

#include "board/Zug.h"
#include "search/Spielstaerke.h"
#include "search/SuchGrenzen.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

struct TWurzelErgebnis {
  TZug zug = kNullZug;
  TZug antwort = kNullZug;  // expected reply, {0, -1} when none
};

// Results of Zeitstatus.
constexpr int kZeitStopp = 0;
constexpr int kZeitWeiter = 1;
constexpr int kZeitLetzte = 2;  // start one last iteration

// One whole search as the search thread runs it: reset, search order list, time limit,
// root decision. With `limitStarten` the limit runs from now; otherwise limitStart stays
// as the caller set it (-1 while thinking on the opponent's time).
TWurzelErgebnis SucheAusfuehren(TSuchKontext& k, bool limitStarten = true);

// The decision for the context's root and colour, with its report lines. The second
// form leaves the root move list, entry 1 the decision, to the caller.
TWurzelErgebnis WurzelSuche(TSuchKontext& k);
TWurzelErgebnis WurzelSuche(TSuchKontext& k, TZugListe& liste);

// Book values for every root move; true when every successor is in the book.
bool Buchzug(TSuchKontext& k, TZugListe& liste);

// The iterative deepening with the solves; leaves the choice in entry 1.
void Vertiefen(TSuchKontext& k, TZugListe& liste);

// One midgame iteration over the list; values within `toleranz` of the best are resolved.
void WurzelIteration(TSuchKontext& k, TZugListe& liste, int32_t tiefe, int32_t alpha, int32_t beta, int32_t toleranz,
                     const TSuchGrenzen& grenzen);

// Search limits of a midgame iteration: ProbCut from depth 5; the last iteration probes
// from depth 4 and stores from 2, the others probe from 3 and store from 1; never
// without a table.
TSuchGrenzen IterationsGrenzen(const TSuchKontext& k, bool letzte);

// Milliseconds for this move by the level, -1 for none. Per-game levels share the time
// left on the game clock by the move weights below.
int32_t Zeitlimit(const TSuchKontext& k);

// kZeitStopp when the search must stop or half the limit has passed, kZeitLetzte between
// a fifth and a half of it, else kZeitWeiter. Without a running limit always kZeitWeiter
// (after the poll).
int Zeitstatus(TSuchKontext& k);

// Weight w(e) of a move at e empty squares, and S(e), the weights of the computer's
// earlier moves at e + 2, e + 4, ... up to 60.
double ZugGewicht(int leer);
double GewichtSumme(int leer);
