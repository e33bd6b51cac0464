// Reading regular files only: what each kind of name opens as (a pipe without a writer and a
// device are refused at once), reads of exact sizes, and lines against a plain split of the
// contents, with the bound on their length also across the read blocks.
#include "platform/LeseDatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

class LeseDateiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("orvandel-lesedatei-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override { fs::remove_all(ordner_); }

  std::string Datei(const std::string& name, const std::string& inhalt) const {
    std::ofstream(ordner_ / name, std::ios::binary) << inhalt;
    return (ordner_ / name).string();
  }

  fs::path ordner_;
};

TEST_F(LeseDateiTest, NurRegulaereDateienOeffnen) {
  ASSERT_EQ(::mkfifo((ordner_ / "rohr").c_str(), 0600), 0);
  const std::pair<std::string, TOeffnenErgebnis> faelle[] = {
      {Datei("gut.txt", "abc"), TOeffnenErgebnis::Geoeffnet},
      {Datei("leer.txt", ""), TOeffnenErgebnis::Geoeffnet},
      {(ordner_ / "fehlt.txt").string(), TOeffnenErgebnis::Fehlt},
      {(ordner_ / "fehlt" / "x.txt").string(), TOeffnenErgebnis::Fehlt},
      {ordner_.string(), TOeffnenErgebnis::KeineDatei},
      {(ordner_ / "rohr").string(), TOeffnenErgebnis::KeineDatei},
      {"/dev/zero", TOeffnenErgebnis::KeineDatei},
      {"/dev/null", TOeffnenErgebnis::KeineDatei},
  };
  for (const auto& [pfad, ergebnis] : faelle) {
    TLeseDatei datei;
    EXPECT_EQ(datei.Oeffnen(pfad), ergebnis) << pfad;
    EXPECT_EQ(datei.Offen(), ergebnis == TOeffnenErgebnis::Geoeffnet) << pfad;
  }
  TLeseDatei datei;
  ASSERT_EQ(datei.Oeffnen(Datei("zehn.txt", "0123456789")), TOeffnenErgebnis::Geoeffnet);
  EXPECT_EQ(datei.Groesse(), 10);
  char puffer[16];
  EXPECT_EQ(datei.Lesen(puffer, 4), 4);
  EXPECT_EQ(std::string(puffer, 4), "0123");
  EXPECT_EQ(datei.Lesen(puffer, 16), 6);
  EXPECT_EQ(datei.Lesen(puffer, 16), 0);
}

// The lines of some contents split plainly at each line feed; a last piece without one is a
// line too, unless it is empty.
std::vector<std::string> Zeilen(const std::string& inhalt) {
  std::vector<std::string> zeilen;
  size_t anfang = 0;
  for (size_t ende; (ende = inhalt.find('\n', anfang)) != std::string::npos; anfang = ende + 1)
    zeilen.push_back(inhalt.substr(anfang, ende - anfang));
  if (anfang < inhalt.size()) zeilen.push_back(inhalt.substr(anfang));
  return zeilen;
}

TEST_F(LeseDateiTest, ZeilenWieGeteiltUndMitGrenze) {
  std::mt19937 zufall(8);
  std::string zufaellig;
  for (int i = 0; i < 3000; ++i) {
    zufaellig += std::string(zufall() % 300, static_cast<char>('a' + zufall() % 26)) + "\n";
  }
  const std::string ueberBloecke = std::string(70000, 'x') + "\nkurz\n" + std::string(65535, 'y');
  const std::pair<const char*, std::string> inhalte[] = {
      {"empty", ""},
      {"one line feed", "\n"},
      {"no line feed at the end", "eins\nzwei"},
      {"blank lines and carriage returns", "\n\neins\r\n\r\n zwei \n"},
      {"random lengths", zufaellig},
      {"lines longer than a block", ueberBloecke},
  };
  for (const auto& [name, inhalt] : inhalte) {
    SCOPED_TRACE(name);
    TLeseDatei datei;
    ASSERT_EQ(datei.Oeffnen(Datei("zeilen.txt", inhalt)), TOeffnenErgebnis::Geoeffnet);
    std::vector<std::string> gelesen;
    std::string zeile;
    TZeilenErgebnis e;
    while ((e = datei.ZeileLesen(zeile, 70000)) == TZeilenErgebnis::Zeile) gelesen.push_back(zeile);
    EXPECT_EQ(e, TZeilenErgebnis::Ende);
    EXPECT_EQ(gelesen, Zeilen(inhalt));
  }
  // One byte more than the bound, with or without its line feed, in the first block or later.
  const std::pair<const char*, std::string> zuLang[] = {
      {"first line", std::string(101, 'z') + "\n"},
      {"last line without line feed", "gut\n" + std::string(101, 'z')},
      {"after a block", std::string(65530, '\n') + std::string(101, 'z')},
  };
  for (const auto& [name, inhalt] : zuLang) {
    SCOPED_TRACE(name);
    TLeseDatei datei;
    ASSERT_EQ(datei.Oeffnen(Datei("lang.txt", inhalt)), TOeffnenErgebnis::Geoeffnet);
    std::string zeile;
    TZeilenErgebnis e;
    size_t zeilen = 0;
    while ((e = datei.ZeileLesen(zeile, 100)) == TZeilenErgebnis::Zeile) ++zeilen;
    EXPECT_EQ(e, TZeilenErgebnis::ZuLang);
    EXPECT_EQ(zeilen, Zeilen(inhalt).size() - 1);
  }
  TLeseDatei genau;
  ASSERT_EQ(genau.Oeffnen(Datei("genau.txt", std::string(100, 'g'))), TOeffnenErgebnis::Geoeffnet);
  std::string zeile;
  EXPECT_EQ(genau.ZeileLesen(zeile, 100), TZeilenErgebnis::Zeile);
  EXPECT_EQ(zeile.size(), 100u);
}

}  // namespace
