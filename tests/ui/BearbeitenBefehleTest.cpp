// The Edit menu through the clipboard and the file dialog: the copies of the game up to
// the board's position (transcript, GGF) and of the position, read back with the game
// readers; pasting a transcript, a GGF and a board as loading does (the question, the
// record, the board, the clock, nobody asked); one message for a text that is no game,
// with the game untouched; the note for a game in which White moved first; import and
// export of GGF and transcript files; and the enabling while the computer thinks.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "ReversiAppTestHilfen.h"
#include "game/BrettText.h"
#include "game/Ggf.h"
#include "game/PartieSpiele.h"
#include "game/TextPartie.h"
#include "game/Transkript.h"
#include "platform/StringTabelle.h"
#include "reference/ReferenzBrett.h"
#include "ui/Befehle.h"
#include "ui/BearbeitenBefehle.h"

namespace {

using apphilfen::TAppTest;

std::string Ablage() { return QGuiApplication::clipboard()->text().toStdString(); }
void AblageSetzen(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

// The transcript of a reference game: lower case, passes left out.
std::string TranskriptVon(const TTestSpiel& spiel, int bis) {
  std::string text;
  for (int j = 0; j < bis; ++j) {
    const TSpielSchritt& s = spiel.schritte[j];
    if (!s.pass) text += std::string{static_cast<char>('a' + s.feld / 8), static_cast<char>('1' + s.feld % 8)};
  }
  return text;
}

// The entries a record of the game's first k steps holds once read: a pass that follows
// them is owed and entered too.
int Eintraege(const TTestSpiel& spiel, int k) { return k + (k < spiel.Anzahl() && spiel.schritte[k].pass ? 1 : 0); }

bool GleichesBrett(const TStellung& stellung, const TReferenzBrett& brett) {
  for (int s = 0; s < 64; ++s) {
    if (stellung.FeldInhalt(s) != brett.Inhalt(s)) return false;
  }
  return true;
}

class BearbeitenBefehleTest : public TAppTest {
 protected:
  void TearDown() override {
    TBearbeitenBefehle::WahlHakenSetzen({});
    TAppTest::TearDown();
  }
  // Two humans, player 1 first.
  void MenschenStarten() {
    apphilfen::SpielerSchreiben({false, false});
    Starten();
  }
  // Plays the steps' moves as the humans' clicks (passes come by themselves).
  void Spielen(const TTestSpiel& spiel, int bis) {
    for (int j = 0; j < bis; ++j) {
      const TSpielSchritt& s = spiel.schritte[j];
      if (s.pass) continue;
      ASSERT_EQ(Leitung().AktiverSpieler(), s.farbe) << j;
      Leitung().ZugVerarbeiten({s.farbe, s.feld});
      Verarbeiten();
    }
    // The enabling follows the game as the idle-time pass would.
    Frame().BefehleAktualisieren();
  }
  std::string Pfad(const std::string& name) {
    std::filesystem::create_directories(einstellungen->Ordner());
    return (einstellungen->Ordner() / name).string();
  }
  // The file dialog answers with `pfad` (Cancel when empty) and records the requests.
  void DialogAntwortet(const std::string& pfad) {
    TQtDateiDialog::TestHakenSetzen([this, pfad](const TDateiDialogAnfrage& anfrage, std::string& gewaehlt) {
      anfragen.push_back(anfrage);
      gewaehlt = pfad;
      return !pfad.empty();
    });
  }
  std::vector<TDateiDialogAnfrage> anfragen;
};

TEST_F(BearbeitenBefehleTest, TheEditMenuStandsBetweenViewAndHelpWithItsOwnHintsAndShortcuts) {
  Starten();
  QStringList titel;
  for (QAction* a : Frame().menuBar()->actions()) titel << a->text();
  EXPECT_EQ(titel, (QStringList{"&File", "&Game", "&Options", "&View", "&Edit", "&Analysis", "&Window", "&Help"}));
  for (int id = kBefehlKopieren; id <= kBefehlAufstellung; ++id) {
    ASSERT_NE(Frame().Aktion(id), nullptr) << id;
    EXPECT_EQ(Frame().Aktion(id)->statusTip().toStdString(), LadeString(id)) << id;
    EXPECT_TRUE(StringVorhanden(id)) << id;
  }
  // No two commands share a shortcut.
  std::set<QString> tasten;
  for (QAction* a : Frame().actions()) {
    if (a->shortcut().isEmpty()) continue;
    EXPECT_TRUE(tasten.insert(a->shortcut().toString()).second) << a->shortcut().toString().toStdString();
  }
}

TEST_F(BearbeitenBefehleTest, CopiesHoldTheGameUpToTheBoardsPositionAndThePosition) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  Spielen(spiel, spiel.Anzahl());
  ASSERT_TRUE(Leitung().Partie().IstBeendet());
  // The whole game.
  Befehl(kBefehlKopieren);
  EXPECT_EQ(Ablage(), TranskriptVon(spiel, spiel.Anzahl()));
  Befehl(kBefehlKopierenGgf);
  TTextPartie ggf;
  TFormatFehler fehler;
  ASSERT_TRUE(GgfPartieLesen(Ablage(), ggf, fehler)) << fehler.Text() << "\n" << Ablage();
  EXPECT_EQ(ggf.spielerSchwarz, "Human");
  EXPECT_EQ(ggf.spielerWeiss, "Human");
  EXPECT_EQ(ggf.ort, "Orvandel");
  EXPECT_FALSE(ggf.datum.empty());
  EXPECT_EQ(ggf.ergebnis, GgfErgebnis(ggf.StellungNach(ggf.zuege.size())));
  ASSERT_EQ(ggf.zuege.size(), spiel.schritte.size());
  for (size_t k = 0; k < ggf.zuege.size(); ++k) {
    EXPECT_EQ(ggf.zuege[k].feld, spiel.schritte[k].pass ? -1 : spiel.schritte[k].feld);
    EXPECT_EQ(ggf.zuege[k].zeit.has_value(), !spiel.schritte[k].pass) << "each move with its time";
  }
  // Three entries back: the moves up to there, and the position with its side to move.
  for (int i = 0; i < 3; ++i) Befehl(kBefehlZurueck);
  const int32_t k = Leitung().Partie().Index();
  Befehl(kBefehlKopieren);
  EXPECT_EQ(Ablage(), TranskriptVon(spiel, k));
  Befehl(kBefehlKopierenBrett);
  TTextPartie brett;
  ASSERT_TRUE(BrettTextLesen(Ablage(), brett, fehler)) << fehler.Text();
  EXPECT_TRUE(GleichesBrett(brett.StartStellung(), spiel.brett[k]));
  EXPECT_EQ(brett.amZug, spiel.amZug[k]);
  // At the start: the empty transcript replaces the clipboard's text, and the status bar
  // says so; the position with the first mover.
  Befehl(kBefehlAnfang);
  ASSERT_FALSE(Ablage().empty());
  EXPECT_TRUE(Frei(kBefehlKopieren));
  Befehl(kBefehlKopieren);
  EXPECT_EQ(Ablage(), "");
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(), LadeString(kStrLeeresTranskript));
  Befehl(kBefehlKopierenBrett);
  EXPECT_EQ(Ablage(), "---------------------------OX------XO--------------------------- X");

