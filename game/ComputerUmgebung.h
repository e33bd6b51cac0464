// What a computer player needs of the game controller while it searches: the shared
// table of its size, the opening book, the time its colour has used, the analysis queue,
// and the Expert search. The controller implements it; tests pass a double.
#pragma once

#include <cstdint>
#include <string>

class THashTable;
class TBuchZugriff;
class TExpertSuche;

class TComputerUmgebung {
 public:
  virtual ~TComputerUmgebung() = default;
  // The pool's table for a size index (user-interface thread, when a search is created).
  virtual THashTable& Tabelle(int hashIndex) = 0;
  // The opening book, or null.
  virtual TBuchZugriff* Buch() = 0;
  // Milliseconds the colour has used on the game clock (whole seconds x 1000).
  virtual int64_t VerbrauchteZeit(int farbe) = 0;
  // Appends one analysis line (any thread); dropped while no analysis window is attached.
  virtual void AnalyseZeileAnhaengen(const std::string& zeile) = 0;
  // The Expert search of the players (user-interface thread, when a search is created),
  // or null: an Expert level then plays its computer's level.
  virtual TExpertSuche* ExpertSuche() { return nullptr; }
};
