// The settings hive: text form against hand-written files, key tree, value order, atomic
// saving, damaged and unreadable files, the folder rule and concurrent changes.
#include "platform/EinstellungsHive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using TSchluessel = TEinstellungsHive::TSchluessel;

namespace {

std::string Zahl4(uint32_t wert) {
  return {static_cast<char>(wert & 0xFF), static_cast<char>((wert >> 8) & 0xFF),
          static_cast<char>((wert >> 16) & 0xFF), static_cast<char>(wert >> 24)};
}

std::string DateiLesen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

void DateiSchreiben(const fs::path& datei, const std::string& inhalt) {
  std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
  aus << inhalt;
}

std::vector<std::string> Eintraege(const fs::path& ordner) {
  std::vector<std::string> namen;
  std::error_code fehler;
  for (const auto& e : fs::directory_iterator(ordner, fehler)) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

// A name with a number appended.
std::string Nummeriert(const char* vorn, long nummer) {
  std::string name = vorn;
  name += std::to_string(nummer);
  return name;
}

ino_t Inode(const fs::path& datei) {
  struct stat info {};
  return ::stat(datei.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Sets or clears an environment variable for the lifetime of the object.
class TUmgebung {
 public:
  TUmgebung(const char* name, const char* wert) : name_(name) {
    const char* alt = std::getenv(name);
    if (alt != nullptr) alt_ = alt;
    if (wert != nullptr) {
      ::setenv(name, wert, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~TUmgebung() {
    if (alt_) {
      ::setenv(name_.c_str(), alt_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> alt_;
};

class EinstellungsHiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner_ = fs::temp_directory_path() /
              (Nummeriert("orvandel-hive-", ::getpid()) + "-" + info->name());
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
  }
  void TearDown() override {
    std::error_code fehler;
    fs::permissions(ordner_, fs::perms::owner_all, fs::perm_options::add, fehler);
    fs::remove_all(ordner_, fehler);
  }

  fs::path ordner_;
};

// A file written by hand, and what it holds.
const std::string kBeispielDatei =
    "Orvandel-Einstellungen 1\n"
    "Schluessel \"Software\"\n"
    "Schluessel \"Software\\Orvandel\"\n"
    "Schluessel \"Software\\Orvandel\\Konfiguration Spieler\"\n"
    "Text \"Spieler 1\" \"Mensch\"\n"
    "Zahl \"Anzug\" 1\n"
    "Zahl \"anzug\" 4294967295\n"
    "Text \"A%22B%25\" \"x%00y%0A%FF\"\n"
    "Roh 1 \"ohne Null\" \"abc\"\n"
    "Roh 4 \"kurz\" \"%01%02\"\n"
    "Roh 7 \"\" \"\"\n"
    "\n"
    "Schluessel \"Software\\Orvandel\\Pfade\"\n"
    "Ende\n";

std::vector<TSchluessel> BeispielInhalt() {
  return {
      {"Software", {}},
      {"Software\\Orvandel", {}},
      {"Software\\Orvandel\\Konfiguration Spieler",
       {{"Spieler 1", kTypText, std::string("Mensch\0", 7)},
        {"Anzug", kTypZahl, std::string("\x01\0\0\0", 4)},
        {"anzug", kTypZahl, std::string("\xFF\xFF\xFF\xFF", 4)},
        {"A\"B%", kTypText, std::string("x\0y\n\xFF\0", 6)},
        {"ohne Null", kTypText, "abc"},
        {"kurz", kTypZahl, "\x01\x02"},
        {"", 7, ""}}},
      {"Software\\Orvandel\\Pfade", {}},
  };
}

}  // namespace

// --- Text form -------------------------------------------------------------------------

TEST(EinstellungsHiveFormat, HandWrittenFileParsesToItsContent) {
  std::vector<TSchluessel> inhalt;
  ASSERT_TRUE(TEinstellungsHive::Parsen(kBeispielDatei, inhalt));
  EXPECT_EQ(inhalt, BeispielInhalt());
}

TEST(EinstellungsHiveFormat, FormattingGivesTheHandWrittenFormWithoutBlankLines) {
  std::string erwartet = kBeispielDatei;
  erwartet.erase(erwartet.find("\n\n"), 1);
  EXPECT_EQ(TEinstellungsHive::Formatieren(BeispielInhalt()), erwartet);
}

TEST(EinstellungsHiveFormat, ArbitraryNamesAndBytesRoundTrip) {
  std::mt19937 zufall(20240611);
  auto bytes = [&](size_t hoechstens) {
    std::string s(zufall() % (hoechstens + 1), '\0');
    for (char& c : s) c = static_cast<char>(zufall() & 0xFF);
    return s;
  };
  constexpr uint32_t kTypen[] = {kTypText, kTypZahl, 0, 2, 7, 0xFFFFFFFF};
  for (int runde = 0; runde < 200; ++runde) {
    std::vector<TSchluessel> inhalt;
    const int anzahl = 1 + static_cast<int>(zufall() % 4);
    for (int k = 0; k < anzahl; ++k) {
      std::string pfad = Nummeriert("K", k) + bytes(6);
      for (char& c : pfad) {
        if (c == '\\') c = '/';
      }
      TSchluessel schluessel{pfad, {}};
      const int werte = static_cast<int>(zufall() % 6);
      for (int w = 0; w < werte; ++w) {
        TEinstellungsWert wert{bytes(8), kTypen[zufall() % std::size(kTypen)], bytes(12)};
        // Texts with their zero and four-byte numbers take the short lines.
        if (zufall() % 2 == 0 && wert.typ == kTypText) wert.daten += '\0';
        if (zufall() % 2 == 0 && wert.typ == kTypZahl) wert.daten = Zahl4(zufall());
        schluessel.werte.push_back(wert);
      }
      inhalt.push_back(schluessel);
    }
    std::vector<TSchluessel> gelesen;
    ASSERT_TRUE(TEinstellungsHive::Parsen(TEinstellungsHive::Formatieren(inhalt), gelesen));
    ASSERT_EQ(gelesen, inhalt);
  }
}

TEST(EinstellungsHiveFormat, MalformedFilesAreRejected) {
  const std::string kopf = "Orvandel-Einstellungen 1\n";
  const std::string schl = "Schluessel \"S\"\n";
  const struct {
    const char* fall;
    std::string text;
  } faelle[] = {
      {"empty file", ""},
      {"foreign magic", "[Settings]\nx=1\n"},
      {"other version", "Orvandel-Einstellungen 2\nEnde\n"},
      {"magic with CR", "Orvandel-Einstellungen 1\r\nEnde\r\n"},
      {"no end line", kopf + schl},
      {"no final line feed", kopf + "Ende"},
      {"content after the end", kopf + "Ende\nSchluessel \"T\"\n"},
      {"blank line after the end", kopf + "Ende\n\n"},
      {"value before any key", kopf + "Zahl \"a\" 1\nEnde\n"},
      {"key named twice", kopf + schl + schl + "Ende\n"},
      {"empty key", kopf + "Schluessel \"\"\nEnde\n"},
      {"key not normalised", kopf + "Schluessel \"A\\\\B\"\nEnde\n"},
      {"key with trailing backslash", kopf + "Schluessel \"A\\\"\nEnde\n"},
      {"number too large", kopf + schl + "Zahl \"a\" 4294967296\nEnde\n"},
      {"negative number", kopf + schl + "Zahl \"a\" -1\nEnde\n"},
      {"hex number", kopf + schl + "Zahl \"a\" 0x10\nEnde\n"},
      {"number missing", kopf + schl + "Zahl \"a\" \nEnde\n"},
      {"bad escape", kopf + schl + "Text \"a\" \"%G0\"\nEnde\n"},
      {"short escape", kopf + schl + "Text \"a\" \"%4\"\nEnde\n"},
      {"raw control byte", kopf + schl + "Text \"a\" \"x\ty\"\nEnde\n"},
      {"raw high byte", kopf + schl + "Text \"a\" \"\xC3\xA4\"\nEnde\n"},
      {"unquoted name", kopf + schl + "Zahl a 1\nEnde\n"},
      {"open quote", kopf + schl + "Text \"a\" \"abc\nEnde\n"},
      {"two spaces", kopf + schl + "Text \"a\"  \"b\"\nEnde\n"},
      {"trailing space", kopf + schl + "Text \"a\" \"b\" \nEnde\n"},
      {"unknown line", kopf + schl + "Wert \"a\" \"b\"\nEnde\n"},
      {"raw without type", kopf + schl + "Roh \"a\" \"b\"\nEnde\n"},
      {"lower-case end", kopf + "ende\n"},
  };
  for (const auto& f : faelle) {
    std::vector<TSchluessel> inhalt;
    EXPECT_FALSE(TEinstellungsHive::Parsen(f.text, inhalt)) << f.fall;
  }
  std::vector<TSchluessel> inhalt;
  EXPECT_TRUE(TEinstellungsHive::Parsen(kopf + "Ende\n", inhalt));
  EXPECT_TRUE(inhalt.empty());
}

TEST(EinstellungsHiveFormat, EveryTruncationIsRejected) {
  for (size_t laenge = 0; laenge < kBeispielDatei.size(); ++laenge) {
    std::vector<TSchluessel> inhalt;
    EXPECT_FALSE(TEinstellungsHive::Parsen(kBeispielDatei.substr(0, laenge), inhalt)) << laenge;
  }
}

TEST(EinstellungsHiveFormat, KeyPathsAreNormalised) {
  const struct {
    const char* pfad;
    const char* normal;
  } faelle[] = {
      {"A", "A"},         {"A\\B", "A\\B"}, {"\\A\\\\B\\", "A\\B"}, {"", ""},
      {"\\\\", ""},       {"A B\\c d", "A B\\c d"}, {"A/B", "A/B"},
  };
  for (const auto& f : faelle) EXPECT_EQ(TEinstellungsHive::PfadNormalisieren(f.pfad), f.normal) << f.pfad;
}

TEST(EinstellungsHiveFormat, ParentsOfAKeyAreAddedWhenTheFileLacksThem) {
  std::vector<TSchluessel> inhalt;
  ASSERT_TRUE(TEinstellungsHive::Parsen(
      "Orvandel-Einstellungen 1\nSchluessel \"A\\B\\C\"\nZahl \"x\" 2\nSchluessel \"A\"\nZahl \"y\" 3\nEnde\n",
      inhalt));
  const std::vector<TSchluessel> erwartet = {
      {"A", {{"y", kTypZahl, Zahl4(3)}}},
      {"A\\B", {}},
      {"A\\B\\C", {{"x", kTypZahl, Zahl4(2)}}},
  };
  EXPECT_EQ(inhalt, erwartet);
}

// --- Keys and values ---------------------------------------------------------------------

TEST_F(EinstellungsHiveTest, ReadsFromAHandWrittenFile) {
  DateiSchreiben(ordner_ / TEinstellungsHive::kDateiName, kBeispielDatei);
  TEinstellungsHive hive(ordner_);
  const std::string spieler = "Software\\Orvandel\\Konfiguration Spieler";
  EXPECT_EQ(hive.Werte(spieler), BeispielInhalt()[2].werte);
  EXPECT_EQ(hive.WertLesen(spieler, "Anzug"), (TEinstellungsWert{"Anzug", kTypZahl, Zahl4(1)}));
  EXPECT_EQ(hive.WertLesen(spieler, "anzug")->daten, Zahl4(0xFFFFFFFF));
  EXPECT_FALSE(hive.WertLesen(spieler, "ANZUG"));
  EXPECT_FALSE(hive.WertLesen(spieler, "Anzug "));
  EXPECT_FALSE(hive.WertLesen("Software\\Orvandel\\Pfade", "Anzug"));
  EXPECT_FALSE(hive.WertLesen("software\\orvandel\\konfiguration spieler", "Anzug"));
}

TEST_F(EinstellungsHiveTest, ValueOrderIsKeptAndTheFirstOfANameWins) {
  DateiSchreiben(ordner_ / TEinstellungsHive::kDateiName,
                 "Orvandel-Einstellungen 1\nSchluessel \"S\"\n"
                 "Zahl \"b\" 1\nZahl \"a\" 2\nZahl \"b\" 3\nEnde\n");
  TEinstellungsHive hive(ordner_);
  EXPECT_EQ(hive.WertLesen("S", "b")->daten, Zahl4(1));

  // Writing replaces the first of that name in place and appends new names at the end.
  ASSERT_TRUE(hive.WertSchreiben("S", "b", kTypZahl, Zahl4(9)));
  ASSERT_TRUE(hive.WertSchreiben("S", "c", kTypText, std::string("t\0", 2)));
  ASSERT_TRUE(hive.WertSchreiben("S", "a", kTypText, std::string("u\0", 2)));
  const std::vector<TEinstellungsWert> erwartet = {
      {"b", kTypZahl, Zahl4(9)},
      {"a", kTypText, std::string("u\0", 2)},
      {"b", kTypZahl, Zahl4(3)},
      {"c", kTypText, std::string("t\0", 2)},
  };
  EXPECT_EQ(TEinstellungsHive(ordner_).Werte("S"), erwartet);
  EXPECT_EQ(hive.WertLesen("S", "b")->daten, Zahl4(9));
}

TEST_F(EinstellungsHiveTest, DeeperKeysCreateTheirParents) {
  TEinstellungsHive hive(ordner_);
  EXPECT_FALSE(hive.SchluesselVorhanden("Software\\Orvandel"));
  ASSERT_TRUE(hive.SchluesselAnlegen("Software\\Orvandel\\Position\\Spielfeld"));
  ASSERT_TRUE(hive.WertSchreiben("Software\\Orvandel\\Position\\Uhr", "Links", kTypZahl, Zahl4(7)));
  ASSERT_TRUE(hive.SchluesselAnlegen("Software\\\\Orvandel\\Pfade\\"));
  const std::vector<std::string> erwartet = {
      "Software",
      "Software\\Orvandel",
      "Software\\Orvandel\\Position",
      "Software\\Orvandel\\Position\\Spielfeld",
      "Software\\Orvandel\\Position\\Uhr",
      "Software\\Orvandel\\Pfade",
  };
  EXPECT_EQ(TEinstellungsHive(ordner_).SchluesselListe(), erwartet);
  EXPECT_TRUE(hive.Werte("Software\\Orvandel\\Position").empty());
  EXPECT_TRUE(hive.Werte("Software\\Orvandel\\Position\\Spielfeld").empty());
  EXPECT_EQ(hive.Werte("\\Software\\Orvandel\\Position\\Uhr\\").size(), 1u);
  // A path that names no key takes nothing.
  EXPECT_FALSE(hive.SchluesselAnlegen("\\"));
  EXPECT_FALSE(hive.WertSchreiben("", "x", kTypZahl, Zahl4(1)));
  EXPECT_FALSE(hive.WertLesen("", "x"));
}

TEST_F(EinstellungsHiveTest, ReadingCreatesAMissingKeyButNoValue) {
  TEinstellungsHive hive(ordner_);
  EXPECT_FALSE(hive.WertLesen("Software\\Orvandel\\Pfade", "Book"));
  EXPECT_TRUE(TEinstellungsHive(ordner_).SchluesselVorhanden("Software\\Orvandel\\Pfade"));
  EXPECT_TRUE(hive.Werte("Software\\Orvandel\\Pfade").empty());
  // Listing values does not create keys.
  EXPECT_TRUE(hive.Werte("Software\\Orvandel\\Fenster").empty());
  EXPECT_FALSE(hive.SchluesselVorhanden("Software\\Orvandel\\Fenster"));
}

TEST_F(EinstellungsHiveTest, SeveralValuesGoInOneChange) {
  TEinstellungsHive hive(ordner_);
  const std::vector<TEinstellungsWert> werte = {
      {"x", kTypZahl, Zahl4(1)}, {"y", kTypZahl, Zahl4(2)}, {"x", kTypZahl, Zahl4(3)}};
  ASSERT_TRUE(hive.WerteSchreiben("S", werte));
  const std::vector<TEinstellungsWert> erwartet = {{"x", kTypZahl, Zahl4(3)}, {"y", kTypZahl, Zahl4(2)}};
  EXPECT_EQ(hive.Werte("S"), erwartet);
}

// --- Files ---------------------------------------------------------------------------------

TEST_F(EinstellungsHiveTest, ValuesPersistAndTheFileIsAllThatIsLeft) {
  {
    TEinstellungsHive hive(ordner_);
    for (uint32_t i = 0; i < 20; ++i) {
      ASSERT_TRUE(hive.WertSchreiben("S\\T", Nummeriert("n", i % 7), kTypZahl, Zahl4(i)));
    }
  }
  EXPECT_EQ(Eintraege(ordner_), std::vector<std::string>{TEinstellungsHive::kDateiName});
  TEinstellungsHive wieder(ordner_);
  const std::vector<TEinstellungsWert> werte = wieder.Werte("S\\T");
  ASSERT_EQ(werte.size(), 7u);
  for (uint32_t n = 0; n < 7; ++n) {
    EXPECT_EQ(werte[n].name, Nummeriert("n", n));
    EXPECT_EQ(werte[n].daten, Zahl4(n + 14 <= 19 ? n + 14 : n + 7));
  }
  // The file on disk is in the text form and ends with its end line.
  const std::string text = DateiLesen(wieder.Datei());
  EXPECT_TRUE(text.starts_with("Orvandel-Einstellungen 1\n")) << text;
  EXPECT_TRUE(text.ends_with("\nEnde\n")) << text;
}

TEST_F(EinstellungsHiveTest, TemporaryFilesLeftByACrashAreRemovedOnTheNextChange) {
  const std::string datei = TEinstellungsHive::kDateiName;
  for (const std::string& name : {datei + ".tmp-1-0", datei + ".tmp-99999-17"}) DateiSchreiben(ordner_ / name, "x");
  DateiSchreiben(ordner_ / "anderes.tmp-1-0", "bleibt");
  TEinstellungsHive hive(ordner_);
  ASSERT_TRUE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(1)));
  EXPECT_EQ(Eintraege(ordner_), (std::vector<std::string>{datei, "anderes.tmp-1-0"}));
}

TEST_F(EinstellungsHiveTest, UnchangedContentIsNotRewritten) {
  TEinstellungsHive hive(ordner_);
  ASSERT_TRUE(hive.WertSchreiben("S\\T", "a", kTypZahl, Zahl4(5)));
  const ino_t vorher = Inode(hive.Datei());
  ASSERT_NE(vorher, 0u);
  EXPECT_TRUE(hive.WertSchreiben("S\\T", "a", kTypZahl, Zahl4(5)));
  EXPECT_TRUE(hive.SchluesselAnlegen("S\\T"));
  EXPECT_TRUE(hive.SchluesselAnlegen("S"));
  EXPECT_TRUE(hive.WertLesen("S\\T", "fehlt") == std::nullopt);
  EXPECT_EQ(Inode(hive.Datei()), vorher);
  // The same bytes under another type are a change.
  EXPECT_TRUE(hive.WertSchreiben("S\\T", "a", kTypText, Zahl4(5)));
  EXPECT_NE(Inode(hive.Datei()), vorher);
}

TEST_F(EinstellungsHiveTest, AMissingFolderIsCreatedOnTheFirstChange) {
  const fs::path tief = ordner_ / "a" / "b" / "c";
  TEinstellungsHive hive(tief);
  EXPECT_FALSE(hive.WertLesen("S", "x"));
  EXPECT_TRUE(fs::is_regular_file(tief / TEinstellungsHive::kDateiName));
  ASSERT_TRUE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(1)));
  EXPECT_EQ(TEinstellungsHive(tief).WertLesen("S", "x")->daten, Zahl4(1));
}

TEST_F(EinstellungsHiveTest, DamagedFilesReadAsEmptyAndAreKeptAside) {
  const std::string gueltig = TEinstellungsHive::Formatieren({{"S", {{"x", kTypZahl, Zahl4(1)}}}});
  const struct {
    const char* fall;
    std::string inhalt;
  } faelle[] = {
      {"garbage", std::string("\x00\xFF\x13garbage\n\x80", 12)},
      {"truncated", gueltig.substr(0, gueltig.size() - 3)},
      {"foreign magic", "[Orvandel]\nS=1\n"},
      {"empty", ""},
  };
  for (const auto& f : faelle) {
    const fs::path ordner = ordner_ / f.fall;
    fs::create_directories(ordner);
    const fs::path datei = ordner / TEinstellungsHive::kDateiName;
    DateiSchreiben(datei, f.inhalt);
    TEinstellungsHive hive(ordner);

    // Reading that creates nothing leaves the file as it is.
    EXPECT_TRUE(hive.Werte("S").empty()) << f.fall;
    EXPECT_TRUE(hive.SchluesselListe().empty()) << f.fall;
    EXPECT_FALSE(hive.SchluesselVorhanden("S")) << f.fall;
    EXPECT_EQ(DateiLesen(datei), f.inhalt) << f.fall;

    // The next change moves it aside and starts a fresh file.
    ASSERT_TRUE(hive.WertSchreiben("T", "y", kTypZahl, Zahl4(2))) << f.fall;
    const std::vector<std::string> namen = Eintraege(ordner);
    ASSERT_EQ(namen.size(), 2u) << f.fall;
    EXPECT_EQ(namen[0], TEinstellungsHive::kDateiName);
    EXPECT_TRUE(namen[1].starts_with(std::string(TEinstellungsHive::kDateiName) + ".damaged-")) << namen[1];
    EXPECT_EQ(DateiLesen(ordner / namen[1]), f.inhalt) << f.fall;
    EXPECT_EQ(TEinstellungsHive(ordner).SchluesselListe(), std::vector<std::string>{"T"}) << f.fall;
  }
}

TEST_F(EinstellungsHiveTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
  const fs::path datei = ordner_ / TEinstellungsHive::kDateiName;
  TEinstellungsHive hive(ordner_);
  for (const char* inhalt : {"erster Schaden", "zweiter Schaden", "dritter Schaden"}) {
    DateiSchreiben(datei, inhalt);
    EXPECT_FALSE(hive.WertLesen("S", "x"));  // creates the key, which moves the file aside
  }
  std::vector<std::string> beiseite;
  for (const std::string& name : Eintraege(ordner_)) {
    if (name != TEinstellungsHive::kDateiName) beiseite.push_back(DateiLesen(ordner_ / name));
  }
  std::sort(beiseite.begin(), beiseite.end());
  EXPECT_EQ(beiseite, (std::vector<std::string>{"dritter Schaden", "erster Schaden", "zweiter Schaden"}));
  EXPECT_TRUE(hive.SchluesselVorhanden("S"));
}

TEST_F(EinstellungsHiveTest, AFileThatCannotBeReadIsLeftAloneAndChangesFail) {
  // A folder where the file should be: it cannot be read as a file, even by root.
  const fs::path datei = ordner_ / TEinstellungsHive::kDateiName;
  fs::create_directories(datei / "inhalt");
  TEinstellungsHive hive(ordner_);
  EXPECT_FALSE(hive.WertLesen("S", "x"));
  EXPECT_FALSE(hive.SchluesselAnlegen("S"));
  EXPECT_FALSE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(1)));
  EXPECT_TRUE(hive.SchluesselListe().empty());
  EXPECT_TRUE(fs::is_directory(datei / "inhalt"));
  EXPECT_EQ(Eintraege(ordner_), std::vector<std::string>{TEinstellungsHive::kDateiName});
}

TEST_F(EinstellungsHiveTest, APipeInPlaceOfTheFileDoesNotBlock) {
  const fs::path datei = ordner_ / TEinstellungsHive::kDateiName;
  ASSERT_EQ(::mkfifo(datei.c_str(), 0600), 0);
  TEinstellungsHive hive(ordner_);
  EXPECT_FALSE(hive.WertLesen("S", "x"));
  EXPECT_FALSE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(1)));
  EXPECT_TRUE(fs::is_fifo(datei));
}

