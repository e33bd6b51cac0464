// Transcripts: random games of the reference board (with passes) written in every form a
// player meets (cases, separators, move numbers, passes written or left out, the record's
// own text) read back as the same moves and passes; the faults with the place they name;
// the writer's form, and the mirror image of games in which White moved first.
#include "game/Transkript.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PartieSpiele.h"
#include "game/Partie.h"
#include "game/TextPartie.h"

namespace {

std::string Feld(int feld, bool gross) {
  std::string t{static_cast<char>('a' + feld / 8), static_cast<char>('1' + feld % 8)};
  if (gross) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

// How one form writes the entries of a game.
struct TForm {
  const char* name;
  std::function<std::string(const TTestSpiel&)> schreiben;
};

// Each move through `zug` (its number among the moves, from 1, and the step), passes
// through `pass`, pieces joined by `trenner`.
std::string Schreiben(const TTestSpiel& spiel, const std::string& trenner,
                      const std::function<std::string(int, const TSpielSchritt&)>& zug,
                      const std::function<std::string(const TSpielSchritt&)>& pass) {
  std::string text;
  int nummer = 0;
  for (const TSpielSchritt& s : spiel.schritte) {
    const std::string teil = s.pass ? pass(s) : zug(++nummer, s);
    if (teil.empty()) continue;
    if (!text.empty()) text += trenner;
    text += teil;
  }
  return text;
}

std::string Klein(int, const TSpielSchritt& s) { return Feld(s.feld, false); }
std::string Weg(const TSpielSchritt&) { return ""; }
std::function<std::string(const TSpielSchritt&)> Als(const char* marke) {
  return [marke](const TSpielSchritt&) { return std::string(marke); };
}

const std::vector<TForm>& Formen() {
  static const std::vector<TForm> formen = {
      {"lower case, no separators, passes left out", [](const TTestSpiel& s) { return Schreiben(s, "", Klein, Weg); }},
      {"upper case", [](const TTestSpiel& s) {
         return Schreiben(s, "", [](int, const TSpielSchritt& z) { return Feld(z.feld, true); }, Weg);
       }},
      {"Black upper, White lower", [](const TTestSpiel& s) {
         return Schreiben(s, "", [](int, const TSpielSchritt& z) { return Feld(z.feld, z.farbe == 1); }, Weg);
       }},
      {"blanks", [](const TTestSpiel& s) { return Schreiben(s, " ", Klein, Weg); }},
      {"commas", [](const TTestSpiel& s) { return Schreiben(s, ", ", Klein, Weg); }},
      {"hyphens", [](const TTestSpiel& s) { return Schreiben(s, "-", Klein, Weg); }},
      {"ten moves a line, CR LF", [](const TTestSpiel& s) {
         return Schreiben(s, "", [](int n, const TSpielSchritt& z) { return Feld(z.feld, false) + (n % 10 == 0 ? "\r\n" : ""); },
                          Weg);
       }},
      {"numbered pairs '1. f5 d6 2. c3'", [](const TTestSpiel& s) {
         return Schreiben(s, " ", [](int n, const TSpielSchritt& z) {
           return (n % 2 == 1 ? std::to_string(n / 2 + 1) + ". " : "") + Feld(z.feld, false);
         }, Weg);
       }},
      {"numbered moves '1.f5 2.d6'", [](const TTestSpiel& s) {
         return Schreiben(s, " ", [](int n, const TSpielSchritt& z) { return std::to_string(n) + "." + Feld(z.feld, false); },
                          Weg);
       }},
      {"numbered with parentheses '1) f5'", [](const TTestSpiel& s) {
         return Schreiben(s, "  ", [](int n, const TSpielSchritt& z) { return std::to_string(n) + ") " + Feld(z.feld, true); },
                          Weg);
       }},
      {"passes as PA", [](const TTestSpiel& s) { return Schreiben(s, " ", Klein, Als("PA")); }},
      {"passes as ps", [](const TTestSpiel& s) { return Schreiben(s, "", Klein, Als("ps")); }},
      {"passes as --", [](const TTestSpiel& s) { return Schreiben(s, " ", Klein, Als("--")); }},
      {"passes as Pass, hyphens", [](const TTestSpiel& s) { return Schreiben(s, "-", Klein, Als("Pass")); }},
      {"no-break spaces and en dashes", [](const TTestSpiel& s) {
         return Schreiben(s, "\xC2\xA0\xE2\x80\x93\xC2\xA0", Klein, Weg);
       }},
      {"the record's own text 'f5; d6; --; '", [](const TTestSpiel& s) {
         TPartie partie;
         Eintragen(partie, s.schritte);
         return partie.AlsText();
       }},
  };
  return formen;
}

// The steps a transcript of the game must give: every move and pass in order.
std::vector<TTextZug> Erwartet(const TTestSpiel& spiel) {
  std::vector<TTextZug> zuege;
  for (const TSpielSchritt& s : spiel.schritte) zuege.push_back(TTextZug{s.farbe, s.pass ? -1 : s.feld, {}, {}});
  return zuege;
}

// Games with passes, and ones that end before the board is full.
std::vector<TTestSpiel> Spiele() {
  std::vector<TTestSpiel> spiele = {SpielMitPass(3, 1, 1), SpielMitPass(11, 1, 2), SpielMitPass(5, 1, 3),
                                    SpielBisVoll(8, 1)};
  std::mt19937 zufall(2024);
  for (int i = 0; i < 8; ++i) spiele.push_back(ZufallsTestSpiel(zufall, 1));
  return spiele;
}

class TranskriptTest : public TPartieTestBasis {};

TEST_F(TranskriptTest, EveryFormReadsAsTheGameWithItsPasses) {
  const std::vector<TTestSpiel> spiele = Spiele();
  for (const TForm& form : Formen()) {
    for (size_t i = 0; i < spiele.size(); ++i) {
      SCOPED_TRACE(std::string(form.name) + ", game " + std::to_string(i));
      const std::string text = form.schreiben(spiele[i]);
      TTextPartie partie;
      TFormatFehler fehler;
      ASSERT_TRUE(TranskriptLesen(text, partie, fehler)) << fehler.Text() << "\n" << text;
      EXPECT_TRUE(partie.IstStandardStart());
      EXPECT_EQ(partie.amZug, 1);
      EXPECT_EQ(partie.zuege, Erwartet(spiele[i]));
      // Written back: lower case, no separators, no passes.
      std::string geschrieben;
      bool gespiegelt = true;
      ASSERT_TRUE(TranskriptSchreiben(partie, geschrieben, gespiegelt));
      EXPECT_FALSE(gespiegelt);
      EXPECT_EQ(geschrieben, Formen()[0].schreiben(spiele[i]));
    }
  }
}

TEST_F(TranskriptTest, FaultsNameTheirPlaceAndTheMove) {
  // A whole game, then one move more.
  const std::string ganz = Formen()[0].schreiben(SpielBisVoll(8, 1));
  struct TFall {
    std::string text;
    TFormatFehlerArt art;
    int32_t zeile, spalte, zug;
    std::string falsch;
  };
  const TFall faelle[] = {
      // The fifth move flips nothing; the eighth lands on a taken square.
      {"f5 d6 c3 d3 h8", TFormatFehlerArt::IllegalerZug, 1, 13, 5, "h8"},
      {"f5 d6 c3 d3 c4 f4 f6 f5", TFormatFehlerArt::IllegalerZug, 1, 22, 8, "f5"},
      {"1. f5 d6\n2. c3 d3\n3. C4 F4 F6 F5", TFormatFehlerArt::IllegalerZug, 3, 13, 8, "F5"},
      // White's first moves are no first moves of a transcript.
      {"d6", TFormatFehlerArt::IllegalerZug, 1, 1, 1, "d6"},
      {"f5 d6\nc3 e9", TFormatFehlerArt::KeinZug, 2, 4, 0, "e9"},
      {"f5 xx", TFormatFehlerArt::KeinZug, 1, 4, 0, "x"},
      {"f5d6 i3", TFormatFehlerArt::KeinZug, 1, 6, 0, "i"},
      {"f5 d", TFormatFehlerArt::KeinZug, 1, 4, 0, "d"},
      {"f5 d6 \xC3\xBC c3", TFormatFehlerArt::KeinZug, 1, 7, 0, "\xC3\xBC"},
      {"f5 d6 c3;; ok", TFormatFehlerArt::KeinZug, 1, 12, 0, "o"},
      // Digits glued to a move belong to no move.
      {"f5 d63", TFormatFehlerArt::KeinZug, 1, 6, 0, "d63"},
      // A pass where the side to move can move; the message names that side.
      {"f5 PA", TFormatFehlerArt::FalscherPass, 1, 4, 2, "PA"},
      {"f5 d6 --", TFormatFehlerArt::FalscherPass, 1, 7, 3, "--"},
      {ganz + " a1", TFormatFehlerArt::NachSpielende, 1, static_cast<int32_t>(ganz.size()) + 2, 61, "a1"},
      {ganz + "--", TFormatFehlerArt::NachSpielende, 1, static_cast<int32_t>(ganz.size()) + 1, 61, "--"},
      {"", TFormatFehlerArt::LeererText, 0, 0, 0, ""},
      {" 1. 2.\n 3.", TFormatFehlerArt::LeererText, 0, 0, 0, ""},
  };
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    TTextPartie partie;
    partie.zuege.push_back(TTextZug{1, 44, {}, {}});
    const TTextPartie vorher = partie;
    TFormatFehler fehler;
    ASSERT_FALSE(TranskriptLesen(fall.text, partie, fehler));
    EXPECT_EQ(fehler.art, fall.art);
    EXPECT_EQ(fehler.zeile, fall.zeile);
    EXPECT_EQ(fehler.spalte, fall.spalte);
    EXPECT_EQ(fehler.zugNummer, fall.zug);
    EXPECT_EQ(fehler.text, fall.falsch);
    EXPECT_EQ(partie, vorher) << "a fault leaves the game alone";
    EXPECT_FALSE(fehler.Text().empty());
  }
}

TEST_F(TranskriptTest, MessagesSayWhatIsWrongAndWhere) {
  const struct {
    const char* text;
    const char* meldung;
  } faelle[] = {
      {"f5 d6 c3 d3 c4 f4 f6 f5", "Line 1, column 22: move 8 (f5) is not legal."},
      {"f5 PA", "Line 1, column 4: move 2 is a pass, but White can move."},
      {"f5 d6\nc3 e9", "Line 2, column 4: 'e9' is not a move."},
      {"  ", "The text holds no game."},
  };
  for (const auto& fall : faelle) {
    TTextPartie partie;
    TFormatFehler fehler;
    ASSERT_FALSE(TranskriptLesen(fall.text, partie, fehler));
    EXPECT_EQ(fehler.Text(), fall.meldung);
  }
}

// Square s of the mirror image: the digit d becomes 9 - d.
int Spiegelfeld(int feld) { return feld < 0 ? feld : 8 * (feld / 8) + 7 - feld % 8; }

TEST_F(TranskriptTest, AGameWhereWhiteMovedFirstIsWrittenMirroredWithTheColoursExchanged) {
  for (uint32_t saat : {1u, 7u, 19u}) {
    SCOPED_TRACE(saat);
    const TTestSpiel spiel = SpielMitPass(saat, 2, 1);
    TPartie partie;
    Eintragen(partie, spiel.schritte);
    std::string text;
    bool gespiegelt = false;
    ASSERT_TRUE(TranskriptSchreiben(TextPartieAusPartie(partie, partie.Anzahl(), 0), text, gespiegelt));
    EXPECT_TRUE(gespiegelt);
    // Read back: Black first, every square mirrored, every colour exchanged.
    TTextPartie gelesen;
    TFormatFehler fehler;
    ASSERT_TRUE(TranskriptLesen(text, gelesen, fehler)) << fehler.Text();
    std::vector<TTextZug> erwartet;
    for (const TSpielSchritt& s : spiel.schritte) {
      erwartet.push_back(TTextZug{3 - s.farbe, s.pass ? -1 : Spiegelfeld(s.feld), {}, {}});
    }
    EXPECT_EQ(gelesen.zuege, erwartet);
  }
}

TEST_F(TranskriptTest, NoTranscriptForAnotherStart) {
  TTextPartie partie;
  partie.start[0] = 1;
  std::string text = "unchanged";
  bool gespiegelt = false;
  EXPECT_FALSE(TranskriptSchreiben(partie, text, gespiegelt));
  EXPECT_EQ(text, "unchanged");
}

}  // namespace