  // The whole game copied as GGF and pasted again: the same entries with their times.
  Befehl(kBefehlEnde);
  TPartie gespielt;
  gespielt.Uebernehmen(Leitung().Partie());
  Befehl(kBefehlKopierenGgf);
  Befehl(kBefehlNeuesSpiel);
  Befehl(kBefehlEinfuegen);
  const TPartie& p = Leitung().Partie();
  ASSERT_EQ(p.Anzahl(), gespielt.Anzahl());
  for (int j = 1; j <= p.Anzahl(); ++j) {
    EXPECT_EQ(p.Eintrag(j).Zug(), gespielt.Eintrag(j).Zug()) << j;
    EXPECT_EQ(p.Eintrag(j).pass, gespielt.Eintrag(j).pass) << j;
    EXPECT_EQ(p.Eintrag(j).zugzeit, gespielt.Eintrag(j).zugzeit) << j;
  }
  EXPECT_TRUE(p.IstBeendet());
}

TEST_F(BearbeitenBefehleTest, AGameWhereWhiteMovedFirstIsCopiedMirroredAndTheStatusBarSaysSo) {
  apphilfen::SpielerSchreiben({false, false, 0, 2});  // player 2 first
  Starten();
  const TTestSpiel spiel = SpielMitPass(7, 2, 1);
  Spielen(spiel, 10);
  Befehl(kBefehlKopieren);
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(), LadeString(kStrGespiegelt));
  TTextPartie partie;
  TFormatFehler fehler;
  ASSERT_TRUE(TranskriptLesen(Ablage(), partie, fehler)) << fehler.Text();
  ASSERT_FALSE(partie.zuege.empty());
  EXPECT_EQ(partie.zuege[0].farbe, 1);
  EXPECT_EQ(partie.zuege[0].feld, 8 * (spiel.schritte[0].feld / 8) + 7 - spiel.schritte[0].feld % 8);
  // The GGF keeps White's first move.
  Befehl(kBefehlKopierenGgf);
  ASSERT_TRUE(GgfPartieLesen(Ablage(), partie, fehler)) << fehler.Text();
  EXPECT_EQ(partie.amZug, 2);
  EXPECT_EQ(partie.zuege[0].feld, spiel.schritte[0].feld);
}