TEST_F(EinstellungsHiveTest, AFolderThatCannotBeCreatedGivesSilentFailures) {
  // A regular file in the way of the folder stops even root.
  DateiSchreiben(ordner_ / "datei", "x");
  for (const fs::path& ordner : {ordner_ / "datei" / "Orvandel", fs::path()}) {
    TEinstellungsHive hive(ordner);
    EXPECT_FALSE(hive.WertLesen("S", "x")) << ordner;
    EXPECT_FALSE(hive.SchluesselAnlegen("S")) << ordner;
    EXPECT_FALSE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(1))) << ordner;
    EXPECT_FALSE(hive.WertLesen("S", "x")) << ordner;
    EXPECT_FALSE(hive.SchluesselVorhanden("S")) << ordner;
  }
  EXPECT_EQ(Eintraege(ordner_), std::vector<std::string>{"datei"});
}

TEST_F(EinstellungsHiveTest, AReadOnlyFolderGivesSilentFailures) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TEinstellungsHive hive(ordner_);
  ASSERT_TRUE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(1)));
  fs::permissions(ordner_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(hive.WertSchreiben("S", "x", kTypZahl, Zahl4(2)));
  EXPECT_FALSE(hive.SchluesselAnlegen("T"));
  EXPECT_EQ(hive.WertLesen("S", "x")->daten, Zahl4(1));
  EXPECT_FALSE(hive.WertLesen("T", "x"));
}

