// The weight-fitting commands run as the built program: gen gives the same file whatever
// the number of jobs, writes each position once, and its labels from the exact-play
// stage agree with label's own solves; fit writes a source file that reads back with the
// given rows unchanged; a match of a table against itself scores exactly half, because
// each opening is played once with each colour by identical players.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "tools/Merkmale.h"
#include "tools/Trainingsdaten.h"
#include "tools/CliProgramm.h"

namespace {

using TLauf = TCliLauf;

// Output and errors together, as the messages come.
TLauf Starten(const std::vector<std::string>& argumente) {
  TCliOptionen optionen;
  optionen.fehlerInAusgabe = true;
  return CliStarten(argumente, optionen);
}

std::string Lesen(const std::string& datei) {
  std::ifstream ein(datei);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

class TrainingsBefehleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
  void SetUp() override {
    if (!std::ifstream(Programm()).good()) FAIL() << "orvandel-cli not found at " << Programm();
    ordner_ = ::testing::TempDir() + "orvandel-training-" + std::to_string(::getpid()) + "-";
  }
  void TearDown() override {
    for (const std::string& d : dateien_) std::remove(d.c_str());
  }
  std::string Datei(const std::string& name) {
    dateien_.push_back(ordner_ + name);
    return dateien_.back();
  }

 private:
  std::string ordner_;
  std::vector<std::string> dateien_;
};

// gen with OUT and JOBS.
std::vector<std::string> Gen(const std::string& aus, const char* jobs) {
  return {"gen", "--out", aus, "--jobs", jobs, "--games", "6", "--depth", "2", "--exact", "8", "--random", "2-6",
          "--seed", "4"};
}

TEST_F(TrainingsBefehleTest, GenIstUnabhaengigVonDenJobsUndOhneDoppelte) {
  const std::string eins = Datei("gen1.txt"), drei = Datei("gen3.txt");
  const TLauf a = Starten(Gen(eins, "1"));
  ASSERT_EQ(a.code, 0) << a.ausgabe;
  const TLauf b = Starten(Gen(drei, "3"));
  ASSERT_EQ(b.code, 0) << b.ausgabe;
  ASSERT_FALSE(Lesen(eins).empty());
  EXPECT_EQ(Lesen(eins), Lesen(drei));

  std::vector<TTrainingsStellung> stellungen;
  std::string fehler;
  ASSERT_TRUE(TrainingsdatenLesen(eins, stellungen, fehler)) << fehler;
  std::set<std::array<uint32_t, 4>> schluessel;
  std::map<int64_t, int32_t> ergebnis;  // every line of a game carries its result
  for (const TTrainingsStellung& t : stellungen) {
    EXPECT_TRUE(schluessel.insert(TEroeffnungsbuch::Schluessel(t.p.stellung, t.p.farbe)).second);
    EXPECT_TRUE(t.p.stellung.HatZug(t.p.farbe));
    EXPECT_EQ(t.art, t.p.stellung.Leer() <= 8 ? kArtExakt : kArtPartie);
    EXPECT_EQ(t.wert % 100, 0);
    const auto [it, neu] = ergebnis.emplace(t.partie, t.wert);
    if (!neu) {
      EXPECT_EQ(it->second, t.wert) << "game " << t.partie;
    }
  }
  EXPECT_EQ(ergebnis.size(), 6u);
}

// Perfect play from 8 empties: every exact label of gen is the solved value.
TEST_F(TrainingsBefehleTest, LabelBestaetigtDieExaktenLabelsVonGen) {
  const std::string daten = Datei("gen.txt"), exakt = Datei("exakt.txt");
  ASSERT_EQ(Starten(Gen(daten, "2")).code, 0);
  const TLauf l = Starten({"label", daten, exakt, "--min-empties", "1", "--max-empties", "8", "--jobs", "2"});
  ASSERT_EQ(l.code, 0) << l.ausgabe;
  std::vector<TTrainingsStellung> vorher, nachher;
  std::string fehler;
  ASSERT_TRUE(TrainingsdatenLesen(daten, vorher, fehler));
  ASSERT_TRUE(TrainingsdatenLesen(exakt, nachher, fehler));
  std::vector<TTrainingsStellung> erwartet;
  for (const TTrainingsStellung& t : vorher) {
    if (t.p.stellung.Leer() <= 8) erwartet.push_back(t);
  }
  ASSERT_EQ(nachher.size(), erwartet.size());
  ASSERT_FALSE(nachher.empty());
  for (size_t i = 0; i < nachher.size(); ++i) EXPECT_EQ(TrainingsZeile(nachher[i]), TrainingsZeile(erwartet[i]));
}

TEST_F(TrainingsBefehleTest, FitSchreibtEineLesbareTabelle) {
  const std::string daten = Datei("gen.txt"), quelle = Datei("Gewichte.cpp");
  ASSERT_EQ(Starten(Gen(daten, "2")).code, 0);
  {
    std::ofstream kopie(quelle);
    kopie << Lesen(std::string(ORVANDEL_QUELLORDNER) + "/eval/Gewichte.cpp");
  }
  const TLauf f = Starten({"fit", "--data", daten, "--ridge", "100", "--smooth", "100", "--out", quelle});
  ASSERT_EQ(f.code, 0) << f.ausgabe;
  EXPECT_NE(f.ausgabe.find("held-out prediction error"), std::string::npos) << f.ausgabe;
  TGewichtsTabelle tabelle;
  std::string fehler;
  ASSERT_TRUE(GewichteLesen(quelle, tabelle, fehler)) << fehler;
  const TGewichtsTabelle eingebaut = EingebauteGewichte();
  for (const int f : kFesteZeilen) EXPECT_EQ(tabelle[f], eingebaut[f]) << "row " << f;
  EXPECT_NE(tabelle, eingebaut);
  EXPECT_NE(Lesen(quelle).find("Generated by `orvandel-cli fit`"), std::string::npos);
}

TEST_F(TrainingsBefehleTest, MatchGegenSichSelbstIstGenauHalb) {
  const std::string quelle = std::string(ORVANDEL_QUELLORDNER) + "/eval/Gewichte.cpp";
  const TLauf m = Starten({"match", "--weights", quelle, "--openings", "3", "--level", "0", "--jobs", "2"});
  ASSERT_EQ(m.code, 0) << m.ausgabe;
  EXPECT_NE(m.ausgabe.find("games: 6 "), std::string::npos) << m.ausgabe;
  EXPECT_NE(m.ausgabe.find("points for A: 3.0 of 6 (50.0 %)"), std::string::npos) << m.ausgabe;
  EXPECT_NE(m.ausgabe.find("mean disc difference for A: +0.00"), std::string::npos) << m.ausgabe;
  // A missing weight file is refused.
  EXPECT_EQ(Starten({"match", "--weights", "/nonexistent/Gewichte.cpp", "--openings", "1"}).code, 2);
}

}  // namespace
