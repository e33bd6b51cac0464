// The pool of transposition tables, one per size index, and the memory bookkeeping
// that the levels dialog uses before switching sizes.
#include "search/HashTableGenerator.h"

#include <new>

THashTableGenerator::THashTableGenerator() : ersatz_(0) {}

uint32_t THashTableGenerator::EintraegeFuer(int index) {
  if (index < 1 || index >= kAnzahlHashGroessen) return 0;
  return uint32_t{1} << (15 + index);
}

int64_t THashTableGenerator::BytesFor(int index) {
  return static_cast<int64_t>(EintraegeFuer(index)) * static_cast<int64_t>(sizeof(THashEntry));
}

std::unique_ptr<THashTable> THashTableGenerator::TabelleErzeugen(uint32_t eintraege) {
  std::unique_ptr<THashTable> t(new (std::nothrow) THashTable(eintraege));
  if (t == nullptr || !t->Gueltig()) return nullptr;
  return t;
}

THashTable* THashTableGenerator::TryGetTable(int index) {
  const int i = Normiert(index);
  if (tabellen_[i] == nullptr) tabellen_[i] = TabelleErzeugen(EintraegeFuer(i));
  return tabellen_[i].get();
}

THashTable& THashTableGenerator::GetTable(int index) {
  THashTable* t = TryGetTable(index);
  return t != nullptr ? *t : ersatz_;
}

void THashTableGenerator::FreeAllExcept(int indexA, int indexB) {
  const int a = Normiert(indexA);
  const int b = Normiert(indexB);
  for (int i = 0; i < kAnzahlHashGroessen; ++i)
    if (i != a && i != b) tabellen_[i].reset();
}

int64_t THashTableGenerator::ExtraBytesNeeded(int indexA, int indexB) const {
  const int a = Normiert(indexA);
  const int b = Normiert(indexB);
  int64_t summe = 0;
  for (int i = 0; i < kAnzahlHashGroessen; ++i) {
    const bool da = tabellen_[i] != nullptr;
    // Only tables larger than both requested sizes count as released.
    if (i > a && i > b && da) summe -= BytesFor(i);
    if ((i == a || i == b) && !da) summe += BytesFor(i);
  }
  return summe < 0 ? 0 : summe;
}

void THashTableGenerator::ClearAll() {
  for (auto& t : tabellen_)
    if (t != nullptr) t->Clear();
  ersatz_.Clear();
}

bool THashTableGenerator::Existiert(int index) const { return tabellen_[Normiert(index)] != nullptr; }
