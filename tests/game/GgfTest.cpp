// GGF: several games with passes, evals and times written and read back exactly; the
// program's GGF read by a second, independent reader written here (its own tokenizer,
// the moves replayed on the reference board); what is skipped and what is taken
// (unknown properties, escapes, server-style boards, left-out passes, clocks); and the
// faults with the game, line and column they name.
#include "game/Ggf.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PartieSpiele.h"
#include "game/Partie.h"
#include "game/TextFormat.h"
#include "game/TextPartie.h"
#include "reference/ReferenzBrett.h"

namespace {

constexpr const char* kStartBrett = "---------------------------O*------*O---------------------------";

// A text game of the reference game, each move with an eval and a time of its own
// (halves, tenths, whole seconds, some left out).
TTextPartie MitWerten(const TTestSpiel& spiel, std::mt19937& zufall) {
  TTextPartie partie;
  partie.amZug = spiel.schritte.front().farbe;
  for (const TSpielSchritt& s : spiel.schritte) {
    TTextZug z{s.farbe, s.pass ? -1 : s.feld, {}, {}};
    const uint32_t art = zufall() % 4;
    if (art != 0) z.zeit = static_cast<double>(zufall() % 300) / (art == 1 ? 1.0 : art == 2 ? 2.0 : 10.0);
    if (!s.pass && zufall() % 3 != 0) z.bewertung = (static_cast<double>(zufall() % 12801) - 6400.0) / 100.0;
    partie.zuege.push_back(z);
  }
  return partie;
}

class GgfTest : public TPartieTestBasis {};

TEST_F(GgfTest, SeveralGamesWithPassesEvalsAndTimesReadBackExactly) {
  std::mt19937 zufall(77);
  std::vector<TTextPartie> partien;
  std::string text;
  const TTestSpiel spiele[] = {SpielMitPass(3, 1, 2), SpielMitPass(9, 2, 1), SpielBisVoll(4, 1), SpielMitPass(21, 1, 3)};
  for (const TTestSpiel& spiel : spiele) {
    TTextPartie p = MitWerten(spiel, zufall);
    p.spielerSchwarz = "Human";
    p.spielerWeiss = "Orvandel";
    p.ort = "Orvandel";
    p.datum = "2024-05-01 12:00:00 GMT";
    p.ergebnis = GgfErgebnis(p.StellungNach(p.zuege.size()));
    p.uhr = "15:00";
    partien.push_back(p);
    text += GgfSchreiben(p) + "\n";
  }
  std::vector<TTextPartie> gelesen;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfLesen(text, gelesen, fehler)) << fehler.Text();
  EXPECT_EQ(gelesen, partien);
  // Written again: the same text.
  std::string wieder;
  for (const TTextPartie& p : gelesen) wieder += GgfSchreiben(p) + "\n";
  EXPECT_EQ(wieder, text);
}

TEST_F(GgfTest, NumbersOfAnySizeWriteAndReadBack) {
  // Times and evals as other programs (or damaged files) may write them.
  const std::string zeit = "6:" + std::string(120, '6');
  const std::string text = "(;GM[Othello]B[f5/1e300/" + zeit + "]W[f6/-0.0000000000000000001/0.00000000000000000003]B[e6/" +
                           std::string(300, '9') + "/];)";
  TTextPartie p;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfPartieLesen(text, p, fehler)) << fehler.Text();
  ASSERT_EQ(p.zuege.size(), 3u);
  const std::string geschrieben = GgfSchreiben(p);
  EXPECT_EQ(geschrieben.find('e', geschrieben.find("B[F5")), std::string::npos) << "no exponents";
  TTextPartie wieder;
  ASSERT_TRUE(GgfPartieLesen(geschrieben, wieder, fehler)) << fehler.Text() << "\n" << geschrieben;
  EXPECT_EQ(wieder, p);
  // A time or an eval beyond a double is none; the message shows the start of the value.
  for (const std::string& wert : {"f5//" + std::string(400, '9'), "f5/" + std::string(400, '9')}) {
    EXPECT_FALSE(GgfPartieLesen("(;GM[Othello]B[" + wert + "];)", p, fehler));
    EXPECT_EQ(fehler.art, TFormatFehlerArt::GgfZugWert);
    EXPECT_EQ(fehler.text, wert);
    EXPECT_LT(fehler.Text().size(), 150u) << fehler.Text();
  }
}

