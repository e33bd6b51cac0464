// convert, run as the built program: a game file through GGF and a transcript back to a
// game file (moves, passes, times, totals), a game file to a copy of its record, a GGF of
// several games to numbered files, the note for a game in which White moved first, and
// the faults (unknown formats, unreadable or broken input, another start, an output that
// cannot be written), after which no file is written or left half written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/Ggf.h"
#include "game/Partie.h"
#include "game/PartieSpiele.h"
#include "game/TextPartie.h"
#include "game/Transkript.h"
#include "tools/CliOrdnerTest.h"
#include "tools/CliProgramm.h"

namespace fs = std::filesystem;

namespace {

std::string Lesen(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream text;
  text << ein.rdbuf();
  return text.str();
}

void Schreiben(const fs::path& pfad, const std::string& text) { std::ofstream(pfad, std::ios::binary) << text; }

class KonvertierenBefehlTest : public TCliOrdnerTest {
 protected:
  TCliLauf Konvertieren(std::vector<std::string> argumente) const {
    argumente.insert(argumente.begin(), "convert");
    return CliStarten(argumente);
  }

  // The files in the test's folder.
  std::vector<std::string> Dateien() const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }

  // A game file of a random game with a pass, times and their totals.
  std::string SpielDatei(const std::string& name, uint32_t saat, int erste) const {
    TPartie partie;
    Eintragen(partie, SpielMitPass(saat, erste, 1).schritte);
    partie.SetzeIndex(partie.Anzahl() / 2);
    const std::string pfad = Pfad(name);
    EXPECT_TRUE(partie.Speichern(pfad));
    return pfad;
  }

};

bool GleicheEintraege(const TPartie& a, const TPartie& b) {
  if (a.Anzahl() != b.Anzahl()) return false;
  for (int k = 1; k <= a.Anzahl(); ++k) {
    const TPartieEintrag &x = a.Eintrag(k), &y = b.Eintrag(k);
    if (x.farbe != y.farbe || x.pass != y.pass || (!x.pass && x.feld != y.feld) || x.zugzeit != y.zugzeit ||
        x.gesamtzeit != y.gesamtzeit) {
      return false;
    }
  }
  return true;
}

TEST_F(KonvertierenBefehlTest, AGameFileGoesThroughGgfAndATranscriptAndComesBack) {
  const std::string rev = SpielDatei("partie.rev", 17, 1);
  TPartie original;
  ASSERT_EQ(original.Laden(rev), TLadeErgebnis::Geladen);

  TCliLauf lauf = Konvertieren({rev, Pfad("partie.ggf")});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  EXPECT_EQ(lauf.ausgabe, Pfad("partie.ggf") + "\n");
  // The GGF holds the whole game with its move times.
  std::vector<TTextPartie> partien;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfLesen(Lesen(Pfad("partie.ggf")), partien, fehler)) << fehler.Text();
  ASSERT_EQ(partien.size(), 1u);
  EXPECT_EQ(partien[0], TextPartieAusPartie(original, original.Anzahl(), 1));

  // Back to a game file: the same entries, times and totals, the index at the end.
  ASSERT_EQ(Konvertieren({Pfad("partie.ggf"), Pfad("zurueck.rev")}).code, 0);
  TPartie zurueck;
  ASSERT_EQ(zurueck.Laden(Pfad("zurueck.rev")), TLadeErgebnis::Geladen);
  EXPECT_TRUE(GleicheEintraege(zurueck, original));
  EXPECT_EQ(zurueck.Index(), zurueck.Anzahl());
  EXPECT_TRUE(zurueck.IstBeendet());

  // Through a transcript: the moves, lower case, one line; the times are gone.
  ASSERT_EQ(Konvertieren({Pfad("partie.ggf"), Pfad("partie.txt")}).code, 0);
  std::string transkript;
  bool gespiegelt = false;
  ASSERT_TRUE(TranskriptSchreiben(partien[0], transkript, gespiegelt));
  EXPECT_EQ(Lesen(Pfad("partie.txt")), transkript + "\n");
  ASSERT_EQ(Konvertieren({Pfad("partie.txt"), Pfad("t.rev")}).code, 0);
  TPartie ausText;
  ASSERT_EQ(ausText.Laden(Pfad("t.rev")), TLadeErgebnis::Geladen);
  ASSERT_EQ(ausText.Anzahl(), original.Anzahl());
  for (int k = 1; k <= original.Anzahl(); ++k) EXPECT_EQ(ausText.Eintrag(k).Zug(), original.Eintrag(k).Zug());

  // A game file to a game file: the same record, the index in the middle included (a
  // loaded pass is written with square -1, as the game file's saving does).
  ASSERT_EQ(Konvertieren({rev, Pfad("kopie.rev")}).code, 0);
  TPartie kopie;
  ASSERT_EQ(kopie.Laden(Pfad("kopie.rev")), TLadeErgebnis::Geladen);
  EXPECT_TRUE(GleicheEintraege(kopie, original));
  EXPECT_EQ(kopie.Index(), original.Index());
  EXPECT_EQ(kopie.IstBeendet(), original.IstBeendet());
  EXPECT_EQ(Lesen(Pfad("kopie.rev")).size(), Lesen(rev).size());
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"kopie.rev", "partie.ggf", "partie.rev", "partie.txt", "t.rev",
                                                 "zurueck.rev"}))
      << "no temporary file is left";
}

