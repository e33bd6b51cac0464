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

// The slot of a probe: the one holding the position, or the empty one where it would go.
const THashEntry& SlotVon(THashTable& t, uint32_t hash, const TSchluessel& k, int farbe) {
  return t.Slot(t.Sondieren(hash, k, farbe).slot);
}

bool Gefunden(THashTable& t, uint32_t hash, const TSchluessel& k, int farbe) {
  return t.Sondieren(hash, k, farbe).gefunden;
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
      const THashTable::TSonde sonde = t.Sondieren(hash, key, 1);
      const uint32_t i = sonde.slot;
      EXPECT_EQ(i, soll) << "n " << n << " k " << k;
      EXPECT_EQ(t.ZuletztGeprueft(), static_cast<int64_t>(i));
      EXPECT_EQ(sonde.gefunden, k < t.FuellGrenze());
      if (k < t.FuellGrenze()) {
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
  // Each is found in a slot of its own, with its own move.
  std::set<uint32_t> slots;
  for (size_t n = 0; n < varianten.size(); ++n)
    for (int farbe = 1; farbe <= 2; ++farbe) {
      const THashTable::TSonde sonde = t.Sondieren(99, varianten[n], farbe);
      ASSERT_TRUE(sonde.gefunden);
      EXPECT_EQ(t.Slot(sonde.slot).zugFeld, static_cast<int>(n));
      slots.insert(sonde.slot);
    }
  EXPECT_EQ(slots.size(), 2 * varianten.size());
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
  const THashTable::TSonde frei = t.Sondieren(neuHash, neu, 1);
  EXPECT_TRUE(t.Slot(frei.slot).IstLeer());
  EXPECT_FALSE(frei.gefunden);

  // A present one is still updated.
  const auto& [h, k] = positionen[1234];
  const int farbe = 1 + 1235 % 2;
  t.Store(h, k, farbe, 42, 700, 0, 500, -100, 900);  // fails high: lower 500, upper 900
  EXPECT_EQ(t.Belegt(), 52428u);
  EXPECT_TRUE(Gefunden(t, h, k, farbe));
  const THashEntry& e = t.Slot(static_cast<uint32_t>(t.ZuletztGeprueft()));
  EXPECT_EQ(e.zugFeld, 42);
  EXPECT_EQ(e.untenGrenze, 500);
  EXPECT_EQ(e.obenGrenze, 900);

  // Every other position is still there with what was stored.
  for (size_t n = 0; n < positionen.size(); ++n) {
    if (n == 1234) continue;
    const int nr = static_cast<int>(n + 1);
    const int f = 1 + nr % 2;
    const THashTable::TSonde sonde = t.Sondieren(positionen[n].first, positionen[n].second, f);
    ASSERT_TRUE(sonde.gefunden) << n;
    EXPECT_EQ(t.Slot(sonde.slot).zugFeld, nr % 64);
    EXPECT_EQ(t.Slot(sonde.slot).untenGrenze, nr % 1000);
    EXPECT_EQ(t.Slot(sonde.slot).obenGrenze, nr % 1000);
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
      const THashTable::TSonde eins = t.Sondieren(hash, k, 1);
      EXPECT_TRUE(eins.gefunden);
      const uint32_t i1 = eins.slot;
      const THashTable::TSonde leer2 = t.Sondieren(hash, k, 2);
      EXPECT_FALSE(leer2.gefunden);
      EXPECT_NE(leer2.slot, i1);
      EXPECT_TRUE(t.Slot(leer2.slot).IstLeer());
      if (n == 2) continue;  // fill limit 1: no room for the second colour
      t.Store(hash, k, 2, 20, -50, -100, 100, kUnten, kOben);
      ASSERT_EQ(t.Belegt(), 2u);
      const THashTable::TSonde zwei = t.Sondieren(hash, k, 2);
      EXPECT_TRUE(zwei.gefunden);
      const uint32_t i2 = zwei.slot;
      EXPECT_NE(i1, i2);
      const THashTable::TSonde wieder = t.Sondieren(hash, k, 1);
      EXPECT_TRUE(wieder.gefunden);
      EXPECT_EQ(wieder.slot, i1);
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
    ASSERT_TRUE(Gefunden(t, positionen[n].first, positionen[n].second, 1));
    const THashEntry& e = SlotVon(t, positionen[n].first, positionen[n].second, 1);
    EXPECT_EQ(e.zugFeld, static_cast<int>(n));
    EXPECT_EQ(e.untenGrenze, faelle[n].untenNeu);
    EXPECT_EQ(e.obenGrenze, faelle[n].obenNeu);
    EXPECT_EQ(e.vorherUnten, -40);
    EXPECT_EQ(e.vorherOben, 60);
  }
}

// A position stored in two iterations of a search, with what each stored.
struct TIterationsPosition {
  uint32_t hash;
  TSchluessel k;
  int farbe;
  int zug = -1;
  bool gespeichert[2] = {false, false};  // in the first and in the second iteration
  int32_t unten[2] = {kUnten, kUnten};
  int32_t oben[2] = {kOben, kOben};
};

// `anzahl` positions (crowded hashes: many probe sequences) stored in two iterations with
// Age(false) between them: the first half in the first, the second half and every third
// of the first half in the second.
std::vector<TIterationsPosition> ZweiIterationen(THashTable& t, int anzahl, std::mt19937& zufall) {
  std::vector<TIterationsPosition> positionen;
  for (int n = 0; n < anzahl; ++n) {
    positionen.push_back({static_cast<uint32_t>(zufall() % 64), ZufallsSchluessel(zufall), 1 + n % 2});
  }
  for (int runde = 0; runde < 2; ++runde) {
    for (int n = 0; n < anzahl; ++n) {
      const bool ersteHaelfte = 2 * n < anzahl;
      if (runde == 0 ? !ersteHaelfte : ersteHaelfte && n % 3 != 0) continue;
      TIterationsPosition& p = positionen[n];
      const int32_t unten = static_cast<int32_t>(zufall() % 2001) - 1000;
      const int32_t oben = zufall() % 4 == 0 ? unten : unten + static_cast<int32_t>(zufall() % 500);
      p.zug = (n + runde) % 60;
      p.gespeichert[runde] = true;
      p.unten[runde] = unten;
      p.oben[runde] = oben;
      GrenzenSetzen(t, p.hash, p.k, p.farbe, p.zug, unten, oben);
    }
    if (runde == 0) t.Age(false);
  }
  return positionen;
}

TEST(HashTable, AgeUndClearBeiJederFuellung) {
  // Age and Clear at every fill: a table used beyond an eighth is walked slot by slot, a
  // sparse one through its marks (a count not a multiple of sixteen has a short last
  // group of marks). Two iterations of stores, then Age(keepSign), seen through what the
  // searches read: every
  // position is found with its move; its previous bounds are the ones stored in the
  // iteration just ended (keepSign false) or stay (keepSign true, where a current bound
  // remains only when it states a sign); no other slot holds bounds, so a position stored
  // now starts without previous bounds. Clear then empties every slot, moves kept.
  struct TFall {
    uint32_t eintraege;
    int positionen;
    bool keepSign;
  };
  const TFall faelle[] = {{1024, 40, false}, {1024, 100, true}, {1024, 300, false}, {1024, 700, true},
                          {1000, 110, true}, {1000, 120, false}, {37, 4, false},    {37, 4, true},
                          {37, 20, true}};
  std::mt19937 zufall(31);
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.eintraege);
    SCOPED_TRACE(fall.positionen);
    SCOPED_TRACE(fall.keepSign);
    THashTable t(fall.eintraege);
    const std::vector<TIterationsPosition> positionen = ZweiIterationen(t, fall.positionen, zufall);
    ASSERT_EQ(t.Belegt(), static_cast<uint32_t>(fall.positionen));
    t.Age(fall.keepSign);
    std::map<uint32_t, int> zugImSlot;
    for (const TIterationsPosition& p : positionen) {
      const THashTable::TSonde sonde = t.Sondieren(p.hash, p.k, p.farbe);
      ASSERT_TRUE(sonde.gefunden);
      const THashEntry& e = t.Slot(sonde.slot);
      zugImSlot[sonde.slot] = p.zug;
      EXPECT_EQ(e.zugFeld, p.zug);
      if (!fall.keepSign) {
        EXPECT_EQ(e.vorherUnten, p.unten[1]);
        EXPECT_EQ(e.vorherOben, p.oben[1]);
        EXPECT_EQ(e.untenGrenze, kUnten);
        EXPECT_EQ(e.obenGrenze, kOben);
      } else {
        EXPECT_EQ(e.vorherUnten, p.unten[0]);
        EXPECT_EQ(e.vorherOben, p.oben[0]);
        EXPECT_EQ(e.untenGrenze, p.unten[1] >= 0 ? p.unten[1] : kUnten) << p.unten[1];
        EXPECT_EQ(e.obenGrenze, p.oben[1] <= 0 ? p.oben[1] : kOben) << p.oben[1];
      }
    }
    for (uint32_t i = 0; i < t.Eintraege(); ++i) {
      if (zugImSlot.count(i) == 0) {
        EXPECT_TRUE(t.Slot(i).IstLeer() && IstUnbegrenzt(t.Slot(i))) << i;
      }
    }
    const TSchluessel neu = ZufallsSchluessel(zufall);
    GrenzenSetzen(t, 7, neu, 1, 50, 100, 200);
    const THashEntry& e = SlotVon(t, 7, neu, 1);
    zugImSlot[static_cast<uint32_t>(t.ZuletztGeprueft())] = 50;
    EXPECT_EQ(e.vorherUnten, kUnten);
    EXPECT_EQ(e.vorherOben, kOben);

    t.Clear();
    EXPECT_EQ(t.Belegt(), 0u);
    EXPECT_EQ(t.ZuletztGeprueft(), -1);
    for (uint32_t i = 0; i < t.Eintraege(); ++i) {
      EXPECT_TRUE(t.Slot(i).IstLeer());
      EXPECT_TRUE(IstUnbegrenzt(t.Slot(i)));
      const auto it = zugImSlot.find(i);
      EXPECT_EQ(t.Slot(i).zugFeld, it == zugImSlot.end() ? -1 : it->second) << i;
    }
    for (const TIterationsPosition& p : positionen) EXPECT_FALSE(Gefunden(t, p.hash, p.k, p.farbe));
    // The table is usable again from scratch.
    const TIterationsPosition& p = positionen[fall.positionen / 2];
    t.Store(p.hash, p.k, p.farbe, 3, 0, -1, 1, kUnten, kOben);
    EXPECT_EQ(t.Belegt(), 1u);
    EXPECT_TRUE(Gefunden(t, p.hash, p.k, p.farbe));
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
  EXPECT_TRUE(Gefunden(t, 1, a, 1));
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
    const THashTable::TSonde sonde = t.Sondieren(h, k, 2);
    ASSERT_TRUE(sonde.gefunden);
    ASSERT_EQ(t.Slot(sonde.slot).vorherUnten, f.vorherUnten);
    ASSERT_EQ(t.Slot(sonde.slot).vorherOben, f.vorherOben);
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
  t.Sondieren(3, a, 1);
  EXPECT_EQ(t.NarrowWindow(-1000, 1000).alpha, 100);
  t.Sondieren(3, b, 1);
  EXPECT_EQ(t.NarrowWindow(-1000, 1000).beta, -200);
}

