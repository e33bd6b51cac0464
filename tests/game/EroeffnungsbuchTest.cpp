// Opening book: canonical keys against an independent symmetry model, the file format
// written byte by byte here, merging of equal keys, the once-only failure message and
// the progress of a load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/Stellung.h"
#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "platform/MeldungsBox.h"
#include "platform/ZahlEinstellungen.h"
#include "reference/ReferenzBrett.h"

namespace {

using TSchluessel = std::array<uint32_t, 4>;

constexpr const char* kFehlerText =
    "File with opening book 'book.dat' is not available or corrupted. Will use an empty "
    "opening book until this is fixed.";

// Settings that keep what is written, like the registry between two start-ups.
class TTestEinstellungen : public TZahlEinstellungen {
 public:
  int32_t LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe) override {
    const auto it = werte.find({schluessel, name});
    return it == werte.end() ? vorgabe : it->second;
  }
  void SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert) override {
    werte[{schluessel, name}] = wert;
  }
  bool Hat(const std::string& name) const { return werte.count({"Pfade", name}) != 0; }
  int32_t Wert(const std::string& name) const { return werte.at({"Pfade", name}); }

  std::map<std::pair<std::string, std::string>, int32_t> werte;
};

struct TMeldung {
  std::string text;
  TBoxKnoepfe knoepfe;
  TBoxSymbol symbol;
};

class TTestBox : public TMeldungsBox {
 public:
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override {
    meldungen.push_back({text, knoepfe, symbol});
    return TBoxAntwort::Ok;
  }
  std::vector<TMeldung> meldungen;
};

// Records NextStage as -1 and every percentage as itself.
class TTestAnzeige : public TFortschrittsAnzeige {
 public:
  void NextStage() override { ereignisse.push_back(-1); }
  void SetStagePercent(int prozent) override { ereignisse.push_back(prozent); }
  std::vector<int> ereignisse;
};

// A fresh directory below the system's temporary folder, removed with everything in it.
class TTempVerzeichnis {
 public:
  TTempVerzeichnis() {
    std::random_device zufall;
    pfad = std::filesystem::temp_directory_path() /
           ("orvandel-buch-" + std::to_string(zufall()) + "-" + std::to_string(zufall()));
    std::filesystem::create_directories(pfad);
  }
  ~TTempVerzeichnis() {
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
  }
  std::string Datei(const std::string& name) const { return (pfad / name).string(); }

  std::filesystem::path pfad;
};

uint32_t Z32(std::mt19937& zufall) { return static_cast<uint32_t>(zufall()); }

// --- File contents, built byte by byte ---

void AnhaengenLE(std::string& s, uint32_t w) {
  for (int b = 0; b < 4; ++b) s.push_back(static_cast<char>((w >> (8 * b)) & 0xFF));
}

std::string Kopf() { return std::string("BRev\0", 5); }

// Disk record: four key words, then the value, then the depth.
std::string Satz(const TSchluessel& k, int32_t wert, int32_t tiefe) {
  std::string s;
  for (uint32_t w : k) AnhaengenLE(s, w);
  AnhaengenLE(s, static_cast<uint32_t>(wert));
  AnhaengenLE(s, static_cast<uint32_t>(tiefe));
  return s;
}

