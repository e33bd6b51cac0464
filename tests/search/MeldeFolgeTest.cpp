// The order of the report lines of whole searches: start and evaluations, every
// iteration with its header, one line per root move and its summary, the solves, the
// result; the window line from the second midgame iteration on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "search/HashTable.h"
#include "search/WurzelSuche.h"
#include "search/WurzelTestHilfen.h"

namespace {

class MeldeFolgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }
};

// Line kinds: a line starting with (or, for the counts, containing) the pattern.
struct TZeilenArt {
  const char* muster;
  bool amAnfang;
  const char* zeichen;
};

constexpr TZeilenArt kZeilenArten[] = {
    {"Player 1: Starting search", true, "start"},
    {"Player 2: Starting search", true, "start"},
    {"Initial evaluation: ", true, "statisch"},
    {"Quiet scene  eval.: ", true, "ruhig"},
    {"Midgame search, depth ", true, "mittel "},
    {"Endgame search, depth ", true, "ende "},
    {"interval [", true, "fenster"},
    {" leafs, ", false, "blaetter"},
    {" nodes, ", false, "knoten"},
    {" total, ", false, "summe"},
    {"Usage of hash table: ", true, "hash"},
    {"Move selected: ", true, "gewaehlt"},
    {"=====================================", true, "trenner"},
};

// One token per line ("mittel N" and "ende N" with the depth); consecutive root move
// lines count as one token "zug*n".
std::vector<std::string> Folge(const std::vector<std::string>& zeilen) {
  std::vector<std::string> folge;
  int zuege = 0;
  for (const std::string& z : zeilen) {
    if (z.size() > 4 && z[0] == ' ' && z[1] >= 'a' && z[1] <= 'h' && (z[3] == ',' || z[3] == ':')) {
      ++zuege;
      continue;
    }
    if (zuege > 0) folge.push_back("zug*" + std::to_string(zuege));
    zuege = 0;
    std::string zeichen = z.empty() ? "leer" : "? " + z;
    for (const TZeilenArt& art : kZeilenArten) {
      const size_t pos = z.find(art.muster);
      if (pos == std::string::npos || (art.amAnfang && pos != 0)) continue;
      zeichen = art.zeichen;
      if (zeichen.back() == ' ') zeichen += z.substr(std::string(art.muster).size());
      break;
    }
    folge.push_back(zeichen);
  }
  if (zuege > 0) folge.push_back("zug*" + std::to_string(zuege));
  return folge;
}

TEST_F(MeldeFolgeTest, ExakteStufeMitZehnLeeren) {
  // "Solving exakt" at 10 empties: midgame iterations at depths 2 and 4, the win/loss
  // solve at depth 6, the exact solve at depth 8.
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      7,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == 10 && s.brett.LegaleZuege(s.farbe).size() >= 3;
      },
      p));
  const int n = static_cast<int>(p.brett.LegaleZuege(p.farbe).size());
  THashTable tabelle(1 << 14);
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  KontextFuer(k, p.brett, p.farbe, 20, &tabelle);
  SucheAusfuehren(k);
  std::vector<std::string> folge = Folge(sammler.zeilen);
  // The win/loss solve may end early at the first win; read its move count from the lines.
  ASSERT_GT(folge.size(), 22u);
  const std::string siegVerlustZuege = folge[22];
  const std::vector<std::string> summe = {"leer", "blaetter", "knoten", "summe", "hash", "leer"};
  std::vector<std::string> erwartet = {"start", "statisch", "ruhig", "leer", "mittel 2", "zug*" + std::to_string(n)};
  erwartet.insert(erwartet.end(), summe.begin(), summe.end());
  erwartet.insert(erwartet.end(), {"mittel 4", "fenster", "zug*" + std::to_string(n)});
  erwartet.insert(erwartet.end(), summe.begin(), summe.end());
  erwartet.insert(erwartet.end(), {"ende 10", siegVerlustZuege});
  erwartet.insert(erwartet.end(), summe.begin(), summe.end());
  erwartet.insert(erwartet.end(), {"ende 10", "zug*" + std::to_string(n)});
  erwartet.insert(erwartet.end(), summe.begin(), summe.end());
  erwartet.insert(erwartet.end(), {"gewaehlt", "trenner", "leer"});
  EXPECT_EQ(folge, erwartet);
  EXPECT_EQ(siegVerlustZuege.rfind("zug*", 0), 0u);
}

TEST_F(MeldeFolgeTest, FesteTiefeOhneTabelle) {
  // Level 1 (depth 5) at 30 empties: iterations 3 and 5 (the start depth is odd),
  // no table line.
  TReferenzSpielstand p;
  ASSERT_TRUE(SpielstandFinden(
      9,
      [](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == 30 && s.brett.LegaleZuege(s.farbe).size() >= 3;
      },
      p));
  const std::string zuege = "zug*" + std::to_string(p.brett.LegaleZuege(p.farbe).size());
  TSuchKontext k;
  TZeilenSammler sammler;
  k.meldungen = &sammler;
  KontextFuer(k, p.brett, p.farbe, 1, nullptr);
  SucheAusfuehren(k);
  const std::vector<std::string> erwartet = {"start",   "statisch", "ruhig",   "leer",     "mittel 3", zuege,
                                             "leer",    "blaetter", "knoten",  "summe",    "leer",     "mittel 5",
                                             "fenster", zuege,      "leer",    "blaetter", "knoten",   "summe",
                                             "leer",    "gewaehlt", "trenner", "leer"};
  EXPECT_EQ(Folge(sammler.zeilen), erwartet);
  // The summary counts grow from iteration to iteration.
  std::vector<unsigned long long> summen;
  for (const std::string& z : sammler.zeilen) {
    if (z.find(" total, ") != std::string::npos) summen.push_back(std::stoull(z));
  }
  ASSERT_EQ(summen.size(), 2u);
  EXPECT_LT(summen[0], summen[1]);
  EXPECT_EQ(summen[1], k.blaetter + k.knoten);
}

}  // namespace
