// The player configuration: defaults of an empty store, every normalisation of stored
// values, the two-computer rule for permanent brain, what the destructor writes, the
// dialog transfer both ways and the players it creates. Every test has a scratch
// settings folder of its own.
#include "game/Konfiguration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "ScratchEinstellungen.h"
#include "SpielerTestHilfen.h"
#include "game/Einstellungen.h"
#include "game/SpielerDialogTransfer.h"

namespace fs = std::filesystem;

namespace {

using namespace spielerhilfen;

constexpr const char* kPfad = "Software\\Orvandel\\Konfiguration Spieler";
constexpr const char* kSchluessel = "Konfiguration Spieler";

// Every field of a configuration, as the test expects it.
struct TWerte {
  std::array<TSpielerTyp, 2> typ{TSpielerTyp::Mensch, TSpielerTyp::Computer};
  std::array<int32_t, 2> bedienung{2, 2};
  std::array<int32_t, 2> stufe{13, 13};
  std::array<int32_t, 2> hash{3, 3};
  std::array<int32_t, 2> variation{1, 1};
  std::array<bool, 2> brain{true, true};
  std::array<bool, 2> buch{true, true};
  int32_t anzug = 1;
};

void ErwarteWerte(const TKonfiguration& k, const TWerte& w, const std::string& fall = "") {
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const int i = farbe - 1;
    SCOPED_TRACE(fall + " colour " + std::to_string(farbe));
    EXPECT_EQ(k.Typ(farbe), w.typ[i]);
    EXPECT_EQ(k.IstComputer(farbe), w.typ[i] == TSpielerTyp::Computer);
    EXPECT_EQ(k.Bedienung(farbe), w.bedienung[i]);
    EXPECT_EQ(k.Stufe(farbe), w.stufe[i]);
    EXPECT_EQ(k.HashIndex(farbe), w.hash[i]);
    EXPECT_EQ(k.Variation(farbe), w.variation[i]);
    EXPECT_EQ(k.PermanentBrain(farbe), w.brain[i]);
    EXPECT_EQ(k.Eroeffnungsbuch(farbe), w.buch[i]);
  }
  EXPECT_EQ(k.Anzug(), w.anzug) << fall;
}

class KonfigurationTest : public ::testing::Test {
 protected:
  // An empty store.
  void Leeren() { einstellungen_.Leeren(); }

  // The values of the key as stored, read past the store.
  std::map<std::string, TEinstellungsWert> Gespeichert() const {
    std::map<std::string, TEinstellungsWert> werte;
    for (const TEinstellungsWert& w : TEinstellungsHive(einstellungen_.Ordner()).Werte(kPfad)) werte.emplace(w.name, w);
    return werte;
  }

  static void WerteSchreiben(const TWerte& w) {
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i + 1);
      SchreibeText(kSchluessel, "Spieler " + n, w.typ[i] == TSpielerTyp::Mensch ? "Mensch" : "Computer");
      SchreibeZahl(kSchluessel, "Bedienung " + n, w.bedienung[i]);
      SchreibeZahl(kSchluessel, "Spielstaerke " + n, w.stufe[i]);
      SchreibeZahl(kSchluessel, "Hashgroesse " + n, w.hash[i]);
      SchreibeZahl(kSchluessel, "Variation " + n, w.variation[i]);
      SchreibeZahl(kSchluessel, "Permanent Brain " + n, w.brain[i] ? 1 : 0);
      SchreibeZahl(kSchluessel, "Eroeffnungsbuch " + n, w.buch[i] ? 1 : 0);
    }
    SchreibeZahl(kSchluessel, "Anzug", w.anzug);
  }

  TScratchEinstellungen einstellungen_{"orvandel-konfiguration-"};
};

std::string Zahl4(int32_t wert) {
  const auto u = static_cast<uint32_t>(wert);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
          static_cast<char>(u >> 24)};
}

// --- Reading ---

TEST_F(KonfigurationTest, AnEmptyStoreGivesTheDefaults) {
  const TKonfiguration k;
  // Player 1 human with mouse and keyboard; player 2 computer at "5 min / game" with a
  // 7 MB table, low variation, permanent brain and book; first move alternating.
  TWerte w;
  ErwarteWerte(k, w);
  EXPECT_EQ(k.Stufe(2), 13);
  EXPECT_EQ(k.HashIndex(2), 3);
  EXPECT_EQ(k.Anzug(), kAnzugWechselnd);
  EXPECT_TRUE(TEinstellungsHive(einstellungen_.Ordner()).SchluesselVorhanden(kPfad)) << "reading creates the key";
}

