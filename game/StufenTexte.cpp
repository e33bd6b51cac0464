// Texts of the levels dialog's choice lists.
#include "game/StufenTexte.h"

#include <cstdio>

namespace {

constexpr double kBytesProMB = 1048576.0;

}  // namespace

std::string StufenText(int stufe) {
  if (stufe < 0 || stufe >= kAnzahlSpielstaerken) return {};
  return std::string(kStufenTexte[stufe]);
}

std::string VariationsText(int variation) {
  if (variation < 0 || variation >= kAnzahlVariationen) return {};
  return std::string(kVariationsTexte[variation]);
}

std::string HashText(int hashIndex) {
  if (hashIndex < 0 || hashIndex >= kAnzahlHashGroessen) return {};
  if (hashIndex == 0) return std::string(kKeinHashText);
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, kHashFormat,
                static_cast<double>(THashTableGenerator::BytesFor(hashIndex)) / kBytesProMB);
  return puffer;
}

std::string ExpertThreadText(int threads) {
  if (threads <= 0) return "All cores";
  return threads == 1 ? "1 thread" : std::to_string(threads) + " threads";
}
