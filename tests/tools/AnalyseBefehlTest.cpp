// analyze, run as the built program: the table of a reviewed game file (one line per
// entry, exact lines with the minimax values of the reference board, the losses summed per
// side), the same table from the game as a transcript argument and as a transcript file,
// and the faults (no file, a broken transcript, bad options) with their exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/Partie.h"
#include "game/PartieSpiele.h"
#include "search/WurzelTestHilfen.h"
#include "tools/CliOrdnerTest.h"
#include "tools/CliProgramm.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExaktAb = 8;

class AnalyseBefehlTest : public TCliOrdnerTest {
 protected:
  static TCliLauf Analysieren(const std::string& quelle, std::vector<std::string> optionen = {"--depth", "2", "--exact",
                                                                                            "8", "--jobs", "2"}) {
    optionen.insert(optionen.begin(), {"analyze", quelle});
    return CliStarten(optionen);
  }
};

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
  return zeilen;
}

// The lines of the table, by entry number.
std::map<int, std::string> Tabelle(const std::string& ausgabe) {
  std::map<int, std::string> tabelle;
  for (const std::string& zeile : Zeilen(ausgabe)) {
    int nummer = 0;
    if (std::sscanf(zeile.c_str(), "%d.", &nummer) == 1 && zeile.find('.') < 5) tabelle[nummer] = zeile;
  }
  return tabelle;
}

std::string Transkript(const TTestSpiel& spiel) {
  std::string text;
  for (const TSpielSchritt& s : spiel.schritte) {
    if (!s.pass) text += FeldName(s.feld);
  }
  return text;
}

TEST_F(AnalyseBefehlTest, TheTableOfAGameFileHasTheExactValuesAndTheSums) {
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  TPartie partie;
  Eintragen(partie, spiel.schritte);
  const std::string rev = Pfad("partie.rev");
  ASSERT_TRUE(partie.Speichern(rev));

  const TCliLauf lauf = Analysieren(rev);
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  const std::map<int, std::string> tabelle = Tabelle(lauf.ausgabe);
  ASSERT_EQ(tabelle.size(), static_cast<size_t>(spiel.Anzahl()));
  double summe[3] = {0, 0, 0};
  int zuege[3] = {0, 0, 0};
  for (int k = 1; k <= spiel.Anzahl(); ++k) {
    const TSpielSchritt& s = spiel.schritte[static_cast<size_t>(k - 1)];
    const std::string& zeile = tabelle.at(k);
    SCOPED_TRACE(zeile);
    char seite = 0;
    char zug[8] = {}, bester[8] = {}, suche[16] = {};
    double wert = 0, besterWert = 0, verlust = 0;
    if (s.pass) {
      ASSERT_EQ(std::sscanf(zeile.c_str(), "%*d. %c %7s", &seite, zug), 2);
      EXPECT_STREQ(zug, "pass");
      continue;
    }
    ASSERT_EQ(std::sscanf(zeile.c_str(), "%*d. %c %7s %lf %7s %lf %lf %15s", &seite, zug, &wert, bester, &besterWert,
                          &verlust, suche),
              7);
    EXPECT_EQ(seite, s.farbe == 1 ? 'X' : 'O');
    EXPECT_EQ(zug, FeldName(s.feld));
    EXPECT_NEAR(besterWert - wert, verlust, 0.011);
    summe[s.farbe] += verlust;
    ++zuege[s.farbe];
    const TReferenzBrett& brett = spiel.brett[static_cast<size_t>(k - 1)];
    EXPECT_EQ(std::string(suche), brett.LeereFelder() <= kExaktAb ? "exact" : "depth");
    if (brett.LeereFelder() > kExaktAb) continue;
    // Exact: whole discs as the minimax gives them.
    const std::map<int, int32_t> referenz = ZugWerteReferenz(brett, s.farbe);
    EXPECT_EQ(std::lround(wert * 100), referenz.at(s.feld));
    EXPECT_EQ(std::lround(besterWert * 100), ExaktReferenz(brett, s.farbe));
  }
  // Each side's total and mean.
  for (int farbe = 1; farbe <= 2; ++farbe) {
    char erwartet[128];
    std::snprintf(erwartet, sizeof erwartet, "%c: total loss %.2f discs, mean %.2f per move (%d moves)",
                  farbe == 1 ? 'X' : 'O', summe[farbe], summe[farbe] / zuege[farbe], zuege[farbe]);
    // The sums of the printed (rounded) losses may differ in the last digit.
    const std::string anfang = std::string(1, farbe == 1 ? 'X' : 'O') + ": total loss ";
    bool gefunden = false;
    for (const std::string& zeile : Zeilen(lauf.ausgabe)) {
      if (zeile.rfind(anfang, 0) != 0) continue;
      gefunden = true;
      double total = 0, mittel = 0;
      int anzahl = 0;
      ASSERT_EQ(std::sscanf(zeile.c_str() + anfang.size(), "%lf discs, mean %lf per move (%d moves)", &total, &mittel,
                            &anzahl),
                3)
          << zeile;
      EXPECT_NEAR(total, summe[farbe], 0.01 * zuege[farbe]) << erwartet;
      EXPECT_EQ(anzahl, zuege[farbe]);
    }
    EXPECT_TRUE(gefunden) << anfang;
  }
  EXPECT_NE(lauf.ausgabe.find("Result: "), std::string::npos);

  // The same game as a transcript, given as the argument and as a file: the same table.
  const std::string transkript = Transkript(spiel);
  const TCliLauf alsArgument = Analysieren(transkript);
  ASSERT_EQ(alsArgument.code, 0) << alsArgument.fehler;
  EXPECT_EQ(Tabelle(alsArgument.ausgabe), tabelle);
  std::ofstream(Pfad("partie.txt")) << transkript << "\n";
  const TCliLauf alsDatei = Analysieren(Pfad("partie.txt"));
  ASSERT_EQ(alsDatei.code, 0) << alsDatei.fehler;
  EXPECT_EQ(Tabelle(alsDatei.ausgabe), tabelle);
}

