// The search commands of orvandel-cli, run as the built program: solve on the public
// end-game positions (the best result is the first of each line), solve of a position
// that must pass and of a finished game, search and eval output, and the exit code and
// message for every bad argument.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/CliProgramm.h"

namespace {

using TLauf = TCliLauf;

TLauf Starten(const std::vector<std::string>& argumente) { return CliStarten(argumente); }

class BefehleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::ifstream(Programm()).good()) FAIL() << "orvandel-cli not found at " << Programm() << " (build it first)";
  }
};

// A line of the public file: position text, then "; MOVE:+N" entries, best first.
struct TOeffentlicheStellung {
  std::string zeile;
  std::string stellung;            // board, blank, side
  int bester = 0;                  // disc difference of the first entry
  std::vector<std::string> zuege;  // moves (lower case) with that result
};

std::vector<TOeffentlicheStellung> OeffentlicheStellungen() {
  std::vector<TOeffentlicheStellung> stellungen;
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  if (quelle == nullptr) quelle = ORVANDEL_QUELLORDNER;
  std::ifstream ein(std::string(quelle) + "/tests/data/endgame-public.txt");
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.size() < 66) continue;
    TOeffentlicheStellung s;
    s.zeile = zeile;
    s.stellung = zeile.substr(0, 66);
    // Entries "; G8:+18", best first.
    bool erster = true;
    for (size_t i = zeile.find(':'); i != std::string::npos; i = zeile.find(':', i + 1)) {
      if (i < 2) continue;
      const int wert = std::stoi(zeile.substr(i + 1));
      if (erster) s.bester = wert;
      erster = false;
      if (wert != s.bester) continue;
      s.zuege.push_back(std::string{static_cast<char>(zeile[i - 2] - 'A' + 'a'), zeile[i - 1]});
    }
    stellungen.push_back(s);
  }
  return stellungen;
}

// The text after `vor` up to the next blank or line end, for every occurrence.
std::vector<std::string> Nach(const std::string& text, const std::string& vor) {
  std::vector<std::string> teile;
  for (size_t i = text.find(vor); i != std::string::npos; i = text.find(vor, i + 1)) {
    const size_t anfang = i + vor.size();
    teile.push_back(text.substr(anfang, text.find_first_of(" \n", anfang) - anfang));
  }
  return teile;
}

// The (move, result) pairs of every result line "best: MOVE  result: TEXT".
std::vector<std::pair<std::string, std::string>> Ergebnisse(const std::string& ausgabe) {
  std::vector<std::pair<std::string, std::string>> e;
  const std::vector<std::string> zuege = Nach(ausgabe, "best: ");
  const std::vector<std::string> werte = Nach(ausgabe, "  result: ");
  for (size_t i = 0; i < zuege.size() && i < werte.size(); ++i) e.emplace_back(zuege[i], werte[i]);
  return e;
}

// Whether the output has a line "<vor><whole number>".
bool ZahlZeile(const std::string& ausgabe, const std::string& vor) {
  const std::vector<std::string> teile = Nach(ausgabe, vor);
  if (teile.size() != 1 || teile[0].empty()) return false;
  const size_t ab = teile[0][0] == '-' ? 1 : 0;
  return teile[0].size() > ab && teile[0].find_first_not_of("0123456789", ab) == std::string::npos;
}

std::string ScheibenText(int wert) {
  std::string text = std::to_string(wert);
  if (wert > 0) text.insert(text.begin(), '+');
  return text;
}

// Lines 2, 4, 5 and 7 of the file solve in well under a second each.
constexpr int kGuenstig[] = {1, 3, 4, 6};

TEST_F(BefehleTest, SolveFindetDieBestenErgebnisse) {
  const std::vector<TOeffentlicheStellung> alle = OeffentlicheStellungen();
  ASSERT_GE(alle.size(), 7u) << "tests/data/endgame-public.txt not found";
  // A file with the cheap lines, the result lists left in (text after the side is ignored).
  char datei[] = "/tmp/orvandel-solve-XXXXXX";
  const int fd = mkstemp(datei);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream aus(datei);
    aus << "# cheap public positions\n\n";
    for (int i : kGuenstig) aus << alle[i].zeile << "\n";
  }
  const TLauf lauf = Starten({"solve", datei});
  std::remove(datei);
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  const auto ergebnisse = Ergebnisse(lauf.ausgabe);
  ASSERT_EQ(ergebnisse.size(), std::size(kGuenstig)) << lauf.ausgabe;
  for (size_t j = 0; j < ergebnisse.size(); ++j) {
    const TOeffentlicheStellung& s = alle[kGuenstig[j]];
    EXPECT_EQ(ergebnisse[j].second, ScheibenText(s.bester)) << s.stellung;
    EXPECT_NE(std::find(s.zuege.begin(), s.zuege.end(), ergebnisse[j].first), s.zuege.end()) << s.stellung;
  }
  EXPECT_NE(lauf.ausgabe.find("total: 4 positions"), std::string::npos);
  // The report lines are printed too.
  EXPECT_NE(lauf.ausgabe.find("Endgame search, depth 14"), std::string::npos);
}

