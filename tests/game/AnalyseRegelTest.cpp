// The rules of the analysis: which side is valued in each state of the game, when the
// values wait, what the status bar says; and the state as it is read from a controller of
// two humans (asked to move, stopped, taken back to the start).
#include "game/AnalyseRegel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ScratchEinstellungen.h"
#include "eval/TabellenAufbau.h"
#include "game/AnalyseEinstellungen.h"
#include "game/Einstellungen.h"
#include "game/Spielleitung.h"

namespace {

// A state: who is asked, who is a computer, the game over, the record's side, who can move.
TAnalyseLage Lage(int aktiv, bool computer1, bool computer2, bool beendet = false, int amZug = 1,
                  bool zug1 = true, bool zug2 = true, bool pruefung = false) {
  TAnalyseLage l;
  l.aktiverSpieler = aktiv;
  l.computer = {false, computer1, computer2};
  l.beendet = beendet;
  l.amZug = amZug;
  l.hatZug = {false, zug1, zug2};
  l.pruefungLaeuft = pruefung;
  return l;
}

TEST(AnalyseRegel, DecidesWhichSideIsValuedAndWhenTheValuesWait) {
  struct TFall {
    const char* name;
    TAnalyseLage lage;
    int farbe;
    bool computerDenkt;
  };
  const TFall faelle[] = {
      {"a human is asked", Lage(1, false, true), 1, false},
      {"the other human is asked", Lage(2, false, false), 2, false},
      {"the computer thinks on its own move", Lage(2, false, true), 0, true},
      {"nobody asked: the record's side", Lage(0, false, true, false, 2), 2, false},
      {"nobody asked, the record's side is the computer's", Lage(0, true, true, false, 1), 1, false},
      {"nobody asked and the game over", Lage(0, false, false, true, 1), 0, false},
      {"the side to value has no move", Lage(0, false, false, false, 1, false, true), 0, false},
      {"no side by the record", Lage(0, false, false, false, 0), 0, false},
      {"the review runs", Lage(1, false, true, false, 1, true, true, true), 0, false},
      {"the review runs while the computer thinks", Lage(2, false, true, false, 1, true, true, true), 0, true},
  };
  const TAnalyseRegel regel;
  for (const TFall& f : faelle) {
    const TAnalyseEntscheidung e = regel.Entscheiden(f.lage);
    EXPECT_EQ(e.farbe, f.farbe) << f.name;
    EXPECT_EQ(e.computerDenkt, f.computerDenkt) << f.name;
  }
}

TEST(AnalyseRegel, TheStatusFollowsTheToggleThePausesAndTheSnapshot) {
  TZugWerte keine, tiefe, teil, alle;
  for (TZugWerte* w : {&keine, &tiefe, &teil, &alle}) {
    w->farbe = 1;
    w->legal = w->bewertet = 0b111;
  }
  keine.bewertet = 0;
  tiefe.tiefe = teil.tiefe = 6;
  teil.exakt = 0b010;
  alle.exakt = 0b111;
  const TAnalyseEntscheidung bewerten{1, false}, denkt{0, true};
  struct TFall {
    const char* name;
    bool an;
    TAnalyseEntscheidung e;
    bool pruefung, auftrag;
    const TZugWerte* werte;
    TZugwertStatus status;
  };
  const TFall faelle[] = {
      {"off", false, bewerten, false, true, &alle, TZugwertStatus::Aus},
      {"the review before the computer", true, denkt, true, false, &keine, TZugwertStatus::Pruefung},
      {"the computer thinks", true, denkt, false, false, &keine, TZugwertStatus::Pause},
      {"nothing to value", true, {}, false, false, &keine, TZugwertStatus::Aus},
      {"waiting for a depth", true, bewerten, false, true, &keine, TZugwertStatus::Warten},
      {"a depth done", true, bewerten, false, true, &tiefe, TZugwertStatus::Tiefe},
      {"some exact", true, bewerten, false, true, &teil, TZugwertStatus::TeilExakt},
      {"all exact", true, bewerten, false, true, &alle, TZugwertStatus::Exakt},
  };
  for (const TFall& f : faelle) {
    EXPECT_EQ(TAnalyseRegel::Status(f.an, f.e, f.pruefung, f.auftrag, *f.werte), f.status) << f.name;
  }
}

TEST(AnalyseRegel, OnlyForHumansLeavesTheComputersSideWithoutValues) {
  TAnalyseEinstellungen e;
  e.nurMensch = true;
  const TAnalyseRegel regel(e);
  // Asked: the human's side as before, the thinking computer as before.
  EXPECT_EQ(regel.Entscheiden(Lage(1, false, true)).farbe, 1);
  EXPECT_TRUE(regel.Entscheiden(Lage(2, false, true)).computerDenkt);
  // Nobody asked: the record's side only when a human plays it.
  EXPECT_EQ(regel.Entscheiden(Lage(0, false, true, false, 2)).farbe, 0);
  EXPECT_EQ(regel.Entscheiden(Lage(0, false, true, false, 1)).farbe, 1);
  EXPECT_EQ(regel.Entscheiden(Lage(0, true, true, false, 1)).farbe, 0);
  EXPECT_EQ(regel.Entscheiden(Lage(0, false, false, false, 2)).farbe, 2);
}

TEST(AnalyseRegel, TheBoardShowsTheChosenValuesWithThoseEqualInWholeDiscs) {
  // Values in evaluation units on squares 0.. : +6.00, +5.60 (shows +6), +4, 0, -2.40, -10.
  const int32_t werte[] = {600, 560, 400, 0, -240, -1000};
  TZugWerte w;
  w.farbe = 1;
  w.tiefe = 8;
  for (int feld = 0; feld < 6; ++feld) {
    w.wert[feld] = werte[feld];
    w.legal |= uint64_t{1} << feld;
  }
  w.bewertet = w.legal;
  w.exakt = 0b101010;
  struct TFall {
    const char* name;
    TZugwertAuswahl auswahl;
    int anzahl;
    uint64_t gezeigt;
  };
  const TFall faelle[] = {
      {"every move", TZugwertAuswahl::Alle, 3, 0b111111},
      {"the best, with the one equal in discs", TZugwertAuswahl::Bester, 3, 0b000011},
      {"the best three", TZugwertAuswahl::BesteN, 3, 0b000111},
      {"the best two: the second equals the first", TZugwertAuswahl::BesteN, 2, 0b000011},
      {"the best four", TZugwertAuswahl::BesteN, 4, 0b001111},
      {"more than there are", TZugwertAuswahl::BesteN, 10, 0b111111},
  };
  for (const TFall& f : faelle) {
    TAnalyseEinstellungen e;
    e.auswahl = f.auswahl;
    e.anzahl = f.anzahl;
    const TZugWerte z = TAnalyseRegel(e).Zeigbar(w);
    EXPECT_EQ(z.bewertet, f.gezeigt) << f.name;
    EXPECT_EQ(z.exakt, w.exakt & f.gezeigt) << f.name;
    EXPECT_EQ(z.legal, w.legal) << f.name;
    EXPECT_EQ(z.tiefe, w.tiefe) << f.name;
    EXPECT_EQ(z.BesteFelder(), w.BesteFelder()) << f.name;
  }
  // A snapshot of fewer values, or none, stays as it is.
  TAnalyseEinstellungen bester;
  bester.auswahl = TZugwertAuswahl::Bester;
  TZugWerte einer = w;
  einer.bewertet = 0b000100;
  EXPECT_EQ(TAnalyseRegel(bester).Zeigbar(einer).bewertet, 0b000100u);
  EXPECT_EQ(TAnalyseRegel(bester).Zeigbar(TZugWerte{}).bewertet, 0u);
}

TEST(AnalyseEinstellungen, AreStoredTogetherAndReadBackWithDefaultsForWhatIsWrong) {
  TScratchEinstellungen einstellungen("orvandel-analyseeinst-", true);
  // Nothing stored: the defaults, the review's depth and threshold of the command line.
  const TAnalyseEinstellungen vorgabe = TAnalyseEinstellungen::Laden();
  EXPECT_EQ(vorgabe, TAnalyseEinstellungen{});
  EXPECT_EQ(vorgabe.pruefungTiefe, 12);
  EXPECT_EQ(vorgabe.pruefungExaktAb, 20);
  EXPECT_EQ(vorgabe.auswahl, TZugwertAuswahl::Alle);
  // Stored and read back.
  TAnalyseEinstellungen e;
  e.auswahl = TZugwertAuswahl::BesteN;
  e.anzahl = 5;
  e.nurMensch = true;
  e.pruefungTiefe = 16;
  e.pruefungExaktAb = 22;
  e.Speichern();
  EXPECT_EQ(TAnalyseEinstellungen::Laden(), e);
  EXPECT_EQ(LeseZahl(kAuswertungsSchluessel, kPruefungTiefe, 0), 16);
  // Values out of range read as their defaults, each on its own.
  const struct {
    const char* name;
    int32_t wert;
  } falsch[] = {{kZugwerteAuswahl, 3}, {kZugwerteAnzahl, 1}, {kZugwerteNurMensch, 2}, {kPruefungTiefe, 0},
                {kPruefungExaktAb, 65}};
  for (const auto& f : falsch) SchreibeZahl(kAuswertungsSchluessel, f.name, f.wert);
  EXPECT_EQ(TAnalyseEinstellungen::Laden(), TAnalyseEinstellungen{});
}

class AnalyseRegelLeitung : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
  void SetUp() override {
    einstellungen.emplace("orvandel-analyseregel-", true);
    SchreibeText("Konfiguration Spieler", "Spieler 1", "Mensch");
    SchreibeText("Konfiguration Spieler", "Spieler 2", "Mensch");
    TSpielleitungsRahmen rahmen;
    rahmen.buchDatei = "";
    leitung = std::make_unique<TSpielleitung>(rahmen);
  }
  void TearDown() override {
    leitung.reset();
    einstellungen.reset();
  }
  std::optional<TScratchEinstellungen> einstellungen;
  std::unique_ptr<TSpielleitung> leitung;
};