TEST_F(GgfTest, TheWriterSForm) {
  TTextPartie p;
  p.zuege = {{1, 44, {}, 12}, {2, 43, -1.5, 3.25}, {1, 42, 2, {}}};
  p.spielerSchwarz = "A]b\\c";
  EXPECT_EQ(GgfSchreiben(p), std::string("(;GM[Othello]PB[A\\]b\\\\c]TY[8]BO[8 ") + kStartBrett +
                                 " *]B[F5//12]W[F4/-1.5/3.25]B[F3/2];)");
  // White to move first, a pass.
  TTextPartie w;
  w.amZug = 2;
  w.zuege = {{2, 34, {}, {}}, {1, -1, {}, {}}};
  EXPECT_EQ(GgfSchreiben(w), std::string("(;GM[Othello]TY[8]BO[8 ") + kStartBrett + " O]W[E3]B[PA];)");
}

// --- A second reader, written apart from the program's: properties by a plain scan,
// moves replayed on the reference board. ---

struct TFremdePartie {
  std::map<std::string, std::string> kopf;  // first value of every non-move property
  std::vector<std::pair<char, std::string>> zuege;  // colour letter, move value
};

bool FremdLesen(const std::string& text, std::vector<TFremdePartie>& partien) {
  size_t i = 0;
  while (true) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return true;
    if (text.compare(i, 2, "(;") != 0) return false;
    i += 2;
    TFremdePartie partie;
    while (text.compare(i, 2, ";)") != 0) {
      std::string name;
      while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z') name += text[i++];
      if (name.empty() || i >= text.size() || text[i] != '[') return false;
      std::string wert;
      for (++i; i < text.size() && text[i] != ']'; ++i) {
        if (text[i] == '\\') ++i;
        wert += text[i];
      }
      if (i++ >= text.size()) return false;
      if (name == "B" || name == "W") {
        partie.zuege.emplace_back(name[0], wert);
      } else {
        partie.kopf.emplace(name, wert);
      }
    }
    i += 2;
    partien.push_back(partie);
  }
}

// Replays the moves on the reference board from BO; false at the first illegal move.
bool FremdNachspielen(const TFremdePartie& partie, TReferenzBrett& brett, std::vector<double>& zeiten) {
  const std::string& bo = partie.kopf.at("BO");
  if (bo.size() != 68 || bo.compare(0, 2, "8 ") != 0) return false;
  brett = TReferenzBrett::LeeresBrett();
  for (int k = 0; k < 64; ++k) {
    const char c = bo[2 + k];
    brett.Setzen(8 * (k % 8) + k / 8, c == '*' ? 1 : c == 'O' ? 2 : 0);
  }
  int amZug = bo[67] == '*' ? 1 : 2;
  for (const auto& [farbe, wert] : partie.zuege) {
    const int f = farbe == 'B' ? 1 : 2;
    if (f != amZug) return false;
    const std::string zug = wert.substr(0, wert.find('/'));
    const size_t zweiter = wert.find('/', wert.find('/') + 1);
    zeiten.push_back(zweiter == std::string::npos ? 0 : std::atof(wert.c_str() + zweiter + 1));
    if (zug == "PA") {
      if (brett.HatZug(f)) return false;
    } else {
      if (zug.size() != 2) return false;
      const int feld = 8 * (zug[0] - 'A') + (zug[1] - '1');
      if (!brett.IstLegal(feld, f)) return false;
      brett.ZugAusfuehren(feld, f);
    }
    amZug = 3 - f;
  }
  return true;
}