TEST_F(KonvertierenBefehlTest, SeveralGgfGamesBecomeNumberedFiles) {
  std::string text;
  std::vector<TPartie> originale(11);
  for (uint32_t i = 0; i < originale.size(); ++i) {
    const std::string rev = SpielDatei("g.rev", 50 + i, 1);
    ASSERT_EQ(originale[i].Laden(rev), TLadeErgebnis::Geladen);
    text += GgfSchreiben(TextPartieAusPartie(originale[i], originale[i].Anzahl(), 1)) + "\n";
  }
  fs::remove(Pfad("g.rev"));
  Schreiben(Pfad("alle.dat"), text);
  TCliLauf lauf = Konvertieren({"--from", "ggf", Pfad("alle.dat"), Pfad("spiel.rev")});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  for (size_t i = 0; i < originale.size(); ++i) {
    const std::string nummer = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    TPartie p;
    ASSERT_EQ(p.Laden(Pfad("spiel-" + nummer + ".rev")), TLadeErgebnis::Geladen) << nummer;
    EXPECT_TRUE(GleicheEintraege(p, originale[i])) << nummer;
  }
  // Transcripts likewise, a name without extension given its format.
  ASSERT_EQ(Konvertieren({"--from", "ggf", Pfad("alle.dat"), "--to", "txt", Pfad("zug")}).code, 0);
  EXPECT_TRUE(fs::exists(Pfad("zug-01"))) << lauf.ausgabe;
  EXPECT_TRUE(fs::exists(Pfad("zug-11")));
  // A GGF stays one file.
  ASSERT_EQ(Konvertieren({"--from", "ggf", Pfad("alle.dat"), Pfad("wieder.ggf")}).code, 0);
  EXPECT_EQ(Lesen(Pfad("wieder.ggf")), text);
}

TEST_F(KonvertierenBefehlTest, ASetOfGamesIsWrittenWholeOrNotAtAll) {
  // Eight games; the fifth is the long one, whose file the full disk does not take.
  std::string text;
  for (uint32_t i = 0; i < 8; ++i) {
    TPartie partie;
    Eintragen(partie, SpielBisVoll(70 + i, 1).schritte);
    text += GgfSchreiben(TextPartieAusPartie(partie, i == 4 ? partie.Anzahl() : 12, 1)) + "\n";
  }
  Schreiben(Pfad("acht.ggf"), text);
  Schreiben(Pfad("satz-2.rev"), "alt");
  const std::vector<std::string> vorher = Dateien();
  // The limits take the short games' files, not the long one's: a game file of 30 entries,
  // a transcript of 50 moves.
  for (const auto& [aus, grenze] : {std::pair{"satz.rev", 21 + 20 * 30}, std::pair{"satz.txt", 100}}) {
    SCOPED_TRACE(aus);
    TCliOptionen voll;
    voll.dateiGrenze = grenze;
    const TCliLauf lauf = CliStarten({"convert", Pfad("acht.ggf"), Pfad(aus)}, voll);
    EXPECT_EQ(lauf.code, 1);
    EXPECT_NE(lauf.fehler.find("none of the 8 files was written"), std::string::npos) << lauf.fehler;
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_EQ(Dateien(), vorher);
    EXPECT_EQ(Lesen(Pfad("satz-2.rev")), "alt");
  }
  // Without the limit every file is written and listed.
  const TCliLauf lauf = CliStarten({"convert", Pfad("acht.ggf"), Pfad("satz.rev")});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  for (int i = 1; i <= 8; ++i) {
    TPartie p;
    EXPECT_EQ(p.Laden(Pfad("satz-" + std::to_string(i) + ".rev")), TLadeErgebnis::Geladen) << i;
    EXPECT_NE(lauf.ausgabe.find("satz-" + std::to_string(i) + ".rev\n"), std::string::npos) << i;
  }
}

