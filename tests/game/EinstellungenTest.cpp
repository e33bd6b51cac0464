// The settings store: defaults and key creation on a first start, exact value names, the
// text size rule, numbers read from any data, window placements, and silent failures.
// Every test points the store at a scratch folder of its own.
#include "game/Einstellungen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

#include "ScratchEinstellungen.h"

namespace fs = std::filesystem;

namespace {

std::string Zahl4(uint32_t wert) {
  return {static_cast<char>(wert & 0xFF), static_cast<char>((wert >> 8) & 0xFF),
          static_cast<char>((wert >> 16) & 0xFF), static_cast<char>(wert >> 24)};
}

std::string Voll(const std::string& schluessel) {
  std::string pfad = "Software\\Orvandel\\";
  pfad += schluessel;
  return pfad;
}

class EinstellungenTest : public ::testing::Test {
 protected:
  static void OrdnerSetzen(const fs::path& ordner) {
    ::setenv("ORVANDEL_SETTINGS_DIR", ordner.c_str(), 1);
    HiveNeuLaden();
  }

  // What the folder holds, read past the store.
  std::vector<TEinstellungsWert> Werte(const std::string& schluessel) const {
    return TEinstellungsHive(einstellungen_.Ordner()).Werte(Voll(schluessel));
  }
  void RohSchreiben(const std::string& schluessel, const std::string& name, uint32_t typ,
                    const std::string& daten) const {
    ASSERT_TRUE(TEinstellungsHive(einstellungen_.Ordner()).WertSchreiben(Voll(schluessel), name, typ, daten));
  }

  TScratchEinstellungen einstellungen_{"orvandel-einstellungen-"};
};

// Reads into a buffer of exactly groesse bytes, so that the sanitizer sees any overrun.
std::string InPuffer(const std::string& schluessel, const std::string& name, const std::string& vorgabe,
                     size_t groesse) {
  std::vector<char> puffer(groesse, 'Q');
  LeseText(schluessel, name, vorgabe, puffer.data(), groesse);
  const auto ende = std::find(puffer.begin(), puffer.end(), '\0');
  EXPECT_NE(ende, puffer.end()) << "no terminating zero";
  return std::string(puffer.begin(), ende);
}

struct TTextVorgabe {
  const char* schluessel;
  const char* name;
  const char* vorgabe;
};
struct TZahlVorgabe {
  const char* schluessel;
  const char* name;
  int32_t vorgabe;
};

// Every value the program reads, with the default its owner passes.
constexpr TTextVorgabe kTexte[] = {
    {"Konfiguration Spieler", "Spieler 1", "Mensch"}, {"Konfiguration Spieler", "Spieler 2", "Computer"},
    {"Pfade", "Partien", ""},                          {"Fenster", "Partiefenster", "Ja"},
    {"Fenster", "Uhrfenster", "Ja"},                   {"Fenster", "Analysefenster", "Ja"},
};
constexpr TZahlVorgabe kZahlen[] = {
    {"Konfiguration Spieler", "Bedienung 1", 2},
    {"Konfiguration Spieler", "Bedienung 2", 2},
    {"Konfiguration Spieler", "Spielstaerke 1", 13},
    {"Konfiguration Spieler", "Spielstaerke 2", 13},
    {"Konfiguration Spieler", "Hashgroesse 1", 3},
    {"Konfiguration Spieler", "Hashgroesse 2", 3},
    {"Konfiguration Spieler", "Variation 1", 1},
    {"Konfiguration Spieler", "Variation 2", 1},
    {"Konfiguration Spieler", "Permanent Brain 1", 1},
    {"Konfiguration Spieler", "Permanent Brain 2", 1},
    {"Konfiguration Spieler", "Eroeffnungsbuch 1", 1},
    {"Konfiguration Spieler", "Eroeffnungsbuch 2", 1},
    {"Konfiguration Spieler", "Anzug", 1},
    {"Pfade", "Book", 0},
    {"Pfade", "BookSize", 100000},
    {"Einteilung Zugliste", "Nr", 40},
    {"Einteilung Zugliste", "Feld", 40},
    {"Einteilung Zugliste", "Zeit", 54},
    {"Einteilung Zugliste", "Gesamt", 60},
    {"Farben Spielfeld", "Spieler 1", 0x000000},
    {"Farben Spielfeld", "Spieler 2", 0xFFFFFF},
    {"Farben Spielfeld", "Feld", 0x008000},
    {"Farben Spielfeld", "Feldrand", 0x000000},
    {"Farben Spielfeld", "Kreuz", 0xC0C0C0},
    {"Farben Spielfeld", "Koordinaten", 0},
    {"Farben Spielfeld", "Zuege zeigen", 1},
    {"Farben Spielfeld", "3D-Effekte", 1},
    {"Farben Spielfeld", "SchachNotation", 0},
};
constexpr const char* kFenster[] = {"Orvandel", "Spielfeld", "Notation", "Uhr", "Analyse"};

TPlatzierung StandardPlatzierung(const TRechteck& rechteck) {
  TPlatzierung p;
  p.normal = rechteck;
  return p;
}

}  // namespace

