// The pool of transposition tables: sizes per index, creation on first request and
// sharing, indexes outside 0..8, freeing, clearing, the memory estimate against a
// brute-force reference, and allocation failure.
#include "search/HashTableGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int32_t kOben = kUnbegrenztOben;
constexpr int32_t kUnten = kUnbegrenztUnten;
constexpr TSchluessel kA = {1, 2, 3, 4};
constexpr TSchluessel kB = {5, 6, 7, 8};

// A pool whose tables have 2 slots whatever the index, and which refuses any table
// bigger than `grenze` bytes as if memory had run out.
class TKnapperPool : public THashTableGenerator {
 public:
  explicit TKnapperPool(int64_t grenze = INT64_MAX, bool winzig = false) : grenze_(grenze), winzig_(winzig) {}
  void GrenzeSetzen(int64_t grenze) { grenze_ = grenze; }
  int erzeugt = 0;

 protected:
  std::unique_ptr<THashTable> TabelleErzeugen(uint32_t eintraege) override {
    if (static_cast<int64_t>(eintraege) * 28 > grenze_) return nullptr;
    ++erzeugt;
    return THashTableGenerator::TabelleErzeugen(winzig_ ? 0 : eintraege);
  }

 private:
  int64_t grenze_;
  bool winzig_;
};

TEST(HashTableGenerator, GroessenJeIndex) {
  struct TFall {
    int index;
    uint32_t eintraege;
    int64_t bytes;
    double mb;
  };
  const TFall faelle[] = {
      {INT_MIN, 0, 0, 0},
      {-1, 0, 0, 0},
      {0, 0, 0, 0},
      {1, 65536, 1835008, 1.75},
      {2, 131072, 3670016, 3.5},
      {3, 262144, 7340032, 7},
      {4, 524288, 14680064, 14},
      {5, 1048576, 29360128, 28},
      {6, 2097152, 58720256, 56},
      {7, 4194304, 117440512, 112},
      {8, 8388608, 234881024, 224},
      {9, 0, 0, 0},
      {INT_MAX, 0, 0, 0},
  };
  for (const TFall& f : faelle) {
    EXPECT_EQ(THashTableGenerator::EintraegeFuer(f.index), f.eintraege) << f.index;
    EXPECT_EQ(THashTableGenerator::BytesFor(f.index), f.bytes) << f.index;
    EXPECT_EQ(static_cast<double>(f.bytes) / (1 << 20), f.mb) << f.index;
  }
}

TEST(HashTableGenerator, TabelleEntstehtBeimErstenAbruf) {
  THashTableGenerator pool;
  for (int i = 0; i < kAnzahlHashGroessen; ++i) EXPECT_FALSE(pool.Existiert(i));
  THashTable& null = pool.GetTable(0);
  EXPECT_TRUE(pool.Existiert(0));
  EXPECT_EQ(null.Eintraege(), 2u);
  EXPECT_EQ(null.FuellGrenze(), 1u);
  EXPECT_EQ(null.Schritt(), 1u);
  THashTable& eins = pool.GetTable(1);
  EXPECT_EQ(eins.Eintraege(), 65536u);
  EXPECT_EQ(eins.FuellGrenze(), 52428u);
  EXPECT_EQ(eins.Schritt(), 13107u);
  // Players with the same index share one table.
  EXPECT_EQ(&pool.GetTable(1), &eins);
  EXPECT_EQ(pool.TryGetTable(1), &eins);
  EXPECT_EQ(&pool.GetTable(0), &null);
  for (int i = 2; i < kAnzahlHashGroessen; ++i) EXPECT_FALSE(pool.Existiert(i));
}

TEST(HashTableGenerator, GroessteTabelle) {
  THashTableGenerator pool;
  THashTable* t = pool.TryGetTable(8);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Gueltig());
  EXPECT_EQ(t->Eintraege(), 8388608u);
  EXPECT_EQ(t->FuellGrenze(), 6710886u);
  EXPECT_EQ(t->Schritt(), 1677721u);
  t->Store(0xFFFFFFFFu, kA, 2, 9, 5, 0, 10, kUnten, kOben);
  const THashTable::TSonde sonde = t->Sondieren(0xFFFFFFFFu, kA, 2);
  EXPECT_EQ(sonde.slot, 8388607u);
  EXPECT_TRUE(sonde.gefunden);
}