TEST_F(KonfigurationTest, StoredValuesOutOfRangeAreReplacedByTheirDefaults) {
  struct TFall {
    std::array<int32_t, 9> gespeichert;  // the values below, in this order
    std::array<int32_t, 9> erwartet;
  };
  const std::array<const char*, 9> namen = {"Spielstaerke 1", "Spielstaerke 2", "Hashgroesse 1",
                                            "Hashgroesse 2",  "Variation 1",    "Variation 2",
                                            "Bedienung 1",    "Bedienung 2",    "Anzug"};
  const auto gelesen = [](const TKonfiguration& k) {
    return std::array<int32_t, 9>{k.Stufe(1),     k.Stufe(2),     k.HashIndex(1), k.HashIndex(2), k.Variation(1),
                                  k.Variation(2), k.Bedienung(1), k.Bedienung(2), k.Anzug()};
  };
  // Indexes compare unsigned, so negative values are out of range too.
  const TFall faelle[] = {
      {{22, 0x7FFFFFFF, 9, 9, 3, 3, 5, 3, 7}, {13, 13, 3, 3, 1, 1, 2, 2, 1}},
      {{-1, INT32_MIN, -3, -1, -1, -7, -1, 0x10000, -1}, {13, 13, 3, 3, 1, 1, 2, 2, 1}},
      {{21, 0, 8, 0, 2, 0, 0, 1, 0}, {21, 0, 8, 0, 2, 0, 0, 1, 0}},
      {{6, 18, 1, 4, 1, 2, 1, 0, 2}, {6, 18, 1, 4, 1, 2, 1, 0, 2}},
      {{13, 12, 3, 2, 0, 1, 2, 2, 3}, {13, 12, 3, 2, 0, 1, 2, 2, 1}},
  };
  for (const TFall& fall : faelle) {
    Leeren();
    for (size_t i = 0; i < namen.size(); ++i) SchreibeZahl(kSchluessel, namen[i], fall.gespeichert[i]);
    const TKonfiguration k;
    const std::array<int32_t, 9> werte = gelesen(k);
    for (size_t i = 0; i < namen.size(); ++i)
      EXPECT_EQ(werte[i], fall.erwartet[i]) << namen[i] << " stored as " << fall.gespeichert[i];
  }
}

TEST_F(KonfigurationTest, OnlyTheExactTextMenschMeansHuman) {
  struct TFall {
    const char* text;
    TSpielerTyp typ;
  };
  const TFall faelle[] = {{"Mensch", TSpielerTyp::Mensch},     {"Computer", TSpielerTyp::Computer},
                          {"mensch", TSpielerTyp::Computer},   {"Mensch ", TSpielerTyp::Computer},
                          {"", TSpielerTyp::Computer},         {"Human", TSpielerTyp::Computer},
                          {"Mensch", TSpielerTyp::Mensch}};
  // Each text once for player 1 and once, with the next read, for player 2.
  for (size_t i = 0; i + 1 < std::size(faelle); ++i) {
    Leeren();
    SchreibeText(kSchluessel, "Spieler 1", faelle[i].text);
    SchreibeText(kSchluessel, "Spieler 2", faelle[i + 1].text);
    const TKonfiguration k;
    EXPECT_EQ(k.Typ(1), faelle[i].typ) << '"' << faelle[i].text << "\" for player 1";
    EXPECT_EQ(k.Typ(2), faelle[i + 1].typ) << '"' << faelle[i + 1].text << "\" for player 2";
  }
}

TEST_F(KonfigurationTest, FlagsAreOnWhenNonzero) {
  SchreibeZahl(kSchluessel, "Permanent Brain 1", 0);
  SchreibeZahl(kSchluessel, "Permanent Brain 2", 7);
  SchreibeZahl(kSchluessel, "Eroeffnungsbuch 1", -1);
  SchreibeZahl(kSchluessel, "Eroeffnungsbuch 2", 0);
  const TKonfiguration k;
  EXPECT_FALSE(k.PermanentBrain(1));
  EXPECT_TRUE(k.PermanentBrain(2));
  EXPECT_TRUE(k.Eroeffnungsbuch(1));
  EXPECT_FALSE(k.Eroeffnungsbuch(2));
}