// --- First start ------------------------------------------------------------------------------

TEST_F(EinstellungenTest, FirstStartGivesEveryDefaultAndCreatesTheKeysEmpty) {
  ASSERT_FALSE(fs::exists(einstellungen_.Ordner()));
  for (int runde = 0; runde < 2; ++runde) {  // the defaults are not written back
    for (const TTextVorgabe& t : kTexte) {
      EXPECT_EQ(InPuffer(t.schluessel, t.name, t.vorgabe, 256), t.vorgabe) << t.name;
      EXPECT_EQ(LeseText(t.schluessel, t.name, t.vorgabe, 255), t.vorgabe) << t.name;
    }
    for (const TZahlVorgabe& z : kZahlen) {
      int32_t wert = -77;
      LeseZahl(z.schluessel, z.name, z.vorgabe, wert);
      EXPECT_EQ(wert, z.vorgabe) << z.schluessel << " / " << z.name;
    }
    const TRechteck rechteck{30, 30, 840, 680};
    for (const char* fenster : kFenster) {
      TPlatzierung p;
      p.flags = 9;
      p.status = 2;
      p.minPosition = {1, 2};
      LesePlatzierung(std::string("Position\\") + fenster, rechteck, p);
      EXPECT_EQ(p, StandardPlatzierung(rechteck)) << fenster;
    }
  }

  std::set<std::string> erwartet = {"Software", "Software\\Orvandel", Voll("Position")};
  for (const TTextVorgabe& t : kTexte) erwartet.insert(Voll(t.schluessel));
  for (const TZahlVorgabe& z : kZahlen) erwartet.insert(Voll(z.schluessel));
  for (const char* fenster : kFenster) erwartet.insert(Voll(std::string("Position\\") + fenster));
  TEinstellungsHive hive(einstellungen_.Ordner());
  const std::vector<std::string> liste = hive.SchluesselListe();
  EXPECT_EQ(std::set<std::string>(liste.begin(), liste.end()), erwartet);
  EXPECT_EQ(liste.size(), erwartet.size());
  for (const std::string& schluessel : liste) EXPECT_TRUE(hive.Werte(schluessel).empty()) << schluessel;
}

// --- Names ---------------------------------------------------------------------------------------

TEST_F(EinstellungenTest, ValueAndKeyNamesCompareWithLetterCase) {
  for (const char* name : {"anzug", "ANZUG", "Anzug ", " Anzug", "Anzu"}) {
    SchreibeZahl("Konfiguration Spieler", name, 2);
  }
  SchreibeZahl("konfiguration spieler", "Anzug", 2);
  EXPECT_EQ(LeseZahl("Konfiguration Spieler", "Anzug", 1), 1);

  SchreibeZahl("Konfiguration Spieler", "Anzug", 0);
  EXPECT_EQ(LeseZahl("Konfiguration Spieler", "Anzug", 1), 0);
  EXPECT_EQ(LeseZahl("Konfiguration Spieler", "anzug", 1), 2);
  EXPECT_EQ(Werte("Konfiguration Spieler").size(), 6u);
}