TEST_F(KonvertierenBefehlTest, AGameWhereWhiteMovedFirstGoesToATranscriptMirroredAndSaysSo) {
  const std::string rev = SpielDatei("weiss.rev", 23, 2);
  TCliLauf lauf = Konvertieren({rev, Pfad("weiss.txt")});
  ASSERT_EQ(lauf.code, 0) << lauf.fehler;
  EXPECT_NE(lauf.fehler.find("White moved first: transcript mirrored"), std::string::npos) << lauf.fehler;
  // The transcript reads as a game in which Black moves first.
  TTextPartie partie;
  TFormatFehler fehler;
  ASSERT_TRUE(TranskriptLesen(Lesen(Pfad("weiss.txt")), partie, fehler)) << fehler.Text();
  EXPECT_EQ(partie.zuege.front().farbe, 1);
  // GGF keeps White's first move.
  ASSERT_EQ(Konvertieren({rev, Pfad("weiss.ggf")}).code, 0);
  EXPECT_NE(Lesen(Pfad("weiss.ggf")).find(" O]W["), std::string::npos);
}

// Of a server's file each game is taken on its own: the ones that can be read and go into
// OUT's format are written (a set-up start into GGF only), each other one is named, and the
// exit code and a last line say that not all were converted.
TEST_F(KonvertierenBefehlTest, OfSeveralGamesTheReadableOnesAreWrittenAndTheOthersNamed) {
  TPartie eins, sechs;
  Eintragen(eins, SpielMitPass(5, 1, 1).schritte);
  Eintragen(sechs, SpielMitPass(6, 1, 1).schritte);
  const std::string g1 = GgfSchreiben(TextPartieAusPartie(eins, eins.Anzahl(), 1));
  const std::string g6 = GgfSchreiben(TextPartieAusPartie(sechs, sechs.Anzahl(), 1));
  // A synchro pair from one random start: the position after 14 plies of a random game.
  const TTestSpiel zufall = SpielMitPass(7, 1, 1);
  TTextPartie start;
  start.start = zufall.brett[14].felder;
  start.amZug = zufall.amZug[14];
  TTextPartie s3 = start, s4 = start;
  for (int k = 14; k < 20; ++k) {
    const TSpielSchritt& z = zufall.schritte[k];
    s3.zuege.push_back({z.farbe, z.pass ? -1 : z.feld, {}, {}});
  }
  s4.zuege.assign(s3.zuege.begin(), s3.zuege.begin() + 3);
  auto typ = [](std::string ggf, const std::string& t) { return ggf.replace(ggf.find("TY[8]"), 5, "TY[" + t + "]"); };
  Schreiben(Pfad("server.ggf"), "1 " + g1 + "\n1 (;GM[Othello]TY[10];)\n2 " + typ(GgfSchreiben(s3), "s8r18") +
                                    typ(GgfSchreiben(s4), "s8r18") + "\n1 " + typ(g1, "8a") + "\n1 " + g6 + "\n");
  const std::string zehn = "Game 2, line 2, column 16: only standard 8x8 games can be read, not TY[10].";
  const std::string anti = "Game 5, line 4, column ";

  // GGF: five of six games, the random starts as they are.
  TCliLauf lauf = Konvertieren({Pfad("server.ggf"), Pfad("alle.ggf")});
  EXPECT_EQ(lauf.code, 1);
  EXPECT_NE(lauf.fehler.find(zehn), std::string::npos) << lauf.fehler;
  EXPECT_NE(lauf.fehler.find(anti), std::string::npos) << lauf.fehler;
  EXPECT_NE(lauf.fehler.find("2 of the 6 games of '" + Pfad("server.ggf") + "' cannot be converted; the other 4 are "
                             "written"),
            std::string::npos)
      << lauf.fehler;
  std::vector<TTextPartie> gelesen;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfLesen(Lesen(Pfad("alle.ggf")), gelesen, fehler)) << fehler.Text();
  ASSERT_EQ(gelesen.size(), 4u);
  EXPECT_EQ(gelesen[1].start, start.start);
  EXPECT_EQ(gelesen[1].zuege, s3.zuege);
  EXPECT_EQ(gelesen[2].zuege, s4.zuege);

  // Game files: games 1 and 6 under their numbers; the random starts named, since a game
  // file holds only the standard start.
  lauf = Konvertieren({Pfad("server.ggf"), Pfad("spiel.rev")});
  EXPECT_EQ(lauf.code, 1);
  EXPECT_EQ(lauf.ausgabe, Pfad("spiel-1.rev") + "\n" + Pfad("spiel-6.rev") + "\n");
  TPartie p;
  ASSERT_EQ(p.Laden(Pfad("spiel-6.rev")), TLadeErgebnis::Geladen);
  EXPECT_TRUE(GleicheEintraege(p, sechs));
  EXPECT_FALSE(fs::exists(Pfad("spiel-3.rev")));
  for (const std::string& meldung :
       {zehn, anti, std::string("Game 3: A game file holds only games from the standard start position"),
        std::string("Game 4: A game file holds only"),
        "4 of the 6 games of '" + Pfad("server.ggf") + "' cannot be converted; the other 2 are written"}) {
    EXPECT_NE(lauf.fehler.find(meldung), std::string::npos) << meldung << "\n" << lauf.fehler;
  }
  // The names in order of the games.
  EXPECT_LT(lauf.fehler.find("Game 2,"), lauf.fehler.find("Game 3:"));
  EXPECT_LT(lauf.fehler.find("Game 4:"), lauf.fehler.find("Game 5,"));
}

