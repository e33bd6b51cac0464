// The move-value analysis on its thread: near the end every legal move gets the value of a
// plain exact minimax on the reference board, marked exact; in the midgame each complete
// depth values every move as a search alone does; a new position or a stop ends the
// running search and nothing of the old position is published after it, in the midgame
// and in the exact phase; the same position again starts nothing. And the analysis beside
// a computer that thinks on its opponent's time: both give what each gives alone.
#include "game/ZugAnalyse.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

#include "ComputerTestHilfen.h"
#include "game/Computer.h"
#include "search/WurzelSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

using namespace computerhilfen;

// Records what is published, reading the snapshot on the analysis thread as it comes.
// The snapshot is read and counted under the recorder's own lock, so that an entry falls
// wholly before or wholly after a change made through Waehrend.
class TProtokoll : public TZugAnalyseZiel {
 public:
  void ZugWerteBereit() override {
    std::lock_guard<std::mutex> sperre(mutex_);
    gesehen_.push_back(analyse->Werte());
  }
  std::vector<TZugWerte> Gesehen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return gesehen_;
  }
  // Runs `aenderung` under the lock; the number of entries before it.
  size_t Waehrend(const std::function<void()>& aenderung) {
    std::lock_guard<std::mutex> sperre(mutex_);
    aenderung();
    return gesehen_.size();
  }
  TZugAnalyse* analyse = nullptr;

 private:
  mutable std::mutex mutex_;
  std::vector<TZugWerte> gesehen_;
};

class ZugAnalyseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  // An analysis with small tables that records what it publishes.
  std::unique_ptr<TZugAnalyse> Neu(int exaktAb = kExaktAbLeer) {
    auto a = std::make_unique<TZugAnalyse>(&protokoll, exaktAb, 1);
    protokoll.analyse = a.get();
    return a;
  }
  // The last values are published before the target hears of them: the thread is idle
  // again only after its call of the target, so the recorder has them too.
  static bool Fertig(const TZugAnalyse& a) {
    return WartenBis([&] { return a.Werte().fertig; }) && a.WartenBisUntaetig(60000);
  }
  // The values of a search alone, its last depth.
  static TZugWerte Alleine(const TStellung& stellung, int farbe, int tiefe) {
    TZugBewerter bewerter(1);
    bewerter.Beginnen(stellung, farbe);
    TZugWerte letzte;
    bewerter.Vertiefen(0, tiefe, [&](const TZugWerte& w) {
      letzte = w;
      return true;
    });
    return letzte;
  }

  TProtokoll protokoll;
  TWachhund wachhund;
};

TEST_F(ZugAnalyseTest, NearTheEndEveryMoveGetsItsExactValue) {
  // Positions of random games with 3 to 9 empties, passes on the way included.
  std::vector<TReferenzSpielstand> stellungen;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(11, 6)) {
    const int leer = p.brett.LeereFelder();
    if (leer >= 3 && leer <= 9 && leer % 3 == 0 && p.brett.HatZug(p.farbe)) stellungen.push_back(p);
  }
  ASSERT_GE(stellungen.size(), 6u);
  auto analyse = Neu();
  for (const TReferenzSpielstand& p : stellungen) {
    SCOPED_TRACE(p.brett.Text());
    analyse->Analysieren(StellungAusBrett(p.brett), p.farbe);
    ASSERT_TRUE(Fertig(*analyse));
    const TZugWerte w = analyse->Werte();
    const std::map<int, int32_t> referenz = ZugWerteReferenz(p.brett, p.farbe);
    EXPECT_EQ(w.farbe, p.farbe);
    EXPECT_TRUE(w.AlleExakt());
    EXPECT_EQ(w.Anzahl(), static_cast<int>(referenz.size()));
    int32_t bester = -kUnendlich;
    for (const auto& [feld, wert] : referenz) {
      EXPECT_EQ(w.wert[feld], wert) << FeldName(feld);
      bester = std::max(bester, wert);
    }
    uint64_t beste = 0;
    for (const auto& [feld, wert] : referenz) beste |= wert == bester ? uint64_t{1} << feld : 0;
    EXPECT_EQ(w.BesteFelder(), beste);
  }
}