// A GGF file whose first game cannot be read and whose second starts from a set-up position
// (a side that passes first): that game is reviewed from its start, and the first is named.
TEST_F(AnalyseBefehlTest, TheFirstReadableGameOfAFileIsReviewedFromItsStart) {
  const TTestSpiel lang = SpielMitPass(17, 1, 2);
  int j = 0;
  while (!lang.schritte[j].pass || lang.brett[j].LeereFelder() > 12) ++j;
  std::string bo, zuege;
  for (int k = 0; k < 64; ++k) bo += "-*O"[lang.brett[j].Inhalt(8 * (k % 8) + k / 8)];
  for (int k = j; k < lang.Anzahl(); ++k) {
    const TSpielSchritt& z = lang.schritte[k];
    zuege += std::string(z.farbe == 1 ? "B[" : "W[") + (z.pass ? std::string("PA") : FeldName(z.feld)) + "]";
  }
  std::ofstream(Pfad("zwei.ggf")) << "1 (;GM[Othello]TY[10];)\n1 (;GM[Othello]TY[8r]BO[8 " << bo
                                  << (lang.schritte[j].farbe == 1 ? " *]" : " O]") << zuege << ";)\n";
  const TCliLauf lauf = Analysieren(Pfad("zwei.ggf"), {"--depth", "2", "--exact", "12", "--jobs", "2"});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  EXPECT_NE(lauf.fehler.find("Game 1, line 1, column 16: only standard 8x8 games can be read, not TY[10]."),
            std::string::npos)
      << lauf.fehler;
  EXPECT_NE(lauf.ausgabe.find("the first that can be read (game 2) is reviewed"), std::string::npos) << lauf.ausgabe;
  const std::map<int, std::string> tabelle = Tabelle(lauf.ausgabe);
  ASSERT_EQ(tabelle.size(), static_cast<size_t>(lang.Anzahl() - j));
  EXPECT_NE(tabelle.at(1).find("pass"), std::string::npos) << tabelle.at(1);
  // The second entry's best value is the minimax one of the position after the pass.
  const TSpielSchritt& zweiter = lang.schritte[j + 1];
  char zug[8] = {}, bester[8] = {};
  char seite = 0;
  double wert = 0, besterWert = 0;
  ASSERT_EQ(std::sscanf(tabelle.at(2).c_str(), "%*d. %c %7s %lf %7s %lf", &seite, zug, &wert, bester, &besterWert), 5);
  EXPECT_EQ(zug, FeldName(zweiter.feld));
  EXPECT_EQ(std::lround(besterWert * 100), ExaktReferenz(lang.brett[j + 1], zweiter.farbe));
}

TEST_F(AnalyseBefehlTest, FaultsSayWhatIsWrong) {
  struct TFall {
    std::vector<std::string> argumente;
    int code;
    const char* meldung;
  };
  const std::vector<TFall> faelle = {
      {{"analyze"}, 2, "missing FILE or TRANSCRIPT"},
      {{"analyze", Pfad("fehlt.rev")}, 1, "fehlt.rev"},
      {{"analyze", "f5d6x3"}, 1, "neither a file nor a transcript"},
      {{"analyze", "f5d6", "--depth", "0"}, 2, "--depth must be a whole number from 1 to 30"},
      {{"analyze", "f5d6", "--exact", "65"}, 2, "--exact must be a whole number from 0 to 64"},
      {{"analyze", "f5d6", "--jobs"}, 2, "--jobs needs a value"},
      {{"analyze", "f5d6", "--deep"}, 2, "unknown option '--deep'"},
      {{"analyze", "f5d6", "f5d6"}, 2, "unexpected argument"},
  };
  for (const TFall& fall : faelle) {
    const TCliLauf lauf = CliStarten(fall.argumente);
    EXPECT_EQ(lauf.code, fall.code) << fall.meldung;
    EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
  }
  // A file without a game is one; a board without moves is none.
  std::ofstream(Pfad("leer.txt")) << "% nothing but a comment\n";
  const TCliLauf leer = Analysieren(Pfad("leer.txt"));
  EXPECT_EQ(leer.code, 1);
  EXPECT_NE(leer.fehler.find("leer.txt"), std::string::npos) << leer.fehler;
  std::ofstream(Pfad("start.txt")) << "---------------------------OX------XO--------------------------- X\n";
  const TCliLauf start = Analysieren(Pfad("start.txt"));
  EXPECT_EQ(start.code, 0) << start.fehler;
  EXPECT_NE(start.ausgabe.find("The game has no moves."), std::string::npos) << start.ausgabe;
}

}  // namespace