// --- Folder rule -----------------------------------------------------------------------------

TEST(EinstellungsHiveOrdner, FollowsTheEnvironment) {
  const struct {
    const char* eigener;
    const char* xdg;
    const char* heim;
    const char* erwartet;  // nullptr: the home folder of the user database
  } faelle[] = {
      {"/eigen/ordner", "/xdg", "/heim", "/eigen/ordner"},
      {"relativ/ordner", nullptr, "/heim", "relativ/ordner"},
      {"", "/xdg", "/heim", "/xdg/Orvandel"},
      {nullptr, "/xdg", "/heim", "/xdg/Orvandel"},
      {nullptr, "xdg/relativ", "/heim", "/heim/.config/Orvandel"},
      {nullptr, "", "/heim", "/heim/.config/Orvandel"},
      {nullptr, nullptr, "/heim", "/heim/.config/Orvandel"},
      {nullptr, nullptr, "", nullptr},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const auto& f : faelle) {
    const TUmgebung eigener("ORVANDEL_SETTINGS_DIR", f.eigener);
    const TUmgebung xdg("XDG_CONFIG_HOME", f.xdg);
    const TUmgebung heim("HOME", f.heim);
    const fs::path ordner = TEinstellungsHive::OrdnerNachRegel();
    if (f.erwartet != nullptr) {
      EXPECT_EQ(ordner, fs::path(f.erwartet));
    } else {
      EXPECT_TRUE(ordner.is_absolute()) << ordner;
      EXPECT_EQ(ordner.filename(), "Orvandel");
      EXPECT_EQ(ordner.parent_path().filename(), ".config");
    }
  }
}