// How far beyond the exact threshold the values still turn exact, and after which midgame
// depth: with a threshold of 2, at 2 empties after depth 2 (all there is), at 4 after
// depth 4, up to 2 + kFernExaktSpanne after depth min(kFernVorlaufTiefe, empties); one
// empty more stays a midgame estimate. The exact values are the minimax ones.
TEST_F(ZugAnalyseTest, TheValuesTurnExactUpToSomeEmptiesBeyondTheThreshold) {
  constexpr int kSchwelle = 2;
  auto analyse = Neu(kSchwelle);
  for (const int leer : {2, 4, kSchwelle + kSpaetExaktSpanne + 1, kSchwelle + kFernExaktSpanne,
                         kSchwelle + kFernExaktSpanne + 1}) {
    SCOPED_TRACE(std::to_string(leer) + " empties");
    TReferenzSpielstand p;
    ASSERT_TRUE(SpielstandFinden(leer, [&](const TReferenzSpielstand& s) {
      return s.brett.LeereFelder() == leer && s.brett.LegaleZuege(s.farbe).size() >= 2;
    }, p));
    const bool exakt = leer <= kSchwelle + kFernExaktSpanne;
    analyse->HoechstTiefeSetzen(exakt ? kAnalyseHoechstTiefe : 3);
    const size_t vorher = protokoll.Gesehen().size();
    analyse->Analysieren(StellungAusBrett(p.brett), p.farbe);
    ASSERT_TRUE(Fertig(*analyse));
    const TZugWerte w = analyse->Werte();
    int tiefste = 0;
    const std::vector<TZugWerte> gesehen = protokoll.Gesehen();
    for (size_t i = vorher; i < gesehen.size(); ++i) tiefste = std::max(tiefste, gesehen[i].tiefe);
    if (!exakt) {
      EXPECT_EQ(w.exakt, 0u);
      EXPECT_EQ(tiefste, 3);
      continue;
    }
    const int vorlauf = leer <= kSchwelle ? kVorlaufTiefe
                        : leer <= kSchwelle + kSpaetExaktSpanne ? kSpaetVorlaufTiefe : kFernVorlaufTiefe;
    EXPECT_EQ(tiefste, std::min(vorlauf, leer));
    EXPECT_TRUE(w.AlleExakt());
    for (const auto& [feld, wert] : ZugWerteReferenz(p.brett, p.farbe)) EXPECT_EQ(w.wert[feld], wert) << FeldName(feld);
  }
}

TEST_F(ZugAnalyseTest, EachMidgameDepthValuesEveryMoveAsASearchAlone) {
  const TReferenzSpielstand p = Mittelspiele(36, 44, 6).at(1);
  const TStellung stellung = StellungAusBrett(p.brett);
  auto analyse = Neu();
  analyse->HoechstTiefeSetzen(5);
  analyse->Analysieren(stellung, p.farbe);
  ASSERT_TRUE(Fertig(*analyse));
  const TZugWerte w = analyse->Werte();
  const TZugWerte alleine = Alleine(stellung, p.farbe, 5);
  EXPECT_EQ(w.tiefe, 5);
  EXPECT_TRUE(w.AlleBewertet());
  EXPECT_EQ(w.exakt, 0u);
  EXPECT_EQ(w.wert, alleine.wert);
  // The depths came one after the other, each with every move.
  const std::vector<TZugWerte> gesehen = protokoll.Gesehen();
  ASSERT_EQ(gesehen.size(), 5u);
  for (size_t i = 0; i < gesehen.size(); ++i) {
    EXPECT_EQ(gesehen[i].tiefe, static_cast<int>(i + 1));
    EXPECT_TRUE(gesehen[i].AlleBewertet());
  }
  // The same position again starts nothing.
  analyse->Analysieren(stellung, p.farbe);
  EXPECT_EQ(analyse->Begonnen(), 1u);
  EXPECT_EQ(analyse->Werte().wert, w.wert);
}