void DateiSchreiben(const std::string& datei, const std::string& inhalt) {
  std::ofstream f(datei, std::ios::binary);
  f.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

std::string DateiLesen(const std::string& datei) {
  std::ifstream f(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// --- Positions ---

TStellung StellungAus(const TReferenzBrett& brett) {
  TabellenAufbauen();
  TStellung s;
  s.Leeren();
  for (int f = 0; f < 64; ++f)
    if (brett.Inhalt(f) != 0) s.SteinSetzen(f, brett.Inhalt(f));
  return s;
}

TReferenzBrett Bild(const TReferenzBrett& b, int g) { return b.Bild(g); }

// Independent canonical form: contents relative to the mover (1 own, 2 other), smallest
// of the eight images as a plain array.
std::array<int8_t, 64> Kanonisch(const TReferenzBrett& b, int farbe) {
  std::array<int8_t, 64> bester{};
  for (int g = 0; g < 8; ++g) {
    const TReferenzBrett bild = Bild(b, g);
    std::array<int8_t, 64> a{};
    for (int f = 0; f < 64; ++f) a[f] = static_cast<int8_t>(bild.Inhalt(f) == 0 ? 0 : (bild.Inhalt(f) == farbe ? 1 : 2));
    if (g == 0 || a < bester) bester = a;
  }
  return bester;
}

TReferenzBrett BrettMit(const std::vector<std::pair<int, int>>& steine) {
  TReferenzBrett b = TReferenzBrett::LeeresBrett();
  for (auto [feld, farbe] : steine) b.Setzen(feld, farbe);
  return b;
}

TSchluessel Schluessel(const TReferenzBrett& b, int farbe) {
  return TEroeffnungsbuch::Schluessel(StellungAus(b), farbe);
}

// --- Keys ---

TEST(EroeffnungsbuchSchluessel, BekannteStellungenGebenFesteSchluessel) {
  // Hand-checked values; book files depend on them.
  const TReferenzBrett start = TReferenzBrett::Startstellung();
  const TReferenzBrett nachF4 = BrettMit({{19, 1}, {27, 1}, {28, 1}, {35, 1}, {36, 2}});
  const TReferenzBrett verstreut = BrettMit(
      {{0, 1}, {9, 2}, {13, 1}, {22, 2}, {30, 1}, {33, 2}, {41, 1}, {50, 2}, {58, 1}, {63, 2}, {44, 1}, {5, 2}});
  struct TFall {
    TReferenzBrett brett;
    int farbe;
    TSchluessel schluessel;
  };
  const std::vector<TFall> faelle = {
      {start, 1, {0x00000000, 0x01800000, 0x00000180, 0x00000000}},
      {start, 2, {0x00000000, 0x01800000, 0x00000180, 0x00000000}},
      {nachF4, 2, {0x00000000, 0x01800000, 0x00000A80, 0x00000000}},
      {nachF4, 1, {0x00000000, 0x01400040, 0x00000180, 0x00000000}},
      {BrettMit({{7, 1}}), 1, {0, 0, 0, 0x00010000}},
      {BrettMit({{0, 2}}), 1, {0, 0, 0, 0x00020000}},
      {BrettMit({{0, 2}}), 2, {0, 0, 0, 0x00010000}},
      {verstreut, 1, {0x00208010, 0x00080104, 0x00080004, 0x40202010}},
      {verstreut, 2, {0x00104020, 0x00040208, 0x00040008, 0x80101020}},
      {TReferenzBrett::LeeresBrett(), 1, {0, 0, 0, 0}},
  };
  for (const TFall& f : faelle) EXPECT_EQ(Schluessel(f.brett, f.farbe), f.schluessel) << f.brett.Text();
}

TEST(EroeffnungsbuchSchluessel, GleichUnterSymmetrienUndFarbtausch) {
  int geprueft = 0;
  for (const TReferenzSpielstand& st : ZufallsSpielstaende(4711, 12)) {
    const TSchluessel k = Schluessel(st.brett, st.farbe);
    for (int g = 0; g < 8; ++g) {
      const TReferenzBrett bild = Bild(st.brett, g);
      ASSERT_EQ(Schluessel(bild, st.farbe), k) << "image " << g << "\n" << st.brett.Text();
      ASSERT_EQ(Schluessel(bild.Getauscht(), 3 - st.farbe), k) << "swapped image " << g << "\n" << st.brett.Text();
    }
    ++geprueft;
  }
  EXPECT_GT(geprueft, 500);
}

TEST(EroeffnungsbuchSchluessel, VerschiedeneStellungenVerschiedeneSchluessel) {
  // Equal keys exactly when the independent canonical forms are equal.
  std::map<std::array<int8_t, 64>, TSchluessel> nachForm;
  std::map<TSchluessel, std::array<int8_t, 64>> nachSchluessel;
  std::vector<TReferenzSpielstand> staende = ZufallsSpielstaende(99, 15);
  std::mt19937 zufall(7);
  for (int i = 0; i < 400; ++i) staende.push_back({ZufallsBrett(zufall, 10 + i % 80), 1 + i % 2});
  // Small boards have many symmetric twins; they must still come out equal or distinct.
  for (int i = 0; i < 400; ++i) staende.push_back({ZufallsBrett(zufall, 4), 1 + i % 2});
  for (const TReferenzSpielstand& st : staende) {
    const auto form = Kanonisch(st.brett, st.farbe);
    const TSchluessel k = Schluessel(st.brett, st.farbe);
    const auto [f, neuF] = nachForm.emplace(form, k);
    const auto [s, neuS] = nachSchluessel.emplace(k, form);
    ASSERT_EQ(f->second, k) << st.brett.Text();
    ASSERT_EQ(s->second, form) << st.brett.Text();
    ASSERT_EQ(neuF, neuS);
  }
  EXPECT_LT(nachForm.size(), staende.size());  // some repeats really were met
  EXPECT_GT(nachForm.size(), staende.size() / 2);
}

// --- Insertion ---

TEST(EroeffnungsbuchEinfuegen, WieEineSortierteTabelleMitGroessererTiefe) {
  std::mt19937 zufall(3);
  TEroeffnungsbuch buch;
  std::map<TSchluessel, std::pair<int32_t, int32_t>> referenz;  // key -> (depth, value)
  for (int i = 0; i < 3000; ++i) {
    TBuchEntry e;
    // Few distinct keys, so that equal keys meet often; words differ in the high bit too.
    e.schluessel = {Z32(zufall) % 3 * 0x80000000u, Z32(zufall) % 4, Z32(zufall) % 3 == 0 ? 0xFFFFFFFFu : 1u, Z32(zufall) % 5};
    e.tiefe = static_cast<int32_t>(zufall() % 20);
    e.wert = static_cast<int32_t>(zufall() % 2001) - 1000;
    buch.Einfuegen(e);
    auto it = referenz.find(e.schluessel);
    if (it == referenz.end())
      referenz[e.schluessel] = {e.tiefe, e.wert};
    else if (it->second.first < e.tiefe)
      it->second = {e.tiefe, e.wert};
  }
  ASSERT_EQ(buch.Anzahl(), static_cast<int32_t>(referenz.size()));
  size_t i = 0;
  for (const auto& [k, tw] : referenz) {
    const TBuchEntry& e = buch.Eintraege()[i++];
    EXPECT_EQ(e.schluessel, k);
    EXPECT_EQ(e.tiefe, tw.first);
    EXPECT_EQ(e.wert, tw.second);
  }
}

TEST(EroeffnungsbuchEinfuegen, StandardEintrag) {
  const TBuchEntry e;
  EXPECT_EQ(e.schluessel, (TSchluessel{0, 0, 0, 0}));
  EXPECT_EQ(e.tiefe, -1);
  EXPECT_EQ(e.wert, -32767);
  // Ordering: word 0 first, unsigned.
  TBuchEntry a, b;
  a.schluessel = {1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  b.schluessel = {0x80000000, 0, 0, 0};
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  b.schluessel = a.schluessel;
  b.tiefe = 5;
  EXPECT_TRUE(a == b);
}

// --- Files ---

class EroeffnungsbuchDatei : public ::testing::Test {
 protected:
  TTempVerzeichnis verzeichnis;
  TTestEinstellungen einstellungen;
  TTestBox box;
};

TEST_F(EroeffnungsbuchDatei, NurKopfIstLeeresBuch) {
  const std::string datei = verzeichnis.Datei("Book.dat");
  DateiSchreiben(datei, Kopf());
  einstellungen.SchreibeZahl("Pfade", "Book", 1);
  TEroeffnungsbuch buch(&einstellungen, &box);
  EXPECT_TRUE(buch.Laden(datei));
  EXPECT_EQ(buch.Anzahl(), 0);
  EXPECT_EQ(einstellungen.Wert("BookSize"), 0);
  EXPECT_EQ(einstellungen.Wert("Book"), 0);
  EXPECT_TRUE(box.meldungen.empty());
  EXPECT_FALSE(buch.Suchen(StellungAus(TReferenzBrett::Startstellung()), 1));
}

TEST_F(EroeffnungsbuchDatei, KurzerRestWirdIgnoriert) {
  const std::string datei = verzeichnis.Datei("Book.dat");
  const TSchluessel k = {0x04030201, 0x08070605, 0x0C0B0A09, 0xF0E0D0C0};
  DateiSchreiben(datei, Kopf() + Satz(k, -5, 7) + std::string(10, '\x7F'));
  TEroeffnungsbuch buch(&einstellungen, &box);
  ASSERT_TRUE(buch.Laden(datei));
  ASSERT_EQ(buch.Anzahl(), 1);
  EXPECT_EQ(buch.Eintraege()[0].schluessel, k);
  EXPECT_EQ(buch.Eintraege()[0].wert, -5);
  EXPECT_EQ(buch.Eintraege()[0].tiefe, 7);
  EXPECT_EQ(einstellungen.Wert("BookSize"), 1);
}

TEST_F(EroeffnungsbuchDatei, FalscherKopfOderFehlendeDatei) {
  const TSchluessel k = {1, 2, 3, 4};
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"missing", ""},  // not written at all
      {"empty", "-"},   // written below as an empty file
      {"short", "BRe"},
      {"no zero byte", std::string("BRevX") + Satz(k, 1, 1)},
      {"wrong letters", std::string("FRev\0", 5) + Satz(k, 1, 1)},
      {"lower case", std::string("brev\0", 5) + Satz(k, 1, 1)},
      {"a pipe without a writer", ""},  // made below; waiting on it would hang the start
      {"a folder", ""},
  };
  for (const auto& [name, inhalt] : faelle) {
    SCOPED_TRACE(name);
    const std::string datei = verzeichnis.Datei(name + ".dat");
    if (name == "empty")
      DateiSchreiben(datei, "");
    else if (name == "a pipe without a writer")
      ASSERT_EQ(::mkfifo(datei.c_str(), 0600), 0);
    else if (name == "a folder")
      std::filesystem::create_directories(datei);
    else if (!inhalt.empty())
      DateiSchreiben(datei, inhalt);
    TTestEinstellungen frisch;
    TTestBox meldungen;
    TEroeffnungsbuch buch(&frisch, &meldungen);
    EXPECT_FALSE(buch.Laden(datei));
    EXPECT_EQ(buch.Anzahl(), 0);
    ASSERT_EQ(meldungen.meldungen.size(), 1u);
    EXPECT_EQ(meldungen.meldungen[0].text, kFehlerText);
    EXPECT_EQ(meldungen.meldungen[0].knoepfe, TBoxKnoepfe::Ok);
    EXPECT_EQ(frisch.Wert("Book"), 1);
    EXPECT_FALSE(frisch.Hat("BookSize"));
  }
}

TEST_F(EroeffnungsbuchDatei, MeldungNurEinmalBisZumErfolg) {
  const std::string fehlt = verzeichnis.Datei("Book.dat");
  const std::string gut = verzeichnis.Datei("gut.dat");
  DateiSchreiben(gut, Kopf() + Satz({0, 0, 0, 1}, 10, 2) + Satz({0, 0, 0, 2}, 20, 2));

  // Two start-ups without a book: one message.
  for (int start = 0; start < 2; ++start) {
    TEroeffnungsbuch buch(&einstellungen, &box);
    EXPECT_FALSE(buch.Laden(fehlt));
  }
  EXPECT_EQ(box.meldungen.size(), 1u);
  EXPECT_EQ(einstellungen.Wert("Book"), 1);

  // A good load resets the flag and stores the size.
  {
    TEroeffnungsbuch buch(&einstellungen, &box);
    EXPECT_TRUE(buch.Laden(gut));
  }
  EXPECT_EQ(einstellungen.Wert("Book"), 0);
  EXPECT_EQ(einstellungen.Wert("BookSize"), 2);

  // Missing again: the message comes back once.
  for (int start = 0; start < 2; ++start) {
    TEroeffnungsbuch buch(&einstellungen, &box);
    EXPECT_FALSE(buch.Laden(fehlt));
  }
  EXPECT_EQ(box.meldungen.size(), 2u);
  EXPECT_EQ(einstellungen.Wert("BookSize"), 2);
}

TEST_F(EroeffnungsbuchDatei, OhneEinstellungenVorgabenUndKeinSchreiben) {
  // Without a settings store the flag always reads 0, so every failure is shown.
  TEroeffnungsbuch buch(nullptr, &box);
  EXPECT_FALSE(buch.Laden(verzeichnis.Datei("fehlt.dat")));
  EXPECT_FALSE(buch.Laden(verzeichnis.Datei("fehlt.dat")));
  EXPECT_EQ(box.meldungen.size(), 2u);
  TEroeffnungsbuch stumm;
  EXPECT_FALSE(stumm.Laden(verzeichnis.Datei("fehlt.dat")));
}

TEST_F(EroeffnungsbuchDatei, GleicherSchluesselBehaeltGroessereTiefe) {
  const TSchluessel k = {5, 5, 5, 5};
  const TSchluessel klein = {5, 5, 5, 4};
  const TSchluessel gross = {5, 5, 5, 6};
  struct TFall {
    int32_t tiefe1, wert1, tiefe2, wert2;
    bool dazwischen;  // other records between the two, so the second one is no append
    int32_t tiefe, wert;
  };
  const std::vector<TFall> faelle = {
      {10, 111, 12, 222, false, 12, 222}, {12, 111, 10, 222, false, 12, 111}, {10, 111, 10, 222, false, 10, 111},
      {10, 111, 12, 222, true, 12, 222},  {12, 111, 10, 222, true, 12, 111},  {10, 111, 10, 222, true, 10, 111},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.tiefe1 << " then " << f.tiefe2 << (f.dazwischen ? " apart" : ""));
    const std::string datei = verzeichnis.Datei("dup.dat");
    std::string inhalt = Kopf() + Satz(klein, 1, 1) + Satz(k, f.wert1, f.tiefe1);
    if (f.dazwischen) inhalt += Satz(gross, 3, 3);
    inhalt += Satz(k, f.wert2, f.tiefe2);
    DateiSchreiben(datei, inhalt);
    TEroeffnungsbuch buch(&einstellungen, &box);
    ASSERT_TRUE(buch.Laden(datei));
    ASSERT_EQ(buch.Anzahl(), f.dazwischen ? 3 : 2);
    EXPECT_EQ(buch.Eintraege()[1].schluessel, k);
    EXPECT_EQ(buch.Eintraege()[1].tiefe, f.tiefe);
    EXPECT_EQ(buch.Eintraege()[1].wert, f.wert);
    EXPECT_EQ(einstellungen.Wert("BookSize"), f.dazwischen ? 4 : 3);  // records read, not kept
  }
}

TEST_F(EroeffnungsbuchDatei, SpeichernUndLaden) {
  std::mt19937 zufall(11);
  TEroeffnungsbuch buch;
  for (int i = 0; i < 2500; ++i) {
    TBuchEntry e;
    e.schluessel = {Z32(zufall), Z32(zufall), Z32(zufall), Z32(zufall)};
    e.tiefe = static_cast<int32_t>(zufall() % 30);
    e.wert = static_cast<int32_t>(zufall() % 40000) - 20000;
    buch.Einfuegen(e);
  }
  const std::string datei = verzeichnis.Datei("rund.dat");
  ASSERT_TRUE(buch.Speichern(datei));

  // The bytes: header, then the entries in ascending key order, value before depth.
  std::vector<TBuchEntry> sortiert = buch.Eintraege();
  std::sort(sortiert.begin(), sortiert.end(),
            [](const TBuchEntry& a, const TBuchEntry& b) { return a.schluessel < b.schluessel; });
  std::string erwartet = Kopf();
  for (const TBuchEntry& e : sortiert) erwartet += Satz(e.schluessel, e.wert, e.tiefe);
  EXPECT_EQ(DateiLesen(datei), erwartet);

  TEroeffnungsbuch geladen(&einstellungen, &box);
  ASSERT_TRUE(geladen.Laden(datei));
  ASSERT_EQ(geladen.Anzahl(), buch.Anzahl());
  for (int i = 0; i < buch.Anzahl(); ++i) {
    EXPECT_EQ(geladen.Eintraege()[i].schluessel, sortiert[i].schluessel);
    EXPECT_EQ(geladen.Eintraege()[i].tiefe, sortiert[i].tiefe);
    EXPECT_EQ(geladen.Eintraege()[i].wert, sortiert[i].wert);
  }
  EXPECT_EQ(einstellungen.Wert("BookSize"), buch.Anzahl());

  EXPECT_FALSE(buch.Speichern(verzeichnis.Datei("kein/ordner/da.dat")));
}

TEST_F(EroeffnungsbuchDatei, UnsortierteDateiWirdSortiert) {
  std::mt19937 zufall(5);
  std::string inhalt = Kopf();
  std::map<TSchluessel, int32_t> referenz;
  for (int i = 0; i < 1500; ++i) {
    const TSchluessel k = {Z32(zufall) % 16, Z32(zufall), 0, Z32(zufall) % 2};
    inhalt += Satz(k, i, 1);
    referenz.emplace(k, i);  // equal depths: the first stays
  }
  const std::string datei = verzeichnis.Datei("unsortiert.dat");
  DateiSchreiben(datei, inhalt);
  TEroeffnungsbuch buch;
  ASSERT_TRUE(buch.Laden(datei));
  ASSERT_EQ(buch.Anzahl(), static_cast<int32_t>(referenz.size()));
  size_t i = 0;
  for (const auto& [k, wert] : referenz) {
    EXPECT_EQ(buch.Eintraege()[i].schluessel, k);
    EXPECT_EQ(buch.Eintraege()[i].wert, wert);
    ++i;
  }
}

// Values and depths the builder cannot write (the search's values lie within +-32767, a
// depth is at least 0 and at most a leaf search of 30 below ply 60) mark a damaged book:
// the load fails with the book's message and the book stays empty, so nothing reaches the
// search. The limits themselves load.
TEST_F(EroeffnungsbuchDatei, WerteUndTiefenAusserhalbDesMoeglichenSindSchaden) {
  struct TFall {
    int32_t wert, tiefe;
    bool gut;
  };
  const TFall faelle[] = {
      {-2147483647 - 1, 10, false}, {2147483647, 10, false}, {-32768, 10, false}, {32768, 10, false},
      {100, -1, false},             {100, 91, false},        {100, -2147483647 - 1, false},
      {-32767, 10, true},           {32767, 10, true},       {0, 0, true},        {-6400, 90, true},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "value " << f.wert << ", depth " << f.tiefe);
    // The odd record among good ones, in the middle of the file.
    std::string inhalt = Kopf();
    for (uint32_t i = 0; i < 3000; ++i) inhalt += Satz({i, 0, 0, 0}, 50, 10);
    inhalt += Satz({7, 7, 7, 7}, f.wert, f.tiefe);
    for (uint32_t i = 3000; i < 4000; ++i) inhalt += Satz({i, 0, 0, 0}, 50, 10);
    const std::string datei = verzeichnis.Datei("Book.dat");
    DateiSchreiben(datei, inhalt);
    TTestEinstellungen werte;
    TTestBox meldungen;
    TEroeffnungsbuch buch(&werte, &meldungen);
    EXPECT_EQ(buch.Laden(datei), f.gut);
    if (f.gut) {
      EXPECT_EQ(buch.Anzahl(), 4001);
      EXPECT_TRUE(meldungen.meldungen.empty());
      continue;
    }
    EXPECT_EQ(buch.Anzahl(), 0);
    ASSERT_EQ(meldungen.meldungen.size(), 1u);
    EXPECT_EQ(meldungen.meldungen[0].text, kFehlerText);
    EXPECT_EQ(werte.Wert("Book"), 1);
    EXPECT_FALSE(werte.Hat("BookSize"));
    EXPECT_EQ(buch.LetzterLadeFehler(), TBuchLadeFehler::BeschaedigterSatz);
  }
}