TEST_F(BearbeitenBefehleTest, PastingLoadsTheGameAsLoadingAFileDoes) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(11, 1, 2);
  // A transcript with move numbers and passes left out; the game is empty, nothing asked.
  std::string text;
  for (int j = 0, n = 0; j < spiel.Anzahl(); ++j) {
    const TSpielSchritt& s = spiel.schritte[j];
    if (s.pass) continue;
    text += (n++ % 2 == 0 ? std::to_string(n / 2 + 1) + ". " : std::string()) +
            std::string{static_cast<char>('A' + s.feld / 8), static_cast<char>('1' + s.feld % 8)} + " ";
  }
  AblageSetzen(text);
  Befehl(kBefehlEinfuegen);
  EXPECT_TRUE(boxen.empty());
  const TPartie& p = Leitung().Partie();
  ASSERT_EQ(p.Anzahl(), spiel.Anzahl());
  for (int j = 0; j < spiel.Anzahl(); ++j) {
    EXPECT_EQ(p.Eintrag(j + 1).pass, spiel.schritte[j].pass) << j;
    if (!spiel.schritte[j].pass) {
      EXPECT_EQ(p.Eintrag(j + 1).feld, spiel.schritte[j].feld) << j;
    }
  }
  EXPECT_TRUE(p.IstBeendet());
  EXPECT_TRUE(GleichesBrett(Leitung().Stellung(), spiel.brett.back()));
  EXPECT_EQ(Leitung().AktiverSpieler(), 0);
  EXPECT_TRUE(p.IstGeaendert()) << "a pasted game is saved nowhere";

  // A shorter GGF over a finished game: no question (the game does not run).
  TPartie kurz;
  Eintragen(kurz, std::vector<TSpielSchritt>(spiel.schritte.begin(), spiel.schritte.begin() + 9));
  AblageSetzen(GgfSchreiben(TextPartieAusPartie(kurz, 9, 1)));
  Befehl(kBefehlEinfuegen);
  EXPECT_TRUE(boxen.empty());
  const int neun = Eintraege(spiel, 9);
  ASSERT_EQ(p.Anzahl(), neun);
  EXPECT_TRUE(GleichesBrett(Leitung().Stellung(), spiel.brett[9]));
  EXPECT_EQ(Leitung().Gesamtzeit(1).Wert(), spiel.schritte[spiel.schritte[8].farbe == 1 ? 8 : 7].gesamtzeit);
  // Allow move goes on where the game stands.
  EXPECT_TRUE(Frei(kBefehlZugErlauben));
  Befehl(kBefehlZugErlauben);
  EXPECT_EQ(Leitung().AktiverSpieler(), spiel.amZug[9]);

  // Now the game runs and is not saved: the question; No keeps it.
  AblageSetzen(text);
  antworten = {false};
  Befehl(kBefehlEinfuegen);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "Load another game?");
  EXPECT_EQ(p.Anzahl(), neun);
  EXPECT_EQ(Leitung().AktiverSpieler(), spiel.amZug[9]);
  // Yes loads it.
  Befehl(kBefehlEinfuegen);
  EXPECT_EQ(boxen.size(), 2u);
  EXPECT_EQ(p.Anzahl(), spiel.Anzahl());
}

