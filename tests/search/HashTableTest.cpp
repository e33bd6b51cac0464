// Transposition table: sizes, fill limit and probe step, the probe sequence, the bound
// rules of Store, Age and NarrowWindow, the colour folded into the key, a randomised
// comparison with a plain map of positions, and keys taken from real positions.
#include "search/HashTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "board/Stellung.h"
#include "eval/TabellenAufbau.h"
#include "reference/ReferenzBrett.h"

namespace {

constexpr int32_t kOben = kUnbegrenztOben;
constexpr int32_t kUnten = kUnbegrenztUnten;

TSchluessel ZufallsSchluessel(std::mt19937& zufall) {
  TSchluessel k{};
  while ((k[0] | k[1] | k[2] | k[3]) == 0)
    for (uint32_t& w : k) w = zufall();
  return k;
}

// Current bounds (unten, oben) for a position: a store that fails high at beta = unten
// keeps the upper bound passed in (for unten = oben the slot is exact).
void GrenzenSetzen(THashTable& t, uint32_t hash, const TSchluessel& k, int farbe, int zug, int32_t unten,
                   int32_t oben) {
  t.Store(hash, k, farbe, zug, unten, unten - 1, unten, kUnten, oben);
}

const THashEntry& SlotVon(THashTable& t, uint32_t hash, const TSchluessel& k, int farbe) {
  return t.Slot(t.Probe(hash, k, farbe));
}

bool IstUnbegrenzt(const THashEntry& e) {
  return e.vorherOben == kOben && e.vorherUnten == kUnten && e.obenGrenze == kOben && e.untenGrenze == kUnten;
}

TEST(HashTable, GroesseFuellGrenzeUndSchritt) {
  struct TFall {
    uint32_t verlangt, eintraege, fuellGrenze, schritt;
  };
  const TFall faelle[] = {
      {0, 2, 1, 1},
      {1, 2, 1, 1},
      {2, 2, 1, 1},
      {3, 3, 2, 1},
      {5, 5, 4, 1},
      {9, 9, 7, 1},
      {10, 10, 8, 1},  // 10 div 5 = 2 shares the factor 2: down to 1
      {11, 11, 8, 2},
      {64, 64, 51, 11},
      {100, 100, 80, 19},
      {1024, 1024, 819, 203},
      {65536, 65536, 52428, 13107},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.verlangt);
    THashTable t(f.verlangt);
    ASSERT_TRUE(t.Gueltig());
    EXPECT_EQ(t.Eintraege(), f.eintraege);
    EXPECT_EQ(t.FuellGrenze(), f.fuellGrenze);
    EXPECT_EQ(t.Schritt(), f.schritt);
    EXPECT_EQ(t.Belegt(), 0u);
    EXPECT_EQ(t.ZuletztGeprueft(), -1);
    for (uint32_t i = 0; i < t.Eintraege(); ++i) {
      EXPECT_TRUE(t.Slot(i).IstLeer());
      EXPECT_TRUE(IstUnbegrenzt(t.Slot(i)));
      EXPECT_EQ(t.Slot(i).zugFeld, -1);
    }
  }
}

TEST(HashTable, ProbeSchritteDerPoolGroessen) {
  // Size index 1..8: 2^16 .. 2^23 entries.
  const uint32_t schritte[] = {13107, 26213, 52427, 104857, 209715, 419429, 838859, 1677721};
  for (int i = 0; i < 8; ++i) {
    const uint32_t n = uint32_t{1} << (16 + i);
    EXPECT_EQ(ProbeSchritt(n), schritte[i]) << n;
    EXPECT_EQ(std::gcd(schritte[i], n), 1u);
  }
}

// The marks lie at slot * step^-1: the inverse of every table's step, pool sizes and
// small counts of any kind, and of numbers larger than the modulus.
TEST(HashTable, InversDesSchritts) {
  for (uint32_t n = 2; n <= 3000; ++n) {
    const uint32_t s = ProbeSchritt(n);
    ASSERT_EQ(uint64_t{s} * InversModulo(s, n) % n, 1u) << n;
  }
  for (int i = 0; i < 8; ++i) {
    const uint32_t n = uint32_t{1} << (16 + i);
    const uint32_t s = ProbeSchritt(n);
    EXPECT_EQ(uint64_t{s} * InversModulo(s, n) % n, 1u) << n;
  }
  const std::tuple<uint32_t, uint32_t, uint32_t> faelle[] = {{1, 2, 1}, {3, 7, 5}, {10, 7, 5}, {4294967295u, 2, 1},
                                                             {2, 4294967291u, 2147483646u},
                                                             {65537, 4294967291u, 3221241852u}};
  for (const auto& [zahl, modul, invers] : faelle) EXPECT_EQ(InversModulo(zahl, modul), invers) << zahl << " " << modul;
}

