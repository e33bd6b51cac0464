// The game commands of orvandel-cli, run as the built program: play at the lowest level
// for both sides finishes a legal game, prints every entry and the result and writes a
// game file that show reads back with the same lines; show of a damaged or missing file
// gives the record's message and a non-zero exit code; play leaves the user's settings
// alone. Games are checked on the reference board.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/StellungText.h"
#include "eval/TabellenAufbau.h"
#include "game/Partie.h"
#include "platform/EinstellungsHive.h"
#include "reference/ReferenzBrett.h"
#include "tools/CliProgramm.h"

namespace fs = std::filesystem;

namespace {

using TLauf = TCliLauf;

std::string Lesen(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}

// Entry lines: they start with the entry number and ". ".
std::vector<std::string> EintragsZeilen(const std::string& ausgabe) {
  std::vector<std::string> eintraege;
  for (const std::string& z : Zeilen(ausgabe)) {
    const size_t punkt = z.find(". ");
    if (punkt == std::string::npos || punkt == 0) continue;
    if (z.substr(0, punkt).find_first_not_of(" 0123456789") == std::string::npos) eintraege.push_back(z);
  }
  return eintraege;
}

std::string ZeileMit(const std::string& ausgabe, const std::string& anfang) {
  for (const std::string& z : Zeilen(ausgabe))
    if (z.rfind(anfang, 0) == 0) return z;
  return "";
}

class SpielBefehlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  void SetUp() override {
    if (!std::ifstream(Programm()).good()) FAIL() << "orvandel-cli not found at " << Programm() << " (build it first)";
    ordner_ = fs::temp_directory_path() /
              ("orvandel-spielbefehl-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_ / "einstellungen");
  }
  void TearDown() override {
    std::error_code fehler;
    fs::remove_all(ordner_, fehler);
  }

  // Runs the program with the changes `umgebung` ("NAME=value", or "NAME" to remove it) of
  // the environment; the settings folder is the test's own unless `umgebung` says otherwise.
  TLauf Starten(const std::vector<std::string>& argumente, std::vector<std::string> umgebung = {},
                long dateiGrenze = -1) const {
    if (umgebung.empty()) umgebung.push_back("ORVANDEL_SETTINGS_DIR=" + (ordner_ / "einstellungen").string());
    TCliOptionen optionen;
    optionen.umgebung = std::move(umgebung);
    optionen.dateiGrenze = dateiGrenze;
    return CliStarten(argumente, optionen);
  }

  fs::path Pfad(const std::string& name) const { return ordner_ / name; }