TEST_F(EinstellungenTest, TheFirstValueOfANameWins) {
  const fs::path datei = einstellungen_.Ordner() / TEinstellungsHive::kDateiName;
  fs::create_directories(einstellungen_.Ordner());
  std::ofstream(datei) << "Orvandel-Einstellungen 1\n"
                          "Schluessel \"Software\\Orvandel\\Fenster\"\n"
                          "Text \"Uhrfenster\" \"Nein\"\n"
                          "Text \"Partiefenster\" \"Nein\"\n"
                          "Text \"Uhrfenster\" \"Ja\"\n"
                          "Ende\n";
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 255), "Nein");
  SchreibeText("Fenster", "Uhrfenster", "Vielleicht");
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 255), "Vielleicht");
  const std::vector<TEinstellungsWert> werte = Werte("Fenster");
  ASSERT_EQ(werte.size(), 3u);
  EXPECT_EQ(werte[0].name, "Uhrfenster");
  EXPECT_EQ(werte[1].name, "Partiefenster");
  EXPECT_EQ(werte[2].daten, std::string("Ja\0", 3));
}

// --- Texts -----------------------------------------------------------------------------------------

TEST_F(EinstellungenTest, ATextIsReadOnlyWhenItFitsWithItsZero) {
  const struct {
    size_t laenge;
    size_t groesse;
    bool passt;
  } faelle[] = {
      {0, 1, true},     {1, 1, false},    {0, 256, true},   {1, 256, true},   {254, 256, true},
      {255, 256, true}, {256, 256, false}, {257, 256, false}, {300, 256, false}, {254, 255, true},
      {255, 255, false}, {3, 4, true},    {4, 4, false},
  };
  for (const auto& f : faelle) {
    std::string text;
    for (size_t i = 0; i < f.laenge; ++i) text += static_cast<char>('a' + i % 26);
    SchreibeText("Pfade", "Partien", text);
    const std::string erwartet = f.passt ? text : "";
    EXPECT_EQ(InPuffer("Pfade", "Partien", "C:\\Vorgabe", f.groesse), erwartet) << f.laenge << " in " << f.groesse;
    EXPECT_EQ(LeseText("Pfade", "Partien", "C:\\Vorgabe", f.groesse), erwartet) << f.laenge << " in " << f.groesse;
  }
}

TEST_F(EinstellungenTest, APartienTextOf300CharactersReadsAsEmpty) {
  const std::string lang = "C:\\" + std::string(297, 'x');
  ASSERT_EQ(lang.size(), 300u);
  SchreibeText("Pfade", "Partien", lang);
  EXPECT_EQ(InPuffer("Pfade", "Partien", "", 256), "");
  EXPECT_EQ(LeseText("Pfade", "Partien", "", 256), "");
  // The value itself stays as written.
  EXPECT_EQ(Werte("Pfade").at(0).daten, lang + '\0');
}

TEST_F(EinstellungenTest, TextsAreStoredWithTheirTerminatingZero) {
  SchreibeText("Konfiguration Spieler", "Spieler 2", "Mensch");
  SchreibeText("Pfade", "Partien", "");
  EXPECT_EQ(Werte("Konfiguration Spieler"),
            (std::vector<TEinstellungsWert>{{"Spieler 2", kTypText, std::string("Mensch\0", 7)}}));
  EXPECT_EQ(Werte("Pfade"), (std::vector<TEinstellungsWert>{{"Partien", kTypText, std::string("\0", 1)}}));
  EXPECT_EQ(LeseText("Pfade", "Partien", "Vorgabe", 256), "");
}

TEST_F(EinstellungenTest, StoredTextsWithoutOrWithInnerZeros) {
  const struct {
    std::string daten;
    size_t groesse;
    const char* erwartet;
  } faelle[] = {
      {"abc", 4, "abc"},                          // no zero: read up to the stored length
      {"abc", 3, ""},                             // which then needs room for the zero
      {std::string("ab\0cd\0", 6), 6, "ab"},      // an inner zero ends the text
      {std::string("ab\0cd\0", 6), 5, ""},        // the stored size decides
      {std::string("ab\0cd", 5), 6, "ab"},
      {"", 1, ""},
  };
  for (const auto& f : faelle) {
    RohSchreiben("Pfade", "Partien", kTypText, f.daten);
    EXPECT_EQ(InPuffer("Pfade", "Partien", "Vorgabe", f.groesse), f.erwartet) << f.daten.size() << " " << f.groesse;
    EXPECT_EQ(LeseText("Pfade", "Partien", "Vorgabe", f.groesse), f.erwartet);
  }
}