TEST(HashTable, GgtWieEuklid) {
  const std::tuple<uint32_t, uint32_t, uint32_t> faelle[] = {
      {0, 0, 0}, {0, 7, 7}, {7, 0, 7}, {12, 18, 6}, {18, 12, 6}, {13107, 65536, 1}, {26214, 131072, 2},
      {4294967295u, 65535u, 65535u}, {1, 4294967295u, 1},
  };
  for (const auto& [a, b, g] : faelle) EXPECT_EQ(Ggt(a, b), g) << a << " " << b;
  std::mt19937 zufall(7);
  for (int n = 0; n < 2000; ++n) {
    const uint32_t a = zufall() >> (zufall() % 32);
    const uint32_t b = zufall() >> (zufall() % 32);
    EXPECT_EQ(Ggt(a, b), std::gcd(a, b)) << a << " " << b;
  }
}

// The step is the largest value up to count div 5 that is coprime with the count (1 when
// count div 5 < 2), and starting anywhere it reaches every slot once in count steps.
TEST(HashTable, ProbeFolgeBesuchtJedesFeld) {
  for (uint32_t n = 2; n <= 1200; ++n) {
    uint32_t erwartet = 1;
    if (n / 5 >= 2)
      for (uint32_t s = n / 5; s >= 1; --s)
        if (std::gcd(s, n) == 1) {
          erwartet = s;
          break;
        }
    const uint32_t schritt = ProbeSchritt(n);
    ASSERT_EQ(schritt, erwartet) << n;
    std::vector<bool> besucht(n, false);
    uint64_t i = n - 1;
    for (uint32_t k = 0; k < n; ++k) {
      besucht[i] = true;
      i = (i + schritt) % n;
    }
    ASSERT_EQ(std::count(besucht.begin(), besucht.end(), true), static_cast<long>(n)) << n;
  }
}

// Positions that share one hash take the slots home, home + step, ... (mod count) in the
// order they are stored, and a new one then probes to the next slot of that sequence.
TEST(HashTable, KollisionenFolgenDerProbeFolge) {
  std::mt19937 zufall(11);
  for (uint32_t n : {2u, 3u, 10u, 64u, 100u, 1000u, 4096u}) {
    THashTable t(n);
    const uint32_t hash = zufall();
    const uint32_t heim = hash & (n - 1);  // the home slot is the hash AND (count - 1)
    std::vector<TSchluessel> schluessel;
    for (uint32_t k = 0; k < t.FuellGrenze(); ++k) {
      schluessel.push_back(ZufallsSchluessel(zufall));
      t.Store(hash, schluessel.back(), 1, static_cast<int>(k % 64), 0, -1, 1, kUnten, kOben);
    }
    ASSERT_EQ(t.Belegt(), t.FuellGrenze());
    std::set<uint32_t> slots;
    for (uint32_t k = 0; k <= t.FuellGrenze(); ++k) {
      const uint32_t soll = static_cast<uint32_t>((heim + uint64_t{k} * t.Schritt()) % n);
      const TSchluessel neu = ZufallsSchluessel(zufall);
      const TSchluessel& key = k < t.FuellGrenze() ? schluessel[k] : neu;
      const uint32_t i = t.Probe(hash, key, 1);
      EXPECT_EQ(i, soll) << "n " << n << " k " << k;
      EXPECT_EQ(t.ZuletztGeprueft(), static_cast<int64_t>(i));
      if (k < t.FuellGrenze()) {
        EXPECT_TRUE(t.Enthaelt(i, key, 1));
        EXPECT_EQ(t.Slot(i).zugFeld, static_cast<int>(k % 64));
      } else {
        EXPECT_TRUE(t.Slot(i).IstLeer());
      }
      slots.insert(i);
    }
    EXPECT_EQ(slots.size(), t.FuellGrenze() + 1);
  }
}

// Keys that differ in a single square (one word, two bits) are different positions.
TEST(HashTable, JedesSchluesselWortZaehlt) {
  THashTable t(1024);
  const TSchluessel basis = {0x11111111u, 0x22222222u, 0x44444444u, 0x99999999u};
  std::vector<TSchluessel> varianten = {basis};
  for (int w = 0; w < 4; ++w)
    for (int feld : {0, 7, 15}) {
      TSchluessel k = basis;
      k[w] ^= 3u << (2 * feld);
      varianten.push_back(k);
    }
  for (size_t n = 0; n < varianten.size(); ++n)
    for (int farbe = 1; farbe <= 2; ++farbe)
      t.Store(99, varianten[n], farbe, static_cast<int>(n), 0, -1, 1, kUnten, kOben);
  EXPECT_EQ(t.Belegt(), 2 * varianten.size());
  for (size_t n = 0; n < varianten.size(); ++n)
    for (int farbe = 1; farbe <= 2; ++farbe) {
      const uint32_t i = t.Probe(99, varianten[n], farbe);
      EXPECT_EQ(t.Slot(i).zugFeld, static_cast<int>(n));
      for (size_t m = 0; m < varianten.size(); ++m)
        for (int f = 1; f <= 2; ++f) EXPECT_EQ(t.Enthaelt(i, varianten[m], f), m == n && f == farbe);
    }
}