// --- Threads --------------------------------------------------------------------------------

TEST_F(EinstellungsHiveTest, ConcurrentChangesAreNotLost) {
  // Two hives on one folder in two pairs of threads: the mutex serialises each pair, the
  // folder lock the two hives.
  TEinstellungsHive erster(ordner_);
  TEinstellungsHive zweiter(ordner_);
  constexpr int kFaeden = 4;
  constexpr int kJeFaden = 12;
  std::vector<std::thread> faeden;
  for (int f = 0; f < kFaeden; ++f) {
    faeden.emplace_back([&, f] {
      TEinstellungsHive& hive = f % 2 == 0 ? erster : zweiter;
      for (int i = 0; i < kJeFaden; ++i) {
        hive.WertSchreiben(Nummeriert("S\\F", f), Nummeriert("w", i), kTypZahl, Zahl4(f * 100 + i));
        hive.WertLesen(Nummeriert("S\\F", (f + 1) % kFaeden), "w0");
      }
    });
  }
  for (std::thread& faden : faeden) faden.join();
  TEinstellungsHive hive(ordner_);
  for (int f = 0; f < kFaeden; ++f) {
    const std::vector<TEinstellungsWert> werte = hive.Werte(Nummeriert("S\\F", f));
    ASSERT_EQ(werte.size(), static_cast<size_t>(kJeFaden)) << f;
    for (int i = 0; i < kJeFaden; ++i) EXPECT_EQ(werte[i].daten, Zahl4(f * 100 + i));
  }
  EXPECT_EQ(Eintraege(ordner_), std::vector<std::string>{TEinstellungsHive::kDateiName});
}