TEST_F(BefehleTest, SolveEinerStellungInEinemOderZweiArgumenten) {
  const std::vector<TOeffentlicheStellung> alle = OeffentlicheStellungen();
  ASSERT_GE(alle.size(), 7u) << "tests/data/endgame-public.txt not found";
  const TOeffentlicheStellung& s = alle[4];
  const TLauf eins = Starten({"solve", s.stellung, "--quiet", "--hash", "2"});
  const TLauf zwei = Starten({"solve", s.stellung.substr(0, 64), s.stellung.substr(65), "--complete"});
  for (const TLauf* l : {&eins, &zwei}) {
    ASSERT_EQ(l->code, 0) << l->fehler;
    const auto e = Ergebnisse(l->ausgabe);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].second, ScheibenText(s.bester));
  }
  EXPECT_EQ(eins.ausgabe.find("Endgame search"), std::string::npos);
  const TLauf sieg = Starten({"solve", s.stellung, "--winloss", "--quiet"});
  ASSERT_EQ(sieg.code, 0);
  const auto e = Ergebnisse(sieg.ausgabe);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].second, s.bester > 0 ? "Win" : (s.bester == 0 ? "Draw" : "Loss"));
}

TEST_F(BefehleTest, SolveMitPassUndNachSpielende) {
  // X cannot move; O takes b1 with c1 and wins 3-0, the 61 empties to the winner.
  const std::string brett = "OX" + std::string(62, '-');
  const TLauf pass = Starten({"solve", brett + " X", "--quiet"});
  ASSERT_EQ(pass.code, 0) << pass.fehler;
  EXPECT_NE(pass.ausgabe.find("X has no legal move: solving for O after the pass"), std::string::npos);
  const auto e = Ergebnisse(pass.ausgabe);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0], (std::pair<std::string, std::string>{"c1", "+64"}));
  const TLauf ende = Starten({"solve", "XX" + std::string(62, '-') + " O"});
  ASSERT_EQ(ende.code, 0);
  EXPECT_NE(ende.ausgabe.find("game over, neither side can move: -64 discs for O"), std::string::npos);
}

TEST_F(BefehleTest, SolveMitDemAnalyseLoeser) {
  // Every 14- and 16-empty public line in a file: the same result lines as the engine's
  // solve, without its report lines; with --complete one line per move before the result.
  const std::vector<TOeffentlicheStellung> alle = OeffentlicheStellungen();
  ASSERT_GE(alle.size(), 10u) << "tests/data/endgame-public.txt not found";
  char datei[] = "/tmp/orvandel-solve-XXXXXX";
  const int fd = mkstemp(datei);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream aus(datei);
    for (size_t i = 0; i < 10; ++i) aus << alle[i].zeile << "\n";
  }
  const TLauf lauf = Starten({"solve", datei, "--analysis"});
  std::remove(datei);
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  const auto ergebnisse = Ergebnisse(lauf.ausgabe);
  ASSERT_EQ(ergebnisse.size(), 10u) << lauf.ausgabe;
  for (size_t j = 0; j < ergebnisse.size(); ++j) {
    EXPECT_EQ(ergebnisse[j].second, ScheibenText(alle[j].bester)) << alle[j].stellung;
    EXPECT_NE(std::find(alle[j].zuege.begin(), alle[j].zuege.end(), ergebnisse[j].first), alle[j].zuege.end())
        << alle[j].stellung;
  }
  EXPECT_NE(lauf.ausgabe.find("total: 10 positions"), std::string::npos);
  EXPECT_EQ(lauf.ausgabe.find("Endgame search"), std::string::npos);

  // Line 4 (a draw, two best moves): every move and the win/loss text.
  const TLauf alleZuege = Starten({"solve", alle[3].stellung, "--analysis", "--complete", "--winloss"});
  ASSERT_EQ(alleZuege.code, 0) << alleZuege.fehler;
  EXPECT_NE(alleZuege.ausgabe.find(" h8: +0 discs\n"), std::string::npos) << alleZuege.ausgabe;
  EXPECT_NE(alleZuege.ausgabe.find(" h2: -26 discs\n"), std::string::npos) << alleZuege.ausgabe;
  const auto e = Ergebnisse(alleZuege.ausgabe);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].second, "Draw");

  // A pass and a finished game, as the engine's solve reports them.
  const TLauf pass = Starten({"solve", "OX" + std::string(62, '-') + " X", "--analysis"});
  ASSERT_EQ(pass.code, 0) << pass.fehler;
  EXPECT_NE(pass.ausgabe.find("X has no legal move: solving for O after the pass"), std::string::npos);
  EXPECT_EQ(Ergebnisse(pass.ausgabe), (std::vector<std::pair<std::string, std::string>>{{"c1", "+64"}}));
  const TLauf ende = Starten({"solve", "XX" + std::string(62, '-') + " O", "--analysis"});
  ASSERT_EQ(ende.code, 0);
  EXPECT_NE(ende.ausgabe.find("game over, neither side can move: -64 discs for O"), std::string::npos);
}

