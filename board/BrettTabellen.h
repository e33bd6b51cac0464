// The board model's share of the table construction: sizing and filling the square and
// region records, and the per-configuration row data and flip tables. The evaluation's
// table construction calls these in its fixed order of steps.
#pragma once

#include "board/StatusInfo.h"

// Sizes every square record from the definition table.
void FelderDimensionieren();

// Fills the regions' square lists and the squares' region and digit lists.
void DefinitionEintragen();

// Row hash part and row code of a row configuration (regions 0..7).
void ReihenDatenBerechnen(int gebiet, TStatusInfo& info);

// Flip tables of a line configuration (regions 0..37): computed for index <= 0, taken
// over swapped from record -index for index > 0 (which must already be built).
void DrehTabellenBerechnen(int gebiet, TStatusInfo& info);

// Copies every line configuration's value-record flags into the record, colour-swapped for
// negative indexes; after the value records are computed.
void FlagsUebernehmen();