// "Load another game?" is one rule for loading a file, pasting a text and importing one:
// asked while the game runs (by the record: moves, and not at the end of a finished game)
// with changes not saved. Each command is answered No, so the game stays for the next.
TEST_F(BearbeitenBefehleTest, LoadPasteAndImportAskTheSameQuestionInTheSameStates) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  const int n = spiel.Anzahl();
  // The other game, as a file of each kind and on the clipboard: its first ten steps.
  const std::vector<TSpielSchritt> zehn(spiel.schritte.begin(), spiel.schritte.begin() + 10);
  TPartie andere;
  Eintragen(andere, zehn);
  const std::string rev = Pfad("andere.rev"), txt = Pfad("andere.txt"), fertig = Pfad("fertig.rev");
  ASSERT_TRUE(andere.Speichern(rev));
  std::ofstream(txt) << TranskriptVon(spiel, 10) << "\n";
  TPartie ganz;
  Eintragen(ganz, spiel.schritte);
  ganz.Beenden();
  ASSERT_TRUE(ganz.Speichern(fertig));

  // Which of Load, Paste and Import ask, each answered No; a command that asks nothing
  // loads the other game, and the record is put back before the next.
  const auto fragen = [&] {
    std::vector<bool> gefragt;
    for (int befehl : {kBefehlLaden, kBefehlEinfuegen, kBefehlImportieren}) {
      TPartie vorher;
      vorher.Uebernehmen(Leitung().Partie());
      const size_t boxenVorher = boxen.size();
      DialogAntwortet(befehl == kBefehlLaden ? rev : txt);
      AblageSetzen(TranskriptVon(spiel, 10));
      antworten = {false};
      Befehl(befehl);
      const bool frage = boxen.size() == boxenVorher + 1 && boxen.back() == "Load another game?";
      gefragt.push_back(frage);
      EXPECT_EQ(Leitung().Partie().Anzahl(), frage ? vorher.Anzahl() : 10 + (spiel.schritte[10].pass ? 1 : 0))
          << befehl;
      antworten.clear();
      EXPECT_TRUE(Leitung().PartieErsetzen(vorher));
    }
    return gefragt;
  };
  const std::vector<bool> alle = {true, true, true}, keiner = {false, false, false};

  // Nothing played: none asks.
  EXPECT_EQ(fragen(), keiner) << "no moves";
  // Running and changed: every command asks, and No keeps the game.
  Befehl(kBefehlNeuesSpiel);
  Spielen(spiel, 10);
  EXPECT_EQ(fragen(), alle) << "running, changed";
  // Finished at its end: none asks.
  Leitung().ZugErlauben();
  for (int j = 10; j < n; ++j) {
    const TSpielSchritt& s = spiel.schritte[static_cast<size_t>(j)];
    if (!s.pass) Leitung().ZugVerarbeiten({s.farbe, s.feld});
    Verarbeiten();
  }
  ASSERT_TRUE(Leitung().Partie().IstBeendet());
  TPartie gespielt;
  gespielt.Uebernehmen(Leitung().Partie());
  EXPECT_EQ(fragen(), keiner) << "finished";
  // The same game taken back one move: it runs again, with its changes: all ask.
  ASSERT_TRUE(Leitung().PartieErsetzen(gespielt));
  Befehl(kBefehlZurueck);
  EXPECT_EQ(fragen(), alle) << "finished, taken back";
  // A finished game from a file, taken back: nothing to save, none asks.
  DialogAntwortet(fertig);
  antworten = {true};
  Befehl(kBefehlLaden);
  ASSERT_EQ(Leitung().Partie().Anzahl(), ganz.Anzahl());
  Befehl(kBefehlZurueck);
  ASSERT_FALSE(Leitung().Partie().IstGeaendert());
  EXPECT_EQ(fragen(), keiner) << "loaded, taken back";
}