TEST_F(GgfTest, TheProgramsGgfParsesWithASecondReader) {
  std::mt19937 zufall(5);
  std::string text;
  std::vector<TTestSpiel> spiele;
  for (int i = 0; i < 12; ++i) {
    spiele.push_back(i % 3 == 0 ? SpielMitPass(40 + i, 1 + i % 2, 1) : ZufallsTestSpiel(zufall, 1 + i % 2));
    TPartie partie;
    Eintragen(partie, spiele.back().schritte);
    TTextPartie p = TextPartieAusPartie(partie, partie.Anzahl(), 1);
    p.spielerSchwarz = i % 2 ? "Orvandel" : "Human";
    p.spielerWeiss = "Orvandel";
    p.datum = "2024-05-01 12:00:00 GMT";
    text += GgfSchreiben(p) + "\n";
  }
  std::vector<TFremdePartie> partien;
  ASSERT_TRUE(FremdLesen(text, partien));
  ASSERT_EQ(partien.size(), spiele.size());
  for (size_t i = 0; i < spiele.size(); ++i) {
    SCOPED_TRACE(i);
    const TFremdePartie& p = partien[i];
    EXPECT_EQ(p.kopf.at("GM"), "Othello");
    EXPECT_EQ(p.kopf.at("TY"), "8");
    EXPECT_EQ(p.kopf.at("PB"), i % 2 ? "Orvandel" : "Human");
    EXPECT_EQ(p.kopf.at("PW"), "Orvandel");
    EXPECT_EQ(p.kopf.at("DT"), "2024-05-01 12:00:00 GMT");
    EXPECT_EQ(p.kopf.at("BO"), std::string("8 ") + kStartBrett + (spiele[i].schritte[0].farbe == 1 ? " *" : " O"));
    TReferenzBrett brett;
    std::vector<double> zeiten;
    ASSERT_TRUE(FremdNachspielen(p, brett, zeiten));
    EXPECT_EQ(brett, spiele[i].brett.back());
    ASSERT_EQ(zeiten.size(), spiele[i].schritte.size());
    for (size_t k = 0; k < zeiten.size(); ++k) EXPECT_EQ(zeiten[k], spiele[i].schritte[k].zugzeit);
    // The result for Black, empties to the winner: every game here is finished.
    const int schwarz = brett.Steine(1), weiss = brett.Steine(2), leer = brett.LeereFelder();
    const int differenz = schwarz - weiss + (schwarz > weiss ? leer : schwarz < weiss ? -leer : 0);
    EXPECT_EQ(std::atof(p.kopf.at("RE").c_str()), differenz) << p.kopf.at("RE");
  }
}

// --- What the reader takes and what it skips ---

TEST_F(GgfTest, ServerStyleGamesWithUnknownPropertiesEscapesAndLeftOutPasses) {
  // Rows separated by blanks, lower-case moves, a comment holding brackets, ratings, an
  // unknown property, a time with minutes.
  const std::string text =
      "  (;GM[Othello]PC[GGS/os]DT[2003.11.04_20:44:11.EST]PB[ab\\]c]PW[def]RB[1813.39]RW[2142.84]"
      "TI[05:00//02:00]TY[8]RE[-24.00]XX[what]C[a \\] comment]\n"
      "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]"
      "B[d3//0.01]W[c5/ -1.00 /1:05]B[ f6 ];)";
  TTextPartie p;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfPartieLesen(text, p, fehler)) << fehler.Text();
  EXPECT_TRUE(p.IstStandardStart());
  EXPECT_EQ(p.amZug, 1);
  EXPECT_EQ(p.ort, "GGS/os");
  EXPECT_EQ(p.datum, "2003.11.04_20:44:11.EST");
  EXPECT_EQ(p.spielerSchwarz, "ab]c");
  EXPECT_EQ(p.spielerWeiss, "def");
  EXPECT_EQ(p.wertungSchwarz, "1813.39");
  EXPECT_EQ(p.wertungWeiss, "2142.84");
  EXPECT_EQ(p.uhr, "05:00//02:00");
  EXPECT_EQ(p.ergebnis, "-24.00");
  const std::vector<TTextZug> erwartet = {{1, 26, {}, 0.01}, {2, 20, -1.0, 65.0}, {1, 45, {}, {}}};
  EXPECT_EQ(p.zuege, erwartet);
  // The clock: 5 minutes less the moves' times.
  EXPECT_DOUBLE_EQ(*p.Restzeit(1), 300 - 0.01);
  EXPECT_DOUBLE_EQ(*p.Restzeit(2), 300 - 65);
}

