// The midgame search: negamax alpha-beta returning at least alpha, with the transposition
// table, ProbCut, a quiescence extension on corner moves and a static move order with the
// table's or the elder sibling's move first. Values are from the side to move's view.
#pragma once

#include <cstdint>

#include "board/Stellung.h"
#include "board/Zug.h"
#include "search/SuchGrenzen.h"
#include "search/SuchKontext.h"

// Value of a finished game for `farbe` to move, from the disc counts: wins above 32700.
int32_t SpielEndeWert(const TStellung& stellung, int farbe);

// Bewertung for the side to move plus the parity, side-to-move, no-free-move and
// corner-move terms of the stage.
int32_t StatischeBewertung(const TStellung& stellung, int farbe);

// One node. `zug` may hold a move to try first; on return it holds the best move found.
int32_t MittelspielSuche(TSuchKontext& k, const TStellung& stellung, bool gepasst, int farbe, TZug& zug,
                         int32_t tiefe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen);

// The move loop of a node; `ruhe` restricts the moves to the corners (quiescence).
int32_t MittelspielZuege(TSuchKontext& k, const TStellung& stellung, bool gepasst, int farbe, TZug& zug,
                         int32_t tiefe, bool ruhe, int32_t alpha, int32_t beta, const TSuchGrenzen& grenzen);

// ProbCut verification with the shallow limits: true when decided, with the value.
bool ProbCutTest(TSuchKontext& k, const TStellung& stellung, bool gepasst, int farbe, int32_t reduziert,
                 int32_t alpha, int32_t beta, int32_t marge, int32_t& wert);