TEST(HashTable, VolleTabelleNimmtNurVorhandeneAuf) {
  THashTable t(65536);
  ASSERT_EQ(t.FuellGrenze(), 52428u);
  std::mt19937 zufall(3);
  std::vector<std::pair<uint32_t, TSchluessel>> positionen;
  std::set<TSchluessel> gesehen;
  while (positionen.size() < 52428) {
    const TSchluessel k = ZufallsSchluessel(zufall);
    if (!gesehen.insert(k).second) continue;
    positionen.emplace_back(zufall(), k);
    const int nr = static_cast<int>(positionen.size());
    t.Store(positionen.back().first, k, 1 + nr % 2, nr % 64, nr % 1000, -32767, 32767, kUnten, kOben);
    ASSERT_EQ(t.Belegt(), static_cast<uint32_t>(nr));
  }

  // The next new position is not stored.
  const TSchluessel neu = ZufallsSchluessel(zufall);
  const uint32_t neuHash = zufall();
  t.Store(neuHash, neu, 1, 5, 100, -32767, 32767, kUnten, kOben);
  EXPECT_EQ(t.Belegt(), 52428u);
  const uint32_t frei = t.Probe(neuHash, neu, 1);
  EXPECT_TRUE(t.Slot(frei).IstLeer());
  EXPECT_FALSE(t.Enthaelt(frei, neu, 1));

  // A present one is still updated.
  const auto& [h, k] = positionen[1234];
  const int farbe = 1 + 1235 % 2;
  t.Store(h, k, farbe, 42, 700, 0, 500, -100, 900);  // fails high: lower 500, upper 900
  EXPECT_EQ(t.Belegt(), 52428u);
  const THashEntry& e = SlotVon(t, h, k, farbe);
  EXPECT_TRUE(t.Enthaelt(t.ZuletztGeprueft(), k, farbe));
  EXPECT_EQ(e.zugFeld, 42);
  EXPECT_EQ(e.untenGrenze, 500);
  EXPECT_EQ(e.obenGrenze, 900);

  // Every other position is still there with what was stored.
  for (size_t n = 0; n < positionen.size(); ++n) {
    if (n == 1234) continue;
    const int nr = static_cast<int>(n + 1);
    const int f = 1 + nr % 2;
    const uint32_t i = t.Probe(positionen[n].first, positionen[n].second, f);
    ASSERT_TRUE(t.Enthaelt(i, positionen[n].second, f)) << n;
    EXPECT_EQ(t.Slot(i).zugFeld, nr % 64);
    EXPECT_EQ(t.Slot(i).untenGrenze, nr % 1000);
    EXPECT_EQ(t.Slot(i).obenGrenze, nr % 1000);
  }
}

TEST(HashTable, FarbeTrenntGleicheBretter) {
  std::mt19937 zufall(5);
  for (uint32_t n : {2u, 64u, 65536u}) {
    THashTable t(n);
    for (int runde = 0; runde < 20; ++runde) {
      t.Clear();
      const TSchluessel k = ZufallsSchluessel(zufall);
      const uint32_t hash = zufall();
      // Colour 1 alone: colour 2 does not find it.
      t.Store(hash, k, 1, 10, 100, 0, 200, kUnten, kOben);
      const uint32_t i1 = t.Probe(hash, k, 1);
      EXPECT_TRUE(t.Enthaelt(i1, k, 1));
      const uint32_t leer2 = t.Probe(hash, k, 2);
      EXPECT_NE(leer2, i1);
      EXPECT_TRUE(t.Slot(leer2).IstLeer());
      if (n == 2) continue;  // fill limit 1: no room for the second colour
      t.Store(hash, k, 2, 20, -50, -100, 100, kUnten, kOben);
      ASSERT_EQ(t.Belegt(), 2u);
      const uint32_t i2 = t.Probe(hash, k, 2);
      EXPECT_NE(i1, i2);
      EXPECT_TRUE(t.Enthaelt(i2, k, 2));
      EXPECT_FALSE(t.Enthaelt(i1, k, 2));
      EXPECT_FALSE(t.Enthaelt(i2, k, 1));
      EXPECT_EQ(t.Probe(hash, k, 1), i1);
      for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(t.Slot(i1).schluessel[w], k[w]);
        EXPECT_EQ(t.Slot(i2).schluessel[w], ~k[w]);
      }
      EXPECT_EQ(t.Slot(i1).zugFeld, 10);
      EXPECT_EQ(t.Slot(i1).untenGrenze, 100);
      EXPECT_EQ(t.Slot(i2).zugFeld, 20);
      EXPECT_EQ(t.Slot(i2).obenGrenze, -50);
    }
  }
}

