// Scratch counters of one configuration's features while its value record is computed.
#pragma once

#include <array>
#include <cstdint>

constexpr int kAnzahlMerkmale = 134;  // features 0..133, the rows of the weight table

// Counter indexes past the features.
constexpr int kZaehlerFreierZug1 = 136;
constexpr int kZaehlerEckZug1 = 137;
constexpr int kZaehlerFreierZug2 = 138;
constexpr int kZaehlerEckZug2 = 139;
constexpr int kZaehlerBeitraege = 140;  // every count change and every flag adds 1

using TMerkmalZaehler = std::array<int32_t, 141>;