TEST(HashTableGenerator, IndexAusserhalbGiltAlsNull) {
  THashTableGenerator pool;
  THashTable& null = pool.GetTable(0);
  for (int index : {-1, 9, 100, INT_MIN, INT_MAX}) {
    EXPECT_EQ(&pool.GetTable(index), &null) << index;
    EXPECT_EQ(pool.TryGetTable(index), &null) << index;
    EXPECT_TRUE(pool.Existiert(index)) << index;
    EXPECT_EQ(pool.ExtraBytesNeeded(index, index), 0) << index;
  }
  TKnapperPool zaehler;
  zaehler.GetTable(-3);
  zaehler.GetTable(12);
  EXPECT_EQ(zaehler.erzeugt, 1);
  EXPECT_TRUE(zaehler.Existiert(0));
  zaehler.GetTable(2);
  zaehler.FreeAllExcept(-1, 50);  // both count as 0
  EXPECT_TRUE(zaehler.Existiert(0));
  EXPECT_FALSE(zaehler.Existiert(2));
}

TEST(HashTableGenerator, FreeAllExceptBehaeltZweiIndizes) {
  TKnapperPool pool(INT64_MAX, true);
  for (int i = 0; i < kAnzahlHashGroessen; ++i) pool.GetTable(i);
  THashTable& drei = pool.GetTable(3);
  drei.Store(17, kA, 1, 21, 0, -1, 1, kUnten, kOben);
  pool.FreeAllExcept(3, 6);
  for (int i = 0; i < kAnzahlHashGroessen; ++i) EXPECT_EQ(pool.Existiert(i), i == 3 || i == 6) << i;
  // What is kept is the same table with its contents.
  EXPECT_EQ(&pool.GetTable(3), &drei);
  EXPECT_EQ(drei.Belegt(), 1u);
  pool.FreeAllExcept(6, 6);
  for (int i = 0; i < kAnzahlHashGroessen; ++i) EXPECT_EQ(pool.Existiert(i), i == 6) << i;
  pool.FreeAllExcept(0, 0);
  for (int i = 0; i < kAnzahlHashGroessen; ++i) EXPECT_FALSE(pool.Existiert(i)) << i;
  const int vorher = pool.erzeugt;
  pool.GetTable(3);
  EXPECT_EQ(pool.erzeugt, vorher + 1);
}

TEST(HashTableGenerator, ClearAllLeertJedeTabelle) {
  THashTableGenerator pool;
  THashTable& null = pool.GetTable(0);
  THashTable& eins = pool.GetTable(1);
  null.Store(3, kA, 1, 1, 0, -1, 1, kUnten, kOben);
  eins.Store(3, kA, 1, 1, 0, -1, 1, kUnten, kOben);
  eins.Store(3, kB, 2, 2, 0, -1, 1, kUnten, kOben);
  ASSERT_EQ(null.Belegt(), 1u);
  ASSERT_EQ(eins.Belegt(), 2u);
  pool.ClearAll();
  EXPECT_EQ(null.Belegt(), 0u);
  EXPECT_EQ(eins.Belegt(), 0u);
  EXPECT_TRUE(eins.Slot(eins.Sondieren(3, kA, 1).slot).IstLeer());
  EXPECT_TRUE(eins.Slot(eins.Sondieren(3, kB, 2).slot).IstLeer());
  EXPECT_EQ(eins.ZuletztGeprueft(), 3);
}