TEST(HashTable, StoreGrenzen) {
  struct TFall {
    int32_t wert, alpha, beta, unten, oben;
    int32_t untenNeu, obenNeu;
  };
  const TFall faelle[] = {
      {50, 0, 100, kUnten, kOben, 50, 50},      // inside: exact
      {50, 0, 100, -300, 300, 50, 50},          // exact ignores the bounds passed in
      {150, 0, 100, -300, 300, 100, 300},       // fail high: lower = beta, upper kept
      {100, 0, 100, -300, 300, 100, 300},       // value = beta fails high
      {500, 0, 100, kUnten, kOben, 100, kOben}, // fail high, nothing known above
      {-20, 0, 100, -300, 300, -300, 0},        // fail low: upper = alpha, lower kept
      {0, 0, 100, -300, kOben, -300, 0},        // value = alpha fails low
      {-900, -32767, 32767, kUnten, kOben, -900, -900},
      {32767, -32767, 32767, kUnten, kOben, 32767, kOben},
      {-32767, -32767, 32767, kUnten, kOben, kUnten, -32767},
      // Windows beyond 16 bits (a ProbCut test just above a won score, an aspiration
      // window below a lost one): the bounds are clamped, not wrapped.
      {33600, 33466, 33467, kUnten, kOben, kOben, kOben},
      {-33600, -33467, -33466, kUnten, kOben, kUnten, kUnten},
      {33000, -100, 40000, kUnten, kOben, kOben, kOben},
      {40000, 0, 100, -50000, 50000, 100, kOben},
  };
  std::mt19937 zufall(9);
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.wert);
    THashTable t(64);
    const TSchluessel k = ZufallsSchluessel(zufall);
    t.Store(77, k, 1, 33, f.wert, f.alpha, f.beta, f.unten, f.oben);
    ASSERT_EQ(t.Belegt(), 1u);
    const THashEntry& e = SlotVon(t, 77, k, 1);
    EXPECT_EQ(e.zugFeld, 33);
    EXPECT_EQ(e.untenGrenze, f.untenNeu);
    EXPECT_EQ(e.obenGrenze, f.obenNeu);
    EXPECT_EQ(e.vorherUnten, kUnten);
    EXPECT_EQ(e.vorherOben, kOben);
  }
}

TEST(HashTable, StoreUeberschreibtZugUndAktuelleGrenzen) {
  std::mt19937 zufall(13);
  THashTable t(64);
  const TSchluessel k = ZufallsSchluessel(zufall);
  GrenzenSetzen(t, 5, k, 2, 19, -100, 250);
  t.Age(false);
  GrenzenSetzen(t, 5, k, 2, 44, 30, 30);
  EXPECT_EQ(t.Belegt(), 1u);
  const THashEntry& e = SlotVon(t, 5, k, 2);
  EXPECT_EQ(e.zugFeld, 44);
  EXPECT_EQ(e.untenGrenze, 30);
  EXPECT_EQ(e.obenGrenze, 30);
  EXPECT_EQ(e.vorherUnten, -100);
  EXPECT_EQ(e.vorherOben, 250);
  // A second store without Age keeps the previous bounds too.
  t.Store(5, k, 2, 45, -600, -500, 500, -32767, 30);
  EXPECT_EQ(e.zugFeld, 45);
  EXPECT_EQ(e.untenGrenze, -32767);
  EXPECT_EQ(e.obenGrenze, -500);
  EXPECT_EQ(e.vorherUnten, -100);
  EXPECT_EQ(e.vorherOben, 250);
}

TEST(HashTable, ClearLeertAllesAusserDenZuegen) {
  // Entries and positions stored: a table used beyond an eighth is cleared slot by slot,
  // a sparse one through its marks (a count not a multiple of sixteen has a short last
  // group of marks).
  struct TFall {
    uint32_t eintraege;
    int positionen;
  };
  const TFall faelle[] = {{1024, 300}, {1024, 100}, {1000, 120}, {37, 4}};
  std::mt19937 zufall(17);
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.eintraege);
    SCOPED_TRACE(fall.positionen);
    THashTable t(fall.eintraege);
    std::vector<std::tuple<uint32_t, TSchluessel, int>> positionen;
    std::map<uint32_t, int> zugImSlot;
    for (int n = 0; n < fall.positionen; ++n) {
      const TSchluessel k = ZufallsSchluessel(zufall);
      const uint32_t h = zufall() % 64;  // crowded: many probe sequences
      t.Store(h, k, 1 + n % 2, n % 60, n, n - 10, n + 10, kUnten, kOben);
      zugImSlot[t.ZuletztGeprueft()] = n % 60;
      positionen.emplace_back(h, k, 1 + n % 2);
    }
    t.Age(false);
    ASSERT_EQ(t.Belegt(), static_cast<uint32_t>(fall.positionen));
    t.Clear();
    EXPECT_EQ(t.Belegt(), 0u);
    EXPECT_EQ(t.ZuletztGeprueft(), -1);
    for (uint32_t i = 0; i < t.Eintraege(); ++i) {
      EXPECT_TRUE(t.Slot(i).IstLeer());
      EXPECT_TRUE(IstUnbegrenzt(t.Slot(i)));
      const auto it = zugImSlot.find(i);
      EXPECT_EQ(t.Slot(i).zugFeld, it == zugImSlot.end() ? -1 : it->second) << i;
    }
    for (const auto& [h, k, f] : positionen) EXPECT_TRUE(t.Slot(t.Probe(h, k, f)).IstLeer());
    // The table is usable again from scratch.
    const auto& [h, k, f] = positionen[3];
    t.Store(h, k, f, 3, 0, -1, 1, kUnten, kOben);
    EXPECT_EQ(t.Belegt(), 1u);
    EXPECT_TRUE(t.Enthaelt(t.Probe(h, k, f), k, f));
  }
}