TEST_F(KonfigurationTest, TwoComputersNeverReadPermanentBrain) {
  struct TFall {
    const char* spieler1;
    const char* spieler2;
    bool brain1;
    bool brain2;
  };
  const TFall faelle[] = {{"Computer", "Computer", false, false},
                          {"Mensch", "Computer", true, true},
                          {"Computer", "Mensch", true, true},
                          {"Mensch", "Mensch", true, true},
                          {"irgendwas", "Computer", false, false}};
  for (const TFall& fall : faelle) {
    Leeren();
    SchreibeText(kSchluessel, "Spieler 1", fall.spieler1);
    SchreibeText(kSchluessel, "Spieler 2", fall.spieler2);
    SchreibeZahl(kSchluessel, "Permanent Brain 1", 1);
    SchreibeZahl(kSchluessel, "Permanent Brain 2", 1);
    const TKonfiguration k;
    EXPECT_EQ(k.PermanentBrain(1), fall.brain1) << fall.spieler1 << " / " << fall.spieler2;
    EXPECT_EQ(k.PermanentBrain(2), fall.brain2) << fall.spieler1 << " / " << fall.spieler2;
  }
}

// --- Writing ---

TEST_F(KonfigurationTest, TheDestructorWritesEveryValue) {
  { const TKonfiguration k; }
  const std::map<std::string, TEinstellungsWert> werte = Gespeichert();
  const std::map<std::string, int32_t> zahlen = {
      {"Bedienung 1", 2},       {"Bedienung 2", 2},       {"Spielstaerke 1", 13},    {"Spielstaerke 2", 13},
      {"Hashgroesse 1", 3},     {"Hashgroesse 2", 3},     {"Variation 1", 1},        {"Variation 2", 1},
      {"Permanent Brain 1", 1}, {"Permanent Brain 2", 1}, {"Eroeffnungsbuch 1", 1}, {"Eroeffnungsbuch 2", 1},
      {"Anzug", 1}};
  EXPECT_EQ(werte.size(), zahlen.size() + 2);
  for (const auto& [name, zahl] : zahlen) {
    ASSERT_EQ(werte.count(name), 1u) << name;
    EXPECT_EQ(werte.at(name).typ, kTypZahl) << name;
    EXPECT_EQ(werte.at(name).daten, Zahl4(zahl)) << name;
  }
  ASSERT_EQ(werte.count("Spieler 1"), 1u);
  ASSERT_EQ(werte.count("Spieler 2"), 1u);
  EXPECT_EQ(werte.at("Spieler 1").typ, kTypText);
  EXPECT_EQ(werte.at("Spieler 1").daten, std::string("Mensch", 7));
  EXPECT_EQ(werte.at("Spieler 2").typ, kTypText);
  EXPECT_EQ(werte.at("Spieler 2").daten, std::string("Computer", 9));
}

TEST_F(KonfigurationTest, NormalisedValuesAreWrittenBackNormalised) {
  SchreibeText(kSchluessel, "Spieler 1", "mensch");
  SchreibeZahl(kSchluessel, "Bedienung 1", 9);
  SchreibeZahl(kSchluessel, "Spielstaerke 1", 22);
  SchreibeZahl(kSchluessel, "Hashgroesse 2", 9);
  SchreibeZahl(kSchluessel, "Permanent Brain 1", 5);
  SchreibeZahl(kSchluessel, "Anzug", 7);
  { const TKonfiguration k; }
  const std::map<std::string, TEinstellungsWert> werte = Gespeichert();
  EXPECT_EQ(werte.at("Spieler 1").daten, std::string("Computer", 9));
  EXPECT_EQ(werte.at("Bedienung 1").daten, Zahl4(2));
  EXPECT_EQ(werte.at("Spielstaerke 1").daten, Zahl4(13));
  EXPECT_EQ(werte.at("Hashgroesse 2").daten, Zahl4(3));
  EXPECT_EQ(werte.at("Anzug").daten, Zahl4(1));
  // Both players are computers now, so the flags were read as off and are written so.
  EXPECT_EQ(werte.at("Permanent Brain 1").daten, Zahl4(0));
  EXPECT_EQ(werte.at("Permanent Brain 2").daten, Zahl4(0));
}