TEST_F(EinstellungenTest, ADefaultLongerThanTheBufferIsCut) {
  EXPECT_EQ(InPuffer("Fenster", "Uhrfenster", "Nein", 3), "Ne");
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Nein", 3), "Ne");
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Nein", 0), "");
  char unberuehrt = 'Q';
  LeseText("Fenster", "Uhrfenster", "Nein", &unberuehrt, 0);
  EXPECT_EQ(unberuehrt, 'Q');
}

TEST_F(EinstellungenTest, ATextReadOfANumberGivesItsBytes) {
  SchreibeZahl("Fenster", "Uhrfenster", 0x00434241);
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 255), "ABC");
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 4), "ABC");  // the fourth byte is its zero
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 3), "");
  SchreibeZahl("Fenster", "Uhrfenster", 0x44434241);
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 5), "ABCD");
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "Ja", 4), "");
}

// --- Numbers ----------------------------------------------------------------------------------------

TEST_F(EinstellungenTest, NumbersRoundTripAsFourByteValues) {
  for (const int32_t wert : {0, 1, -1, 100000, -32000, 0x00FFFFFF, INT32_MIN, INT32_MAX}) {
    SchreibeZahl("Pfade", "BookSize", wert);
    EXPECT_EQ(LeseZahl("Pfade", "BookSize", 7), wert);
    const TEinstellungsWert gespeichert{"BookSize", kTypZahl, Zahl4(static_cast<uint32_t>(wert))};
    EXPECT_EQ(Werte("Pfade"), std::vector<TEinstellungsWert>{gespeichert});
  }
}

TEST_F(EinstellungenTest, ANumberReadOfOtherDataTakesItsFirstFourBytes) {
  const struct {
    uint32_t typ;
    std::string daten;
    uint32_t erwartet;
  } faelle[] = {
      {kTypText, std::string("12\0", 3), 0x00003231},
      {kTypText, std::string("Computer\0", 9), 0x706D6F43},  // 'C' 'o' 'm' 'p'
      {kTypText, std::string("abc\0", 4), 0x00636261},
      {kTypText, std::string("\0", 1), 0},
      {kTypText, "", 0},
      {kTypZahl, "\x34\x12", 0x1234},
      {kTypZahl, "\x01\x02\x03\x04\x05\x06", 0x04030201},
      {7, "\xFF\xFF\xFF\xFF\x00", 0xFFFFFFFF},
  };
  for (const auto& f : faelle) {
    RohSchreiben("Konfiguration Spieler", "Anzug", f.typ, f.daten);
    EXPECT_EQ(static_cast<uint32_t>(LeseZahl("Konfiguration Spieler", "Anzug", 1)), f.erwartet) << f.daten;
  }
  // The same through the text writer.
  SchreibeText("Konfiguration Spieler", "Anzug", "12");
  int32_t wert = 0;
  LeseZahl("Konfiguration Spieler", "Anzug", 1, wert);
  EXPECT_EQ(wert, 0x3231);
}

TEST_F(EinstellungenTest, AWriteReplacesAValueOfOtherType) {
  SchreibeText("Pfade", "Book", "Ja");
  SchreibeZahl("Pfade", "Book", 1);
  EXPECT_EQ(Werte("Pfade"), (std::vector<TEinstellungsWert>{{"Book", kTypZahl, Zahl4(1)}}));
  SchreibeText("Pfade", "Book", "Nein");
  EXPECT_EQ(Werte("Pfade"), (std::vector<TEinstellungsWert>{{"Book", kTypText, std::string("Nein\0", 5)}}));
}

// --- Placements --------------------------------------------------------------------------------------