TEST(HashTable, AgeBehaeltVorzeichen) {
  struct TFall {
    int32_t unten, oben;
    int32_t untenNeu, obenNeu;
  };
  const TFall faelle[] = {
      {300, 500, 300, kOben},       // lower 300 stays, upper 500 is dropped
      {-300, -100, kUnten, -100},   // lower -300 is dropped, upper -100 stays
      {-300, 100, kUnten, kOben},
      {0, 0, 0, 0},                 // a bound of 0 keeps its sign
      {300, 300, 300, kOben},
      {-100, -100, kUnten, -100},
      {kUnten, kOben, kUnten, kOben},
      {1, kOben, 1, kOben},
      {kUnten, -1, kUnten, -1},
  };
  std::mt19937 zufall(19);
  THashTable t(256);
  std::vector<std::pair<uint32_t, TSchluessel>> positionen;
  for (size_t n = 0; n < std::size(faelle); ++n) {
    positionen.emplace_back(zufall(), ZufallsSchluessel(zufall));
    GrenzenSetzen(t, positionen[n].first, positionen[n].second, 1, 11, -40, 60);
  }
  t.Age(false);
  for (size_t n = 0; n < std::size(faelle); ++n)
    GrenzenSetzen(t, positionen[n].first, positionen[n].second, 1, static_cast<int>(n), faelle[n].unten,
                  faelle[n].oben);
  t.Age(true);
  EXPECT_EQ(t.Belegt(), std::size(faelle));
  for (size_t n = 0; n < std::size(faelle); ++n) {
    SCOPED_TRACE(n);
    const uint32_t i = t.Probe(positionen[n].first, positionen[n].second, 1);
    ASSERT_TRUE(t.Enthaelt(i, positionen[n].second, 1));
    const THashEntry& e = t.Slot(i);
    EXPECT_EQ(e.zugFeld, static_cast<int>(n));
    EXPECT_EQ(e.untenGrenze, faelle[n].untenNeu);
    EXPECT_EQ(e.obenGrenze, faelle[n].obenNeu);
    EXPECT_EQ(e.vorherUnten, -40);
    EXPECT_EQ(e.vorherOben, 60);
  }
}

TEST(HashTable, AgeWieSlotFuerSlot) {
  // Age at every fill, sparse (walked through the marks) or not, against the rule applied
  // to a copy of each slot: empty slots stay unbounded, used ones shift or keep signs.
  struct TFall {
    uint32_t eintraege;
    int positionen;
    bool keepSign;
  };
  const TFall faelle[] = {{1024, 40, false}, {1024, 40, true}, {1024, 700, false}, {1024, 700, true},
                          {1000, 110, true}, {37, 4, false}, {37, 20, true}};
  std::mt19937 zufall(31);
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.eintraege);
    SCOPED_TRACE(fall.positionen);
    SCOPED_TRACE(fall.keepSign);
    THashTable t(fall.eintraege);
    for (int runde = 0; runde < 2; ++runde) {
      for (int n = 0; n < fall.positionen / 2; ++n) {
        const int32_t unten = static_cast<int32_t>(zufall() % 2001) - 1000;
        GrenzenSetzen(t, zufall(), ZufallsSchluessel(zufall), 1 + n % 2, n % 60, unten,
                      unten + static_cast<int32_t>(zufall() % 500));
      }
      if (runde == 0) t.Age(false);
    }
    std::vector<THashEntry> vorher(t.Eintraege());
    for (uint32_t i = 0; i < t.Eintraege(); ++i) vorher[i] = t.Slot(i);
    t.Age(fall.keepSign);
    for (uint32_t i = 0; i < t.Eintraege(); ++i) {
      THashEntry e = vorher[i];
      if (e.IstLeer() || !fall.keepSign) {
        e.vorherOben = e.obenGrenze;
        e.vorherUnten = e.untenGrenze;
        e.obenGrenze = kOben;
        e.untenGrenze = kUnten;
      } else {
        if (e.untenGrenze < 0) e.untenGrenze = kUnten;
        if (e.obenGrenze > 0) e.obenGrenze = kOben;
      }
      const THashEntry& ist = t.Slot(i);
      EXPECT_EQ(std::memcmp(&ist, &e, sizeof e), 0) << i;
    }
  }
}

TEST(HashTable, AgeOhneVorzeichenSchiebtGrenzen) {
  std::mt19937 zufall(23);
  THashTable t(256);
  const TSchluessel a = ZufallsSchluessel(zufall);
  const TSchluessel b = ZufallsSchluessel(zufall);
  GrenzenSetzen(t, 1, a, 1, 12, 300, 500);
  GrenzenSetzen(t, 1, b, 2, 13, -700, -700);
  t.Age(false);
  const THashEntry& ea = SlotVon(t, 1, a, 1);
  const THashEntry& eb = SlotVon(t, 1, b, 2);
  EXPECT_EQ(ea.vorherUnten, 300);
  EXPECT_EQ(ea.vorherOben, 500);
  EXPECT_EQ(ea.untenGrenze, kUnten);
  EXPECT_EQ(ea.obenGrenze, kOben);
  EXPECT_EQ(ea.zugFeld, 12);
  EXPECT_EQ(eb.vorherUnten, -700);
  EXPECT_EQ(eb.vorherOben, -700);
  EXPECT_EQ(eb.untenGrenze, kUnten);
  EXPECT_EQ(eb.obenGrenze, kOben);
  EXPECT_EQ(eb.zugFeld, 13);
  EXPECT_EQ(t.Belegt(), 2u);
  // A second Age without a new search leaves everything unbounded.
  t.Age(false);
  EXPECT_TRUE(IstUnbegrenzt(ea));
  EXPECT_TRUE(IstUnbegrenzt(eb));
  EXPECT_TRUE(t.Enthaelt(t.Probe(1, a, 1), a, 1));
  for (uint32_t i = 0; i < t.Eintraege(); ++i) EXPECT_TRUE(IstUnbegrenzt(t.Slot(i)));
}