TEST_F(BearbeitenBefehleTest, ABadTextGetsOneMessageAndTheGameStaysAsItWas) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  Spielen(spiel, 6);
  const TReferenzBrett vorher = spiel.brett[6];
  const int32_t anzahl = Leitung().Partie().Anzahl();
  const std::string nurSchwarz = "---------------------------XX------XX--------------------------- O";
  const struct {
    std::string text;
    std::string meldung;
  } faelle[] = {
      {"f5 d6 c3 d3 h8", "Line 1, column 13: move 5 (h8) is not legal."},
      {"(;GM[Othello]TY[8k];)", "Line 1, column 14: only standard 8x8 games can be read, not TY[8k]."},
      {nurSchwarz, "Neither side can move in this position, so no game can start from it."},
      {"(;GM[Othello]TY[10];)\n(;GM[Othello]TY[s8a];)",
       "2 of the 2 games cannot be read:\nGame 1, line 1, column 14: only standard 8x8 games can be read, not "
       "TY[10].\nGame 2, line 2, column 14: only standard 8x8 games can be read, not TY[s8a]."},
      {"  ", "The clipboard holds no text."},
      {"{f5}", "The text is neither a transcript, a board nor a GGF game."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.text);
    boxen.clear();
    AblageSetzen(fall.text);
    Befehl(kBefehlEinfuegen);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0], fall.meldung);
    EXPECT_EQ(Leitung().Partie().Anzahl(), anzahl);
    EXPECT_TRUE(GleichesBrett(Leitung().Stellung(), vorher));
    EXPECT_EQ(Leitung().AktiverSpieler(), spiel.amZug[6]);
  }
}

TEST_F(BearbeitenBefehleTest, ThePastedStartBoardStartsAGameWithItsSideToMove) {
  Starten();  // a human against the stand-in computer
  AblageSetzen("---------------------------OX------XO--------------------------- O");
  Befehl(kBefehlEinfuegen);
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
  EXPECT_EQ(Leitung().AktiverSpieler(), 2);
  EXPECT_TRUE(Leitung().ComputerDenkt());
  // While the computer thinks nothing replaces the game.
  EXPECT_FALSE(Frei(kBefehlEinfuegen));
  EXPECT_FALSE(Frei(kBefehlImportieren));
  EXPECT_TRUE(Frei(kBefehlKopierenGgf));
  AblageSetzen("f5");
  Befehl(kBefehlEinfuegen);
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
}

// The first line of the public end-game positions: "BOARD SIDE; MOVE:+N; ...".
std::string TestStellung() {
  const char* quelle = std::getenv("ORVANDEL_SOURCE_DIR");
  std::ifstream ein(std::string(quelle != nullptr ? quelle : ORVANDEL_QUELLORDNER) + "/tests/data/endgame-public.txt");
  std::string zeile;
  std::getline(ein, zeile);
  return zeile;
}

