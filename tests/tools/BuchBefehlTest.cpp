// The book command of orvandel-cli, run as the built program on a small book: the file
// is sorted and loads record for record; walked from the start position on the
// reference board, every answering position has all successors in the book, its value
// is the negamax of theirs, every move of the first plies is followed and later ones
// exactly within the margin; leaves hold their own search value; an interrupted run
// resumes from its journal to the same file; the root search's book phase answers from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/Stellung.h"
#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "reference/ReferenzBrett.h"
#include "search/HashTableGenerator.h"
#include "search/MittelspielSuche.h"
#include "search/SuchKonstanten.h"
#include "search/SuchKontext.h"
#include "search/WurzelSuche.h"
#include "search/ZugListe.h"
#include "tools/CliProgramm.h"

namespace fs = std::filesystem;

namespace {

using TSchluessel = std::array<uint32_t, 4>;

// The small book of these tests.
constexpr int kTiefe = 3;
constexpr int kVoll = 4;
constexpr int kMaxZuege = 6;
constexpr int kMarge = 100;
constexpr int kHash = 1;

using TLauf = TCliLauf;

// Output and errors together, as the messages come.
TLauf Starten(const std::vector<std::string>& argumente) {
  TCliOptionen optionen;
  optionen.fehlerInAusgabe = true;
  return CliStarten(argumente, optionen);
}

std::vector<std::string> BauArgumente(const fs::path& ziel, int arbeiter) {
  return {"book",         "build", ziel.string(), "--depth", std::to_string(kTiefe), "--full",
          std::to_string(kVoll), "--plies", std::to_string(kMaxZuege), "--margin", std::to_string(kMarge),
          "--workers",    std::to_string(arbeiter), "--hash", std::to_string(kHash), "--quiet"};
}

std::string Lesen(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

uint32_t LE32(const std::string& s, size_t p) {
  uint32_t w = 0;
  for (int b = 3; b >= 0; --b) w = w << 8 | static_cast<unsigned char>(s[p + static_cast<size_t>(b)]);
  return w;
}

struct TSatz {
  TSchluessel schluessel;
  int32_t wert, tiefe;
};

// Records of a book file, read byte by byte: key words, value, depth.
std::vector<TSatz> Saetze(const std::string& inhalt) {
  std::vector<TSatz> saetze;
  for (size_t p = 5; p + 24 <= inhalt.size(); p += 24)
    saetze.push_back({{LE32(inhalt, p), LE32(inhalt, p + 4), LE32(inhalt, p + 8), LE32(inhalt, p + 12)},
                      static_cast<int32_t>(LE32(inhalt, p + 16)), static_cast<int32_t>(LE32(inhalt, p + 20))});
  return saetze;
}

// The board of a key, mover as colour 1: word w holds rows 2w (low half) and 2w + 1;
// digit k of row r is square 8r + 7 - k for rows 0-3 and 8r + k for rows 4-7.
TReferenzBrett BrettAusSchluessel(const TSchluessel& k) {
  TReferenzBrett b = TReferenzBrett::LeeresBrett();
  for (int r = 0; r < 8; ++r) {
    const uint32_t code = (k[r / 2] >> (16 * (r % 2))) & 0xFFFF;
    for (int d = 0; d < 8; ++d) {
      const int inhalt = static_cast<int>((code >> (2 * d)) & 3);
      const int feld = r < 4 ? 8 * r + 7 - d : 8 * r + d;
      if (inhalt != 0) b.Setzen(feld, inhalt);
    }
  }
  return b;
}

TStellung StellungAus(const TReferenzBrett& b) {
  TStellung s;
  s.Leeren();
  for (int f = 0; f < 64; ++f)
    if (b.Inhalt(f) != 0) s.SteinSetzen(f, b.Inhalt(f));
  return s;
}

TSchluessel Schluessel(const TReferenzBrett& b, int farbe) { return TEroeffnungsbuch::Schluessel(StellungAus(b), farbe); }

// The leaf value the builder promises: a deepening to the depth with the given table size
// on the key's own board, emptied before.
int32_t Blattwert(const TSchluessel& k) {
  static std::map<TSchluessel, int32_t> bekannt;
  if (const auto it = bekannt.find(k); it != bekannt.end()) return it->second;
  static THashTableGenerator pool;
  TSuchKontext kontext;
  kontext.hashIndex = kHash;
  kontext.tabelle = &pool.GetTable(kHash);
  kontext.wurzel = StellungAus(BrettAusSchluessel(k));
  kontext.farbe = 1;
  kontext.Zuruecksetzen();
  kontext.ReihenfolgeBauen();
  kontext.tabelle->Clear();
  TZug zug = kNullZug;
  int32_t wert = 0;
  for (int d = kTiefe % 2 != 0 ? 1 : 2; d <= kTiefe; d += 2) {
    kontext.tabelle->Age(false);
    wert = MittelspielSuche(kontext, kontext.wurzel, false, 1, zug, d, -kUnendlich, kUnendlich,
                            d == kTiefe ? TSuchGrenzen{5, 4, 2} : TSuchGrenzen{5, 3, 1});
  }
  bekannt[k] = wert;
  return wert;
}

// One position of the walk: a board, its mover and the ply it was reached on.
struct TKnoten {
  TReferenzBrett brett;
  int farbe;
  int ply;
};

class BuchBefehlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TabellenAufbauen();
    ordner_ = fs::temp_directory_path() / ("orvandel-buchbefehl-" + std::to_string(::getpid()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    lauf_ = Starten(BauArgumente(ordner_ / "klein.dat", 3));
    inhalt_ = Lesen(ordner_ / "klein.dat");
  }
  static void TearDownTestSuite() {
    std::error_code fehler;
    fs::remove_all(ordner_, fehler);
  }
  void SetUp() override { ASSERT_EQ(lauf_.code, 0) << Programm() << "\n" << lauf_.ausgabe; }

  static fs::path ordner_;
  static TLauf lauf_;
  static std::string inhalt_;
};

fs::path BuchBefehlTest::ordner_;
TLauf BuchBefehlTest::lauf_;
std::string BuchBefehlTest::inhalt_;

TEST_F(BuchBefehlTest, FileIsSortedAndLoadsRecordForRecord) {
  ASSERT_GE(inhalt_.size(), 5u);
  EXPECT_EQ(inhalt_.substr(0, 5), std::string("BRev\0", 5));
  EXPECT_EQ((inhalt_.size() - 5) % 24, 0u);
  const std::vector<TSatz> saetze = Saetze(inhalt_);
  ASSERT_GT(saetze.size(), 100u);
  for (size_t i = 1; i < saetze.size(); ++i) ASSERT_LT(saetze[i - 1].schluessel, saetze[i].schluessel) << i;

  TEroeffnungsbuch buch;
  ASSERT_TRUE(buch.Laden((ordner_ / "klein.dat").string()));
  ASSERT_EQ(buch.Anzahl(), static_cast<int32_t>(saetze.size()));
  for (const TSatz& s : saetze) {
    const TReferenzBrett b = BrettAusSchluessel(s.schluessel);
    // Keys are canonical: the key's own board gives it back, from either colour's side.
    ASSERT_EQ(Schluessel(b, 1), s.schluessel);
    ASSERT_EQ(Schluessel(b.Getauscht(), 2), s.schluessel);
    ASSERT_TRUE(buch.Suchen(StellungAus(b), 1));
    EXPECT_EQ(buch.LetzterWert(), s.wert);
    EXPECT_EQ(buch.LetzteTiefe(), s.tiefe);
  }
}

TEST_F(BuchBefehlTest, ClosedNegamaxAndExploredByTheRule) {
  std::map<TSchluessel, TSatz> nachSchluessel;
  for (const TSatz& s : Saetze(inhalt_)) nachSchluessel[s.schluessel] = s;
  const auto finde = [&](const TReferenzBrett& b, int farbe) -> const TSatz* {
    const auto it = nachSchluessel.find(Schluessel(b, farbe));
    return it == nachSchluessel.end() ? nullptr : &it->second;
  };

  // Breadth-first from the start position through the answering positions (in the book,
  // with every successor in the book), one visit per key.
  std::set<TSchluessel> erreicht{Schluessel(TReferenzBrett::Startstellung(), 1)};
  std::set<TSchluessel> antwortend;
  std::vector<TKnoten> schlange{{TReferenzBrett::Startstellung(), 1, 0}};
  int imVollbereich = 0, nachMarge = 0;
  for (size_t i = 0; i < schlange.size(); ++i) {
    const TKnoten n = schlange[i];
    const TSatz* satz = finde(n.brett, n.farbe);
    ASSERT_NE(satz, nullptr);
    const std::vector<int> zuege = n.brett.LegaleZuege(n.farbe);
    ASSERT_FALSE(zuege.empty()) << "no pass expected this early\n" << n.brett.Text();
    std::vector<TKnoten> kinder;
    std::vector<const TSatz*> kinderSaetze;
    bool alle = true;
    for (int f : zuege) {
      TReferenzBrett kind = n.brett;
      kind.ZugAusfuehren(f, n.farbe);
      kinder.push_back({kind, 3 - n.farbe, n.ply + 1});
      kinderSaetze.push_back(finde(kind, 3 - n.farbe));
      alle = alle && kinderSaetze.back() != nullptr;
    }
    const bool istAntwortend = n.ply == 0 || antwortend.count(Schluessel(n.brett, n.farbe)) != 0;
    if (!istAntwortend) {
      // A leaf: its own search value at the build depth.
      EXPECT_EQ(satz->tiefe, kTiefe);
      EXPECT_EQ(satz->wert, Blattwert(satz->schluessel)) << n.brett.Text();
      continue;
    }
    // Closure.
    ASSERT_TRUE(alle) << "answering position with a successor missing\n" << n.brett.Text();
    EXPECT_LT(n.ply, kMaxZuege);
    // Negamax: the best successor's value negated, one deeper than its entry.
    int32_t bester = -kUnendlich - 1;
    std::set<int32_t> besteTiefen;
    for (const TSatz* k : kinderSaetze) {
      if (-k->wert > bester) besteTiefen.clear();
      if (-k->wert >= bester) {
        bester = -k->wert;
        besteTiefen.insert(k->tiefe + 1);
      }
    }
    EXPECT_EQ(satz->wert, bester) << n.brett.Text();
    EXPECT_EQ(besteTiefen.count(satz->tiefe), 1u) << n.brett.Text();
    // Which successors answer: all in the first plies, later those within the margin by
    // their own leaf search; a successor outside it may still answer through another parent.
    int32_t besterBlatt = -kUnendlich - 1;
    std::vector<int32_t> blatt;
    for (const TSatz* k : kinderSaetze) {
      blatt.push_back(-Blattwert(k->schluessel));
      besterBlatt = std::max(besterBlatt, blatt.back());
    }
    for (size_t j = 0; j < kinder.size(); ++j) {
      const TSchluessel ks = Schluessel(kinder[j].brett, kinder[j].farbe);
      const bool gewaehlt =
          kinder[j].ply < kMaxZuege && (kinder[j].ply < kVoll || blatt[j] >= besterBlatt - kMarge) &&
          (kinder[j].brett.HatZug(1) || kinder[j].brett.HatZug(2));
      if (gewaehlt) {
        antwortend.insert(ks);
        ++(kinder[j].ply < kVoll ? imVollbereich : nachMarge);
      }
      if (erreicht.insert(ks).second) schlange.push_back(kinder[j]);
    }
  }
  // Every record was reached: the book holds nothing else.
  EXPECT_EQ(erreicht.size(), nachSchluessel.size());
  EXPECT_GT(imVollbereich, 10);
  EXPECT_GT(nachMarge, 10);
}

TEST_F(BuchBefehlTest, RunCutShortByItsBudgetStaysClosedAndBackedUp) {
  // Deeper leaves and plies than 300 leaf searches reach: the answering positions left
  // unfinished become leaves, as when the time runs out.
  const fs::path ziel = ordner_ / "kurz.dat";
  const TLauf lauf = Starten({"book", "build", ziel.string(), "--depth", "4", "--full", "4", "--plies", "12", "--margin",
                              "100", "--workers", "3", "--hash", "1", "--positions", "300", "--quiet"});
  ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
  EXPECT_NE(lauf.ausgabe.find("(leaf searches ran out)"), std::string::npos) << lauf.ausgabe;
  EXPECT_NE(lauf.ausgabe.find(" searched: 300 "), std::string::npos) << lauf.ausgabe;
  std::map<TSchluessel, TSatz> nachSchluessel;
  for (const TSatz& s : Saetze(Lesen(ziel))) nachSchluessel[s.schluessel] = s;
  ASSERT_FALSE(nachSchluessel.empty());
  // From the start through the backed-up entries (deeper than a leaf): each has every
  // successor, its value is their negamax, and nothing else is in the book.
  std::set<TSchluessel> erreicht{Schluessel(TReferenzBrett::Startstellung(), 1)};
  std::vector<TKnoten> schlange{{TReferenzBrett::Startstellung(), 1, 0}};
  for (size_t i = 0; i < schlange.size(); ++i) {
    const TKnoten n = schlange[i];
    const auto satz = nachSchluessel.find(Schluessel(n.brett, n.farbe));
    ASSERT_NE(satz, nachSchluessel.end());
    if (satz->second.tiefe <= 4) continue;
    int32_t bester = -kUnendlich - 1;
    for (int f : n.brett.LegaleZuege(n.farbe)) {
      TReferenzBrett kind = n.brett;
      kind.ZugAusfuehren(f, n.farbe);
      const TSchluessel ks = Schluessel(kind, 3 - n.farbe);
      const auto k = nachSchluessel.find(ks);
      ASSERT_NE(k, nachSchluessel.end()) << "answering position with a successor missing\n" << n.brett.Text();
      bester = std::max(bester, -k->second.wert);
      if (erreicht.insert(ks).second) schlange.push_back({kind, 3 - n.farbe, n.ply + 1});
    }
    EXPECT_EQ(satz->second.wert, bester);
  }
  EXPECT_EQ(erreicht.size(), nachSchluessel.size());
}

TEST_F(BuchBefehlTest, InterruptedRunResumesFromItsJournalToTheSameFile) {
  const fs::path ziel = ordner_ / "wieder.dat";
  const fs::path journal = ordner_ / "wieder.dat.journal";
  // The journal of the first run, cut to 40 records and a torn one, as after a kill.
  const std::string ganz = Lesen(ordner_ / "klein.dat.journal");
  ASSERT_GT(ganz.size(), 5u + 24u * 40u);
  {
    std::ofstream aus(journal, std::ios::binary);
    aus << ganz.substr(0, 5 + 24 * 40 + 10);
  }
  const TLauf lauf = Starten(BauArgumente(ziel, 2));
  ASSERT_EQ(lauf.code, 0) << lauf.ausgabe;
  EXPECT_EQ(Lesen(ziel), inhalt_);
  // A run over a complete journal searches nothing.
  std::vector<std::string> argumente = BauArgumente(ziel, 2);
  argumente.pop_back();
  const TLauf voll = Starten(argumente);
  ASSERT_EQ(voll.code, 0) << voll.ausgabe;
  EXPECT_NE(voll.ausgabe.find(" searched: 0 "), std::string::npos) << voll.ausgabe;
  EXPECT_EQ(Lesen(ziel), inhalt_);
}

// A disk that fills up while the book is written (a file size limit stands in for it):
// the build fails with a message, the old book stays and nothing is left beside it.
TEST_F(BuchBefehlTest, ABookThatCannotBeWrittenKeepsTheOldFileAndLeavesNothingBehind) {
  const fs::path ordner = ordner_ / "voll";
  fs::create_directories(ordner);
  const fs::path ziel = ordner / "voll.dat";
  // A complete journal: the run searches nothing and writes only the book.
  fs::copy_file(ordner_ / "klein.dat.journal", ordner / "voll.dat.journal");
  std::ofstream(ziel, std::ios::binary) << "das alte Buch";
  TCliOptionen optionen;
  optionen.fehlerInAusgabe = true;
  optionen.dateiGrenze = 1000;
  const TLauf lauf = CliStarten(BauArgumente(ziel, 2), optionen);
  EXPECT_NE(lauf.code, 0);
  EXPECT_NE(lauf.ausgabe.find("cannot write the book"), std::string::npos) << lauf.ausgabe;
  EXPECT_EQ(Lesen(ziel), "das alte Buch");
  std::set<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.insert(e.path().filename().string());
  EXPECT_EQ(namen, (std::set<std::string>{"voll.dat", "voll.dat.journal"}));
}

TEST_F(BuchBefehlTest, BookPhaseOfTheRootSearchAnswersFromIt) {
  TEroeffnungsbuch buch;
  ASSERT_TRUE(buch.Laden((ordner_ / "klein.dat").string()));
  // After the first move (all four are one key) and after each reply to it.
  TReferenzBrett nach1 = TReferenzBrett::Startstellung();
  nach1.ZugAusfuehren(nach1.LegaleZuege(1).front(), 1);
  std::vector<TKnoten> wurzeln{{nach1, 2, 1}};
  for (int f : nach1.LegaleZuege(2)) {
    TReferenzBrett b = nach1;
    b.ZugAusfuehren(f, 2);
    wurzeln.push_back({b, 1, 2});
  }
  for (const TKnoten& w : wurzeln) {
    TSuchKontext k;
    k.buch = &buch;
    k.buchBenutzen = true;
    k.wurzel = StellungAus(w.brett);
    k.farbe = w.farbe;
    k.Zuruecksetzen();
    TZugListe liste;
    liste.Bauen(k.wurzel, k.farbe);
    ASSERT_TRUE(Buchzug(k, liste)) << w.brett.Text();
    // Each move's value is the negated book value of its successor; entry 1 the best.
    int32_t bester = -kUnendlich;
    for (int i = 1; i <= liste.Anzahl(); ++i) {
      TReferenzBrett kind = w.brett;
      kind.ZugAusfuehren(liste.Eintrag(i).zug.feld, w.farbe);
      ASSERT_TRUE(buch.Suchen(StellungAus(kind), 3 - w.farbe));
      EXPECT_EQ(liste.Eintrag(i).wert, -buch.LetzterWert());
      bester = std::max(bester, liste.Eintrag(i).wert);
    }
    EXPECT_EQ(liste.Eintrag(1).wert, bester);
  }
  // A leaf of the book (a successor is missing) leaves the decision to the deepening.
  for (const TSatz& s : Saetze(inhalt_)) {
    if (s.tiefe != kTiefe) continue;
    const TReferenzBrett b = BrettAusSchluessel(s.schluessel);
    bool fehlt = false;
    for (int f : b.LegaleZuege(1)) {
      TReferenzBrett kind = b;
      kind.ZugAusfuehren(f, 1);
      fehlt = fehlt || !buch.Suchen(StellungAus(kind), 2);
    }
    if (!fehlt) continue;
    TSuchKontext k;
    k.buch = &buch;
    k.buchBenutzen = true;
    k.wurzel = StellungAus(b);
    k.farbe = 1;
    k.Zuruecksetzen();
    TZugListe liste;
    liste.Bauen(k.wurzel, k.farbe);
    EXPECT_FALSE(Buchzug(k, liste));
    break;
  }
}

TEST_F(BuchBefehlTest, ShowCountsRecordsAndListsTheSuccessors) {
  const std::vector<TSatz> saetze = Saetze(inhalt_);
  // A broken position is refused; the start position is listed with its one successor key.
  const std::string start = "---------------------------OX------XO--------------------------- X";
  EXPECT_NE(Starten({"book", "show", (ordner_ / "klein.dat").string(), start.substr(1)}).code, 0);
  const TLauf zeigen = Starten({"book", "show", (ordner_ / "klein.dat").string(), start});
  ASSERT_EQ(zeigen.code, 0) << zeigen.ausgabe;
  EXPECT_NE(zeigen.ausgabe.find("records: " + std::to_string(saetze.size()) + "\n"), std::string::npos);
  EXPECT_NE(zeigen.ausgabe.find("depth: min " + std::to_string(kTiefe)), std::string::npos) << zeigen.ausgabe;
  EXPECT_NE(zeigen.ausgabe.find("successors in book: 4 of 4 (the book answers here)"), std::string::npos)
      << zeigen.ausgabe;
  EXPECT_NE(Starten({"book", "show", (ordner_ / "fehlt.dat").string()}).code, 0);
  EXPECT_NE(Starten({"book", "build"}).code, 0);
}

}  // namespace