  fs::path ordner_;
};

// The record's entries as legal play on the reference board, to the end of the game; the
// final board is left in `brett`.
void ErwarteGanzesSpiel(const TPartie& p, TReferenzBrett& brett) {
  brett = TReferenzBrett::Startstellung();
  int farbe = 1;
  for (int k = 1; k <= p.Anzahl(); ++k) {
    SCOPED_TRACE("entry " + std::to_string(k));
    const TPartieEintrag& e = p.Eintrag(k);
    ASSERT_EQ(e.farbe, farbe);
    if (e.pass) {
      EXPECT_FALSE(brett.HatZug(farbe));
      EXPECT_TRUE(brett.HatZug(3 - farbe));
    } else {
      ASSERT_TRUE(brett.IstLegal(e.feld, farbe));
      brett.ZugAusfuehren(e.feld, farbe);
    }
    farbe = 3 - farbe;
  }
  EXPECT_FALSE(brett.HatZug(1));
  EXPECT_FALSE(brett.HatZug(2));
  EXPECT_TRUE(p.IstBeendet());
}

// What the program must print for the final board and result.
std::string ErwartetesDiagramm(const TReferenzBrett& b) {
  std::string text = "  a b c d e f g h\n";
  for (int zeile = 0; zeile < 8; ++zeile) {
    text += static_cast<char>('1' + zeile);
    for (int spalte = 0; spalte < 8; ++spalte) {
      const int inhalt = b.Inhalt(8 * spalte + zeile);
      text += inhalt == 1 ? " X" : (inhalt == 2 ? " O" : " -");
    }
    text += '\n';
  }
  return text;
}

std::string ErwartetesErgebnis(const TReferenzBrett& b) {
  const int x = b.Steine(1), o = b.Steine(2);
  return "Result: X " + std::to_string(x) + " - O " + std::to_string(o) + ", " +
         (x > o ? "X wins" : (o > x ? "O wins" : "draw"));
}

TEST_F(SpielBefehlTest, PlayAtTheLowestLevelFinishesAGameThatShowReadsBack) {
  const fs::path datei = Pfad("partie.rev");
  const fs::path analyse = Pfad("analyse.txt");
  const TLauf spiel = Starten({"play", "--black", "0", "--white", "0", "--hash", "1", "--save", datei.string(),
                               "--analysis", analyse.string()});
  ASSERT_EQ(spiel.code, 0) << spiel.fehler;
  EXPECT_EQ(spiel.fehler, "");

  TPartie partie;
  ASSERT_EQ(partie.Laden(datei.string()), TLadeErgebnis::Geladen);
  TReferenzBrett ende;
  ErwarteGanzesSpiel(partie, ende);
  // One printed line per entry: number, side, move or pass.
  const std::vector<std::string> zeilen = EintragsZeilen(spiel.ausgabe);
  ASSERT_EQ(zeilen.size(), static_cast<size_t>(partie.Anzahl())) << spiel.ausgabe;
  for (int k = 1; k <= partie.Anzahl(); ++k) {
    const TPartieEintrag& e = partie.Eintrag(k);
    std::ostringstream anfang;
    anfang << (k < 10 ? " " : "") << k << ". " << (e.farbe == 1 ? 'X' : 'O') << ' '
           << (e.pass ? std::string("pass") : FeldText(e.feld));
    EXPECT_EQ(zeilen[k - 1].rfind(anfang.str(), 0), 0u) << zeilen[k - 1];
  }
  EXPECT_EQ(ZeileMit(spiel.ausgabe, "Result: "), ErwartetesErgebnis(ende));
  EXPECT_FALSE(Lesen(analyse).empty());

  // show: the same entry lines and result, then the final board.
  const TLauf zeigen = Starten({"show", datei.string()});
  ASSERT_EQ(zeigen.code, 0) << zeigen.fehler;
  EXPECT_EQ(EintragsZeilen(zeigen.ausgabe), zeilen);
  EXPECT_EQ(ZeileMit(zeigen.ausgabe, "Result: "), ErwartetesErgebnis(ende));
  const std::string diagramm = ErwartetesDiagramm(ende);
  ASSERT_GE(zeigen.ausgabe.size(), diagramm.size());
  EXPECT_EQ(zeigen.ausgabe.substr(zeigen.ausgabe.size() - diagramm.size()), diagramm);

  // The configuration of the run went to the settings folder it was given.
  bool zweiComputer = true;
  int gefunden = 0;
  for (const TEinstellungsWert& w :
       TEinstellungsHive(ordner_ / "einstellungen").Werte("Software\\Orvandel\\Konfiguration Spieler")) {
    if (w.name == "Spieler 1" || w.name == "Spieler 2") {
      ++gefunden;
      zweiComputer = zweiComputer && w.daten == std::string("Computer", 9);
    }
  }
  EXPECT_EQ(gefunden, 2);
  EXPECT_TRUE(zweiComputer);
}

TEST_F(SpielBefehlTest, PlayWithoutASettingsFolderLeavesTheUsersSettingsAlone) {
  const fs::path heim = Pfad("heim");
  const fs::path temp = Pfad("temp");
  fs::create_directories(heim);
  fs::create_directories(temp);
  const TLauf spiel = Starten({"play", "--black", "0", "--white", "0", "--hash", "0"},
                              {"ORVANDEL_SETTINGS_DIR", "XDG_CONFIG_HOME", "HOME=" + heim.string(),
                               "TMPDIR=" + temp.string()});
  ASSERT_EQ(spiel.code, 0) << spiel.fehler;
  EXPECT_FALSE(ZeileMit(spiel.ausgabe, "Result: ").empty());
  EXPECT_TRUE(fs::is_empty(heim)) << "nothing below the home folder";
  EXPECT_TRUE(fs::is_empty(temp)) << "the temporary settings folder is removed";
}

// The settings folders of killed runs (their processes gone) go with the next run; the
// folders of running processes and anything else stay.
TEST_F(SpielBefehlTest, TheSettingsFolderThatAKilledPlayLeftGoesWithTheNextRun) {
  const fs::path temp = Pfad("temp");
  const pid_t kind = ::fork();
  if (kind == 0) ::_exit(0);
  ::waitpid(kind, nullptr, 0);
  const std::string tot = std::to_string(kind), lebt = std::to_string(::getpid());
  const std::vector<std::pair<std::string, bool>> ordner = {
      {"orvandel-play-" + tot + "-Ab12Cd", false},
      {"orvandel-play-" + lebt + "-Ab12Cd", true},
      {"orvandel-play-Ab12Cd", true},
      {"orvandel-play-" + tot, true},
      {"anderes-" + tot + "-Ab12Cd", true},
  };
  std::vector<std::string> bleiben;
  for (const auto& [name, bleibt] : ordner) {
    fs::create_directories(temp / name);
    std::ofstream(temp / name / "Einstellungen.hive") << "x";
    if (bleibt) bleiben.push_back(name);
  }
  const TLauf spiel = Starten({"play", "--black", "0", "--white", "0", "--hash", "0"},
                              {"ORVANDEL_SETTINGS_DIR", "TMPDIR=" + temp.string()});
  ASSERT_EQ(spiel.code, 0) << spiel.fehler;
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(temp)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  std::sort(bleiben.begin(), bleiben.end());
  EXPECT_EQ(namen, bleiben);
}

// A disk that fills up while the game is saved (a file size limit stands in for it): the
// save is refused with a message and a non-zero exit, and the file keeps what it held.
TEST_F(SpielBefehlTest, PlayThatCannotSaveFailsAndKeepsTheOldFile) {
  const fs::path datei = Pfad("alt.rev");
  std::ofstream(datei, std::ios::binary) << "die alte Partie";
  const TLauf spiel =
      Starten({"play", "--black", "0", "--white", "0", "--hash", "0", "--save", datei.string()}, {}, 100);
  EXPECT_NE(spiel.code, 0);
  EXPECT_NE(spiel.fehler.find("Cannot save file."), std::string::npos) << spiel.fehler;
  EXPECT_FALSE(ZeileMit(spiel.ausgabe, "Result: ").empty()) << "the game itself was played";
  EXPECT_EQ(Lesen(datei), "die alte Partie");
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner_)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"alt.rev", "einstellungen"}));
}