TEST_F(BearbeitenBefehleTest, APastedPositionStartsAGameFromItWithItsSideToMove) {
  MenschenStarten();
  Spielen(SpielMitPass(3, 1, 1), 2);
  // A test position with its comment, over a game in progress: the question first.
  const std::string zeile = TestStellung();
  ASSERT_GT(zeile.size(), 66u);
  AblageSetzen(zeile);
  antworten = {true};
  Befehl(kBefehlEinfuegen);
  ASSERT_EQ(boxen, std::vector<std::string>{"Load another game?"});
  const TPartie& p = Leitung().Partie();
  EXPECT_FALSE(p.IstStandardStart());
  EXPECT_EQ(p.Anzahl(), 0);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
  EXPECT_EQ(Leitung().Gesamtzeit(1).Wert() + Leitung().Gesamtzeit(2).Wert(), 0);
  Befehl(kBefehlKopierenBrett);
  EXPECT_EQ(Ablage(), zeile.substr(0, 66));
  // A move from there, back to the set-up start, and Allow move asks its side again.
  const int feld = ErsterLegalerZug();
  ASSERT_GE(feld, 0);
  Leitung().ZugVerarbeiten({1, feld});
  Verarbeiten();
  Frame().BefehleAktualisieren();
  EXPECT_EQ(p.Anzahl(), 1);
  EXPECT_EQ(Leitung().AktiverSpieler(), 2);
  Befehl(kBefehlAnfang);
  Befehl(kBefehlKopierenBrett);
  EXPECT_EQ(Ablage(), zeile.substr(0, 66));
  EXPECT_TRUE(Frei(kBefehlZugErlauben));
  Befehl(kBefehlZugErlauben);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);

  // A board whose side to move has no move: it passes first and the other side moves.
  boxen.clear();
  AblageSetzen("XO" + std::string(62, '-') + " O");
  antworten = {true};
  Befehl(kBefehlEinfuegen);
  ASSERT_EQ(p.Anzahl(), 1);
  EXPECT_TRUE(p.Eintrag(1).pass);
  EXPECT_EQ(p.Eintrag(1).farbe, 2);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
}