TEST_F(BefehleTest, SearchUndEval) {
  const std::string start = "---------------------------OX------XO--------------------------- X";
  const TLauf zufall = Starten({"search", start, "--level", "3"});
  ASSERT_EQ(zufall.code, 0) << zufall.fehler;
  EXPECT_NE(zufall.ausgabe.find("Random move: "), std::string::npos);
  EXPECT_EQ(zufall.ausgabe.find("Midgame search"), std::string::npos);

  const std::string mitte = "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X";
  const TLauf suche = Starten({"search", mitte, "--level", "1", "--hash", "1", "--variation", "2"});
  ASSERT_EQ(suche.code, 0) << suche.fehler;
  const std::vector<std::string> gewaehlt = Nach(suche.ausgabe, "Move selected: ");
  const std::vector<std::string> zug = Nach(suche.ausgabe, "\nmove: ");
  const std::vector<std::string> antwort = Nach(suche.ausgabe, "  reply: ");
  ASSERT_EQ(gewaehlt.size(), 1u) << suche.ausgabe;
  ASSERT_EQ(zug.size(), 1u) << suche.ausgabe;
  ASSERT_EQ(antwort.size(), 1u) << suche.ausgabe;
  EXPECT_EQ(gewaehlt[0], zug[0]);
  EXPECT_EQ(zug[0].size(), 2u);
  EXPECT_EQ(antwort[0].size(), 2u);
  EXPECT_NE(suche.ausgabe.find("Midgame search, depth 5"), std::string::npos);
  EXPECT_NE(suche.ausgabe.find("Usage of hash table: "), std::string::npos);

  const TLauf bewertung = Starten({"eval", mitte});
  ASSERT_EQ(bewertung.code, 0) << bewertung.fehler;
  EXPECT_TRUE(ZahlZeile(bewertung.ausgabe, "StatischeBewertung (side to move): ")) << bewertung.ausgabe;
  EXPECT_TRUE(ZahlZeile(bewertung.ausgabe, "quiet search, depth 0 (side to move): ")) << bewertung.ausgabe;

  // The pattern evaluation: the shipped weights value a position and its mirror image
  // (columns reversed) alike; without weights a message and the rest as before.
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  const std::string gewichte = std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat";
  std::string spiegel = mitte;
  for (int r = 0; r < 8; ++r) std::reverse(spiegel.begin() + 8 * r, spiegel.begin() + 8 * r + 8);
  const TLauf muster = Starten({"eval", mitte, "--patterns", gewichte});
  const TLauf gespiegelt = Starten({"eval", spiegel, "--patterns", gewichte});
  ASSERT_EQ(muster.code, 0) << muster.fehler;
  const std::vector<std::string> wert = Nach(muster.ausgabe, "pattern evaluation (side to move): ");
  ASSERT_EQ(wert.size(), 1u) << muster.ausgabe;
  EXPECT_TRUE(wert[0].size() >= 5 && (wert[0][0] == '+' || wert[0][0] == '-') && wert[0][wert[0].size() - 3] == '.')
      << wert[0];
  EXPECT_EQ(Nach(gespiegelt.ausgabe, "pattern evaluation (side to move): "), wert);
  const TLauf ohne = Starten({"eval", mitte, "--patterns", "/nonexistent/Patterns.dat"});
  EXPECT_EQ(ohne.code, 0);
  EXPECT_EQ(ohne.ausgabe.find("pattern evaluation"), std::string::npos);
  EXPECT_NE(ohne.fehler.find("cannot open the pattern weights '/nonexistent/Patterns.dat'"), std::string::npos)
      << ohne.fehler;
  EXPECT_EQ(ohne.ausgabe, bewertung.ausgabe);
}