TEST_F(GgfTest, APassThatTheTextLeavesOutIsInsertedAndAWrittenOneKept) {
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  std::string mit = std::string("(;GM[Othello]BO[8 ") + kStartBrett + " *]";
  std::string ohne = mit;
  for (const TSpielSchritt& s : spiel.schritte) {
    const std::string zug = s.farbe == 1 ? "B[" : "W[";
    const std::string wert = s.pass ? "PA" : std::string{static_cast<char>('a' + s.feld / 8), static_cast<char>('1' + s.feld % 8)};
    mit += zug + wert + "]";
    if (!s.pass) ohne += zug + wert + "]";
  }
  for (const std::string& text : {mit + ";)", ohne + ";)"}) {
    TTextPartie p;
    TFormatFehler fehler;
    ASSERT_TRUE(GgfPartieLesen(text, p, fehler)) << fehler.Text();
    ASSERT_EQ(p.zuege.size(), spiel.schritte.size());
    for (size_t k = 0; k < p.zuege.size(); ++k) {
      EXPECT_EQ(p.zuege[k].farbe, spiel.schritte[k].farbe);
      EXPECT_EQ(p.zuege[k].IstPass(), spiel.schritte[k].pass);
    }
  }
}

TEST_F(GgfTest, AnotherStartIsReadAndBecomesTheRecordWithItsBoardAndSideToMove) {
  // White to move on a board with an extra black disc on a1.
  std::string brett = kStartBrett;
  brett[0] = '*';
  TTextPartie p;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfPartieLesen("(;GM[Othello]TY[8]BO[8 " + brett + " O];)", p, fehler)) << fehler.Text();
  EXPECT_FALSE(p.IstStandardStart());
  EXPECT_EQ(p.amZug, 2);
  EXPECT_EQ(p.start[0], 1);
  // No GGF board: the standard start, Black to move.
  TTextPartie ohne;
  ASSERT_TRUE(GgfPartieLesen("(;GM[Othello]B[f5];)", ohne, fehler)) << fehler.Text();
  EXPECT_TRUE(ohne.IstStandardStart());
  ASSERT_EQ(ohne.zuege.size(), 1u);
  TPartie partie;
  ASSERT_TRUE(PartieAusTextPartie(p, partie, fehler)) << fehler.Text();
  EXPECT_FALSE(partie.IstStandardStart());
  EXPECT_EQ(partie.StartFarbe(), 2);
  EXPECT_EQ(partie.Anzahl(), 0);
  EXPECT_EQ(partie.AmZug(), 2);

  // Random starts with random games, a third with a pass first: written, read, made the
  // record and written again, the board, the side to move and every entry stay.
  std::mt19937 zufall(12);
  for (const TAufgestellt& a : ZufallsAufstellungen(3, 15, 50)) {
    SCOPED_TRACE(a.brett.Text() + " to move " + std::to_string(a.farbe));
    const TTestSpiel spiel = ZufallsTestSpielAb(zufall, a.brett, a.farbe);
    TTextPartie t;
    t.start = a.brett.felder;
    t.amZug = a.farbe;
    // A pass takes no time.
    for (const TSpielSchritt& s : spiel.schritte) {
      TTextZug z{s.farbe, s.pass ? -1 : s.feld, {}, {}};
      if (!s.pass) z.zeit = s.zugzeit;
      t.zuege.push_back(z);
    }
    TTextPartie gelesen;
    ASSERT_TRUE(GgfPartieLesen(GgfSchreiben(t), gelesen, fehler)) << fehler.Text();
    EXPECT_EQ(gelesen, t);
    TPartie r;
    ASSERT_TRUE(PartieAusTextPartie(gelesen, r, fehler)) << fehler.Text();
    ASSERT_EQ(r.Anzahl(), spiel.Anzahl());
    EXPECT_TRUE(r.IstVollstaendigGueltig());
    EXPECT_TRUE(r.IstBeendet());
    EXPECT_EQ(r.Start().felder, a.brett.felder);
    for (int j = 0; j < spiel.Anzahl(); ++j) {
      EXPECT_EQ(r.Eintrag(j + 1).farbe, spiel.schritte[j].farbe) << j;
      EXPECT_EQ(r.Eintrag(j + 1).pass, spiel.schritte[j].pass) << j;
      if (!spiel.schritte[j].pass) EXPECT_EQ(r.Eintrag(j + 1).feld, spiel.schritte[j].feld) << j;
    }
    TTextPartie zurueck = TextPartieAusPartie(r, r.Anzahl(), 1);
    EXPECT_EQ(zurueck.start, t.start);
    EXPECT_EQ(zurueck.amZug, t.amZug);
    zurueck.ergebnis.clear();
    EXPECT_EQ(zurueck.zuege, t.zuege);
  }

  // A start where neither side can move is read, but no game starts from it.
  std::string tot = kStartBrett;
  for (char& c : tot) c = c == 'O' ? '*' : c;
  ASSERT_TRUE(GgfPartieLesen("(;GM[Othello]BO[8 " + tot + " *];)", p, fehler)) << fehler.Text();
  TPartie vorher;
  vorher.ZugEintragen(TZug{1, 44}, TZeit(1), TZeit(1));
  ASSERT_FALSE(PartieAusTextPartie(p, vorher, fehler));
  EXPECT_EQ(fehler.art, TFormatFehlerArt::KeinZugMoeglich);
  EXPECT_EQ(fehler.Text(), "Neither side can move in this position, so no game can start from it.");
  EXPECT_EQ(vorher.Anzahl(), 1) << "the record is untouched";
}

