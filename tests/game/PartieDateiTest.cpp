// Game files: the exact bytes written, round trips of real games with passes, and every
// way a file is rejected, with the message shown and what is left of the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/Partie.h"
#include "game/PartieInterface.h"
#include "reference/ReferenzAbgleich.h"
#include "PartieSpiele.h"
#include "platform/DateiGroessenGrenze.h"

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<unsigned char>;

constexpr const char* kNichtOeffnen = "Cannot open file.";
constexpr const char* kKeinePartie = "This file ist not a correct game file.";
constexpr const char* kNichtSpeichern = "Cannot save file.";

// Records every message box.
class TMeldungsProtokoll : public TMeldungsBox {
 public:
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol) override {
    texte.push_back(text);
    knoepfeListe.push_back(knoepfe);
    return TBoxAntwort::Ok;
  }
  std::vector<std::string> texte;
  std::vector<TBoxKnoepfe> knoepfeListe;
};

TBytes Lesen(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
}

void Schreiben(const fs::path& pfad, const TBytes& bytes) {
  std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
  datei.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Anhaengen32(TBytes& b, int32_t wert) {
  const uint32_t u = static_cast<uint32_t>(wert);
  b.push_back(static_cast<unsigned char>(u & 0xFF));
  b.push_back(static_cast<unsigned char>((u >> 8) & 0xFF));
  b.push_back(static_cast<unsigned char>((u >> 16) & 0xFF));
  b.push_back(static_cast<unsigned char>((u >> 24) & 0xFF));
}

void Setzen32(TBytes& b, size_t stelle, int32_t wert) {
  TBytes vier;
  Anhaengen32(vier, wert);
  std::copy(vier.begin(), vier.end(), b.begin() + static_cast<std::ptrdiff_t>(stelle));
}

// The file a record of these steps should give; a pass's square is `feldBeiPass`.
TBytes ErwarteteDatei(int32_t beendet, int32_t index, const std::vector<TSpielSchritt>& schritte, int32_t feldBeiPass) {
  TBytes b = {'F', 'R', 'e', 'v', 0};
  Anhaengen32(b, 8);
  Anhaengen32(b, beendet);
  Anhaengen32(b, static_cast<int32_t>(schritte.size()));
  Anhaengen32(b, index);
  for (const TSpielSchritt& s : schritte) {
    Anhaengen32(b, s.pass ? feldBeiPass : s.feld);
    Anhaengen32(b, s.farbe);
    Anhaengen32(b, s.pass ? 1 : 0);
    Anhaengen32(b, s.zugzeit);
    Anhaengen32(b, s.gesamtzeit);
  }
  return b;
}

class TPartieDateiTest : public TPartieTestBasis {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() /
             ("orvandel-partie-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(ordner);
  }
  void TearDown() override {
    std::error_code fehler;
    fs::remove_all(ordner, fehler);
  }

  fs::path Pfad(const std::string& name) const { return ordner / name; }

  // Everything a record holds, read through a copy saved to a file, and its modified flag.
  struct TAbbild {
    TBytes bytes;
    bool geaendert = false;
    bool operator==(const TAbbild&) const = default;
  };
  TAbbild Abbild(const TPartie& partie) {
    TPartie kopie = partie;
    kopie.SetzeMeldungsBox(nullptr);
    const fs::path pfad = Pfad("abbild.rev");
    EXPECT_TRUE(kopie.Speichern(pfad.string()));
    return {Lesen(pfad), partie.IstGeaendert()};
  }

  // A record in the middle of another game, browsing, with unsaved changes.
  static void AndereLaufendePartie(TPartie& partie) {
    const TTestSpiel spiel = SpielMitPass(99, 2);
    Eintragen(partie, spiel.schritte);
    partie.SetzeIndex(17);
  }

  fs::path ordner;
};

TEST_F(TPartieDateiTest, LeerePartieIst21Bytes) {
  TMeldungsProtokoll box;
  TPartie partie(&box);
  ASSERT_TRUE(partie.Speichern(Pfad("leer.rev").string()));
  const TBytes erwartet = {'F', 'R', 'e', 'v', 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Lesen(Pfad("leer.rev")), erwartet);
  EXPECT_TRUE(box.texte.empty());

  TPartie geladen(&box);
  geladen.ZugEintragen(TZug{1, 19}, TZeit(1), TZeit(1));
  EXPECT_EQ(geladen.Laden(Pfad("leer.rev").string()), TLadeErgebnis::Geladen);
  EXPECT_EQ(geladen.Anzahl(), 0);
  EXPECT_EQ(geladen.Index(), 0);
  EXPECT_FALSE(geladen.IstGeaendert());
  EXPECT_TRUE(box.texte.empty());
}

// Byte order and field order of the header and of the records, written out by hand.
TEST_F(TPartieDateiTest, KopfUndSaetzeLittleEndian) {
  TPartie partie;
  partie.ZugEintragen(TZug{1, 19}, TZeit(0x01020304), TZeit(-2));
  partie.PassEintragen(2, TZeit(0), TZeit(7));
  partie.Beenden();
  ASSERT_TRUE(partie.Speichern(Pfad("zwei.rev").string()));
  const TBytes erwartet = {
      'F', 'R', 'e', 'v', 0, 8, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
      // square 19, colour 1, move, move time 0x01020304, total -2
      0x13, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF,
      // pass of colour 2 made in play: square 0, pass flag 1, total 7
      0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0};
  EXPECT_EQ(Lesen(Pfad("zwei.rev")), erwartet);
}

// Real games with passes, saved at various indices, finished or not: the file, the loaded
// record (a pass's square becomes -1), the file saved again, and the second load.
TEST_F(TPartieDateiTest, RundreiseMitPassen) {
  int fall = 0;
  for (uint32_t saat : {1u, 2u, 3u}) {
    for (int erste : {1, 2}) {
      const TTestSpiel spiel = SpielMitPass(saat + 70, erste);
      const int n = spiel.Anzahl();
      for (bool beendet : {false, true}) {
        ++fall;
        TMeldungsProtokoll box;
        TPartie partie(&box);
        Eintragen(partie, spiel.schritte);
        if (beendet) partie.Beenden();
        const int index = beendet ? n : 1 + (static_cast<int>(saat) * 13) % n;
        partie.SetzeIndex(index);
        const int gespeicherterIndex = partie.Index();
        ASSERT_TRUE(partie.IstGeaendert());

        const fs::path erste_datei = Pfad("a.rev"), zweite_datei = Pfad("b.rev");
        ASSERT_TRUE(partie.Speichern(erste_datei.string()));
        EXPECT_FALSE(partie.IstGeaendert());
        const TBytes a = Lesen(erste_datei);
        EXPECT_EQ(a.size(), 21u + 20u * static_cast<size_t>(n));
        EXPECT_EQ(a, ErwarteteDatei(beendet ? 1 : 0, gespeicherterIndex, spiel.schritte, 0)) << "case " << fall;

        TPartie geladen(&box);
        ASSERT_EQ(geladen.Laden(erste_datei.string()), TLadeErgebnis::Geladen);
        ASSERT_EQ(geladen.Anzahl(), n);
        EXPECT_EQ(geladen.Index(), gespeicherterIndex);
        EXPECT_EQ(geladen.IstBeendet(), beendet);
        EXPECT_FALSE(geladen.IstGeaendert());
        for (int j = 1; j <= n; ++j) {
          const TPartieEintrag& e = geladen.Eintrag(j);
          const TSpielSchritt& s = spiel.schritte[j - 1];
          EXPECT_EQ(e.farbe, s.farbe);
          EXPECT_EQ(e.pass, s.pass);
          EXPECT_EQ(e.feld, s.pass ? -1 : s.feld);
          EXPECT_EQ(e.zugzeit.Wert(), s.zugzeit);
          EXPECT_EQ(e.gesamtzeit.Wert(), s.gesamtzeit);
        }
        EXPECT_TRUE(StellungGleich(geladen.StellungBeiIndex(geladen.Index()), spiel.brett[gespeicherterIndex]));
        const int amZug = beendet ? 0
                          : gespeicherterIndex < n ? spiel.amZug[gespeicherterIndex]
                                                   : 3 - spiel.schritte.back().farbe;
        EXPECT_EQ(geladen.AmZug(), amZug);

        ASSERT_TRUE(geladen.Speichern(zweite_datei.string()));
        EXPECT_EQ(Lesen(zweite_datei), ErwarteteDatei(beendet ? 1 : 0, gespeicherterIndex, spiel.schritte, -1));
        TPartie nochmal(&box);
        ASSERT_EQ(nochmal.Laden(zweite_datei.string()), TLadeErgebnis::Geladen);
        EXPECT_EQ(Abbild(nochmal), Abbild(geladen));
        EXPECT_TRUE(box.texte.empty());
      }
    }
  }
}

TEST_F(TPartieDateiTest, LadenUeberschreibtEineLaengerePartie) {
  const TTestSpiel kurz = SpielMitPass(81, 1);
  TPartie quelle;
  Eintragen(quelle, {kurz.schritte.begin(), kurz.schritte.begin() + 5});
  ASSERT_TRUE(quelle.Speichern(Pfad("kurz.rev").string()));
  TPartie partie;
  AndereLaufendePartie(partie);
  partie.Beenden();
  ASSERT_EQ(partie.Laden(Pfad("kurz.rev").string()), TLadeErgebnis::Geladen);
  EXPECT_EQ(partie.Anzahl(), 5);
  EXPECT_EQ(partie.Index(), 5);
  EXPECT_FALSE(partie.IstBeendet());
  EXPECT_EQ(partie.Eintrag(6).feld, kurz.schritte[4].feld);
  EXPECT_EQ(Abbild(partie), Abbild(quelle));
}

// What a load leaves of the record. A rejected file, whatever is wrong with it, leaves the
// record as it was.
enum class TFolge { Unveraendert, Geladen };

struct TDateiFall {
  const char* name;
  std::function<void(TBytes&)> aendern;
  TLadeErgebnis ergebnis;
  TFolge folge;
};

TEST_F(TPartieDateiTest, FehlerhafteDateien) {
  // A legal game with a pass, saved in the middle.
  const TTestSpiel spiel = SpielMitPass(91, 1);
  const int32_t n = spiel.Anzahl();
  const TBytes gut = ErwarteteDatei(0, 20, spiel.schritte, 0);
  const TBytes dreiZuege = ErwarteteDatei(0, 3, {spiel.schritte.begin(), spiel.schritte.begin() + 3}, 0);
  int erstesPass = 0;
  while (!spiel.schritte[erstesPass].pass) ++erstesPass;
  ASSERT_FALSE(spiel.schritte[9].pass);
  auto satz = [](int j) { return static_cast<size_t>(21 + 20 * (j - 1)); };  // offset of record j
  // The last entry of each colour, whose total is that colour's time in all.
  int letzte[3] = {0, 0, 0};
  for (int j = 1; j <= n; ++j) letzte[spiel.schritte[j - 1].farbe] = j;
  constexpr int32_t kHundertStunden = 100 * 3600;
  // Both colours' totals in all, on their last entries; the earlier ones stay below them.
  auto summen = [&](TBytes& b, int32_t t1, int32_t t2) {
    Setzen32(b, satz(letzte[1]) + 16, t1);
    Setzen32(b, satz(letzte[2]) + 16, t2);
  };

  const TDateiFall faelle[] = {
      {"magic in lower case", [](TBytes& b) { b[0] = 'f'; }, TLadeErgebnis::KeinePartieDatei, TFolge::Unveraendert},
      {"magic in capitals", [](TBytes& b) { b[2] = 'E'; b[3] = 'V'; }, TLadeErgebnis::KeinePartieDatei,
       TFolge::Unveraendert},
      {"magic without zero", [](TBytes& b) { b[4] = 'x'; }, TLadeErgebnis::KeinePartieDatei, TFolge::Unveraendert},
      {"format 7", [](TBytes& b) { Setzen32(b, 5, 7); }, TLadeErgebnis::KeinePartieDatei, TFolge::Unveraendert},
      {"format 8 big-endian", [](TBytes& b) { Setzen32(b, 5, 0x08000000); }, TLadeErgebnis::KeinePartieDatei,
       TFolge::Unveraendert},
      {"empty file", [](TBytes& b) { b.clear(); }, TLadeErgebnis::KeinePartieDatei, TFolge::Unveraendert},
      {"ends in the magic", [](TBytes& b) { b.resize(3); }, TLadeErgebnis::KeinePartieDatei, TFolge::Unveraendert},
      {"ends in the format", [](TBytes& b) { b.resize(7); }, TLadeErgebnis::KeinePartieDatei, TFolge::Unveraendert},
      {"ends after the format", [](TBytes& b) { b.resize(9); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"ends in the count", [](TBytes& b) { b.resize(15); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"ends in the index", [](TBytes& b) { b.resize(20); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"count 129 with 129 records",
       [&](TBytes& b) {
         Setzen32(b, 13, 129);
         const TBytes erster(b.begin() + 21, b.begin() + 41);
         while (b.size() < satz(130)) b.insert(b.end(), erster.begin(), erster.end());
       },
       TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"negative count", [](TBytes& b) { Setzen32(b, 13, -1); Setzen32(b, 17, -1); }, TLadeErgebnis::Verworfen,
       TFolge::Unveraendert},
      {"one record missing", [](TBytes& b) { b.erase(b.end() - 20, b.end()); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"last record cut", [](TBytes& b) { b.pop_back(); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"index above count", [&](TBytes& b) { Setzen32(b, 17, n + 1); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"negative index", [](TBytes& b) { Setzen32(b, 17, -1); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"index 5 of 3", [&](TBytes& b) { b = dreiZuege; Setzen32(b, 17, 5); }, TLadeErgebnis::Verworfen,
       TFolge::Unveraendert},
      {"illegal move", [&](TBytes& b) { Setzen32(b, satz(10), 28); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"colours out of turn", [&](TBytes& b) { Setzen32(b, satz(5) + 4, spiel.schritte[5].farbe); },
       TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"pass turned into a move",
       [&](TBytes& b) { Setzen32(b, satz(erstesPass + 1) + 8, 0); }, TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      // Times no game has: negative, or more than 100 hours in all.
      {"negative move time", [&](TBytes& b) { Setzen32(b, satz(7) + 12, -1); }, TLadeErgebnis::Verworfen,
       TFolge::Unveraendert},
      {"negative total", [&](TBytes& b) { Setzen32(b, satz(8) + 16, -5); }, TLadeErgebnis::Verworfen,
       TFolge::Unveraendert},
      {"most negative total", [&](TBytes& b) { Setzen32(b, satz(8) + 16, -2147483647 - 1); },
       TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"a move of more than 100 hours", [&](TBytes& b) { Setzen32(b, satz(7) + 12, kHundertStunden + 1); },
       TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      {"one total beyond 100 hours", [&](TBytes& b) { summen(b, kHundertStunden + 1, 0); }, TLadeErgebnis::Verworfen,
       TFolge::Unveraendert},
      {"both totals beyond 100 hours together",
       [&](TBytes& b) { summen(b, kHundertStunden / 2 + 1, kHundertStunden / 2); }, TLadeErgebnis::Verworfen,
       TFolge::Unveraendert},
      {"an earlier total beyond 100 hours", [&](TBytes& b) { Setzen32(b, satz(3) + 16, kHundertStunden + 1); },
       TLadeErgebnis::Verworfen, TFolge::Unveraendert},
      // Accepted files.
      {"unchanged", [](TBytes&) {}, TLadeErgebnis::Geladen, TFolge::Geladen},
      {"three records more than counted",
       [](TBytes& b) { b.insert(b.end(), 60, 0xAB); }, TLadeErgebnis::Geladen, TFolge::Geladen},
      {"any nonzero game-over flag", [&](TBytes& b) { Setzen32(b, 9, 7); Setzen32(b, 17, n); },
       TLadeErgebnis::Geladen, TFolge::Geladen},
      {"100 hours in all", [&](TBytes& b) { summen(b, kHundertStunden / 2, kHundertStunden / 2); },
       TLadeErgebnis::Geladen, TFolge::Geladen},
      {"a move of 100 hours", [&](TBytes& b) { Setzen32(b, satz(7) + 12, kHundertStunden); }, TLadeErgebnis::Geladen,
       TFolge::Geladen},
      {"any square and pass flag for a pass",
       [&](TBytes& b) { Setzen32(b, satz(erstesPass + 1), 99); Setzen32(b, satz(erstesPass + 1) + 8, -3); },
       TLadeErgebnis::Geladen, TFolge::Geladen},
  };

  for (const TDateiFall& f : faelle) {
    SCOPED_TRACE(f.name);
    TBytes bytes = gut;
    f.aendern(bytes);
    Schreiben(Pfad("fall.rev"), bytes);

    TMeldungsProtokoll box;
    TPartie partie(&box);
    AndereLaufendePartie(partie);
    const TAbbild vorher = Abbild(partie);

    EXPECT_EQ(partie.Laden(Pfad("fall.rev").string()), f.ergebnis);
    switch (f.folge) {
      case TFolge::Unveraendert:
        EXPECT_EQ(Abbild(partie), vorher);
        break;
      case TFolge::Geladen: {
        // The loaded record saves back to the file as read: count, index, flag and the
        // counted records, a pass with square -1 and pass flag 1.
        const int32_t anzahl = static_cast<int32_t>(bytes[13]);
        TBytes erwartet(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(satz(anzahl + 1)));
        if (bytes[9] != 0) Setzen32(erwartet, 9, 1);
        for (int j = 1; j <= anzahl; ++j) {
          if (spiel.schritte[j - 1].pass) {
            Setzen32(erwartet, satz(j), -1);
            Setzen32(erwartet, satz(j) + 8, 1);
          }
        }
        EXPECT_EQ(Abbild(partie).bytes, erwartet);
        EXPECT_FALSE(partie.IstGeaendert());
        EXPECT_EQ(partie.IstBeendet(), bytes[9] != 0);
        break;
      }
    }
    if (f.ergebnis == TLadeErgebnis::Geladen) {
      EXPECT_TRUE(box.texte.empty());
    } else {
      ASSERT_EQ(box.texte.size(), 1u);
      EXPECT_EQ(box.texte[0], kKeinePartie);
      EXPECT_EQ(box.knoepfeListe[0], TBoxKnoepfe::Ok);
    }
  }
}

TEST_F(TPartieDateiTest, WenigerGezaehltAlsGespeichertLaedtDenAnfang) {
  const TTestSpiel spiel = SpielMitPass(92, 2);
  TBytes bytes = ErwarteteDatei(0, 4, spiel.schritte, 0);
  Setzen32(bytes, 13, 10);
  Schreiben(Pfad("zehn.rev"), bytes);
  TPartie partie;
  ASSERT_EQ(partie.Laden(Pfad("zehn.rev").string()), TLadeErgebnis::Geladen);
  EXPECT_EQ(partie.Anzahl(), 10);
  EXPECT_EQ(partie.Index(), 4);
  EXPECT_EQ(partie.Eintrag(11).feld, spiel.schritte[9].feld);
  EXPECT_TRUE(StellungGleich(partie.StellungBeiIndex(100), spiel.brett[10]));
}

TEST_F(TPartieDateiTest, NichtZuOeffnenLaesstDiePartie) {
  TMeldungsProtokoll box;
  TPartie partie(&box);
  AndereLaufendePartie(partie);
  const TAbbild vorher = Abbild(partie);

  EXPECT_EQ(partie.Laden(Pfad("gibt-es-nicht.rev").string()), TLadeErgebnis::NichtGeoeffnet);
  EXPECT_EQ(partie.Laden(ordner.string()), TLadeErgebnis::NichtGeoeffnet);  // a folder
  EXPECT_EQ(Abbild(partie), vorher);
  EXPECT_FALSE(partie.Speichern(Pfad("fehlt/partie.rev").string()));
  EXPECT_FALSE(partie.Speichern(ordner.string()));  // a folder
  EXPECT_EQ(Abbild(partie), vorher);
  EXPECT_TRUE(partie.IstGeaendert());
  EXPECT_EQ(box.texte, (std::vector<std::string>{kNichtOeffnen, kNichtOeffnen, kNichtOeffnen, kNichtOeffnen}));
  for (TBoxKnoepfe k : box.knoepfeListe) EXPECT_EQ(k, TBoxKnoepfe::Ok);
  EXPECT_FALSE(fs::exists(Pfad("fehlt")));
}

// A disk that fills up while the game is written (a file size limit stands in for it):
// the save fails with a message, the file keeps the game saved before, nothing else is left
// in the folder and the record still counts as changed.
TEST_F(TPartieDateiTest, EinVollerDatentraegerLaesstDieAlteDatei) {
  const TTestSpiel alt = SpielMitPass(94, 1);
  TPartie altePartie;
  Eintragen(altePartie, {alt.schritte.begin(), alt.schritte.begin() + 4});
  ASSERT_TRUE(altePartie.Speichern(Pfad("partie.rev").string()));
  const TBytes vorher = Lesen(Pfad("partie.rev"));

  for (const rlim_t grenze : {rlim_t{0}, rlim_t{21}, rlim_t{500}}) {
    SCOPED_TRACE(grenze);
    TMeldungsProtokoll box;
    TPartie partie(&box);
    AndereLaufendePartie(partie);
    bool gespeichert;
    {
      TDateiGroessenGrenze voll(grenze);
      gespeichert = partie.Speichern(Pfad("partie.rev").string());
    }
    EXPECT_FALSE(gespeichert);
    EXPECT_EQ(box.texte, std::vector<std::string>{kNichtSpeichern});
    EXPECT_EQ(Lesen(Pfad("partie.rev")), vorher);
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
    EXPECT_TRUE(partie.IstGeaendert());
  }
}

// A record from a set-up start has no place in a game file: nothing is written, a file of
// that name stays as it was, and the message says why.
TEST_F(TPartieDateiTest, EinAufgestellterStartWirdNichtGespeichert) {
  const fs::path pfad = Pfad("alt.rev");
  const TBytes alt = {'F', 'R', 'e', 'v', 0, 8, 0, 0, 0};
  Schreiben(pfad, alt);
  TMeldungsProtokoll box;
  TPartie partie(&box);
  const TAufgestellt a = ZufallsAufstellungen(9, 1, 50).front();
  partie.StartSetzen(StartVon(a.brett, a.farbe));
  partie.ZugEintragen(TZug{a.farbe, a.brett.LegaleZuege(a.farbe).front()}, TZeit(2), TZeit(2));
  EXPECT_FALSE(partie.Speichern(pfad.string()));
  EXPECT_FALSE(partie.Speichern(Pfad("neu.rev").string()));
  EXPECT_EQ(Lesen(pfad), alt);
  EXPECT_FALSE(fs::exists(Pfad("neu.rev")));
  ASSERT_EQ(box.texte.size(), 2u);
  EXPECT_EQ(box.texte[0],
            "A game file holds only games from the standard start position; this game began from a set-up position.");
  EXPECT_TRUE(partie.IstGeaendert());
}

TEST_F(TPartieDateiTest, OhneMeldungsBox) {
  TPartie partie;
  EXPECT_EQ(partie.Laden(Pfad("gibt-es-nicht.rev").string()), TLadeErgebnis::NichtGeoeffnet);
  Schreiben(Pfad("kaputt.rev"), {'F', 'R', 'e', 'v', 0, 8, 0, 0, 0, 0});
  EXPECT_EQ(partie.Laden(Pfad("kaputt.rev").string()), TLadeErgebnis::Verworfen);
  EXPECT_FALSE(partie.Speichern(Pfad("fehlt/x.rev").string()));
}

TEST_F(TPartieDateiTest, ErgebnisSagtObDiePartieSichGeaendertHat) {
  EXPECT_TRUE(PartieVeraendert(TLadeErgebnis::Geladen));
  EXPECT_FALSE(PartieVeraendert(TLadeErgebnis::Verworfen));
  EXPECT_FALSE(PartieVeraendert(TLadeErgebnis::NichtGeoeffnet));
  EXPECT_FALSE(PartieVeraendert(TLadeErgebnis::KeinePartieDatei));
}

// The notation window refreshes after every load, and sees the record as it is afterwards.
class TAnzeigeProtokoll : public TNotationsAnzeige {
 public:
  void Aktualisieren() override {
    ++aktualisiert;
    anzahlZuletzt = partie ? partie->Anzahl() : -1;
  }
  void SetzePartie(TPartie* p) override { partie = p; }
  TPartie* partie = nullptr;
  int aktualisiert = 0;
  int anzahlZuletzt = -1;
};

TEST_F(TPartieDateiTest, InterfaceAktualisiertNachJedemLaden) {
  const TTestSpiel spiel = SpielMitPass(93, 1);
  Schreiben(Pfad("gut.rev"), ErwarteteDatei(0, 8, spiel.schritte, 0));
  TBytes kopf = ErwarteteDatei(0, 8, spiel.schritte, 0);
  kopf[1] = 'r';
  Schreiben(Pfad("kopf.rev"), kopf);
  TBytes index = ErwarteteDatei(0, 8, spiel.schritte, 0);
  Setzen32(index, 17, 1000);
  Schreiben(Pfad("index.rev"), index);

  struct TLadeFall {
    const char* datei;
    TLadeErgebnis ergebnis;
    int anzahlDanach;
  };
  const int n = spiel.Anzahl();
  const TLadeFall faelle[] = {
      {"gut.rev", TLadeErgebnis::Geladen, n},
      {"fehlt.rev", TLadeErgebnis::NichtGeoeffnet, n},
      {"kopf.rev", TLadeErgebnis::KeinePartieDatei, n},
      {"index.rev", TLadeErgebnis::Verworfen, n},
  };
  TMeldungsProtokoll box;
  TPartieInterface partie(&box);
  TAnzeigeProtokoll anzeige;
  partie.SetzeAnzeige(&anzeige);
  for (const TLadeFall& f : faelle) {
    SCOPED_TRACE(f.datei);
    partie.Laden(Pfad("gut.rev").string());
    const int vorher = anzeige.aktualisiert;
    EXPECT_EQ(partie.Laden(Pfad(f.datei).string()), f.ergebnis);
    EXPECT_GT(anzeige.aktualisiert, vorher);
    EXPECT_EQ(anzeige.anzahlZuletzt, f.anzahlDanach);
  }
  EXPECT_EQ(box.texte, (std::vector<std::string>{kNichtOeffnen, kKeinePartie, kKeinePartie}));
}

}  // namespace
