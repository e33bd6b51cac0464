// The pattern evaluation's commands run as the built program: gen-pattern's exact labels
// against a plain minimax on the reference board, its game labels, a resumed run equal to
// a fresh one, the plan for a job runner; fit-pattern writes weights that load; match-pattern
// plays every opening with both colours at every depth; bad arguments are refused.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "eval/MusterBewertung.h"
#include "reference/ReferenzBrett.h"
#include "tools/CliOrdnerTest.h"
#include "tools/Trainingsdaten.h"

namespace {

class MusterBefehleTest : public TCliOrdnerTest {};

std::vector<std::string> Zeilen(const std::string& datei) {
  std::ifstream ein(datei);
  std::vector<std::string> z;
  for (std::string zeile; std::getline(ein, zeile);) z.push_back(zeile);
  return z;
}

// Final disc difference for `farbe` with perfect play, empties to the winner.
int Minimax(const TReferenzBrett& b, int farbe, bool gepasst = false) {
  const std::vector<int> zuege = b.LegaleZuege(farbe);
  if (zuege.empty()) {
    if (gepasst) {
      int d = b.Steine(farbe) - b.Steine(3 - farbe);
      if (d > 0) d += b.LeereFelder();
      if (d < 0) d -= b.LeereFelder();
      return d;
    }
    return -Minimax(b, 3 - farbe, true);
  }
  int bester = -65;
  for (int feld : zuege) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    bester = std::max(bester, -Minimax(kind, 3 - farbe));
  }
  return bester;
}

std::vector<std::string> Gen(const std::string& aus, const std::string& spiele, const std::string& threads) {
  return {"gen-pattern", "--out", aus, "--games", spiele, "--threads", threads, "--exact", "10", "--all-moves", "8",
          "--depth", "1", "--random", "2-6", "--seed", "3"};
}

TEST_F(MusterBefehleTest, GenPatternExakteWerteUndPartieLabels) {
  const std::string daten = Pfad("d.txt");
  const TCliLauf lauf = CliStarten(Gen(daten, "0-4", "2"));
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  std::vector<TTrainingsStellung> stellungen;
  std::string fehler;
  ASSERT_TRUE(TrainingsdatenLesen(daten, stellungen, fehler)) << fehler;
  std::map<int64_t, std::pair<int, int32_t>> ersteExakte;  // per game: empties and label of its first solved position
  std::map<int64_t, std::set<int32_t>> partieLabels;
  int geprueft = 0, nebenzuege = 0;
  for (const TTrainingsStellung& t : stellungen) {
    const int leer = t.p.stellung.Leer();
    ASSERT_TRUE(t.p.stellung.HatZug(t.p.farbe));
    if (t.art == kArtPartie) {
      EXPECT_GT(leer, 10);
      partieLabels[t.partie].insert(t.wert);
      continue;
    }
    EXPECT_LE(leer, t.art == kArtNebenzug ? 7 : 10);
    nebenzuege += t.art == kArtNebenzug;
    if (t.art == kArtExakt) {
      auto [it, neu] = ersteExakte.emplace(t.partie, std::make_pair(leer, t.wert));
      if (!neu && leer > it->second.first) it->second = {leer, t.wert};
    }
    if (leer > 7) continue;
    TReferenzBrett b = TReferenzBrett::LeeresBrett();
    for (int f = 0; f < 64; ++f) b.Setzen(f, t.p.stellung.FeldInhalt(f));
    const int wert = Minimax(b, t.p.farbe);
    EXPECT_EQ(t.wert, 100 * (t.p.farbe == kFarbe1 ? wert : -wert)) << TrainingsZeile(t);
    ++geprueft;
  }
  EXPECT_GT(geprueft, 30);
  EXPECT_GT(nebenzuege, 10);
  ASSERT_EQ(partieLabels.size(), 4u);
  for (const auto& [partie, labels] : partieLabels) {
    ASSERT_EQ(labels.size(), 1u) << "game " << partie;
    EXPECT_EQ(*labels.begin(), ersteExakte[partie].second) << "game " << partie;
  }
}