TEST_F(GgfTest, TimesBeyondWhatAGameHoldsCannotBecomeTheRecord) {
  // 100 hours in all are the most a record holds: the second move's time is one second
  // too many.
  TTextPartie p;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfPartieLesen("(;GM[Othello]B[f5//180000]W[f6//180000.5]B[e6//0];)", p, fehler)) << fehler.Text();
  TPartie partie;
  ASSERT_TRUE(PartieAusTextPartie(p, partie, fehler)) << fehler.Text();
  EXPECT_TRUE(partie.IstVollstaendigGueltig());
  ASSERT_TRUE(GgfPartieLesen("(;GM[Othello]B[f5//180000]W[f6//180001]B[e6//0];)", p, fehler)) << fehler.Text();
  ASSERT_FALSE(PartieAusTextPartie(p, partie, fehler));
  EXPECT_EQ(fehler.art, TFormatFehlerArt::ZeitZuLang);
  EXPECT_EQ(fehler.zugNummer, 2);
  EXPECT_EQ(fehler.Text(), "Move 2 (f6): the times add up to more than 100 hours.");
  EXPECT_EQ(partie.Anzahl(), 3) << "the record is untouched";
}

// The game servers' types: synchro games and random starts are ordinary 8x8 games whose
// start BO gives; other sizes, komi and anti games are refused with the type named.
TEST_F(GgfTest, ServerGameTypesAreReadWhenTheyAreOrdinary8x8Games) {
  // A random start: the position after 14 plies of a random game (18 discs), then the
  // rest of that game.
  const TTestSpiel spiel = SpielMitPass(61, 1);
  std::string bo;
  for (int k = 0; k < 64; ++k) {
    const int inhalt = spiel.brett[14].Inhalt(8 * (k % 8) + k / 8);
    bo += inhalt == 1 ? '*' : inhalt == 2 ? 'O' : '-';
  }
  std::string zuege;
  for (int j = 14; j < spiel.Anzahl(); ++j) {
    const TSpielSchritt& z = spiel.schritte[j];
    zuege += std::string(z.farbe == 1 ? "B[" : "W[") +
             (z.pass ? std::string("PA") : std::string{static_cast<char>('a' + z.feld / 8),
                                                        static_cast<char>('1' + z.feld % 8)}) + "]";
  }
  const std::string zufallsStart = "BO[8 " + bo + (spiel.schritte[14].farbe == 1 ? " *]" : " O]") + zuege;
  const struct {
    std::string typ;
    bool lesbar;
  } faelle[] = {
      {"8", true},     {"s8", true},    {"8r", true},     {"8r18", true},  {"s8r18", true},
      {"S8R20", true}, {" s8r20 ", true}, {"8b", true},   {"8w", true},    {"10", false},
      {"s10", false},  {"10r20", false}, {"6", false},    {"88", false},   {"8k", false},
      {"s8k", false},  {"8a", false},   {"s8r20a", false}, {"a8", false},  {"k8", false},
      {"8x", false},   {"", false},     {"r8", false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE("TY[" + fall.typ + "]");
    TTextPartie p;
    TFormatFehler fehler;
    const bool gelesen = GgfPartieLesen("(;GM[Othello]TY[" + fall.typ + "]" + zufallsStart + ";)", p, fehler);
    ASSERT_EQ(gelesen, fall.lesbar) << fehler.Text();
    if (!gelesen) {
      EXPECT_EQ(fehler.Text(), "Line 1, column 14: only standard 8x8 games can be read, not TY[" + fall.typ + "].");
      continue;
    }
    EXPECT_EQ(p.start, spiel.brett[14].felder);
    ASSERT_EQ(p.zuege.size(), static_cast<size_t>(spiel.Anzahl() - 14));
    TPartie partie;
    ASSERT_TRUE(PartieAusTextPartie(p, partie, fehler)) << fehler.Text();
    EXPECT_TRUE(partie.IstBeendet());
  }
}

// Match lines: the number of a match's games before them, one or two games a line.
TEST_F(GgfTest, MatchLinesOfTheServersGiveTheirGames) {
  const std::string eins = "(;GM[Othello]PC[GGS/os]TY[8]B[f5]W[d6];)";
  const std::string zwei = "(;GM[Othello]TY[s8r18]B[f5];)(;GM[Othello]TY[s8r18]B[d3]W[c5];)";
  const std::string text = "1 " + eins + "\n2 " + zwei + "\n  12\t" + eins + "\n";
  std::vector<TTextPartie> partien;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfLesen(text, partien, fehler)) << fehler.Text();
  ASSERT_EQ(partien.size(), 4u);
  EXPECT_EQ(partien[0].zuege.size(), 2u);
  EXPECT_EQ(partien[1].zuege.size(), 1u);
  EXPECT_EQ(partien[2].zuege.size(), 2u);
  EXPECT_EQ(partien[3], partien[0]);
  // Such a text is told from a transcript with move numbers.
  EXPECT_EQ(TextFormatErkennen(text), TTextFormat::Ggf);
  EXPECT_EQ(TextFormatErkennen("1 f5 d6 2 c3"), TTextFormat::Transkript);
  EXPECT_EQ(TextFormatErkennen("1 (f5)"), TTextFormat::Transkript);
  // A number that no game follows is no match line.
  ASSERT_FALSE(GgfLesen(eins + "\n3 games", partien, fehler));
  EXPECT_EQ(fehler.art, TFormatFehlerArt::GgfAnfang);
  EXPECT_EQ(fehler.zeile, 2);
}