// Random stores and clears on small tables, compared with a plain map of positions that
// holds at most fill-limit entries.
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
          const THashTable::TSonde sonde = t.Sondieren(vorrat[p].first, vorrat[p].second, farbe);
          const uint32_t i = sonde.slot;
          ASSERT_LT(i, t.Eintraege());
          const auto it = modell.find({p, farbe});
          if (it == modell.end()) {
            ASSERT_TRUE(t.Slot(i).IstLeer()) << schritt;
            continue;
          }
          ASSERT_TRUE(sonde.gefunden) << schritt;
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
    ASSERT_TRUE(Gefunden(t, hash, schluessel.first, schluessel.second));
    EXPECT_EQ(SlotVon(t, hash, schluessel.first, schluessel.second).zugFeld, zug);
  }
}

// Nodes entered and left as a search does: a store that goes on from the node's own probe
// (StoreNachSonde after Sondieren) changes the table as a fresh Store, nested and with
// transpositions, up to and beyond the fill limit, also when positions stored in between
// took the empty slot the probe found.
TEST(HashTable, StoreNachSondeWieStore) {
  std::mt19937 zufall(17);
  for (uint32_t n : {2u, 97u, 4096u}) {
    THashTable frisch(n), sondiert(n);
    std::vector<std::pair<uint32_t, TSchluessel>> bekannt;
    struct TOffen {
      uint32_t hash;
      TSchluessel k;
      int farbe;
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
        const THashTable::TSonde frei = frisch.Sondieren(hash, k, farbe);
        const THashTable::TSonde sonde = sondiert.Sondieren(hash, k, farbe);
        ASSERT_EQ(sonde.slot, frei.slot) << n << " step " << schritt;
        ASSERT_EQ(sonde.gefunden, frei.gefunden) << n << " step " << schritt;
        offen.push_back({hash, k, farbe, sonde});
      } else {
        // Leave the innermost node.
        const TOffen o = offen.back();
        offen.pop_back();
        const int zug = static_cast<int>(zufall() % 64);
        const int32_t wert = static_cast<int32_t>(zufall() % 2001) - 1000;
        frisch.Store(o.hash, o.k, o.farbe, zug, wert, -300, 300, kUnten, kOben);
        sondiert.StoreNachSonde(o.sonde, o.k, o.farbe, zug, wert, -300, 300, kUnten, kOben);
        ASSERT_EQ(frisch.ZuletztGeprueft(), sondiert.ZuletztGeprueft()) << n << " step " << schritt;
      }
    }
    ASSERT_EQ(frisch.Belegt(), frisch.FuellGrenze()) << n;
    ASSERT_EQ(sondiert.Belegt(), frisch.Belegt()) << n;
    for (uint32_t i = 0; i < n; ++i) {
      const THashEntry& a = frisch.Slot(i);
      const THashEntry& b = sondiert.Slot(i);
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << n << " slot " << i;
    }
  }
}

}  // namespace