// Any order of the records gives the book of the rule applied record by record: per key the
// first record of the greatest depth. A second file read into the same book merges by the
// same rule, the entries already there counting as read first.
TEST_F(EroeffnungsbuchDatei, JedeReihenfolgeGibtDasBuchDerEinfuegeRegel) {
  std::mt19937 zufall(17);
  std::vector<TBuchEntry> saetze;
  for (int i = 0; i < 6000; ++i) {
    TBuchEntry e;
    e.schluessel = {Z32(zufall) % 50, Z32(zufall) % 3, 0, Z32(zufall) % 20};  // many equal keys
    e.tiefe = static_cast<int32_t>(zufall() % 4);
    e.wert = i;
    saetze.push_back(e);
  }
  const auto regel = [](std::map<TSchluessel, TBuchEntry>& buch, const std::vector<TBuchEntry>& folge) {
    for (const TBuchEntry& e : folge) {
      const auto [it, neu] = buch.emplace(e.schluessel, e);
      if (!neu && it->second.tiefe < e.tiefe) it->second = e;
    }
  };
  const auto datei = [&](const std::vector<TBuchEntry>& folge, const std::string& name) {
    std::string inhalt = Kopf();
    for (const TBuchEntry& e : folge) inhalt += Satz(e.schluessel, e.wert, e.tiefe);
    DateiSchreiben(verzeichnis.Datei(name), inhalt);
    return verzeichnis.Datei(name);
  };
  const auto gleich = [](const TEroeffnungsbuch& buch, const std::map<TSchluessel, TBuchEntry>& referenz) {
    ASSERT_EQ(buch.Anzahl(), static_cast<int32_t>(referenz.size()));
    size_t i = 0;
    for (const auto& [k, e] : referenz) {
      const TBuchEntry& b = buch.Eintraege()[i++];
      ASSERT_EQ(b.schluessel, k);
      EXPECT_EQ(b.tiefe, e.tiefe);
      EXPECT_EQ(b.wert, e.wert);
    }
  };
  std::vector<TBuchEntry> sortiert = saetze;
  std::stable_sort(sortiert.begin(), sortiert.end());
  std::vector<TBuchEntry> umgekehrt(saetze.rbegin(), saetze.rend());
  for (const auto& [name, folge] : {std::pair<const char*, const std::vector<TBuchEntry>*>{"random", &saetze},
                                    {"sorted", &sortiert}, {"reversed", &umgekehrt}}) {
    SCOPED_TRACE(name);
    std::map<TSchluessel, TBuchEntry> referenz;
    regel(referenz, *folge);
    TEroeffnungsbuch buch;
    ASSERT_TRUE(buch.Laden(datei(*folge, "a.dat")));
    gleich(buch, referenz);
    // Then half of the records again, as a second file.
    const std::vector<TBuchEntry> zweite(folge->begin(), folge->begin() + 3000);
    regel(referenz, zweite);
    ASSERT_TRUE(buch.Laden(datei(zweite, "b.dat")));
    gleich(buch, referenz);
  }
}

