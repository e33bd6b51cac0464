// The Expert search's table: what a store leaves for a probe (bounds by the window,
// merging and replacing by depth and selectivity), which entry of a full bucket gives way
// (older generations, then the shallowest), and that threads writing and reading at once
// never see an entry with another position's data.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>
#include <vector>

#include "search/ExpertTabelle.h"

namespace {

constexpr int kBits = 12;  // 1024 buckets
constexpr uint64_t kFaecher = (uint64_t{1} << kBits) / TExpertTabelle::kEintraegeJeFach;

struct TPosition {
  uint64_t eigen, gegner;
};

// Positions that fall into one bucket.
std::vector<TPosition> ImSelbenFach(int anzahl, uint32_t saat) {
  std::mt19937_64 zufall(saat);
  std::map<uint64_t, std::vector<TPosition>> faecher;
  for (;;) {
    const uint64_t e = zufall(), g = zufall() & ~e;
    auto& fach = faecher[TExpertTabelle::Schluessel(e, g) % kFaecher];
    fach.push_back({e, g});
    if (static_cast<int>(fach.size()) == anzahl) return fach;
  }
}

TEST(ExpertTabelleTest, SchrankenNachDemFenster) {
  struct TFall {
    int alpha, beta, wert;
    int unten, oben;  // what the probe finds
  };
  const TFall faelle[] = {
      {-100, 100, 40, 40, 40},                        // inside: exact
      {-100, 100, 100, 100, kExpertMaxWert},          // fail high: a lower bound
      {-100, 100, 250, 250, kExpertMaxWert},
      {-100, 100, -100, kExpertMinWert, -100},        // fail low: an upper bound
      {-100, 100, -300, kExpertMinWert, -300},
      {5, 6, 6, 6, kExpertMaxWert},                   // null windows
      {5, 6, 5, kExpertMinWert, 5},
  };
  for (const TFall& f : faelle) {
    TExpertTabelle t(kBits);
    t.Speichern(1, 2, 7, 3, f.alpha, f.beta, f.wert, 19);
    TExpertTreffer treffer;
    ASSERT_TRUE(t.Nachsehen(1, 2, treffer));
    EXPECT_EQ(treffer.unten, f.unten) << f.alpha << " " << f.beta << " " << f.wert;
    EXPECT_EQ(treffer.oben, f.oben) << f.alpha << " " << f.beta << " " << f.wert;
    EXPECT_EQ(treffer.zug, 19);
    EXPECT_EQ(treffer.tiefe, 7);
    EXPECT_EQ(treffer.selekt, 3);
    EXPECT_FALSE(t.Nachsehen(2, 1, treffer));
  }
}

TEST(ExpertTabelleTest, GleicheSuchenEngenEinTiefereErsetzt) {
  struct TSchritt {
    int tiefe, selekt, alpha, beta, wert, zug;
    int unten, oben, tiefeDanach, zugDanach;
  };
  // One sequence of stores to a single position, and what each leaves.
  const TSchritt folge[] = {
      {6, 2, 0, 1, 30, 10, 30, kExpertMaxWert, 6, 10},         // a lower bound
      {6, 2, 49, 50, 45, 64, 30, 45, 6, 10},                   // the same search: merged, the move stays
      {5, 2, -50, 50, 0, 11, 30, 45, 6, 10},                   // shallower: kept as it was
      {6, 1, -50, 50, 0, 11, 30, 45, 6, 10},                   // less exact: kept as it was
      {7, 2, 99, 100, 120, 12, 120, kExpertMaxWert, 7, 12},     // deeper: replaces
      {7, 3, -500, 500, 20, 13, 20, 20, 7, 13},                // more exact: replaces
      {7, 3, 10, 30, 25, 64, 25, 25, 7, 13},                   // contradicts: the new result alone
  };
  TExpertTabelle t(kBits);
  for (const TSchritt& s : folge) {
    t.Speichern(5, 6, s.tiefe, s.selekt, s.alpha, s.beta, s.wert, s.zug);
    TExpertTreffer treffer;
    ASSERT_TRUE(t.Nachsehen(5, 6, treffer));
    EXPECT_EQ(treffer.unten, s.unten) << s.tiefe << " " << s.wert;
    EXPECT_EQ(treffer.oben, s.oben) << s.tiefe << " " << s.wert;
    EXPECT_EQ(treffer.tiefe, s.tiefeDanach);
    EXPECT_EQ(treffer.zug, s.zugDanach);
  }
}

TEST(ExpertTabelleTest, VolleFaecherGebenAlteUndFlacheEintraegeAuf) {
  const std::vector<TPosition> p = ImSelbenFach(6, 41);
  TExpertTabelle t(kBits);
  // Four entries fill the bucket: depths 9, 3, 7, 5.
  const int tiefen[4] = {9, 3, 7, 5};
  for (int i = 0; i < 4; ++i) t.Speichern(p[i].eigen, p[i].gegner, tiefen[i], 1, 0, 1, 0, 1);
  TExpertTreffer treffer;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(t.Nachsehen(p[i].eigen, p[i].gegner, treffer));
  // A fifth takes the shallowest place (depth 3).
  t.Speichern(p[4].eigen, p[4].gegner, 8, 1, 0, 1, 0, 1);
  EXPECT_FALSE(t.Nachsehen(p[1].eigen, p[1].gegner, treffer));
  EXPECT_TRUE(t.Nachsehen(p[4].eigen, p[4].gegner, treffer));
  // In the next root search the entries of the last one give way first, deep as they are;
  // an entry stored again is of the new generation.
  t.NeueGeneration();
  t.Speichern(p[4].eigen, p[4].gegner, 8, 1, 0, 1, 0, 1);
  t.Speichern(p[5].eigen, p[5].gegner, 1, 1, 0, 1, 0, 1);
  EXPECT_TRUE(t.Nachsehen(p[5].eigen, p[5].gegner, treffer));
  EXPECT_TRUE(t.Nachsehen(p[4].eigen, p[4].gegner, treffer));
  EXPECT_FALSE(t.Nachsehen(p[3].eigen, p[3].gegner, treffer));  // depth 5, the shallowest old one
  t.Leeren();
  for (const TPosition& q : p) EXPECT_FALSE(t.Nachsehen(q.eigen, q.gegner, treffer));
}

TEST(ExpertTabelleTest, ThreadsSehenNieFremdeDaten) {
  // Writers store positions of a small set whose data follow from the position (the
  // value is the low bits of its key); readers check every entry they find. A torn entry
  // would pair one position's key with another's data.
  TExpertTabelle t(10);
  std::vector<TPosition> p;
  std::mt19937_64 zufall(7);
  for (int i = 0; i < 2000; ++i) {
    const uint64_t e = zufall();
    p.push_back({e, zufall() & ~e});
  }
  const auto wert = [](const TPosition& q) { return static_cast<int>(TExpertTabelle::Schluessel(q.eigen, q.gegner) % 4000) - 2000; };
  std::atomic<int> fehler{0};
  std::vector<std::thread> threads;
  for (int nr = 0; nr < 4; ++nr) {
    threads.emplace_back([&, nr] {
      for (int runde = 0; runde < 30; ++runde) {
        for (size_t i = 0; i < p.size(); ++i) {
          const TPosition& q = p[i];
          if (nr % 2 == 0) {
            t.Speichern(q.eigen, q.gegner, 4, 1, -5000, 5000, wert(q), static_cast<int>(i % 64));
          } else {
            TExpertTreffer treffer;
            if (t.Nachsehen(q.eigen, q.gegner, treffer) &&
                (treffer.unten != wert(q) || treffer.oben != wert(q) || treffer.zug != static_cast<int>(i % 64))) {
              fehler.fetch_add(1);
            }
          }
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(fehler.load(), 0);
}

}  // namespace