// In a text of several games each one that can be read is read, and each other one named
// with its fault; reading goes on after it, also where its text is broken.
TEST_F(GgfTest, EachGameOfAFileIsReadOnItsOwnAndEachRefusedOneNamed) {
  const std::string gut = "(;GM[Othello]B[f5]W[d6];)";
  const std::string text = gut + "\n" +                               // 1
                           "(;GM[Othello]TY[10];)\n" +                // 2: 10x10
                           "1 (;GM[Othello]TY[s8r20]B[f5];)\n" +      // 3
                           "(;GM[Othello]TY[8a]B[f5];)\n" +           // 4: anti
                           "(;GM[Othello]B[f5]W[f5];)\n" +            // 5: illegal
                           "(;GM[Othello]B[f5]\n" +                   // 6: no ";)"
                           "(;GM[Othello]TY[8k];) junk\n" +           // 7: komi, 8: junk
                           gut + "\n";                                 // 9
  TGgfSammlung sammlung;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfSammlungLesen(text, sammlung, fehler));
  EXPECT_EQ(sammlung.partien.size(), 3u);
  EXPECT_EQ(sammlung.nummern, (std::vector<int32_t>{1, 3, 9}));
  std::vector<std::string> meldungen;
  for (const TFormatFehler& f : sammlung.abgelehnt) meldungen.push_back(f.Text());
  EXPECT_EQ(meldungen, (std::vector<std::string>{
                           "Game 2, line 2, column 14: only standard 8x8 games can be read, not TY[10].",
                           "Game 4, line 4, column 14: only standard 8x8 games can be read, not TY[8a].",
                           "Game 5, line 5, column 19: move 2 (W[f5]) is not legal.",
                           "Game 6, line 6, column 1: the game has no closing ';)'.",
                           "Game 7, line 7, column 14: only standard 8x8 games can be read, not TY[8k].",
                           "Game 8, line 7, column 23: a GGF game must start with '(;', not 'junk'.",
                       }));
  EXPECT_EQ(sammlung.Gesamt(), 9u);
  // All or nothing: the first fault.
  std::vector<TTextPartie> partien;
  ASSERT_FALSE(GgfLesen(text, partien, fehler));
  EXPECT_EQ(fehler.Text(), meldungen.front());
  // Nothing readable: false with the first fault; no game at all: the empty text.
  ASSERT_FALSE(GgfSammlungLesen("(;GM[Othello]TY[10];)\n(;GM[Othello]TY[8a];)", sammlung, fehler));
  EXPECT_EQ(fehler.Text(), "Game 1, line 1, column 14: only standard 8x8 games can be read, not TY[10].");
  EXPECT_EQ(sammlung.abgelehnt.size(), 2u);
  ASSERT_FALSE(GgfSammlungLesen(" \n", sammlung, fehler));
  EXPECT_EQ(fehler.art, TFormatFehlerArt::LeererText);
}