TEST_F(KonvertierenBefehlTest, FaultsWriteNothingAndSayWhy) {
  const std::string rev = SpielDatei("gut.rev", 3, 1);
  std::string andererStart = "(;GM[Othello]BO[8 " + std::string(27, '-') + "O*------*O" + std::string(26, '-') + "* *];)\n";
  Schreiben(Pfad("anders.ggf"), andererStart);
  Schreiben(Pfad("zwei.ggf"), "(;GM[Othello]TY[10];)\n2 (;GM[Othello]TY[s8a];)(;GM[Othello]TY[s8a];)\n");
  Schreiben(Pfad("kaputt.txt"), "f5 d6\nc3 zz\n");
  Schreiben(Pfad("kaputt.ggf"), "(;GM[Othello]TY[10];)");
  Schreiben(Pfad("vorhanden.rev"), "bleibt");
  Schreiben(Pfad("leer.ggf"), "(;GM[Othello];)");
  const struct {
    std::vector<std::string> argumente;
    int code;
    std::string meldung;
  } faelle[] = {
      {{rev}, 2, "missing OUT"},
      {{rev, Pfad("x.doc")}, 2, "cannot tell the format of"},
      {{rev, Pfad("x.ggf"), "--to", "pdf"}, 2, "unknown format 'pdf'"},
      {{rev, Pfad("x.ggf"), "--fast"}, 2, "unknown option '--fast'"},
      {{Pfad("fehlt.txt"), Pfad("x.ggf")}, 1, "cannot read"},
      {{Pfad("kaputt.txt"), Pfad("vorhanden.rev")}, 1, "kaputt.txt: Line 2, column 4: 'z' is not a move."},
      {{Pfad("kaputt.ggf"), Pfad("vorhanden.rev")}, 1, "only standard 8x8 games can be read, not TY[10]"},
      {{Pfad("anders.ggf"), Pfad("vorhanden.rev")}, 1,
       "anders.ggf: A game file holds only games from the standard start position; this game began from a set-up "
       "position."},
      {{Pfad("anders.ggf"), Pfad("n.txt")}, 1, "which a transcript cannot hold"},
      {{Pfad("zwei.ggf"), Pfad("x.ggf")}, 1, "none of the 3 games of '" + Pfad("zwei.ggf") + "' can be read"},
      {{Pfad("vorhanden.rev"), Pfad("x.ggf")}, 1, "This file ist not a correct game file."},
      {{Pfad("leer.ggf"), Pfad("x.txt")}, 1, "The game has no moves, which no transcript can hold."},
      {{rev, Pfad("fehlt/x.ggf")}, 1, "cannot write"},
      {{rev, ordner.string() + "/"}, 2, "cannot tell the format"},
      {{rev, "--to", "ggf", ordner.string()}, 1, "cannot write"},
  };
  const std::vector<std::string> vorher = Dateien();
  for (const auto& fall : faelle) {
    std::string aufruf;
    for (const std::string& a : fall.argumente) aufruf += a + " ";
    SCOPED_TRACE(aufruf);
    const TCliLauf lauf = Konvertieren(fall.argumente);
    EXPECT_EQ(lauf.code, fall.code);
    EXPECT_NE(lauf.fehler.find(fall.meldung), std::string::npos) << lauf.fehler;
    EXPECT_TRUE(lauf.ausgabe.empty());
    EXPECT_EQ(Dateien(), vorher);
    EXPECT_EQ(Lesen(Pfad("vorhanden.rev")), "bleibt");
  }
}

}  // namespace