TEST_F(BearbeitenBefehleTest, AGameFromASetUpStartGoesOutAsGgfOnlyAndComesBackWithItsStart) {
  MenschenStarten();
  TTextPartie start;
  TFormatFehler fehler;
  ASSERT_TRUE(BrettTextLesen(TestStellung(), start, fehler)) << fehler.Text();
  ASSERT_TRUE(Leitung().StellungStarten(TStartStellung{start.start, start.amZug}));
  for (int i = 0; i < 6 && Leitung().AktiverSpieler() != 0; ++i) {
    Leitung().ZugVerarbeiten({Leitung().AktiverSpieler(), ErsterLegalerZug()});
    Verarbeiten();
  }
  Frame().BefehleAktualisieren();
  TPartie gespielt;
  gespielt.Uebernehmen(Leitung().Partie());
  ASSERT_GE(gespielt.Anzahl(), 6);
  const auto gleich = [&](const TTextPartie& t) {
    if (t.start != start.start || t.amZug != start.amZug || static_cast<int>(t.zuege.size()) != gespielt.Anzahl()) {
      return false;
    }
    for (int j = 1; j <= gespielt.Anzahl(); ++j) {
      const TPartieEintrag& e = gespielt.Eintrag(j);
      if (t.zuege[j - 1].farbe != e.farbe || t.zuege[j - 1].feld != (e.pass ? -1 : e.feld)) return false;
    }
    return true;
  };
  // Copy game gives GGF, and the status bar says why.
  AblageSetzen("alt");
  EXPECT_TRUE(Frei(kBefehlKopieren));
  Befehl(kBefehlKopieren);
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(), LadeString(kStrAufstellungAlsGgf));
  TTextPartie kopie;
  ASSERT_TRUE(GgfPartieLesen(Ablage(), kopie, fehler)) << fehler.Text();
  EXPECT_TRUE(gleich(kopie));
  // A transcript export is refused and writes nothing.
  DialogAntwortet(Pfad("aufgestellt.txt"));
  Befehl(kBefehlExportieren);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], LadeString(kStrAufstellungTranskript));
  EXPECT_FALSE(std::filesystem::exists(Pfad("aufgestellt.txt")));
  // Save: the question; No runs no dialog, Yes the GGF export.
  boxen.clear();
  anfragen.clear();
  DialogAntwortet(Pfad("aufgestellt.ggf"));
  antworten = {false};
  Befehl(kBefehlSpeichern);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "This game began from a set-up position, which a game file cannot hold. Export it as GGF instead?");
  EXPECT_TRUE(anfragen.empty());
  antworten = {true};
  Befehl(kBefehlSpeichern);
  ASSERT_EQ(anfragen.size(), 1u);
  EXPECT_EQ(anfragen[0].standardEndung, "ggf");
  EXPECT_TRUE(Leitung().Partie().IstGeaendert()) << "exported, not saved as a game file";
  // Read back: the same start and moves, on the board as at the end of the game.
  Befehl(kBefehlNeuesSpiel);
  DialogAntwortet(Pfad("aufgestellt.ggf"));
  Befehl(kBefehlImportieren);
  EXPECT_TRUE(gleich(TextPartieAusPartie(Leitung().Partie(), Leitung().Partie().Anzahl(), 1)));
  TPartie wieder;
  wieder.Uebernehmen(Leitung().Partie());
  EXPECT_EQ(wieder.Start(), gespielt.Start());
  EXPECT_EQ(wieder.AlsText(), gespielt.AlsText());
}

TEST_F(BearbeitenBefehleTest, AFileOfSeveralGamesOffersTheReadableOnesAndNamesTheOthers) {
  MenschenStarten();
  const std::string eins = "(;GM[Othello]PB[a]PW[b]B[f5]W[d6];)";
  const std::string zehn = "(;GM[Othello]TY[10]PB[c]PW[d];)";
  const std::string zufall = "(;GM[Othello]TY[s8r18]PB[e]PW[f]BO[8 " + std::string(18, '-') + "**O---" +
                             "--O*O*--" + "--*O*O--" + "---O**--" + std::string(16, '-') + " *];)";
  std::ofstream(Pfad("drei.ggf")) << "1 " << eins << "\n1 " << zehn << "\n2 " << zufall << eins << "\n";
  QStringList gezeigt;
  TBearbeitenBefehle::WahlHakenSetzen([&](const QStringList& liste) {
    gezeigt = liste;
    return 1;
  });
  DialogAntwortet(Pfad("drei.ggf"));
  Befehl(kBefehlImportieren);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "1 of the 4 games cannot be read:\nGame 2, line 2, column 16: only standard 8x8 games can be "
                      "read, not TY[10].");
  ASSERT_EQ(gezeigt.size(), 3);
  EXPECT_TRUE(gezeigt[0].startsWith("1. a - b")) << gezeigt[0].toStdString();
  EXPECT_TRUE(gezeigt[1].startsWith("3. e - f")) << gezeigt[1].toStdString();
  EXPECT_TRUE(gezeigt[2].startsWith("4. a - b")) << gezeigt[2].toStdString();
  // The random start became the game.
  EXPECT_FALSE(Leitung().Partie().IstStandardStart());
  EXPECT_EQ(Leitung().Partie().Anzahl(), 0);
  EXPECT_EQ(Leitung().AktiverSpieler(), 1);
}