TEST(HashTable, NarrowWindowFaelle) {
  constexpr int32_t o = kOben, u = kUnten;
  struct TFall {
    const char* was;
    int32_t vorherUnten, vorherOben, unten, oben, alpha, beta;
    int32_t alphaNeu, betaNeu;
  };
  const TFall faelle[] = {
      {"lower >= beta", u, o, 500, 800, 0, 300, 300, 300},
      {"lower = beta", u, o, 300, o, 0, 300, 300, 300},
      {"lower >= beta before the previous bounds", 1000, 1000, 600, o, 0, 500, 500, 500},
      {"upper <= alpha", u, o, -800, -200, -100, 100, -100, -100},
      {"upper = alpha", u, o, u, -100, -100, 100, -100, -100},
      {"exact inside", u, o, 100, 100, 0, 300, 100, 100},
      {"exact, full window", 0, 0, 40, 40, -32767, 32767, 40, 40},
      {"unbounded: window unchanged", u, o, u, o, -1000, 1000, -1000, 1000},
      {"unbounded previous: current bounds only", u, o, -50, 200, -1000, 1000, -50, 200},
      {"unbounded previous, current lower only", u, o, 100, o, -1000, 1000, 100, 1000},
      {"unbounded previous, current upper only", u, o, u, -300, -1000, 1000, -1000, -300},
      {"unbounded previous, current wider", u, o, -2000, 2000, -1000, 1000, -1000, 1000},
      {"previous widened by 200", 0, 100, u, o, -1000, 1000, -200, 300},
      {"previous wider than current", 0, 100, -100, 150, -1000, 1000, -100, 150},
      {"previous wider than window", 0, 100, u, o, -150, 250, -150, 250},
      {"previous lower only", 500, o, u, o, -1000, 1000, 300, 1000},
      {"previous upper only", u, -500, u, o, -1000, 1000, -1000, -300},
      {"previous above: null window at the top", 1000, 1000, u, o, -500, 500, 499, 500},
      {"previous lower - 200 = b", 700, 700, u, o, -500, 500, 499, 500},
      {"previous lower - 200 just below b", 698, 698, u, o, -500, 500, 498, 500},
      {"previous above the current upper", 1000, 1000, u, 300, -500, 500, 299, 300},
      {"previous below: null window at the bottom", -1000, -1000, u, o, -500, 500, -500, -499},
      {"previous upper + 200 = a", -700, -700, u, o, -500, 500, -500, -499},
      {"previous upper + 200 just above a", -698, -698, u, o, -500, 500, -500, -498},
      {"previous below the current lower", -1000, -1000, -300, o, -500, 500, -300, -299},
  };
  std::mt19937 zufall(29);
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.was);
    THashTable t(64);
    const TSchluessel k = ZufallsSchluessel(zufall);
    const uint32_t h = zufall();
    GrenzenSetzen(t, h, k, 2, 8, f.vorherUnten, f.vorherOben);
    t.Age(false);
    GrenzenSetzen(t, h, k, 2, 8, f.unten, f.oben);
    const uint32_t i = t.Probe(h, k, 2);
    ASSERT_TRUE(t.Enthaelt(i, k, 2));
    ASSERT_EQ(t.Slot(i).vorherUnten, f.vorherUnten);
    ASSERT_EQ(t.Slot(i).vorherOben, f.vorherOben);
    const TFenster w = t.NarrowWindow(f.alpha, f.beta);
    EXPECT_EQ(w.unten, f.unten);
    EXPECT_EQ(w.oben, f.oben);
    EXPECT_EQ(w.alpha, f.alphaNeu);
    EXPECT_EQ(w.beta, f.betaNeu);
  }
}

// NarrowWindow reads the slot of the last probe, including the probe inside Store.
TEST(HashTable, NarrowWindowLiestZuletztGeprueftenSlot) {
  std::mt19937 zufall(31);
  THashTable t(64);
  const TSchluessel a = ZufallsSchluessel(zufall);
  const TSchluessel b = ZufallsSchluessel(zufall);
  GrenzenSetzen(t, 3, a, 1, 1, 100, 100);
  GrenzenSetzen(t, 3, b, 1, 2, -200, -200);
  EXPECT_EQ(t.NarrowWindow(-1000, 1000).alpha, -200);
  t.Probe(3, a, 1);
  EXPECT_EQ(t.NarrowWindow(-1000, 1000).alpha, 100);
  t.Probe(3, b, 1);
  EXPECT_EQ(t.NarrowWindow(-1000, 1000).beta, -200);
}