TEST_F(BefehleTest, DieExpertSuche) {
  // The same move line as the levels' search, after the Expert search's report lines;
  // with weights and without (the levels' evaluation, and a message why).
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  const std::string gewichte = std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat";
  const std::string mitte = "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X";
  for (const std::vector<std::string>& f :
       {std::vector<std::string>{"search", mitte, "--expert-depth", "6", "--patterns", gewichte},
        std::vector<std::string>{"search", mitte, "--expert", "0.2", "--threads", "2", "--patterns", gewichte},
        std::vector<std::string>{"search", mitte, "--expert-depth", "4", "--patterns", "/nonexistent/Patterns.dat"}}) {
    const TLauf lauf = Starten(f);
    ASSERT_EQ(lauf.code, 0) << lauf.fehler;
    EXPECT_NE(lauf.ausgabe.find("Expert depth 4@"), std::string::npos) << lauf.ausgabe;
    const std::vector<std::string> zug = Nach(lauf.ausgabe, "\nmove: ");
    ASSERT_EQ(zug.size(), 1u) << lauf.ausgabe;
    EXPECT_EQ(zug[0].size(), 2u);
    EXPECT_EQ(Nach(lauf.ausgabe, "  reply: ").size(), 1u);
    EXPECT_EQ(lauf.fehler.empty(), f.back() == gewichte) << lauf.fehler;
  }
  // At the end the exact value of the public position (first line: g8, +18).
  const TLauf ende = Starten({"search", "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X",
                              "--expert-depth", "60", "--patterns", gewichte});
  ASSERT_EQ(ende.code, 0) << ende.fehler;
  EXPECT_NE(ende.ausgabe.find("Expert exact 14 empties  g8  +18"), std::string::npos) << ende.ausgabe;
  EXPECT_EQ(Nach(ende.ausgabe, "\nmove: "), std::vector<std::string>{"g8"});
}

TEST_F(BefehleTest, MatchZwischenZweiSpielern) {
  // A player against itself at a fixed depth: each opening's two games mirror each other,
  // so the score is exactly half whatever the openings; against another its games add up.
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  const std::string gewichte = std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/data/Patterns.dat";
  const TLauf selbst = Starten({"match", "expert-depth:3", "expert-depth:3", "--openings", "3", "--jobs", "2",
                                "--patterns", gewichte});
  ASSERT_EQ(selbst.code, 0) << selbst.fehler;
  EXPECT_NE(selbst.ausgabe.find("games: 6  A wins: "), std::string::npos) << selbst.ausgabe;
  EXPECT_NE(selbst.ausgabe.find("points for A: 3.0 of 6 (50.0 %)"), std::string::npos) << selbst.ausgabe;
  EXPECT_NE(selbst.ausgabe.find("mean disc margin for A: +0.00"), std::string::npos) << selbst.ausgabe;
  EXPECT_NE(selbst.ausgabe.find("lost on time: A 0, B 0"), std::string::npos) << selbst.ausgabe;
  const TLauf gegen = Starten({"match", "level:0", "expert-depth:4@2%95", "--openings", "2", "--plies", "4-6",
                               "--patterns", gewichte});
  ASSERT_EQ(gegen.code, 0) << gegen.fehler;
  const std::vector<std::string> partien = Nach(gegen.ausgabe, "games: ");
  ASSERT_EQ(partien, std::vector<std::string>{"4"}) << gegen.ausgabe;
  int summe = 0;
  for (const char* teil : {"A wins: ", "draws: ", "A losses: "}) summe += std::stoi(Nach(gegen.ausgabe, teil).at(0));
  EXPECT_EQ(summe, 4);
  EXPECT_NE(gegen.ausgabe.find("time per move of B: mean "), std::string::npos) << gegen.ausgabe;
}