TEST_F(ZugAnalyseTest, ANewPositionOrAStopEndsTheSearchAndNothingOldComesAfter) {
  const std::vector<TReferenzSpielstand> mitte = Mittelspiele(34, 44, 6);
  const TStellung erste = StellungAusBrett(mitte.at(0).brett);
  const TStellung zweite = StellungAusBrett(mitte.at(2).brett);
  const TStellung dritte = StellungAusBrett(mitte.at(1).brett);
  ASSERT_NE(zweite.LegaleFelder(mitte.at(2).farbe), dritte.LegaleFelder(mitte.at(1).farbe));
  // The exact phase: 16 empties, each move solved for a while.
  TReferenzSpielstand spaet;
  ASSERT_TRUE(SpielstandFinden(3, [](const TReferenzSpielstand& s) {
    return s.brett.LeereFelder() == 16 && s.brett.LegaleZuege(s.farbe).size() >= 6;
  }, spaet));
  auto analyse = Neu(16);
  struct TFall {
    const char* name;
    TStellung stellung;
    int farbe;
    std::function<bool(const TZugWerte&)> mitten;  // the old search is well under way
  };
  const std::vector<TFall> faelle = {
      {"midgame", erste, mitte.at(0).farbe, [](const TZugWerte& w) { return w.tiefe >= 3; }},
      {"exact", StellungAusBrett(spaet.brett), spaet.farbe, [](const TZugWerte& w) { return w.exakt != 0; }},
  };
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const uint32_t begonnen = analyse->Begonnen();
    analyse->Analysieren(fall.stellung, fall.farbe);
    ASSERT_TRUE(WartenBis([&] { return fall.mitten(analyse->Werte()); }));
    // Another position: at once the snapshot is the new one's, without values.
    const size_t vorher = protokoll.Waehrend([&] { analyse->Analysieren(zweite, mitte.at(2).farbe); });
    const TZugWerte sofort = analyse->Werte();
    EXPECT_EQ(sofort.farbe, mitte.at(2).farbe);
    EXPECT_EQ(sofort.legal, zweite.LegaleFelder(mitte.at(2).farbe));
    EXPECT_EQ(sofort.bewertet & ~sofort.legal, 0u);
    ASSERT_TRUE(WartenBis([&] { return analyse->Werte().tiefe >= 2; }));
    EXPECT_EQ(analyse->Begonnen(), begonnen + 2);
    // Everything published since is the new position's.
    const std::vector<TZugWerte> gesehen = protokoll.Gesehen();
    for (size_t i = vorher; i < gesehen.size(); ++i) {
      EXPECT_EQ(gesehen[i].legal, sofort.legal) << i;
      EXPECT_EQ(gesehen[i].exakt, 0u) << i;
    }
    // A stop: the thread goes idle with nothing to show, and the next position's search
    // is the next thing published.
    analyse->Anhalten();
    EXPECT_FALSE(analyse->HatAuftrag());
    EXPECT_EQ(analyse->Werte().farbe, 0);
    ASSERT_TRUE(analyse->WartenBisUntaetig(20000));
    const size_t nachStopp = protokoll.Gesehen().size();
    analyse->Analysieren(dritte, mitte.at(1).farbe);
    ASSERT_TRUE(WartenBis([&] { return analyse->Werte().tiefe >= 2; }));
    EXPECT_EQ(analyse->Begonnen(), begonnen + 3);
    const std::vector<TZugWerte> danach = protokoll.Gesehen();
    ASSERT_GT(danach.size(), nachStopp);
    for (size_t i = nachStopp; i < danach.size(); ++i) {
      EXPECT_EQ(danach[i].legal, dritte.LegaleFelder(mitte.at(1).farbe)) << i;
    }
  }
}

TEST_F(ZugAnalyseTest, ASideWithoutAMoveIsDoneAtOnce) {
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(1, [](const TReferenzSpielstand& s) {
    return s.brett.HatZug(s.farbe) && !s.brett.HatZug(3 - s.farbe) && s.brett.LeereFelder() > 1;
  }, p));
  auto analyse = Neu();
  analyse->Analysieren(StellungAusBrett(p.brett), 3 - p.farbe);
  ASSERT_TRUE(Fertig(*analyse));
  EXPECT_EQ(analyse->Werte().legal, 0u);
  EXPECT_EQ(analyse->Werte().bewertet, 0u);
}

// The computer's opponent is to move with the values on, while the computer thinks on
// that time in the position after the expected reply: two searches at once, each with its
// own context and table. Each ends with what it gives alone.
TEST_F(ZugAnalyseTest, BesideAPonderingComputerBothSearchesStayRight) {
  TTestUmgebung umgebung;
  TZaehlZiel ziel;
  TFesteUhr uhr;
  uhr.wert = 1000;
  const TReferenzSpielstand p = Mittelspiele(38, 44, 6).at(0);
  constexpr int kStufeTiefe8 = 2;
  TComputer computer(p.farbe, kStufeTiefe8, 1, 0, true, false, &umgebung, &ziel);
  computer.TickZaehlerSetzen(uhr);
  auto s = Interface(p.brett);
  computer.ZugAnfordern(*s);
  ASSERT_TRUE(WartenBis([&] { return ziel.Zugmeldungen() >= 1; }));
  ASSERT_TRUE(computer.Zustand() == kZustandDenktVoraus || computer.Zustand() == kZustandVorausFertig);
  const TStellung mensch = Gespielt(*s, computer.Zug());
  const TStellung gedacht = computer.Stellung();

  auto analyse = Neu();
  analyse->HoechstTiefeSetzen(6);
  analyse->Analysieren(mensch, 3 - p.farbe);
  ASSERT_TRUE(Fertig(*analyse));
  ASSERT_TRUE(WartenBis([&] { return computer.Zustand() == kZustandVorausFertig; }));

  // The analysis as alone.
  EXPECT_EQ(analyse->Werte().wert, Alleine(mensch, 3 - p.farbe, 6).wert);
  // The computer's thought-ahead move as the root decision alone makes it.
  TSuchKontext k;
  THashTable tabelle(THashTableGenerator::EintraegeFuer(1));
  k.ticks = &uhr;
  k.wurzel = gedacht;
  k.farbe = p.farbe;
  k.stufe = kStufeTiefe8;
  k.hashIndex = 1;
  k.tabelle = &tabelle;
  k.verbrauchteZeit = [] { return int64_t{0}; };
  const TWurzelErgebnis alleine = SucheAusfuehren(k, false);
  EXPECT_EQ(computer.BesterZug(), alleine.zug);
  EXPECT_EQ(computer.ErwarteteAntwort(), alleine.antwort);
}

}  // namespace
