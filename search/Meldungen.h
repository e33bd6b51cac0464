// The analysis report lines of a search: start, evaluations, iteration headers, root
// moves, summaries and the result. Each operation adds its lines to the context's
// report sink in order; every label comes from the string table. The lines of the
// iterations (header, root moves, summary) are written as one listener of the search's
// typed progress (search/SuchBeobachter.h).
#pragma once

#include <cstdint>
#include <string>

#include "board/Zug.h"
#include "search/SuchBeobachter.h"
#include "search/SuchKontext.h"
#include "search/ZugListe.h"

// How a value is written: midgame evaluation, win/loss solve, exact solve, book value.
constexpr int kModusMittelspiel = 0;
constexpr int kModusSiegVerlust = 1;
constexpr int kModusExakt = 2;
constexpr int kModusBuch = 3;

// How the move was found, for MeldeErgebnis.
constexpr int kErgebnisEinzig = 0;    // "Only move"
constexpr int kErgebnisZufall = 1;    // "Random move"
constexpr int kErgebnisGewaehlt = 2;  // "Move selected"

// Texts.
std::string WertText(int32_t wert, int modus, int32_t buchTiefe = 0);
// The first line of an iteration's header: "Midgame search, depth 6" for a midgame
// iteration, "Endgame search, depth 14" (the empty squares) for a solve.
std::string KopfText(int modus, int32_t tiefe);
// Two characters, "--" for no move.
std::string MeldeZugText(const TZug& zug);

// Report operations.
void MeldeStart(const TSuchKontext& k);
// Static and quiet evaluation of the root for the computer; counts one leaf more.
void MeldeBewertung(TSuchKontext& k);
// Iteration header; `label` is the string number of the search kind.
void MeldeKopf(const TSuchKontext& k, int tiefe, int label, int32_t alpha, int32_t beta, int32_t toleranz);
void MeldeZug(const TSuchKontext& k, const TListenEintrag& eintrag, bool failLow, bool failHigh, int modus,
              int32_t buchTiefe = 0);
void MeldeNichtImBuch(const TSuchKontext& k, const TListenEintrag& eintrag);
void MeldeAbbruch(const TSuchKontext& k);
// Counts and speeds since the search started, and the table's use.
void MeldeSumme(const TSuchKontext& k);
void MeldeErgebnis(const TSuchKontext& k, const TZug& zug, int art);

// The listener that writes the iterations' lines: MeldeKopf at a beginning (label by the
// mode), MeldeZug for each move, MeldeSumme at the end.
TSuchBeobachter& MeldungsZeilen();