TEST_F(EroeffnungsbuchDatei, SuchenFindetJedenSatz) {
  // One record per distinct position of some random games, written in random order.
  std::map<TSchluessel, int32_t> wertVon;
  std::vector<TReferenzSpielstand> drin, draussen;
  int n = 0;
  for (const TReferenzSpielstand& st : ZufallsSpielstaende(2024, 20)) {
    const TSchluessel k = Schluessel(st.brett, st.farbe);
    if (n++ % 3 == 2) {
      if (wertVon.count(k) == 0) draussen.push_back(st);
      continue;
    }
    if (wertVon.emplace(k, static_cast<int32_t>(wertVon.size()) * 7 - 900).second) drin.push_back(st);
  }
  // Positions of the outside list may have turned up later in the book.
  std::erase_if(draussen, [&](const TReferenzSpielstand& st) { return wertVon.count(Schluessel(st.brett, st.farbe)) != 0; });
  ASSERT_GT(draussen.size(), 50u);

  std::vector<std::pair<TSchluessel, int32_t>> saetze(wertVon.begin(), wertVon.end());
  std::shuffle(saetze.begin(), saetze.end(), std::mt19937(1));
  std::string inhalt = Kopf();
  for (const auto& [k, wert] : saetze) inhalt += Satz(k, wert, static_cast<int32_t>(k[0] % 40));
  const std::string datei = verzeichnis.Datei("Book.dat");
  DateiSchreiben(datei, inhalt);

  TEroeffnungsbuch buch(&einstellungen, &box);
  ASSERT_TRUE(buch.Laden(datei));
  ASSERT_EQ(buch.Anzahl(), static_cast<int32_t>(saetze.size()));
  int g = 0;
  for (const TReferenzSpielstand& st : drin) {
    // Ask for a symmetric image, sometimes with the colours exchanged.
    TReferenzBrett frage = Bild(st.brett, g % 8);
    int farbe = st.farbe;
    if (g++ % 3 == 0) {
      frage = frage.Getauscht();
      farbe = 3 - farbe;
    }
    ASSERT_TRUE(buch.Suchen(StellungAus(frage), farbe)) << st.brett.Text();
    const TSchluessel k = Schluessel(st.brett, st.farbe);
    EXPECT_EQ(buch.LetzterWert(), wertVon[k]);
    EXPECT_EQ(buch.LetzteTiefe(), static_cast<int32_t>(k[0] % 40));
  }
  for (const TReferenzSpielstand& st : draussen) EXPECT_FALSE(buch.Suchen(StellungAus(st.brett), st.farbe));
  EXPECT_TRUE(box.meldungen.empty());
}