// Random stores, ages and clears on small tables, compared with a plain map of
// positions that holds at most fill-limit entries.
TEST(HashTable, VergleichMitEinfachemModell) {
  struct TModell {
    int zug;
    int32_t unten, oben, vorherUnten, vorherOben;
  };
  for (uint32_t n : {2u, 16u, 64u, 100u}) {
    SCOPED_TRACE(n);
    std::mt19937 zufall(1000 + n);
    THashTable t(n);
    const uint32_t grenze = static_cast<uint32_t>(n * 4 / 5);
    ASSERT_EQ(t.FuellGrenze(), grenze);
    // Positions of the test: a few hash values only, so probe sequences meet.
    std::vector<std::pair<uint32_t, TSchluessel>> vorrat;
    for (uint32_t v = 0; v < n + 20; ++v)
      vorrat.emplace_back(zufall() % 4 == 0 ? zufall() : zufall() % 8, ZufallsSchluessel(zufall));
    std::map<std::pair<size_t, int>, TModell> modell;
    for (int schritt = 0; schritt < 4000; ++schritt) {
      const uint32_t wahl = zufall() % 200;
      if (wahl == 0) {
        t.Clear();
        modell.clear();
      } else if (wahl < 12) {
        const bool keepSign = zufall() % 2 == 0;
        t.Age(keepSign);
        for (auto& [_, m] : modell) {
          if (!keepSign) {
            m.vorherUnten = m.unten;
            m.vorherOben = m.oben;
            m.unten = kUnten;
            m.oben = kOben;
          } else {
            if (m.unten < 0) m.unten = kUnten;
            if (m.oben > 0) m.oben = kOben;
          }
        }
      } else {
        const size_t p = zufall() % vorrat.size();
        const int farbe = 1 + static_cast<int>(zufall() % 2);
        const int zug = static_cast<int>(zufall() % 64);
        const int32_t alpha = static_cast<int32_t>(zufall() % 2001) - 1000;
        const int32_t beta = alpha + 1 + static_cast<int32_t>(zufall() % 500);
        const int32_t wert = static_cast<int32_t>(zufall() % 3001) - 1500;
        const int32_t unten = zufall() % 2 ? kUnten : alpha - 50;
        const int32_t oben = zufall() % 2 ? kOben : beta + 50;
        t.Store(vorrat[p].first, vorrat[p].second, farbe, zug, wert, alpha, beta, unten, oben);
        TModell neu{zug, unten, oben, kUnten, kOben};
        if (wert > alpha && wert < beta) neu.unten = neu.oben = wert;
        else if (wert >= beta) neu.unten = beta;
        else neu.oben = alpha;
        const auto it = modell.find({p, farbe});
        if (it != modell.end()) {
          neu.vorherUnten = it->second.vorherUnten;
          neu.vorherOben = it->second.vorherOben;
          it->second = neu;
        } else if (modell.size() < grenze) {
          modell[{p, farbe}] = neu;
        }
      }
      ASSERT_EQ(t.Belegt(), modell.size()) << schritt;
      for (size_t p = 0; p < vorrat.size(); ++p)
        for (int farbe = 1; farbe <= 2; ++farbe) {
          const uint32_t i = t.Probe(vorrat[p].first, vorrat[p].second, farbe);
          ASSERT_LT(i, t.Eintraege());
          const auto it = modell.find({p, farbe});
          if (it == modell.end()) {
            ASSERT_TRUE(t.Slot(i).IstLeer()) << schritt;
            continue;
          }
          ASSERT_TRUE(t.Enthaelt(i, vorrat[p].second, farbe)) << schritt;
          const THashEntry& e = t.Slot(i);
          ASSERT_EQ(e.zugFeld, it->second.zug);
          ASSERT_EQ(e.untenGrenze, it->second.unten);
          ASSERT_EQ(e.obenGrenze, it->second.oben);
          ASSERT_EQ(e.vorherUnten, it->second.vorherUnten);
          ASSERT_EQ(e.vorherOben, it->second.vorherOben);
        }
    }
  }
}

// Positions of random games: the hash and key of TStellung agree with the square keys and
// the board itself, flips change the hash by the flip values, and every position stores.
TEST(HashTable, SchluesselEchterStellungen) {
  TabellenAufbauen();
  const std::vector<TReferenzSpielstand> staende = ZufallsSpielstaende(4711, 12);
  THashTable t(65536);
  std::map<std::pair<TSchluessel, int>, int> gespeichert;
  for (const TReferenzSpielstand& st : staende) {
    TStellung s;
    s.Leeren();
    uint32_t hash = 0;
    TSchluessel key{};
    for (int f = 0; f < 64; ++f) {
      const int c = st.brett.Inhalt(f);
      if (c == 0) continue;
      s.SteinSetzen(f, c);
      hash ^= kFeldSchluessel[f][c];
      key[f / 16] |= static_cast<uint32_t>(c) << (2 * (f % 16));
    }
    ASSERT_EQ(s.Hash(), hash);
    ASSERT_EQ(s.Schluessel(), key);

    const std::vector<int> zuege = st.brett.LegaleZuege(st.farbe);
    const int zug = zuege.empty() ? -1 : zuege[(hash >> 8) % zuege.size()];
    if (zug >= 0) {
      TReferenzBrett danach = st.brett;
      const uint64_t gedreht = danach.ZugAusfuehren(zug, st.farbe);
      uint32_t erwartet = hash ^ kFeldSchluessel[zug][st.farbe];
      for (int f = 0; f < 64; ++f)
        if ((gedreht >> f) & 1) erwartet ^= kFlipWerte[f];
      TStellung nach = s;
      nach.ZugAusfuehren({st.farbe, zug});
      EXPECT_EQ(nach.Hash(), erwartet);
    }
    t.Store(s.Hash(), s.Schluessel(), st.farbe, zug, 0, -1, 1, kUnten, kOben);
    gespeichert[{key, st.farbe}] = zug;
  }
  EXPECT_EQ(t.Belegt(), gespeichert.size());
  for (const auto& [schluessel, zug] : gespeichert) {
    uint32_t hash = 0;
    for (int f = 0; f < 64; ++f) {
      const int c = (schluessel.first[f / 16] >> (2 * (f % 16))) & 3;
      if (c != 0) hash ^= kFeldSchluessel[f][c];
    }
    const uint32_t i = t.Probe(hash, schluessel.first, schluessel.second);
    ASSERT_TRUE(t.Enthaelt(i, schluessel.first, schluessel.second));
    EXPECT_EQ(t.Slot(i).zugFeld, zug);
  }
}