// Several values of one key written together end as the same values, types and order as
// written one by one, existing ones replaced in place and new ones appended.
TEST_F(EinstellungenTest, ValuesWrittenTogetherEndAsWrittenOneByOne) {
  const auto vorbereiten = [] {
    SchreibeZahl("Fenster", "Alt", 7);
    SchreibeText("Fenster", "Uhrfenster", "Ja");
  };
  vorbereiten();
  SchreibeText("Fenster", "Partiefenster", "Nein");
  SchreibeText("Fenster", "Uhrfenster", "Nein");
  SchreibeZahl("Fenster", "Zahl", -3);
  SchreibeText("Fenster", "Leer", "");
  const std::vector<TEinstellungsWert> einzeln = Werte("Fenster");

  einstellungen_.Leeren();
  vorbereiten();
  SchreibeWerte("Fenster", {TextWert("Partiefenster", "Nein"), TextWert("Uhrfenster", "Nein"), ZahlWert("Zahl", -3),
                            TextWert("Leer", "")});
  EXPECT_EQ(Werte("Fenster"), einzeln);
  EXPECT_EQ(Werte("Fenster").size(), 5u);
  EXPECT_EQ(Werte("Fenster")[1].name, "Uhrfenster");
  EXPECT_EQ(LeseZahl("Fenster", "Zahl", 0), -3);
  EXPECT_EQ(LeseText("Fenster", "Uhrfenster", "?"), "Nein");
}

TEST_F(EinstellungenTest, APlacementComesBackShownNormallyUnlessMaximised) {
  const struct {
    int32_t gespeichert;
    int32_t gelesen;
  } faelle[] = {
      {0, 5}, {1, 5}, {2, 5}, {3, 3}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {9, 5}, {11, 5}, {-1, 5}, {259, 5},
  };
  for (const auto& f : faelle) {
    TPlatzierung p;
    p.flags = 2;
    p.status = f.gespeichert;
    p.minPosition = {-32000, -32000};
    p.maxPosition = {-4, -4};
    p.normal = {12, 34, 567, 890};
    SchreibePlatzierung("Position\\Notation", p);
    TPlatzierung gelesen;
    LesePlatzierung("Position\\Notation", TRechteck{1, 2, 3, 4}, gelesen);
    TPlatzierung erwartet = p;
    erwartet.status = f.gelesen;
    EXPECT_EQ(gelesen, erwartet) << f.gespeichert;
  }
}

