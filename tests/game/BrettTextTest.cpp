// Board texts: the forms players paste (both sets of square characters, eight lines,
// comments) read as the board and side they show; random boards of the reference written
// and read back; the faults with their place; and which text is which format.
#include "game/BrettText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "PartieSpiele.h"
#include "game/TextFormat.h"
#include "reference/ReferenzAbgleich.h"

namespace {

// The start position in the program's form, and the same after Black's f5.
constexpr const char* kStart = "---------------------------OX------XO--------------------------- X";
constexpr const char* kNachF5 = "---------------------------OX------XXX-------------------------- O";

class BrettTextTest : public TPartieTestBasis {};

TEST_F(BrettTextTest, TheFormsPlayersUseReadAsTheirBoard) {
  const struct {
    std::string text;
    const char* erwartet;  // the program's form of the board read
  } faelle[] = {
      {kStart, kStart},
      {"---------------------------0*------*0--------------------------- *", kStart},
      {"...........................ox......xo........................... x", kStart},
      {"  ---------------------------OX------XO--------------------------- O  \n", kStart},
      // Eight lines of eight, a comment line, and the side on a line of its own.
      {"% after f5\n--------\n--------\n--------\n---OX---\n---XXX--\n--------\n--------\n--------\nO\n",
       kNachF5},
      {"---------------------------OX------XXX-------------------------- O ; best: d6", kNachF5},
      {"---------------------------OX------XXX-------------------------- 0 % white", kNachF5},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.text);
    TTextPartie partie;
    TFormatFehler fehler;
    ASSERT_TRUE(BrettTextLesen(fall.text, partie, fehler)) << fehler.Text();
    EXPECT_TRUE(partie.zuege.empty());
    std::string erwartet = fall.erwartet;
    // The fourth case says White is to move on the start board.
    if (fall.text.find(" O  \n") != std::string::npos) erwartet.back() = 'O';
    EXPECT_EQ(BrettTextSchreiben(partie.StartStellung(), partie.amZug), erwartet);
  }
}

TEST_F(BrettTextTest, RandomBoardsReadBackAsWritten) {
  std::mt19937 zufall(31);
  for (int i = 0; i < 200; ++i) {
    const TReferenzBrett brett = ZufallsBrett(zufall, static_cast<int>(zufall() % 101));
    const int farbe = 1 + static_cast<int>(zufall() % 2);
    const std::string text = BrettTextSchreiben(StellungAusBrett(brett), farbe);
    TTextPartie partie;
    TFormatFehler fehler;
    ASSERT_TRUE(BrettTextLesen(text, partie, fehler)) << fehler.Text();
    ASSERT_TRUE(StellungGleich(partie.StartStellung(), brett)) << text;
    EXPECT_EQ(partie.amZug, farbe);
  }
}

TEST_F(BrettTextTest, FaultsNameTheirPlace) {
  const std::string kurz(40, '-');
  const struct {
    std::string text;
    TFormatFehlerArt art;
    int32_t zeile, spalte;
    std::string falsch;
  } faelle[] = {
      {kurz + " f5", TFormatFehlerArt::BrettZeichen, 1, 42, "f"},
      {kurz, TFormatFehlerArt::BrettLaenge, 1, 41, "40"},
      {"--------\n--------\n---?----", TFormatFehlerArt::BrettZeichen, 3, 4, "?"},
      {std::string(64, '-'), TFormatFehlerArt::SeiteFehlt, 1, 65, ""},
      {std::string(64, '-') + " % no side", TFormatFehlerArt::SeiteFehlt, 1, 75, ""},
      {std::string(64, '-') + " Y", TFormatFehlerArt::SeiteFalsch, 1, 66, "Y"},
      {std::string(64, '-') + " X to move", TFormatFehlerArt::TextNachSeite, 1, 68, "to move"},
      {"%only a comment\n", TFormatFehlerArt::LeererText, 0, 0, ""},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.text);
    TTextPartie partie;
    TFormatFehler fehler;
    ASSERT_FALSE(BrettTextLesen(fall.text, partie, fehler));
    EXPECT_EQ(fehler.art, fall.art);
    EXPECT_EQ(fehler.zeile, fall.zeile);
    EXPECT_EQ(fehler.spalte, fall.spalte);
    EXPECT_EQ(fehler.text, fall.falsch);
  }
  TTextPartie partie;
  TFormatFehler fehler;
  ASSERT_FALSE(BrettTextLesen(std::string(64, '-') + " Y", partie, fehler));
  EXPECT_EQ(fehler.Text(), "Line 1, column 66: 'Y' is not a side to move (X or O).");
}

TEST_F(BrettTextTest, EachTextIsTakenForItsFormat) {
  const struct {
    const char* text;
    TTextFormat format;
  } faelle[] = {
      {"f5d6c3", TTextFormat::Transkript},
      {"  F5 D6", TTextFormat::Transkript},
      {"1. f5 d6", TTextFormat::Transkript},
      {"PA", TTextFormat::Transkript},
      {kStart, TTextFormat::Brett},
      {"% a comment\n*------- ", TTextFormat::Brett},
      {"\n (;GM[Othello];)", TTextFormat::Ggf},
      {"", TTextFormat::Unbekannt},
      {"Notes: f5", TTextFormat::Unbekannt},
      {"{f5}", TTextFormat::Unbekannt},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.text);
    EXPECT_EQ(TextFormatErkennen(fall.text), fall.format);
  }
  std::vector<TTextPartie> partien;
  TTextFormat format;
  TFormatFehler fehler;
  ASSERT_FALSE(SpielTextLesen("Notes: f5", partien, format, fehler));
  EXPECT_EQ(fehler.Text(), "The text is neither a transcript, a board nor a GGF game.");
  // Text that starts like a transcript gets the transcript's message.
  ASSERT_FALSE(SpielTextLesen("Game of the year", partien, format, fehler));
  EXPECT_EQ(format, TTextFormat::Transkript);
  EXPECT_EQ(fehler.Text(), "Line 1, column 1: 'Ga' is not a move.");
  ASSERT_FALSE(SpielTextLesen(" \n\t", partien, format, fehler));
  EXPECT_EQ(fehler.Text(), "The text holds no game.");
  ASSERT_TRUE(SpielTextLesen(kNachF5, partien, format, fehler));
  EXPECT_EQ(format, TTextFormat::Brett);
  ASSERT_EQ(partien.size(), 1u);
  EXPECT_EQ(partien[0].amZug, 2);
}

}  // namespace