// A search stores a position after its subtree, continuing the probe sequence from the
// slot its own probe gave. With probes and stores interleaved as in a search, nested and
// with transpositions, up to and beyond the fill limit, the table ends up slot for slot as
// with fresh probes.
// Nodes entered and left as a search does: a store that goes on from the node's own probe
// (StoreNachProbe, or StoreNachSonde after Sondieren) changes the table as a fresh Store,
// also when positions stored in between took the empty slot the probe found.
TEST(HashTable, StoreNachProbeWieStore) {
  std::mt19937 zufall(17);
  for (uint32_t n : {2u, 97u, 4096u}) {
    THashTable frisch(n), weiter(n), sondiert(n);
    std::vector<std::pair<uint32_t, TSchluessel>> bekannt;
    struct TOffen {
      uint32_t hash;
      TSchluessel k;
      int farbe;
      uint32_t slot;
      THashTable::TSonde sonde;
    };
    std::vector<TOffen> offen;
    for (int schritt = 0; schritt < 30000; ++schritt) {
      if (offen.empty() || (zufall() % 2 == 0 && offen.size() < 12)) {
        // Enter a node: a known position again, or a new one; a few share a home slot.
        if (bekannt.empty() || zufall() % 3 != 0) {
          const uint32_t hash = zufall() % 8 == 0 ? 5u : static_cast<uint32_t>(zufall());
          bekannt.emplace_back(hash, ZufallsSchluessel(zufall));
        }
        const auto& [hash, k] = bekannt[zufall() % bekannt.size()];
        const int farbe = 1 + static_cast<int>(zufall() % 2);
        const uint32_t slot = frisch.Probe(hash, k, farbe);
        const THashTable::TSonde sonde = sondiert.Sondieren(hash, k, farbe);
        ASSERT_EQ(sonde.slot, slot) << n << " step " << schritt;
        ASSERT_EQ(sonde.gefunden, frisch.Enthaelt(slot, k, farbe)) << n << " step " << schritt;
        offen.push_back({hash, k, farbe, weiter.Probe(hash, k, farbe), sonde});
      } else {
        // Leave the innermost node.
        const TOffen o = offen.back();
        offen.pop_back();
        const int zug = static_cast<int>(zufall() % 64);
        const int32_t wert = static_cast<int32_t>(zufall() % 2001) - 1000;
        frisch.Store(o.hash, o.k, o.farbe, zug, wert, -300, 300, kUnten, kOben);
        weiter.StoreNachProbe(o.slot, o.k, o.farbe, zug, wert, -300, 300, kUnten, kOben);
        sondiert.StoreNachSonde(o.sonde, o.k, o.farbe, zug, wert, -300, 300, kUnten, kOben);
        ASSERT_EQ(frisch.ZuletztGeprueft(), weiter.ZuletztGeprueft()) << n << " step " << schritt;
        ASSERT_EQ(frisch.ZuletztGeprueft(), sondiert.ZuletztGeprueft()) << n << " step " << schritt;
      }
    }
    ASSERT_EQ(frisch.Belegt(), frisch.FuellGrenze()) << n;
    ASSERT_EQ(weiter.Belegt(), frisch.Belegt()) << n;
    ASSERT_EQ(sondiert.Belegt(), frisch.Belegt()) << n;
    for (uint32_t i = 0; i < n; ++i) {
      const THashEntry& a = frisch.Slot(i);
      for (const THashTable* t : {&weiter, &sondiert}) {
        const THashEntry& b = t->Slot(i);
        ASSERT_EQ(a.zugFeld, b.zugFeld) << n << " slot " << i;
        for (int w = 0; w < 4; ++w) ASSERT_EQ(a.schluessel[w], b.schluessel[w]) << n << " slot " << i;
        ASSERT_EQ(a.untenGrenze, b.untenGrenze) << n << " slot " << i;
        ASSERT_EQ(a.obenGrenze, b.obenGrenze) << n << " slot " << i;
      }
    }
  }
}

}  // namespace