TEST_F(KonfigurationTest, ChangesFromTheDialogSurviveARestart) {
  TWerte geaendert;
  geaendert.typ = {TSpielerTyp::Computer, TSpielerTyp::Mensch};
  geaendert.bedienung = {2, 0};
  geaendert.stufe = {21, 0};
  geaendert.hash = {8, 0};
  geaendert.variation = {2, 0};
  geaendert.brain = {false, true};
  geaendert.buch = {false, true};
  geaendert.anzug = 2;
  {
    TKonfiguration k;
    TSpielerDialogTransfer t;
    k.FuerDialog(t);
    TSpielerDialogFelder& s1 = t.Spieler(1);
    s1.mensch = kNichtAngekreuzt;
    s1.computer = kAngekreuzt;
    s1.stufe.AuswaehlenNachDaten(21);
    s1.hash.AuswaehlenNachDaten(8);
    s1.variation.AuswaehlenNachDaten(2);
    s1.permanentBrain = kNichtAngekreuzt;
    s1.buch = kNichtAngekreuzt;
    TSpielerDialogFelder& s2 = t.Spieler(2);
    s2.mensch = kAngekreuzt;
    s2.computer = kNichtAngekreuzt;
    s2.tastatur = kNichtAngekreuzt;
    s2.stufe.AuswaehlenNachDaten(0);
    s2.hash.AuswaehlenNachDaten(0);
    s2.variation.AuswaehlenNachDaten(0);
    t.anzugWechselnd = kNichtAngekreuzt;
    t.anzugSpieler2 = kAngekreuzt;
    k.AusDialog(t);
    ErwarteWerte(k, geaendert, "before the restart");
  }
  const TKonfiguration neu;
  ErwarteWerte(neu, geaendert, "after the restart");
}

TEST_F(KonfigurationTest, TheExpertGroupHasAKeyOfItsOwn) {
  // Stored values as read: out of range (negative too) is none / one per core.
  struct TFall {
    int32_t stufe1, stufe2, threads;
    int32_t gelesen1, gelesen2, gelesenThreads;
  };
  const TFall faelle[] = {{0, 0, 0, 0, 0, 0},   {1, 7, 4, 1, 7, 4},    {8, -1, 65, 0, 0, 0},
                          {3, 99, 64, 3, 0, 64}, {-5, 2, -3, 0, 2, 0}};
  for (const TFall& f : faelle) {
    Leeren();
    SchreibeZahl(kExpertSchluessel, "Stufe 1", f.stufe1);
    SchreibeZahl(kExpertSchluessel, "Stufe 2", f.stufe2);
    SchreibeZahl(kExpertSchluessel, "Threads", f.threads);
    const TKonfiguration k;
    EXPECT_EQ(k.ExpertStufe(1), f.gelesen1) << f.stufe1;
    EXPECT_EQ(k.ExpertStufe(2), f.gelesen2) << f.stufe2;
    EXPECT_EQ(k.ExpertThreads(), f.gelesenThreads) << f.threads;
  }
  // The dialog: "Off" and the seven levels, the thread counts with the stored one; a choice
  // survives a restart, written under the Expert key alone.
  Leeren();
  SchreibeZahl(kExpertSchluessel, "Threads", 6);
  {
    TKonfiguration k;
    TSpielerDialogTransfer t;
    k.FuerDialog(t);
    ASSERT_EQ(t.expertStufe[0].texte.size(), 8u);
    EXPECT_EQ(t.expertStufe[0].texte[0], "Off");
    EXPECT_EQ(t.expertStufe[0].texte[2], "Expert 5 sec / move");
    EXPECT_EQ(t.expertStufe[1].auswahlIndex, 0);
    int32_t threads = -1;
    ASSERT_TRUE(t.expertThreads.AusgewaehlteDaten(threads));
    EXPECT_EQ(threads, 6);
    EXPECT_EQ(t.expertThreads.auswahlText, "6 threads");
    t.expertStufe[1].AuswaehlenNachDaten(4);
    t.expertThreads.AuswaehlenNachDaten(0);
    k.AusDialog(t);
    EXPECT_EQ(k.ExpertStufe(2), 4);
    EXPECT_EQ(k.ExpertThreads(), 0);
  }
  const TKonfiguration neu;
  EXPECT_EQ(neu.ExpertStufe(1), 0);
  EXPECT_EQ(neu.ExpertStufe(2), 4);
  EXPECT_EQ(neu.ExpertThreads(), 0);
  EXPECT_EQ(Gespeichert().count("Stufe 2"), 0u) << "nothing of the Expert group under the player key";
}

