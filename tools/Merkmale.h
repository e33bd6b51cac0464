// Feature counts of a whole position and the weight tables that turn them into stage
// values. A position's Bewertung at a threshold T[k] is exactly the sum over features of
// count x weight[f][k]; between two thresholds it is the 1/64 blend of two columns (up to
// one point of truncation per region), so the evaluation is linear in the weight table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/GebietsWert.h"
#include "board/Stellung.h"
#include "eval/MerkmalZaehler.h"

using TGewichtsTabelle = std::array<std::array<int32_t, kAnzahlStufen>, kAnzahlMerkmale>;
using TMerkmalVektor = std::array<int32_t, kAnzahlMerkmale>;

// The four rows whose values are given and never fitted.
constexpr std::array<int, 4> kFesteZeilen = {5, 66, 93, 124};
bool IstFesteZeile(int merkmal);

// Per type and canonical index the non-zero feature counts; once, after the tables.
void MerkmaleVorbereiten();

// Sum over the 58 regions of their configurations' feature counts, negated for a
// colour-swapped configuration: counts in favour of colour 1.
void StellungsMerkmale(const TStellung& stellung, TMerkmalVektor& merkmale);

// Column weights of the stage blend at `leer` empties: value = a * column[s] +
// b * column[s + 1]; s = 12 with a = 1, b = 0 at and above 52 empties.
struct TStufenMischung {
  int spalte = 0;
  double a = 1.0;
  double b = 0.0;
};
TStufenMischung StufenMischung(int32_t leer);

// Sum of count x blended weight: Bewertung without the per-region truncation.
double LineareBewertung(const TMerkmalVektor& merkmale, int32_t leer, const TGewichtsTabelle& tabelle);

// Recomputes every value record from `tabelle` (as the start-up does from the built-in
// table) and rebuilds the evaluation's value block. Not for use while a search runs.
void WerteSetzen(const TGewichtsTabelle& tabelle);

// The stage values of every value record for `tabelle`, type by type, record by record,
// without touching the records; WerteEinsetzen copies such a set in and rebuilds the block.
using TStufenWerteSatz = std::vector<int32_t>;
TStufenWerteSatz WerteBerechnen(const TGewichtsTabelle& tabelle);
void WerteEinsetzen(const TStufenWerteSatz& werte);

// The built-in table.
TGewichtsTabelle EingebauteGewichte();

// A weight source file: one row per line, "/* f meaning */ {13 values},", rows 0..133 in
// order. False with a message when a row is missing or malformed.
bool GewichteLesen(const std::string& datei, TGewichtsTabelle& tabelle, std::string& fehler);
// Writes the source file with `kopf` (comment lines without "//") above the table; the
// row meanings come from the built-in source file `vorlage` when it can be read.
bool GewichteSchreiben(const std::string& datei, const TGewichtsTabelle& tabelle, const std::string& kopf,
                       const std::string& vorlage);