TEST_F(SpielBefehlTest, ShowOfADamagedOrMissingFileGivesTheRecordsMessageAndFails) {
  const auto le32 = [](int32_t w) {
    const auto u = static_cast<uint32_t>(w);
    return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                       static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
  };
  const std::string kopf = std::string("FRev", 4) + '\0' + le32(8) + le32(0);
  // c4 (square 19) is legal for colour 1 at the start, a1 (square 0) is not.
  const std::string satzD3 = le32(19) + le32(1) + le32(0) + le32(1) + le32(1);
  const std::string satzA1 = le32(0) + le32(1) + le32(0) + le32(1) + le32(1);
  struct TFall {
    const char* name;
    std::string inhalt;
    const char* meldung;
  };
  const TFall faelle[] = {
      {"magic.rev", std::string("FREV", 4) + '\0' + le32(8) + le32(0) + le32(0) + le32(0),
       "This file ist not a correct game file."},
      {"format.rev", std::string("FRev", 4) + '\0' + le32(7) + le32(0) + le32(0) + le32(0),
       "This file ist not a correct game file."},
      {"kurz.rev", kopf + le32(2) + le32(2) + satzD3, "This file ist not a correct game file."},
      {"illegal.rev", kopf + le32(1) + le32(1) + satzA1, "This file ist not a correct game file."},
      {"index.rev", kopf + le32(1) + le32(2) + satzD3, "This file ist not a correct game file."},
  };
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::ofstream(Pfad(fall.name), std::ios::binary) << fall.inhalt;
    const TLauf l = Starten({"show", Pfad(fall.name).string()});
    EXPECT_NE(l.code, 0);
    EXPECT_NE(l.fehler.find(fall.meldung), std::string::npos) << l.fehler;
    EXPECT_EQ(l.ausgabe, "");
  }
  const TLauf fehlt = Starten({"show", Pfad("fehlt.rev").string()});
  EXPECT_NE(fehlt.code, 0);
  EXPECT_NE(fehlt.fehler.find("Cannot open file."), std::string::npos) << fehlt.fehler;

  // A correct one-move file for contrast: shown, not finished.
  std::ofstream(Pfad("gut.rev"), std::ios::binary) << kopf + le32(1) + le32(1) + satzD3;
  const TLauf gut = Starten({"show", Pfad("gut.rev").string()});
  ASSERT_EQ(gut.code, 0) << gut.fehler;
  EXPECT_EQ(EintragsZeilen(gut.ausgabe), std::vector<std::string>{" 1. X c4    0:01   0:01"});
  EXPECT_EQ(ZeileMit(gut.ausgabe, "Result: "), "Result: X 4 - O 1, game not finished");
}

TEST_F(SpielBefehlTest, BadArgumentsOfPlayAndShowAreRefused) {
  const std::vector<std::vector<std::string>> faelle = {
      {"play", "--black", "0"},
      {"play", "--white", "0"},
      {"play", "--black", "22", "--white", "0"},
      {"play", "--black", "0", "--white", "0", "--hash", "9"},
      {"play", "--black", "0", "--white", "0", "--save"},
      {"play", "--black", "0", "--white", "0", "extra"},
      {"show"},
      {"show", "a.rev", "b.rev"},
  };
  for (const auto& argumente : faelle) {
    const TLauf l = Starten(argumente);
    EXPECT_EQ(l.code, 2) << argumente.back();
    EXPECT_NE(l.fehler.find("usage: " + argumente[0]), std::string::npos) << l.fehler;
    EXPECT_EQ(l.ausgabe, "");
  }
  // A book that cannot be read.
  const TLauf buch = Starten({"play", "--black", "0", "--white", "0", "--book", Pfad("fehlt.dat").string()});
  EXPECT_NE(buch.code, 0);
  EXPECT_NE(buch.fehler.find("cannot read the opening book"), std::string::npos) << buch.fehler;
}

}  // namespace