TEST_F(BefehleTest, ZuegeAufMittelfeldern) {
  // The side to move can play only onto centre squares (boards off the standard start):
  // d4 alone with 62 empties; d4, d5 and e4 with 9. solve, solve --winloss and search
  // play one of them, solve with a best value of the analysis solver's every-move values.
  struct TFall {
    std::string stellung;
    std::vector<std::string> zuege;
  };
  const TFall faelle[] = {
      {"-----------------------------------O-------X-------------------- X", {"d4"}},
      {"--O-OXXOOO-OOOO-O-OXOXOOOOX--XOOOXO-XXOXXXXOXOXXOOOXOOOOXOXXOOOO O", {"d4", "d5", "e4"}},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.stellung);
    const TLauf analyse = Starten({"solve", f.stellung, "--analysis", "--complete"});
    ASSERT_EQ(analyse.code, 0) << analyse.fehler;
    const auto exakt = Ergebnisse(analyse.ausgabe);
    ASSERT_EQ(exakt.size(), 1u) << analyse.ausgabe;
    const TLauf loesen = Starten({"solve", f.stellung, "--quiet"});
    ASSERT_EQ(loesen.code, 0) << loesen.fehler;
    const auto e = Ergebnisse(loesen.ausgabe);
    ASSERT_EQ(e.size(), 1u) << loesen.ausgabe;
    EXPECT_EQ(e[0].second, exakt[0].second);
    EXPECT_NE(analyse.ausgabe.find(" " + e[0].first + ": " + e[0].second + " discs\n"), std::string::npos)
        << e[0].first << "\n" << analyse.ausgabe;
    const TLauf sieg = Starten({"solve", f.stellung, "--winloss", "--quiet"});
    ASSERT_EQ(sieg.code, 0) << sieg.fehler;
    const auto s = Ergebnisse(sieg.ausgabe);
    ASSERT_EQ(s.size(), 1u);
    const int scheiben = std::stoi(exakt[0].second);
    EXPECT_EQ(s[0].second, scheiben > 0 ? "Win" : (scheiben == 0 ? "Draw" : "Loss"));
    EXPECT_NE(std::find(f.zuege.begin(), f.zuege.end(), s[0].first), f.zuege.end()) << s[0].first;
    const TLauf suche = Starten({"search", f.stellung, "--level", "2", "--quiet"});
    ASSERT_EQ(suche.code, 0) << suche.fehler;
    const std::vector<std::string> zug = Nach(suche.ausgabe, "move: ");
    ASSERT_EQ(zug.size(), 1u) << suche.ausgabe;
    EXPECT_NE(std::find(f.zuege.begin(), f.zuege.end(), zug[0]), f.zuege.end()) << suche.ausgabe;
    const TLauf bewertung = Starten({"eval", f.stellung});
    ASSERT_EQ(bewertung.code, 0) << bewertung.fehler;
    EXPECT_TRUE(ZahlZeile(bewertung.ausgabe, "quiet search, depth 0 (side to move): ")) << bewertung.ausgabe;
  }
}

TEST_F(BefehleTest, FalscheArgumente) {
  const std::string p = "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X";
  const std::vector<std::vector<std::string>> faelle = {
      {"solve"},
      {"solve", "/nonexistent/positions.txt"},
      {"solve", p, "--hash"},
      {"solve", p, "--hash", "9"},
      {"solve", p, "--hash", "x"},
      {"solve", p, "extra"},
      {"solve", p.substr(0, 64), "Q"},
      {"search", p},
      {"search", "--level", "3"},
      {"search", p, "--level", "22"},
      {"search", p, "--level", "-1"},
      {"search", p, "--level"},
      {"search", p, "--level", "3", "--variation", "3"},
      {"search", p, "--level", "3", "--book", "/nonexistent/Book.dat"},
      {"search", p, "--level", "3", "--book"},
      {"search", p, "--level", "3", "extra"},
      {"eval"},
      {"eval", p, "extra"},
      {"eval", p, "--patterns"},
      {"bench", "extra"},
      {"bench", "--expert", "extra"},
      {"search", p, "--expert"},
      {"search", p, "--expert", "0"},
      {"search", p, "--expert", "2s"},
      {"search", p, "--expert-depth", "61"},
      {"search", p, "--expert", "1", "--threads", "0"},
      {"search", p, "--expert", "1", "--level", "3"},
      {"match", "level:6"},
      {"match", "level:6", "expert:2", "level:1"},
      {"match", "level:22", "expert:2"},
      {"match", "level:6", "expert:0"},
      {"match", "level:6", "expert:2@0"},
      {"match", "level:6", "expert:2@x"},
      {"match", "level:6", "expert-depth:2.5"},
      {"match", "level:6", "expert:2%90"},
      {"match", "level:6", "expert:2@2%"},
      {"match", "level:6", "expert:2%95@2"},
      {"search", p, "--expert", "1", "--selectivity", "6"},
      {"match", "level:6", "master:2"},
      {"match", "level:6", "expert:2", "--plies", "0"},
      {"match", "level:6", "expert:2", "--openings", "0"},
      {"gen-probcut"},
      {"gen-probcut", "--out", "/tmp/x", "--depth", "30"},
      {"fit-probcut"},
      {"fit-probcut", "--data", "/nonexistent/probcut.txt"},
      {"nosuchcommand"},
  };
  for (const std::vector<std::string>& f : faelle) {
    const TLauf lauf = Starten(f);
    std::string text;
    for (const std::string& a : f) text += a + " ";
    EXPECT_EQ(lauf.code, 2) << text;
    EXPECT_NE(lauf.fehler.find("orvandel-cli"), std::string::npos) << text << "\n" << lauf.fehler;
  }
}