TEST_F(GgfTest, FaultsNameTheGameLineAndColumn) {
  const std::string bo = std::string("BO[8 ") + kStartBrett + " *]";
  const std::string gut = "(;GM[Othello]" + bo + "B[f5];)";
  struct TFall {
    std::string text;
    TFormatFehlerArt art;
    int32_t partie, zeile, spalte, zug;
    std::string falsch;
  };
  const TFall faelle[] = {
      {"(;GM[Othello]TY[8k];)", TFormatFehlerArt::GgfTyp, 0, 1, 14, 0, "8k"},
      {"(;GM[Othello]TY[10];)", TFormatFehlerArt::GgfTyp, 0, 1, 14, 0, "10"},
      {"(;GM[Go];)", TFormatFehlerArt::GgfKeinOthello, 0, 1, 3, 0, "Go"},
      {"(;GM[Othello]BO[8 ---];)", TFormatFehlerArt::GgfBrett, 0, 1, 14, 0, "8 ---"},
      {"(;GM[Othello]" + bo + "B[f5]", TFormatFehlerArt::GgfEndeFehlt, 0, 1, 1, 0, ""},
      {"(;GM[Othello]PB[open", TFormatFehlerArt::GgfWertOffen, 0, 1, 14, 0, "PB"},
      {"(;GM[Othello] pb[x];)", TFormatFehlerArt::GgfEigenschaft, 0, 1, 15, 0, "pb[x];)"},
      {"GM[Othello]", TFormatFehlerArt::GgfAnfang, 0, 1, 1, 0, "GM[Othello]"},
      {"(;GM[Othello]B[z9];)", TFormatFehlerArt::GgfZugWert, 0, 1, 14, 1, "z9"},
      {"(;GM[Othello]B[f5/x];)", TFormatFehlerArt::GgfZugWert, 0, 1, 14, 1, "f5/x"},
      {"(;GM[Othello]B[f5//soon];)", TFormatFehlerArt::GgfZugWert, 0, 1, 14, 1, "f5//soon"},
      {"(;GM[Othello]B[f5]W[f5];)", TFormatFehlerArt::IllegalerZug, 0, 1, 19, 2, "W[f5]"},
      {"(;GM[Othello]B[f5]B[d6];)", TFormatFehlerArt::FalscheFarbe, 0, 1, 19, 2, "B[d6]"},
      {"(;GM[Othello]W[PA];)", TFormatFehlerArt::FalscheFarbe, 0, 1, 14, 1, "W[PA]"},
      {"(;GM[Othello]B[PA];)", TFormatFehlerArt::FalscherPass, 0, 1, 14, 1, "B[PA]"},
      // The second game of three, on its own line; the third is never read.
      {gut + "\n" + "(;GM[Othello]B[f5]W[d6]B[h8];)\n" + gut, TFormatFehlerArt::IllegalerZug, 2, 2, 24, 3, "B[h8]"},
      {gut + " junk", TFormatFehlerArt::GgfAnfang, 0, 1, static_cast<int32_t>(gut.size()) + 2, 0, "junk"},
      {"  \n ", TFormatFehlerArt::LeererText, 0, 0, 0, 0, ""},
  };
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    std::vector<TTextPartie> partien(1);
    TFormatFehler fehler;
    ASSERT_FALSE(GgfLesen(fall.text, partien, fehler));
    EXPECT_EQ(partien.size(), 1u) << "a fault leaves the list alone";
    EXPECT_EQ(fehler.art, fall.art);
    EXPECT_EQ(fehler.partie, fall.partie);
    EXPECT_EQ(fehler.zeile, fall.zeile);
    EXPECT_EQ(fehler.spalte, fall.spalte);
    EXPECT_EQ(fehler.zugNummer, fall.zug);
    EXPECT_EQ(fehler.text, fall.falsch);
  }
  TFormatFehler fehler;
  std::vector<TTextPartie> partien;
  ASSERT_FALSE(GgfLesen("(;GM[Othello]TY[a8];)", partien, fehler));
  EXPECT_EQ(fehler.Text(), "Line 1, column 14: only standard 8x8 games can be read, not TY[a8].");
  ASSERT_FALSE(GgfLesen(gut + "\n(;GM[Othello]B[f5]B[d6];)", partien, fehler));
  EXPECT_EQ(fehler.Text(), "Game 2, line 2, column 19: move 2 (B[d6]): White is to move.");
}

