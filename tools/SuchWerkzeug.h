// What the search commands of orvandel-cli share: report lines printed to stdout, a
// clock that stands still (for deterministic runs), the --hash option and a context
// set up for one root position.
#pragma once

#include <cstdint>
#include <string>

#include "board/StellungText.h"
#include "eval/MusterBewertung.h"
#include "game/Eroeffnungsbuch.h"
#include "game/Konfiguration.h"  // kVorgabeHashIndex
#include "platform/TickZaehler.h"
#include "search/HashTableGenerator.h"
#include "search/MeldungsZiel.h"
#include "search/SuchKontext.h"
#include "tools/Befehle.h"

// Prints each report line as it arrives.
class TKonsolenZiel : public TMeldungsZiel {
 public:
  void ZeileHinzufuegen(const std::string& zeile) override;
};

// Always the same tick count: no time limit runs out and the random picks take index 0.
class TStehendeUhr : public TTickZaehler {
 public:
  uint32_t Ticks() const override { return 0; }
};

// Reads the value after an option at argumente[i] (i is advanced); false with a message.
bool OptionsWert(const TArgumente& argumente, size_t& i, long minimum, long maximum, long& wert, std::string& fehler);

// Root, colour, table of the size index from the pool; counters reset, order list built.
void KontextEinrichten(TSuchKontext& k, const TStellungUndFarbe& p, int hashIndex, THashTableGenerator& pool);

// "cannot read the opening book 'FILE'" and why the book's last load failed.
std::string BuchFehlerText(const TEroeffnungsbuch& buch, const std::string& datei);

// Loads the pattern evaluation for the Expert search; where it cannot, says why on stderr
// (the Expert search then plays with the levels' evaluation) and returns false.
bool MusterLaden(TMusterBewertung& muster, const std::string& datei, const char* befehl);

// "X" for colour 1, "O" for colour 2.
const char* FarbName(int farbe);

double SekundenSeit(int64_t startNanosekunden);
int64_t JetztNanosekunden();
