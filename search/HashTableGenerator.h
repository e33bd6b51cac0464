// The pool of transposition tables: at most one table per size index 0..8, created on
// first request. Players configured with the same size index share a table. An index
// outside 0..8 is treated as 0 everywhere.
// Allocation may fail (the largest table has 224 MB): TryGetTable reports it with a null
// pointer and keeps nothing, so the caller can free memory and ask again. GetTable never
// fails: where no table can be had it returns the pool's own 2-slot table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "search/HashTable.h"

constexpr int kAnzahlHashGroessen = 9;

class THashTableGenerator {
 public:
  THashTableGenerator();
  virtual ~THashTableGenerator() = default;
  THashTableGenerator(const THashTableGenerator&) = delete;
  THashTableGenerator& operator=(const THashTableGenerator&) = delete;

  // The table of the index, created on first use; null when it cannot be allocated.
  THashTable* TryGetTable(int index);
  // As TryGetTable, but when allocation fails the 2-slot stand-in (a search then runs
  // as with almost no table). Callers that must report the failure use TryGetTable.
  THashTable& GetTable(int index);
  void FreeAllExcept(int indexA, int indexB);
  // Memory that switching to these two sizes needs beyond what is held now; 0 if less.
  int64_t ExtraBytesNeeded(int indexA, int indexB) const;
  // Clear on every existing table (and the stand-in).
  void ClearAll();
  bool Existiert(int index) const;

  // Entries of size index i: 2^(15 + i) for 1..8, 0 otherwise.
  static uint32_t EintraegeFuer(int index);
  // Entries x 28 bytes; 0 for index 0.
  static int64_t BytesFor(int index);

 protected:
  // Makes a table of that many entries; null when its slots cannot be allocated.
  virtual std::unique_ptr<THashTable> TabelleErzeugen(uint32_t eintraege);

 private:
  static int Normiert(int index) { return index >= 0 && index < kAnzahlHashGroessen ? index : 0; }

  std::array<std::unique_ptr<THashTable>, kAnzahlHashGroessen> tabellen_;
  THashTable ersatz_;  // handed out by GetTable when allocation fails
};