TEST_F(KonfigurationTest, SpeichernWritesWithoutWaitingForTheEnd) {
  TKonfiguration k;
  EXPECT_TRUE(Gespeichert().empty());
  k.Speichern();
  EXPECT_EQ(Gespeichert().size(), 15u);
}

// --- Dialog ---

TEST_F(KonfigurationTest, FuerDialogFillsListsAndSelectsTheCurrentValues) {
  const TKonfiguration k;
  TSpielerDialogTransfer t;
  t.Spieler(1).stufe.Hinzufuegen("alt", 99);  // whatever the buffer held before goes
  k.FuerDialog(t);
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const TSpielerDialogFelder& s = t.Spieler(farbe);
    ASSERT_EQ(s.stufe.texte.size(), 22u);
    ASSERT_EQ(s.stufe.daten.size(), 22u);
    for (int i = 0; i < 22; ++i) EXPECT_EQ(s.stufe.daten[i], i);
    EXPECT_EQ(s.stufe.texte[0], "Level  2,  6,  4");
    EXPECT_EQ(s.stufe.texte[21], "Solving exakt complete");
    EXPECT_EQ(s.stufe.auswahlIndex, 13);
    EXPECT_EQ(s.stufe.auswahlText, "5 min / game");
    ASSERT_EQ(s.hash.texte.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(s.hash.daten[i], i);
    EXPECT_EQ(s.hash.texte[0], "No hash");
    EXPECT_EQ(s.hash.auswahlIndex, 3);
    EXPECT_EQ(s.hash.auswahlText, "7.0 MB hash");
    EXPECT_EQ(s.variation.texte, (std::vector<std::string>{"No variation", "Low variation", "High variation"}));
    EXPECT_EQ(s.variation.daten, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(s.variation.auswahlIndex, 1);
    EXPECT_EQ(s.variation.auswahlText, "Low variation");
    EXPECT_EQ(s.maus, kAngekreuzt);
    EXPECT_EQ(s.tastatur, kAngekreuzt);
    EXPECT_EQ(s.permanentBrain, kAngekreuzt);
    EXPECT_EQ(s.buch, kAngekreuzt);
  }
  EXPECT_EQ(t.Spieler(1).mensch, kAngekreuzt);
  EXPECT_EQ(t.Spieler(1).computer, kNichtAngekreuzt);
  EXPECT_EQ(t.Spieler(2).mensch, kNichtAngekreuzt);
  EXPECT_EQ(t.Spieler(2).computer, kAngekreuzt);
  EXPECT_EQ(t.anzugSpieler1, kNichtAngekreuzt);
  EXPECT_EQ(t.anzugWechselnd, kAngekreuzt);
  EXPECT_EQ(t.anzugSpieler2, kNichtAngekreuzt);
}

TEST_F(KonfigurationTest, FuerDialogDevicesAndFirstMove) {
  struct TFall {
    int32_t bedienung;
    int32_t maus;
    int32_t tastatur;
    int32_t anzug;
    int32_t spieler1;
    int32_t wechselnd;
    int32_t spieler2;
  };
  const TFall faelle[] = {{0, 1, 0, 0, 1, 0, 0}, {1, 0, 1, 1, 0, 1, 0}, {2, 1, 1, 2, 0, 0, 1}};
  for (const TFall& fall : faelle) {
    Leeren();
    SchreibeZahl(kSchluessel, "Bedienung 2", fall.bedienung);
    SchreibeZahl(kSchluessel, "Anzug", fall.anzug);
    const TKonfiguration k;
    TSpielerDialogTransfer t;
    k.FuerDialog(t);
    EXPECT_EQ(t.Spieler(2).maus, fall.maus) << "mode " << fall.bedienung;
    EXPECT_EQ(t.Spieler(2).tastatur, fall.tastatur) << "mode " << fall.bedienung;
    EXPECT_EQ(t.anzugSpieler1, fall.spieler1) << "first move " << fall.anzug;
    EXPECT_EQ(t.anzugWechselnd, fall.wechselnd) << "first move " << fall.anzug;
    EXPECT_EQ(t.anzugSpieler2, fall.spieler2) << "first move " << fall.anzug;
  }
}

TEST_F(KonfigurationTest, AusDialogDevicesAndFirstMove) {
  TKonfiguration k;
  TSpielerDialogTransfer t;
  k.FuerDialog(t);
  struct TGeraete {
    int32_t maus;
    int32_t tastatur;
    int32_t bedienung;
  };
  // Neither device (refused by the dialog, but possible here) counts as the keyboard.
  const TGeraete geraete[] = {{1, 1, 2}, {1, 0, 0}, {0, 1, 1}, {0, 0, 1}};
  for (const TGeraete& g : geraete) {
    t.Spieler(1).maus = g.maus;
    t.Spieler(1).tastatur = g.tastatur;
    k.AusDialog(t);
    EXPECT_EQ(k.Bedienung(1), g.bedienung) << "mouse " << g.maus << " keyboard " << g.tastatur;
  }
  struct TAnzug {
    int32_t spieler1;
    int32_t wechselnd;
    int32_t spieler2;
    int32_t anzug;
  };
  const TAnzug anzuege[] = {{1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}, {0, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 1, 2}};
  for (const TAnzug& a : anzuege) {
    t.anzugSpieler1 = a.spieler1;
    t.anzugWechselnd = a.wechselnd;
    t.anzugSpieler2 = a.spieler2;
    k.AusDialog(t);
    EXPECT_EQ(k.Anzug(), a.anzug) << a.spieler1 << a.wechselnd << a.spieler2;
  }
  // The "Human" button alone decides the type.
  t.Spieler(2).mensch = kNichtAngekreuzt;
  t.Spieler(2).computer = kNichtAngekreuzt;
  k.AusDialog(t);
  EXPECT_TRUE(k.IstComputer(2));
  t.Spieler(2).mensch = kAngekreuzt;
  t.Spieler(2).computer = kAngekreuzt;
  k.AusDialog(t);
  EXPECT_FALSE(k.IstComputer(2));
}

TEST_F(KonfigurationTest, AusDialogKeepsAValueWithoutAValidSelection) {
  SchreibeZahl(kSchluessel, "Spielstaerke 1", 7);
  SchreibeZahl(kSchluessel, "Hashgroesse 1", 5);
  SchreibeZahl(kSchluessel, "Variation 1", 2);
  TKonfiguration k;
  TSpielerDialogTransfer t;
  k.FuerDialog(t);
  t.Spieler(1).stufe.Auswaehlen(-1);
  t.Spieler(1).hash.daten[5] = 9;  // an item data outside the sizes
  t.Spieler(1).variation = TComboBoxDaten();
  k.AusDialog(t);
  EXPECT_EQ(k.Stufe(1), 7);
  EXPECT_EQ(k.HashIndex(1), 5);
  EXPECT_EQ(k.Variation(1), 2);
}

// Configurations spread over every field's range, from a small linear congruential walk.
std::vector<TWerte> Stichprobe(int anzahl) {
  std::vector<TWerte> faelle;
  uint32_t z = 12345;
  const auto naechste = [&z](uint32_t bis) {
    z = z * 1103515245u + 12345u;
    return static_cast<int32_t>((z >> 8) % bis);
  };
  for (int n = 0; n < anzahl; ++n) {
    TWerte w;
    for (int i = 0; i < 2; ++i) {
      w.typ[i] = naechste(2) == 0 ? TSpielerTyp::Mensch : TSpielerTyp::Computer;
      w.bedienung[i] = naechste(3);
      w.stufe[i] = naechste(22);
      w.hash[i] = naechste(9);
      w.variation[i] = naechste(3);
      w.brain[i] = naechste(2) == 1;
      w.buch[i] = naechste(2) == 1;
    }
    w.anzug = naechste(3);
    faelle.push_back(w);
  }
  return faelle;
}

TEST_F(KonfigurationTest, DialogRoundTripCarriesEveryField) {
  for (const TWerte& gespeichert : Stichprobe(12)) {
    Leeren();
    TKonfiguration ziel;  // defaults
    WerteSchreiben(gespeichert);
    const TKonfiguration quelle;
    TWerte erwartet = gespeichert;
    if (erwartet.typ[0] == TSpielerTyp::Computer && erwartet.typ[1] == TSpielerTyp::Computer)
      erwartet.brain = {false, false};
    ErwarteWerte(quelle, erwartet, "read");

    TSpielerDialogTransfer hin;
    quelle.FuerDialog(hin);
    ziel.AusDialog(hin);
    ErwarteWerte(ziel, erwartet, "through the dialog");
    TSpielerDialogTransfer zurueck;
    ziel.FuerDialog(zurueck);
    EXPECT_TRUE(zurueck == hin);
  }
}

// --- Players ---

class TTestComputer : public TSpieler {
 public:
  TTestComputer(int farbe, int stufe, int hash, int variation, bool brain, bool buch)
      : TSpieler(farbe, nullptr), stufe(stufe), hash(hash), variation(variation), brain(brain), buch(buch) {}
  void ZugAnfordern(TStellungInterface&) override {}
  void Passen() override {}
  void Stoppen() override {}
  bool IstComputer() const override { return true; }
  int stufe, hash, variation;
  bool brain, buch;
};

TEST_F(KonfigurationTest, SpielerErzeugenMakesHumansAndAsksTheFactoryForComputers) {
  SchreibeText(kSchluessel, "Spieler 1", "Computer");
  SchreibeText(kSchluessel, "Spieler 2", "Mensch");
  SchreibeZahl(kSchluessel, "Spielstaerke 1", 20);
  SchreibeZahl(kSchluessel, "Hashgroesse 1", 6);
  SchreibeZahl(kSchluessel, "Variation 1", 0);
  SchreibeZahl(kSchluessel, "Permanent Brain 1", 1);
  SchreibeZahl(kSchluessel, "Eroeffnungsbuch 1", 0);
  SchreibeZahl(kSchluessel, "Bedienung 2", 1);
  SchreibeZahl(kSchluessel, "Hashgroesse 2", 8);
  const TKonfiguration k;
  int aufrufe = 0;
  TExpertEinstellung expert{-1, -1};
  const TComputerFabrik fabrik = [&aufrufe, &expert](int farbe, int stufe, int hash, int variation, bool brain,
                                                     bool buch, TExpertEinstellung e) {
    ++aufrufe;
    expert = e;
    return std::make_unique<TTestComputer>(farbe, stufe, hash, variation, brain, buch);
  };
  TTestZiel ziel;
  TTestBox box;

  const std::unique_ptr<TSpieler> computer = k.SpielerErzeugen(1, fabrik, &ziel, &box);
  ASSERT_NE(computer, nullptr);
  EXPECT_EQ(aufrufe, 1);
  const auto* c = dynamic_cast<const TTestComputer*>(computer.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Farbe(), 1);
  EXPECT_EQ(c->stufe, 20);
  EXPECT_EQ(c->hash, 6);
  EXPECT_EQ(c->variation, 0);
  EXPECT_TRUE(c->brain);
  EXPECT_FALSE(c->buch);
  EXPECT_EQ(expert.stufe, 0);
  EXPECT_EQ(expert.threads, 0);

  const std::unique_ptr<TSpieler> mensch = k.SpielerErzeugen(2, fabrik, &ziel, &box);
  EXPECT_EQ(aufrufe, 1) << "no factory call for a human";
  const auto* m = dynamic_cast<TMensch*>(mensch.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Farbe(), 2);
  EXPECT_EQ(m->Zug().farbe, 2);
  EXPECT_EQ(m->Bedienung(), kBedienungTastatur);
  EXPECT_FALSE(mensch->IstComputer());
  mensch->Passen();
  EXPECT_EQ(box.aufrufe.size(), 1u) << "the human shows its pass message in the given box";
  EXPECT_TRUE(mensch->ZugMelden());
  EXPECT_EQ(ziel.Nachrichten(), std::vector<uint32_t>{kWmUser});

  EXPECT_EQ(k.SpielerErzeugen(1, TComputerFabrik(), &ziel, &box), nullptr) << "no factory, no computer";
}

TEST_F(KonfigurationTest, HashIndexVonCountsOnlyComputers) {
  SchreibeZahl(kSchluessel, "Hashgroesse 1", 5);
  SchreibeZahl(kSchluessel, "Hashgroesse 2", 7);
  {
    const TKonfiguration k;  // human against computer
    EXPECT_EQ(k.HashIndex(1), 5);
    EXPECT_EQ(k.HashIndexVon(1), 0);
    EXPECT_EQ(k.HashIndexVon(2), 7);
  }
  SchreibeText(kSchluessel, "Spieler 1", "Computer");
  SchreibeText(kSchluessel, "Spieler 2", "Mensch");
  const TKonfiguration k;
  EXPECT_EQ(k.HashIndexVon(1), 5);
  EXPECT_EQ(k.HashIndexVon(2), 0);
}

}  // namespace