TEST_F(GgfTest, ClockAndMoveTimes) {
  const struct {
    const char* text;
    bool gut;
    double sekunden;
  } faelle[] = {
      {"15:00", true, 900},     {"05:00//02:00", true, 300}, {"1:02:03", true, 3723}, {"2.5", true, 2.5},
      {"0:01.25", true, 1.25},  {"5:00,N", true, 300},       {" 7 ", true, 7},        {"", false, 0},
      {"soon", false, 0},       {"1:x", false, 0},           {"3s", false, 0},        {".", false, 0},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.text);
    double sekunden = -1;
    EXPECT_EQ(GgfZeitLesen(fall.text, sekunden), fall.gut);
    if (fall.gut) {
      EXPECT_DOUBLE_EQ(sekunden, fall.sekunden);
    }
  }
  // Without a readable clock there is no time left; TB and TW come before TI.
  TTextPartie p;
  EXPECT_FALSE(p.Restzeit(1).has_value());
  p.uhr = "10:00";
  p.uhrWeiss = "1:00";
  p.zuege = {{1, 44, {}, 30}, {2, 43, {}, 20}};
  EXPECT_DOUBLE_EQ(*p.Restzeit(1), 570);
  EXPECT_DOUBLE_EQ(*p.Restzeit(2), 40);
}

}  // namespace