TEST_F(MusterBefehleTest, GenPatternFaehrtNachAbbruchFort) {
  const std::string frisch = Pfad("frisch.txt"), fortgesetzt = Pfad("fort.txt");
  ASSERT_EQ(CliStarten(Gen(frisch, "0-5", "1")).code, 0);
  ASSERT_EQ(CliStarten(Gen(fortgesetzt, "0-2", "1")).code, 0);
  {
    std::ofstream(fortgesetzt, std::ios::app) << "---------------------------OX------XO-----";  // cut mid-line
  }
  const TCliLauf lauf = CliStarten(Gen(fortgesetzt, "0-5", "2"));
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  EXPECT_NE(lauf.ausgabe.find("games: 3 (2 before)"), std::string::npos) << lauf.ausgabe;
  std::vector<std::string> a = Zeilen(frisch), b = Zeilen(fortgesetzt);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const std::string& z) { return z.rfind("# game ", 0) == 0; }), 5);
}

TEST_F(MusterBefehleTest, GenPatternPlanFuerEinenJobRunner) {
  const std::string plan = Pfad("jobs.txt");
  const TCliLauf lauf =
      CliStarten({"gen-pattern", "--plan", plan, "--games", "10", "--per-job", "4", "--dir", "/data/x", "--exact", "20"});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  const std::vector<std::string> z = Zeilen(plan);
  ASSERT_EQ(z.size(), 3u);
  const char* bereiche[] = {"--games 0-4 ", "--games 4-8 ", "--games 8-10 "};
  for (size_t i = 0; i < z.size(); ++i) {
    EXPECT_NE(z[i].find("gen-pattern " + std::string(bereiche[i]) + "--out /data/x/teil-0000" + std::to_string(i) + ".txt"),
              std::string::npos)
        << z[i];
    EXPECT_NE(z[i].find(" --exact 20"), std::string::npos) << z[i];
    EXPECT_EQ(z[i].find("--plan"), std::string::npos) << z[i];
  }
}

TEST_F(MusterBefehleTest, FitPatternSchreibtLesbareGewichte) {
  const std::string daten = Pfad("d.txt"), gewichte = Pfad("w.dat");
  ASSERT_EQ(CliStarten(Gen(daten, "0-10", "2")).code, 0);
  const TCliLauf lauf = CliStarten(
      {"fit-pattern", "--data", daten, "--out", gewichte, "--iterations", "5", "--threads", "2", "--mobility"});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  EXPECT_NE(lauf.ausgabe.find("empties  positions  described  pattern"), std::string::npos) << lauf.ausgabe;
  TMusterBewertung b;
  std::string fehler;
  ASSERT_TRUE(b.Laden(gewichte, fehler)) << fehler;
  EXPECT_EQ(b.Merkmale(), TMusterBewertung::kMitMobilitaet);
  EXPECT_EQ(b.Phasen(), 31);
}

TEST_F(MusterBefehleTest, MatchPatternJedeEroeffnungMitBeidenFarben) {
  const std::string gewichte = std::string(ORVANDEL_QUELLORDNER) + "/data/Patterns.dat";
  const TCliLauf lauf =
      CliStarten({"match-pattern", "--patterns", gewichte, "--openings", "2", "--depth", "1,2", "--threads", "2"});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  EXPECT_NE(lauf.ausgabe.find("depth 1: pattern "), std::string::npos) << lauf.ausgabe;
  EXPECT_NE(lauf.ausgabe.find(" of 4 games: "), std::string::npos) << lauf.ausgabe;
  EXPECT_NE(lauf.ausgabe.find("depth 2: pattern "), std::string::npos) << lauf.ausgabe;
}

TEST_F(MusterBefehleTest, FalscheArgumente) {
  const std::string daten = Pfad("d.txt");
  const std::vector<std::vector<std::string>> faelle = {
      {"gen-pattern", "--out", daten},
      {"gen-pattern", "--games", "0-4"},
      {"gen-pattern", "--out", daten, "--games", "4-2"},
      {"gen-pattern", "--out", daten, "--games", "0-4", "--exact", "31"},
      {"gen-pattern", "--plan", daten, "--games", "10"},
      {"fit-pattern", "--out", daten},
      {"fit-pattern", "--data", "/nonexistent/d.txt", "--out", daten},
      {"fit-pattern", "--data", daten, "--out", daten, "--ridge", "-1"},
      {"match-pattern", "--patterns", "/nonexistent/Patterns.dat"},
      {"match-pattern", "--depth", "0"},
      {"match-pattern", "--plies", "9-3"},
  };
  for (const std::vector<std::string>& f : faelle) {
    const TCliLauf lauf = CliStarten(f);
    std::string text;
    for (const std::string& a : f) text += a + " ";
    EXPECT_EQ(lauf.code, 2) << text;
    EXPECT_NE(lauf.fehler.find("orvandel-cli " + f[0]), std::string::npos) << text << "\n" << lauf.fehler;
  }
}

}  // namespace