TEST_F(EroeffnungsbuchDatei, Fortschritt) {
  struct TFall {
    const char* name;
    int32_t buchGroesse;  // < 0: nothing stored, the default 100000 applies
    int saetze;
    std::vector<int> ereignisse;  // -1 NextStage
  };
  const std::vector<TFall> faelle = {
      {"estimate too small", 2500, 5000, {-1, 40, 80}},
      {"default estimate", -1, 2999, {-1, 1, 2}},
      {"exact estimate", 3000, 3000, {-1, 33, 66, 100}},
      {"estimate 0", 0, 2000, {-1}},
      {"fewer than 1000", 999, 999, {-1}},
      {"estimate larger", 8000, 4000, {-1, 12, 25, 37, 50}},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string inhalt = Kopf();
    for (int i = 0; i < f.saetze; ++i) inhalt += Satz({0, 0, 0, static_cast<uint32_t>(i)}, 0, 0);
    const std::string datei = verzeichnis.Datei("fortschritt.dat");
    DateiSchreiben(datei, inhalt);
    TTestEinstellungen werte;
    if (f.buchGroesse >= 0) werte.SchreibeZahl("Pfade", "BookSize", f.buchGroesse);
    TTestAnzeige anzeige;
    TEroeffnungsbuch buch(&werte, &box);
    ASSERT_TRUE(buch.Laden(datei, &anzeige));
    EXPECT_EQ(anzeige.ereignisse, f.ereignisse);
    EXPECT_EQ(werte.Wert("BookSize"), f.saetze);
  }
  // A failed load still opens its stage.
  TTestAnzeige anzeige;
  TEroeffnungsbuch buch(&einstellungen, &box);
  EXPECT_FALSE(buch.Laden(verzeichnis.Datei("fehlt.dat"), &anzeige));
  EXPECT_EQ(anzeige.ereignisse, std::vector<int>{-1});
}

}  // namespace