TEST_F(AnalyseRegelLeitung, ReadsTheStateOfTheController) {
  TSpielleitung& s = *leitung;
  s.NeuesSpiel();
  TAnalyseLage l = TAnalyseRegel::Lage(s, false);
  EXPECT_EQ(l.aktiverSpieler, 1);
  EXPECT_FALSE(l.computer[1] || l.computer[2]);
  EXPECT_TRUE(l.hatZug[1] && l.hatZug[2]);
  EXPECT_EQ(l.amZug, 1);

  // f5 played, then stopped: nobody is asked, the record says White.
  s.ZugVerarbeiten({1, 44});
  ASSERT_EQ(s.Partie().Anzahl(), 1);
  s.ZugStoppen();
  l = TAnalyseRegel::Lage(s, true);
  EXPECT_EQ(l.aktiverSpieler, 0);
  EXPECT_EQ(l.amZug, 2);
  EXPECT_TRUE(l.pruefungLaeuft);
  EXPECT_EQ(TAnalyseRegel().Entscheiden(TAnalyseRegel::Lage(s, false)).farbe, 2);

  // Back at the start of a record with a move: the first entry's colour moves there.
  s.Zurueck();
  l = TAnalyseRegel::Lage(s, false);
  ASSERT_EQ(s.Partie().Index(), 0);
  EXPECT_EQ(l.amZug, 1);
  EXPECT_FALSE(l.beendet);

  // A set-up start whose side to move has no move: its pass is entry 1, and back at the
  // start the values are for the other side, which moves there.
  TStartStellung start;
  start.felder.fill(0);
  start.felder[0] = 1;   // a1 Black
  start.felder[1] = 2;   // a2 White: Black's a3, White has nothing to take
  start.amZug = 2;
  ASSERT_EQ(start.Art(), TStartStellung::TArt::PassZuerst);
  ASSERT_TRUE(s.StellungStarten(start));
  ASSERT_EQ(s.Partie().Anzahl(), 1);
  EXPECT_TRUE(s.Partie().Eintrag(1).pass);
  s.ZugVerarbeiten({1, 2});
  ASSERT_EQ(s.Partie().Anzahl(), 2);
  s.ZumAnfang();
  l = TAnalyseRegel::Lage(s, false);
  EXPECT_EQ(l.aktiverSpieler, 0);
  EXPECT_EQ(l.amZug, 1);
  EXPECT_EQ(TAnalyseRegel().Entscheiden(l).farbe, 1);
}

}  // namespace
