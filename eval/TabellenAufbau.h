// Construction of every board and evaluation table, once per run, with progress.
#pragma once

#include <cstdint>

#include "eval/FortschrittsAnzeige.h"

// Builds all tables; a second call does nothing. `anzeige` may be null.
void TabellenAufbauen(TFortschrittsAnzeige* anzeige = nullptr);

bool TabellenGebaut();

// Records built so far: line configurations (131166 in all) and value records (37726).
int32_t KonfigurationsFortschritt();
int32_t WertFortschritt();

constexpr int32_t kAnzahlLinienKonfigurationen = 131166;
constexpr int32_t kAnzahlKonfigurationen = 314874;
constexpr int32_t kAnzahlWerte = 37726;