TEST_F(BearbeitenBefehleTest, ExportAndImportOfGgfAndTranscriptFiles) {
  MenschenStarten();
  const TTestSpiel spiel = SpielMitPass(29, 1, 1);
  Spielen(spiel, spiel.Anzahl());
  const std::string ggf = Pfad("partie.ggf");
  const std::string txt = Pfad("partie.txt");
  DialogAntwortet(ggf);
  Befehl(kBefehlExportieren);
  ASSERT_EQ(anfragen.size(), 1u);
  EXPECT_TRUE(anfragen[0].speichern);
  EXPECT_EQ(anfragen[0].standardEndung, "ggf");
  EXPECT_EQ(anfragen[0].filter, "GGF games (*.ggf)|*.ggf|Transcripts (*.txt)|*.txt|All files (*.*)|*.*|");
  DialogAntwortet(txt);
  Befehl(kBefehlExportieren);
  EXPECT_EQ(anfragen.back().startOrdner, einstellungen->Ordner().string() + "/") << "the folder is remembered";
  std::ifstream ein(txt);
  std::string zeile;
  std::getline(ein, zeile);
  EXPECT_EQ(zeile, TranskriptVon(spiel, spiel.Anzahl()));

  // Import of a file with three games: the chosen one is loaded.
  std::ifstream g(ggf);
  std::string eine;
  std::getline(g, eine);
  TPartie kurz;
  Eintragen(kurz, std::vector<TSpielSchritt>(spiel.schritte.begin(), spiel.schritte.begin() + 5));
  std::ofstream(Pfad("drei.ggf")) << eine << "\n" << GgfSchreiben(TextPartieAusPartie(kurz, 5, 1)) << "\n" << eine;
  QStringList gezeigt;
  TBearbeitenBefehle::WahlHakenSetzen([&](const QStringList& liste) {
    gezeigt = liste;
    return 1;
  });
  Befehl(kBefehlNeuesSpiel);
  DialogAntwortet(Pfad("drei.ggf"));
  Befehl(kBefehlImportieren);
  ASSERT_EQ(gezeigt.size(), 3);
  EXPECT_TRUE(gezeigt[0].startsWith("1. Human - Human (")) << gezeigt[0].toStdString();
  EXPECT_EQ(Leitung().Partie().Anzahl(), Eintraege(spiel, 5));
  EXPECT_TRUE(Leitung().Partie().IstGeaendert()) << "saved as no game file yet";
  EXPECT_TRUE(GleichesBrett(Leitung().Stellung(), spiel.brett[5]));
  // Cancel in the chooser loads nothing.
  TBearbeitenBefehle::WahlHakenSetzen([](const QStringList&) { return -1; });
  Befehl(kBefehlImportieren);
  EXPECT_EQ(Leitung().Partie().Anzahl(), Eintraege(spiel, 5));
  // A transcript file.
  DialogAntwortet(txt);
  Befehl(kBefehlImportieren);
  EXPECT_EQ(Leitung().Partie().Anzahl(), spiel.Anzahl());

  // Files that cannot be read or written: one message each, nothing changes.
  boxen.clear();
  DialogAntwortet(Pfad("fehlt.ggf"));
  Befehl(kBefehlImportieren);
  DialogAntwortet(Pfad("kein/ordner.ggf"));
  Befehl(kBefehlExportieren);
  ASSERT_EQ(boxen.size(), 2u);
  EXPECT_EQ(boxen[0], "Cannot read the file " + Pfad("fehlt.ggf") + ".");
  EXPECT_EQ(boxen[1], "Cannot write the file " + Pfad("kein/ordner.ggf") + ".");
  EXPECT_EQ(Leitung().Partie().Anzahl(), spiel.Anzahl());
  // A game without moves has no transcript; the file stays as it was.
  Befehl(kBefehlNeuesSpiel);
  boxen.clear();
  DialogAntwortet(txt);
  Befehl(kBefehlExportieren);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0], "The game has no moves, which no transcript can hold.");
  std::ifstream noch(txt);
  std::getline(noch, zeile);
  EXPECT_EQ(zeile, TranskriptVon(spiel, spiel.Anzahl()));
}

}  // namespace