// Inputs that never end (a pipe, a device) or are no list of positions: every command that
// reads a file refuses them at once with a message that says why, and fails.
TEST_F(BefehleTest, EingabenDieKeineDateienSindOderNieEnden) {
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / ("orvandel-eingaben-" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner / "ordner");
  const std::string rohr = (ordner / "rohr").string();
  ASSERT_EQ(::mkfifo(rohr.c_str(), 0600), 0);
  const auto datei = [&](const std::string& name, const std::string& inhalt) {
    std::ofstream(ordner / name, std::ios::binary) << inhalt;
    return (ordner / name).string();
  };
  const std::string leer = datei("leer.txt", "");
  const std::string kommentare = datei("kommentare.txt", "# nothing but comments\n\n   \n# and blanks\n");
  const std::string langeZeile = datei("lang.txt", std::string(100000, '-'));
  std::string kaputt("BRev", 5);
  for (int i = 0; i < 4; ++i) kaputt += std::string(4, '\0');
  kaputt += std::string("\x00\x00\x00\x80", 4) + std::string(4, '\x0A');  // value -2147483648, depth 10
  const std::string kaputtesBuch = datei("kaputt.dat", kaputt);
  const std::string p = "---------O-------OOX----XOXXX----O-XO------XOO-----X------------ X";
  const std::string ordnerName = (ordner / "ordner").string();
  const char* keineDatei = "not a regular file";
  struct TFall {
    std::vector<std::string> argumente;
    std::string meldung;
  };
  const std::vector<TFall> faelle = {
      {{"solve", rohr}, keineDatei},
      {{"solve", "/dev/zero"}, keineDatei},
      {{"solve", ordnerName}, keineDatei},
      {{"solve", leer}, "no position in"},
      {{"solve", kommentare}, "no position in"},
      {{"solve", langeZeile}, ":1: line longer than 16384 characters"},
      {{"show", rohr}, keineDatei},
      {{"show", "/dev/zero"}, keineDatei},
      {{"show", ordnerName}, keineDatei},
      {{"search", p, "--level", "0", "--book", rohr}, keineDatei},
      {{"search", p, "--level", "0", "--book", ordnerName}, keineDatei},
      {{"search", p, "--level", "0", "--book", kaputtesBuch}, "record 1 holds a value or a depth no book has"},
      {{"book", "show", rohr}, keineDatei},
      {{"play", "--black", "0", "--white", "0", "--book", rohr}, keineDatei},
  };
  for (const TFall& f : faelle) {
    std::string text;
    for (const std::string& a : f.argumente) text += a + " ";
    SCOPED_TRACE(text);
    TCliOptionen optionen;
    optionen.fristSekunden = 30;
    const TLauf lauf = CliStarten(f.argumente, optionen);
    EXPECT_GT(lauf.code, 0) << "ended by itself with a failure";
    EXPECT_NE(lauf.fehler.find(f.meldung), std::string::npos) << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe.find("total:"), std::string::npos) << lauf.ausgabe;
  }
  fs::remove_all(ordner);
}

}  // namespace