TEST(HashTableGenerator, ExtraBytesNeededBeispiele) {
  struct TFall {
    std::vector<int> vorhanden;
    int a, b;
    int64_t bytes;
  };
  const TFall faelle[] = {
      {{}, 3, 3, 7340032},
      {{8}, 3, 3, 0},          // 7 340 032 - 234 881 024 is negative
      {{3}, 3, 3, 0},
      {{2}, 3, 3, 7340032},    // a smaller table is not counted as released
      {{5}, 3, 3, 0},
      {{4}, 3, 5, 7340032 + 29360128},
      {{6}, 3, 5, 0},          // 36 700 160 needed, 58 720 256 released
      {{4, 5}, 3, 3, 0},
      {{}, 8, 1, 234881024 + 1835008},
      {{}, 0, 0, 0},
      {{8}, 0, 1, 0},
      {{1}, 1, 8, 234881024},
      {{1, 2}, 3, 4, 7340032 + 14680064},
  };
  for (const TFall& f : faelle) {
    TKnapperPool pool(INT64_MAX, true);
    for (int i : f.vorhanden) pool.GetTable(i);
    EXPECT_EQ(pool.ExtraBytesNeeded(f.a, f.b), f.bytes) << f.a << " " << f.b;
    EXPECT_EQ(pool.ExtraBytesNeeded(f.b, f.a), f.bytes) << f.a << " " << f.b;
  }
}

// Every set of existing tables against every pair of indexes: what is missing of the two
// requested sizes, less every existing table larger than both, never below 0.
TEST(HashTableGenerator, ExtraBytesNeededAlleKombinationen) {
  for (int menge = 0; menge < (1 << kAnzahlHashGroessen); ++menge) {
    TKnapperPool pool(INT64_MAX, true);
    for (int i = 0; i < kAnzahlHashGroessen; ++i)
      if ((menge >> i) & 1) pool.GetTable(i);
    for (int a = -1; a <= kAnzahlHashGroessen; ++a)
      for (int b = -1; b <= kAnzahlHashGroessen; ++b) {
        const int na = a >= 0 && a < kAnzahlHashGroessen ? a : 0;
        const int nb = b >= 0 && b < kAnzahlHashGroessen ? b : 0;
        int64_t neu = 0;
        if (!((menge >> na) & 1)) neu += THashTableGenerator::BytesFor(na);
        if (nb != na && !((menge >> nb) & 1)) neu += THashTableGenerator::BytesFor(nb);
        int64_t frei = 0;
        for (int i = std::max(na, nb) + 1; i < kAnzahlHashGroessen; ++i)
          if ((menge >> i) & 1) frei += THashTableGenerator::BytesFor(i);
        const int64_t erwartet = neu > frei ? neu - frei : 0;
        ASSERT_EQ(pool.ExtraBytesNeeded(a, b), erwartet) << menge << " " << a << " " << b;
      }
  }
}

TEST(HashTableGenerator, SpeicherMangelWirdGemeldet) {
  TKnapperPool pool(THashTableGenerator::BytesFor(2));
  EXPECT_NE(pool.TryGetTable(2), nullptr);
  EXPECT_EQ(pool.TryGetTable(3), nullptr);
  EXPECT_FALSE(pool.Existiert(3));
  EXPECT_EQ(pool.ExtraBytesNeeded(3, 3), 7340032);

  // GetTable still hands out a usable table: the 2-slot stand-in.
  THashTable& ersatz = pool.GetTable(3);
  EXPECT_FALSE(pool.Existiert(3));
  EXPECT_TRUE(ersatz.Gueltig());
  EXPECT_EQ(ersatz.Eintraege(), 2u);
  EXPECT_NE(&ersatz, pool.TryGetTable(2));
  ersatz.Store(9, kA, 1, 4, 0, -1, 1, kUnten, kOben);
  EXPECT_TRUE(ersatz.Sondieren(9, kA, 1).gefunden);
  pool.ClearAll();
  EXPECT_EQ(ersatz.Belegt(), 0u);

  // Once memory is there, asking again creates the table.
  pool.GrenzeSetzen(INT64_MAX);
  THashTable* drei = pool.TryGetTable(3);
  ASSERT_NE(drei, nullptr);
  EXPECT_EQ(drei->Eintraege(), 262144u);
  EXPECT_TRUE(pool.Existiert(3));
  EXPECT_EQ(&pool.GetTable(3), drei);
}

}  // namespace
