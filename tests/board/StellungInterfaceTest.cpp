// The observed position: which notification each change sends, what the observer sees
// at that moment, and that nothing is sent without an observer.
#include <gtest/gtest.h>

#include <vector>

#include "board/StellungBeobachter.h"
#include "board/StellungInterface.h"
#include "reference/ReferenzAbgleich.h"

namespace {

struct TEreignis {
  enum Art { kStellung, kZug, kMensch, kKandidat } art;
  const TStellung* stellung = nullptr;
  TZug zug;
  TMensch* mensch = nullptr;
  TReferenzBrett brett;  // the position as the observer saw it
};

class TAufzeichnenderBeobachter : public TStellungBeobachter {
 public:
  void StellungGeaendert(const TStellung& s) override { ereignisse.push_back({TEreignis::kStellung, &s, {}, nullptr, BrettAusStellung(s)}); }
  void ZugGespielt(const TStellung& s, const TZug& zug) override {
    ereignisse.push_back({TEreignis::kZug, &s, zug, nullptr, BrettAusStellung(s)});
  }
  void MenschWartet(TMensch* mensch) override { ereignisse.push_back({TEreignis::kMensch, nullptr, {}, mensch, {}}); }
  void KandidatZeigen(const TZug& zug) override { ereignisse.push_back({TEreignis::kKandidat, nullptr, zug, nullptr, {}}); }

  std::vector<TEreignis> ereignisse;
};

// Stands in for a waiting human; only its address is passed on.
TMensch* EinMensch() {
  static int platzhalter;
  return reinterpret_cast<TMensch*>(&platzhalter);
}

TEST(StellungInterface, StartetInDerGrundstellungOhneBeobachter) {
  TStellungInterface s;
  EXPECT_EQ(s.Beobachter(), nullptr);
  EXPECT_TRUE(StellungGleich(s, TReferenzBrett::Startstellung()));
}

TEST(StellungInterface, GrundstellungMeldetGanzeStellung) {
  TStellungInterface s;
  TAufzeichnenderBeobachter b;
  s.ZugAusfuehren({1, 19});
  s.BeobachterSetzen(&b);
  EXPECT_EQ(s.Beobachter(), &b);
  s.Grundstellung();
  ASSERT_EQ(b.ereignisse.size(), 1u);
  EXPECT_EQ(b.ereignisse[0].art, TEreignis::kStellung);
  EXPECT_EQ(b.ereignisse[0].stellung, &s);
  EXPECT_EQ(b.ereignisse[0].brett, TReferenzBrett::Startstellung());  // already reset when told
}

TEST(StellungInterface, ZugMeldetDenZugNachDemZiehen) {
  TStellungInterface s;
  TAufzeichnenderBeobachter b;
  s.BeobachterSetzen(&b);
  // Through the base class: the override is in the virtual slot.
  TStellung& basis = s;
  basis.ZugAusfuehren({1, 19});
  s.ZugAusfuehren({2, 18});
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  ASSERT_EQ(b.ereignisse.size(), 2u);
  brett.ZugAusfuehren(19, 1);
  EXPECT_EQ(b.ereignisse[0].art, TEreignis::kZug);
  EXPECT_EQ(b.ereignisse[0].stellung, &s);
  EXPECT_EQ(b.ereignisse[0].zug, (TZug{1, 19}));
  EXPECT_EQ(b.ereignisse[0].brett, brett);
  brett.ZugAusfuehren(18, 2);
  EXPECT_EQ(b.ereignisse[1].zug, (TZug{2, 18}));
  EXPECT_EQ(b.ereignisse[1].brett, brett);
  EXPECT_TRUE(StellungGleich(s, brett));
  basis.Grundstellung();
  ASSERT_EQ(b.ereignisse.size(), 3u);
  EXPECT_EQ(b.ereignisse[2].art, TEreignis::kStellung);
}

TEST(StellungInterface, ZuweisungKopiertUndMeldet) {
  TStellungInterface s;
  TAufzeichnenderBeobachter b;
  s.BeobachterSetzen(&b);
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(37, 1);
  brett.ZugAusfuehren(45, 2);
  const TStellung quelle = StellungAusBrett(brett);
  s = quelle;
  ASSERT_EQ(b.ereignisse.size(), 1u);
  EXPECT_EQ(b.ereignisse[0].art, TEreignis::kStellung);
  EXPECT_EQ(b.ereignisse[0].stellung, &s);
  EXPECT_EQ(b.ereignisse[0].brett, brett);
  EXPECT_TRUE(StellungGleich(s, brett));
  EXPECT_EQ(s.gebiete, quelle.gebiete);
  EXPECT_EQ(s.Beobachter(), &b);  // the observer is not copied away

  // Assigned to itself: unchanged, and still told.
  const TStellung& selbst = s;
  s = selbst;
  ASSERT_EQ(b.ereignisse.size(), 2u);
  EXPECT_EQ(b.ereignisse[1].art, TEreignis::kStellung);
  EXPECT_EQ(b.ereignisse[1].brett, brett);
  EXPECT_TRUE(StellungGleich(s, brett));
}

TEST(StellungInterface, MenschWartetReichtDenZeigerWeiter) {
  TStellungInterface s;
  TAufzeichnenderBeobachter b;
  s.BeobachterSetzen(&b);
  s.MenschWartet(EinMensch());
  s.MenschWartet(nullptr);
  ASSERT_EQ(b.ereignisse.size(), 2u);
  EXPECT_EQ(b.ereignisse[0].art, TEreignis::kMensch);
  EXPECT_EQ(b.ereignisse[0].mensch, EinMensch());
  EXPECT_EQ(b.ereignisse[1].art, TEreignis::kMensch);
  EXPECT_EQ(b.ereignisse[1].mensch, nullptr);
  EXPECT_TRUE(StellungGleich(s, TReferenzBrett::Startstellung()));
}

TEST(StellungInterface, KandidatZeigenReichtDenZugWeiter) {
  TStellungInterface s;
  TAufzeichnenderBeobachter b;
  s.BeobachterSetzen(&b);
  s.KandidatZeigen(TZug{2, 44});
  ASSERT_EQ(b.ereignisse.size(), 1u);
  EXPECT_EQ(b.ereignisse[0].art, TEreignis::kKandidat);
  EXPECT_EQ(b.ereignisse[0].zug, (TZug{2, 44}));
  s.BeobachterSetzen(nullptr);
  s.KandidatZeigen(TZug{1, 19});
  EXPECT_EQ(b.ereignisse.size(), 1u);
}

TEST(StellungInterface, OhneBeobachterGeschiehtNichts) {
  TStellungInterface s;
  TAufzeichnenderBeobachter b;
  s.BeobachterSetzen(&b);
  s.BeobachterSetzen(nullptr);
  s.Grundstellung();
  s.ZugAusfuehren({1, 19});
  TStellung andere;
  andere.Grundstellung();
  s = andere;
  s.ZugAusfuehren({1, 26});
  s.MenschWartet(EinMensch());
  EXPECT_TRUE(b.ereignisse.empty());
  TReferenzBrett brett = TReferenzBrett::Startstellung();
  brett.ZugAusfuehren(26, 1);
  EXPECT_TRUE(StellungGleich(s, brett));
}

}  // namespace