TEST_F(EinstellungenTest, APlacementIsTenNumbersInFixedOrder) {
  TPlatzierung p;
  p.flags = 1;
  p.status = 3;
  p.minPosition = {2, 3};
  p.maxPosition = {4, 5};
  p.normal = {6, 7, 8, 9};
  SchreibePlatzierung("Position\\Orvandel", p);
  const char* namen[] = {"Flags",  "Status", "MinLinks", "MinOben", "MaxLinks",
                         "MaxOben", "Links", "Oben",     "Rechts",  "Unten"};
  const uint32_t zahlen[] = {1, 3, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<TEinstellungsWert> werte = Werte("Position\\Orvandel");
  ASSERT_EQ(werte.size(), std::size(namen));
  for (size_t i = 0; i < werte.size(); ++i) {
    EXPECT_EQ(werte[i].name, namen[i]);
    EXPECT_EQ(werte[i].typ, kTypZahl);
    EXPECT_EQ(werte[i].daten, Zahl4(zahlen[i]));
  }
  // Placements of different windows are separate keys below "Position".
  TPlatzierung andere;
  LesePlatzierung("Position\\Uhr", TRechteck{10, 20, 30, 40}, andere);
  EXPECT_EQ(andere, StandardPlatzierung(TRechteck{10, 20, 30, 40}));
  EXPECT_TRUE(Werte("Position").empty());
}

TEST_F(EinstellungenTest, MissingPlacementValuesTakeTheirDefaults) {
  SchreibeZahl("Position\\Analyse", "Links", 100);
  SchreibeZahl("Position\\Analyse", "Unten", -5);
  SchreibeZahl("Position\\Analyse", "MaxOben", 7);
  SchreibeZahl("Position\\Analyse", "Status", 3);
  TPlatzierung p;
  LesePlatzierung("Position\\Analyse", TRechteck{1, 2, 3, 4}, p);
  TPlatzierung erwartet;
  erwartet.status = 3;
  erwartet.maxPosition = {0, 7};
  erwartet.normal = {100, 2, 3, -5};
  EXPECT_EQ(p, erwartet);
}

// --- Files and failures --------------------------------------------------------------------------------

TEST_F(EinstellungenTest, ValuesPersistAcrossReloadsAndFollowTheFolder) {
  SchreibeText("Pfade", "Partien", "D:\\Partien\\");
  SchreibeZahl("Einteilung Zugliste", "Zeit", 77);
  HiveNeuLaden();
  EXPECT_EQ(LeseText("Pfade", "Partien", "", 256), "D:\\Partien\\");
  EXPECT_EQ(LeseZahl("Einteilung Zugliste", "Zeit", 54), 77);

  OrdnerSetzen(einstellungen_.Ordner() / "anderer");
  EXPECT_EQ(LeseZahl("Einteilung Zugliste", "Zeit", 54), 54);
  OrdnerSetzen(einstellungen_.Ordner());
  EXPECT_EQ(LeseZahl("Einteilung Zugliste", "Zeit", 54), 77);
}

TEST_F(EinstellungenTest, AnUnwritableFolderGivesSilentDefaults) {
  fs::create_directories(einstellungen_.Ordner());
  std::ofstream(einstellungen_.Ordner() / "datei") << "im Weg";
  OrdnerSetzen(einstellungen_.Ordner() / "datei" / "Orvandel");
  SchreibeZahl("Konfiguration Spieler", "Anzug", 2);
  SchreibeText("Fenster", "Uhrfenster", "Nein");
  SchreibePlatzierung("Position\\Uhr", TPlatzierung{1, 3, {1, 1}, {2, 2}, {3, 3, 4, 4}});
  EXPECT_EQ(LeseZahl("Konfiguration Spieler", "Anzug", 1), 1);
  EXPECT_EQ(InPuffer("Fenster", "Uhrfenster", "Ja", 255), "Ja");
  TPlatzierung p;
  LesePlatzierung("Position\\Uhr", TRechteck{5, 6, 7, 8}, p);
  EXPECT_EQ(p, StandardPlatzierung(TRechteck{5, 6, 7, 8}));
}

TEST_F(EinstellungenTest, ADamagedFileGivesDefaultsAndIsKeptAside) {
  fs::create_directories(einstellungen_.Ordner());
  const fs::path datei = einstellungen_.Ordner() / TEinstellungsHive::kDateiName;
  std::ofstream(datei) << "Orvandel-Einstellungen 1\nSchluessel \"Software\\Orvandel\\Pfade\"\nZahl \"Book\" 1\n";
  EXPECT_EQ(LeseZahl("Pfade", "Book", 0), 0);  // truncated: no end line
  SchreibeZahl("Pfade", "Book", 1);
  EXPECT_EQ(LeseZahl("Pfade", "Book", 0), 1);
  int beiseite = 0;
  for (const auto& e : fs::directory_iterator(einstellungen_.Ordner())) {
    if (e.path().filename().string().starts_with(std::string(TEinstellungsHive::kDateiName) + ".damaged-")) ++beiseite;
  }
  EXPECT_EQ(beiseite, 1);
}

TEST_F(EinstellungenTest, TheInterfacesReachTheSameStore) {
  TRegistryEinstellungen zahlen;
  TRegistryTextEinstellungen texte;
  TZahlEinstellungen& z = zahlen;
  TTextEinstellungen& t = texte;
  EXPECT_EQ(z.LeseZahl("Pfade", "BookSize", 100000), 100000);
  z.SchreibeZahl("Pfade", "BookSize", 12345);
  EXPECT_EQ(LeseZahl("Pfade", "BookSize", 100000), 12345);
  SchreibeZahl("Pfade", "Book", 1);
  EXPECT_EQ(z.LeseZahl("Pfade", "Book", 0), 1);

  EXPECT_EQ(t.LeseText("Pfade", "Partien", "", 255), "");
  t.SchreibeText("Pfade", "Partien", "E:\\Spiele\\");
  EXPECT_EQ(LeseText("Pfade", "Partien", "", 255), "E:\\Spiele\\");
  t.SchreibeText("Pfade", "Partien", std::string(255, 'p'));
  EXPECT_EQ(t.LeseText("Pfade", "Partien", "", 255), "");
  EXPECT_EQ(t.LeseText("Pfade", "Partien", "", 256), std::string(255, 'p'));
}
