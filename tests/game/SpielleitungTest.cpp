// The game controller, headless: the message queue stands in for the user-interface
// thread, stand-in computers answer from a scripted random game (with passes) or with
// their lowest legal square, humans move through the posting path, and a hand-driven tick
// count makes every clock total exact. Records, positions and clock totals are compared
// with the reference board and with times summed by the test itself. The message queue's
// order and waiting are checked on their own. The last tests play real computer players
// against each other and against a human.
#include "game/Spielleitung.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PartieSpiele.h"
#include "board/StellungText.h"
#include "ScratchEinstellungen.h"
#include "SpielerTestHilfen.h"
#include "game/AnalyseAnzeige.h"
#include "game/Computer.h"
#include "game/ThreadComputerzug.h"
#include "game/DateiDialog.h"
#include "game/Einstellungen.h"
#include "game/NachrichtenSchlange.h"
#include "game/SpielerDialogTransfer.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace spielerhilfen;

constexpr const char* kSchluessel = "Konfiguration Spieler";

// A tick count that moves only when the test says so.
class TStellbareTicks : public TTickZaehler {
 public:
  uint32_t Ticks() const override { return jetzt.load(); }
  void Vorruecken(uint32_t ms) { jetzt += ms; }
  std::atomic<uint32_t> jetzt{5000};
};

// The analysis window: the lines it was given and how often it was emptied.
class TTestAnalyse : public TAnalyseAnzeige {
 public:
  void ZeileHinzufuegen(const std::string& zeile) override { zeilen.push_back(zeile); }
  void Leeren() override {
    zeilen.clear();
    ++geleert;
  }
  std::vector<std::string> zeilen;
  int geleert = 0;
};

// Answers every request of the file dialog with `pfad`, or cancels when it is empty.
class TTestDialog : public TDateiDialogSystem {
 public:
  bool Ausfuehren(const TDateiDialogAnfrage& anfrage, std::string& gewaehlt) override {
    anfragen.push_back(anfrage);
    if (pfad.empty()) return false;
    gewaehlt = pfad;
    return true;
  }
  std::string pfad;
  std::vector<TDateiDialogAnfrage> anfragen;
};

bool GleichesBrett(const TStellung& stellung, const TReferenzBrett& brett) {
  for (int s = 0; s < 64; ++s) {
    if (stellung.FeldInhalt(s) != brett.Inhalt(s)) return false;
  }
  return true;
}

// How a stand-in computer answers a request.
enum class TAntwort {
  Sofort,    // inside ZugAnfordern, on the calling thread
  Thread,    // from a thread of its own, after one analysis line
  Schweigt,  // not at all; Stoppen leaves its choice as the pending move
};

class TTestComputer;

// What the stand-in computers of one controller share: how they answer, the script they
// follow, and one log of the calls the controller made on every player.
struct TComputerUmfeld {
  TNachrichtenZiel* ziel = nullptr;
  TComputerUmgebung* umgebung = nullptr;  // set once the controller exists
  TAntwort antwort = TAntwort::Sofort;
  const TTestSpiel* skript = nullptr;  // null: the lowest legal square
  std::map<int, TTestComputer*> computer;
  std::map<int, bool> permanentBrain;  // by colour, as the last computer of it was made

  std::mutex mutex;
  std::vector<std::string> protokoll;
  void Protokollieren(const std::string& eintrag) {
    std::lock_guard<std::mutex> sperre(mutex);
    protokoll.push_back(eintrag);
  }
  std::vector<std::string> Protokoll() {
    std::lock_guard<std::mutex> sperre(mutex);
    return protokoll;
  }
};

// A computer player stand-in.
class TTestComputer : public TSpieler {
 public:
  TTestComputer(int farbe, TComputerUmfeld& umfeld, int stufe, int hashIndex)
      : TSpieler(farbe, umfeld.ziel), umfeld(umfeld), stufe(stufe), hashIndex(hashIndex) {}
  ~TTestComputer() override {
    Beitreten();
    if (umfeld.computer[Farbe()] == this) umfeld.computer.erase(Farbe());
  }

  void ZugAnfordern(TStellungInterface& stellung) override {
    Beitreten();
    umfeld.Protokollieren("ZugAnfordern " + std::to_string(Farbe()));
    ++anfragen;
    letzteStellung = stellung;
    wahl = {Farbe(), Waehlen(stellung)};
    switch (umfeld.antwort) {
      case TAntwort::Sofort:
        SetzeZug(wahl);
        ZugMelden();
        break;
      case TAntwort::Thread:
        thread = std::thread([this, zug = wahl] {
          umfeld.umgebung->AnalyseZeileAnhaengen(std::to_string(Farbe()) + " " + FeldText(zug.feld));
          SetzeZug(zug);
          ZugMelden();
        });
        break;
      case TAntwort::Schweigt: break;
    }
  }
  void Passen() override { umfeld.Protokollieren("Passen " + std::to_string(Farbe())); }
  void Stoppen() override {
    umfeld.Protokollieren("Stoppen " + std::to_string(Farbe()));
    Beitreten();
    if (umfeld.antwort == TAntwort::Schweigt) SetzeZug(wahl);
  }
  bool IstComputer() const override { return true; }

  // A silent computer delivers now.
  void Antworten() {
    SetzeZug(wahl);
    ZugMelden();
  }

  TComputerUmfeld& umfeld;
  const int stufe;
  const int hashIndex;
  int anfragen = 0;
  TStellung letzteStellung;
  TZug wahl;

 private:
  void Beitreten() {
    if (thread.joinable()) thread.join();
  }
  // The script's move of this colour in this position, else the lowest legal square.
  int Waehlen(const TStellung& stellung) const {
    if (umfeld.skript != nullptr) {
      const TTestSpiel& s = *umfeld.skript;
      for (int j = 0; j < s.Anzahl(); ++j) {
        if (!s.schritte[j].pass && s.schritte[j].farbe == Farbe() && GleichesBrett(stellung, s.brett[j]))
          return s.schritte[j].feld;
      }
    }
    const uint64_t felder = stellung.LegaleFelder(Farbe());
    return felder == 0 ? -1 : __builtin_ctzll(felder);
  }

  std::thread thread;
};

// Who plays and how, written to the store before a controller reads it.
struct TAufstellung {
  TSpielerTyp typ1 = TSpielerTyp::Mensch;
  TSpielerTyp typ2 = TSpielerTyp::Mensch;
  int32_t anzug = kAnzugSpieler1;
  int32_t stufe = 0;
  int32_t hash1 = 0;
  int32_t hash2 = 0;
  int32_t brain = 0;
};

class SpielleitungTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  void SetUp() override {
    einstellungen_.emplace("orvandel-spielleitung-", true);
    umfeld.ziel = &schlange;
  }

  void TearDown() override {
    leitung.reset();  // writes the configuration into the scratch folder
    einstellungen_.reset();
  }

  static void Aufstellen(const TAufstellung& a) {
    SchreibeText(kSchluessel, "Spieler 1", a.typ1 == TSpielerTyp::Mensch ? "Mensch" : "Computer");
    SchreibeText(kSchluessel, "Spieler 2", a.typ2 == TSpielerTyp::Mensch ? "Mensch" : "Computer");
    SchreibeZahl(kSchluessel, "Anzug", a.anzug);
    for (const char* n : {"1", "2"}) {
      SchreibeZahl(kSchluessel, std::string("Spielstaerke ") + n, a.stufe);
      SchreibeZahl(kSchluessel, std::string("Variation ") + n, 0);
      SchreibeZahl(kSchluessel, std::string("Permanent Brain ") + n, a.brain);
      SchreibeZahl(kSchluessel, std::string("Eroeffnungsbuch ") + n, 0);
    }
    SchreibeZahl(kSchluessel, "Hashgroesse 1", a.hash1);
    SchreibeZahl(kSchluessel, "Hashgroesse 2", a.hash2);
  }

  // A controller for the lineup with the stand-in computers (or, with `echteComputer`,
  // the program's own), posting into the test's queue.
  TSpielleitung& Erzeugen(const TAufstellung& a, bool echteComputer = false) {
    Aufstellen(a);
    TSpielleitungsRahmen rahmen;
    rahmen.ziel = &schlange;
    rahmen.box = &box;
    rahmen.dateiDialog = &dialog;
    rahmen.buchDatei = "";
    if (!echteComputer) {
      rahmen.ticks = &ticks;
      rahmen.computerFabrik = [this](int farbe, int stufe, int hashIndex, int, bool permanentBrain, bool,
                                     TExpertEinstellung) {
        auto computer = std::make_unique<TTestComputer>(farbe, umfeld, stufe, hashIndex);
        umfeld.computer[farbe] = computer.get();
        umfeld.permanentBrain[farbe] = permanentBrain;
        return std::unique_ptr<TSpieler>(std::move(computer));
      };
    }
    leitung = std::make_unique<TSpielleitung>(rahmen);
    umfeld.umgebung = leitung.get();
    leitung->BrettfensterSetzen(&brett);
    return *leitung;
  }

  TMensch& Mensch(int farbe) { return dynamic_cast<TMensch&>(leitung->SpielerVonFarbe(farbe)); }

  // A human's click: the pending move and the move-ready message, then the pump.
  void Klicken(int farbe, int feld) {
    TSpieler& s = leitung->SpielerVonFarbe(farbe);
    s.SetzeZug({farbe, feld});
    s.ZugMelden();
    schlange.Abarbeiten(*leitung);
  }

  // Pumps until the game has ended; false when it stalls.
  bool BisZumEnde(std::chrono::milliseconds frist = 20s) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!leitung->Partie().IstBeendet()) {
      if (leitung->AktiverSpieler() == 0 || std::chrono::steady_clock::now() > ende) return false;
      schlange.WartenUndAbarbeiten(*leitung, 100ms);
    }
    return true;
  }

  // Stand-ins that answer at once: each delivery plays one move, and the move's time
  // (Dauer) passes before it is delivered, until the game ends.
  void ZugweiseBisZumEnde(TSpielleitung& l);

  // The record must be the script, with these move times and totals.
  void ErwarteSkript(const TTestSpiel& spiel) {
    const TPartie& p = leitung->Partie();
    ASSERT_EQ(p.Anzahl(), spiel.Anzahl());
    for (int j = 0; j < spiel.Anzahl(); ++j) {
      SCOPED_TRACE("entry " + std::to_string(j + 1));
      const TSpielSchritt& s = spiel.schritte[j];
      const TPartieEintrag& e = p.Eintrag(j + 1);
      EXPECT_EQ(e.farbe, s.farbe);
      EXPECT_EQ(e.pass, s.pass);
      EXPECT_EQ(e.feld, s.pass ? 0 : s.feld);
      EXPECT_EQ(e.zugzeit.Wert(), s.zugzeit);
      EXPECT_EQ(e.gesamtzeit.Wert(), s.gesamtzeit);
    }
  }

  TNachrichtenSchlange schlange;
  TTestBox box;
  TTestDialog dialog;
  TTestBeobachter brett;
  TStellbareTicks ticks;
  TComputerUmfeld umfeld;
  std::unique_ptr<TSpielleitung> leitung;
  std::optional<TScratchEinstellungen> einstellungen_;  // goes in TearDown, after the controller
};

// Milliseconds of move j; not whole seconds, so that truncation shows.
uint32_t Dauer(int j) { return 700 + 397 * static_cast<uint32_t>(j % 11); }

void SpielleitungTest::ZugweiseBisZumEnde(TSpielleitung& l) {
  for (int zug = 0; !l.Partie().IstBeendet(); ++zug) {
    ASSERT_EQ(schlange.Wartend(), std::vector<uint32_t>{kWmUser}) << "move " << zug;
    ticks.Vorruecken(Dauer(zug));
    ASSERT_TRUE(schlange.EineAbarbeiten(l));
  }
}

// The script's times when every move j takes Dauer(j): per entry the whole seconds of the
// move and of the mover's summed milliseconds; a pass takes nothing.
TTestSpiel MitZeiten(TTestSpiel spiel) {
  uint64_t summe[3] = {0, 0, 0};
  int zug = 0;
  for (TSpielSchritt& s : spiel.schritte) {
    if (s.pass) {
      s.zugzeit = 0;
    } else {
      const uint32_t d = Dauer(zug++);
      summe[s.farbe] += d;
      s.zugzeit = static_cast<int32_t>(d / 1000);
    }
    s.gesamtzeit = static_cast<int32_t>(summe[s.farbe] / 1000);
  }
  return spiel;
}

// The total of each colour's latest entry among entries 1..k; 0 without one.
std::array<int32_t, 3> ErwarteteSummen(const TTestSpiel& spiel, int k) {
  std::array<int32_t, 3> summen = {0, 0, 0};
  for (int j = 0; j < k; ++j) summen[spiel.schritte[j].farbe] = spiel.schritte[j].gesamtzeit;
  return summen;
}

// --- Computer against computer ---

TEST_F(SpielleitungTest, StandInComputersPlayTheScriptedGameToTheEndWithPassesAndTimes) {
  struct TFall {
    uint32_t saat;
    int erster;
  };
  for (const TFall fall : {TFall{11, 1}, TFall{23, 2}, TFall{37, 1}}) {
    SCOPED_TRACE("seed " + std::to_string(fall.saat));
    const TTestSpiel spiel = MitZeiten(SpielMitPass(fall.saat, fall.erster, 2));
    umfeld.skript = &spiel;
    umfeld.antwort = TAntwort::Sofort;
    TAufstellung a{TSpielerTyp::Computer, TSpielerTyp::Computer,
                   fall.erster == 1 ? kAnzugSpieler1 : kAnzugSpieler2};
    TSpielleitung& l = Erzeugen(a);
    l.NeuesSpiel();
    ASSERT_NO_FATAL_FAILURE(ZugweiseBisZumEnde(l));
    ErwarteSkript(spiel);
    // The end: flag set, nobody asked, nothing posted, no message.
    EXPECT_TRUE(GleichesBrett(l.Stellung(), spiel.brett.back()));
    EXPECT_EQ(l.AktiverSpieler(), 0);
    EXPECT_EQ(schlange.Anzahl(), 0u);
    EXPECT_TRUE(box.aufrufe.empty());
    EXPECT_EQ(l.Uhr().LaufendeFarbe(), 0);
    EXPECT_FALSE(l.KannZugErlauben());
    EXPECT_FALSE(l.SpielLaeuft());
    EXPECT_TRUE(l.AmEnde());
    // Allow move and Step forward do nothing at the end.
    const size_t protokoll = umfeld.Protokoll().size();
    l.ZugErlauben();
    l.Vor();
    EXPECT_EQ(l.AktiverSpieler(), 0);
    EXPECT_EQ(umfeld.Protokoll().size(), protokoll);
    EXPECT_EQ(l.Partie().Index(), l.Partie().Anzahl());
    leitung.reset();
    umfeld.protokoll.clear();
  }
}

TEST_F(SpielleitungTest, APassTellsThePasserFirstThenAsksTheMoverAgain) {
  const TTestSpiel spiel = MitZeiten(SpielMitPass(5, 1, 1));
  umfeld.skript = &spiel;
  TSpielleitung& l = Erzeugen({TSpielerTyp::Computer, TSpielerTyp::Computer, kAnzugSpieler1});
  l.NeuesSpiel();
  for (int zug = 0; !l.Partie().IstBeendet(); ++zug) {
    ticks.Vorruecken(Dauer(zug));
    ASSERT_TRUE(schlange.EineAbarbeiten(l));
  }
  ErwarteSkript(spiel);
  // The calls the controller made, built from the script: each move stops its mover and
  // asks the next colour; before a pass the passer hears of it and the mover is asked
  // again; the game end asks nobody.
  std::vector<std::string> erwartet = {"ZugAnfordern " + std::to_string(spiel.schritte[0].farbe)};
  for (int j = 0; j < spiel.Anzahl(); ++j) {
    const TSpielSchritt& s = spiel.schritte[j];
    if (s.pass) continue;
    erwartet.push_back("Stoppen " + std::to_string(s.farbe));
    if (j + 1 < spiel.Anzahl() && spiel.schritte[j + 1].pass) {
      erwartet.push_back("Passen " + std::to_string(3 - s.farbe));
      erwartet.push_back("ZugAnfordern " + std::to_string(s.farbe));
    } else if (j + 1 < spiel.Anzahl()) {
      erwartet.push_back("ZugAnfordern " + std::to_string(3 - s.farbe));
    }
  }
  EXPECT_EQ(umfeld.Protokoll(), erwartet);
}

// Games from set-up starts, a third with a pass first, played to the end by scripted
// stand-ins: the board starts at the set-up position, the side to move is asked first (the
// passer's pass is entry 1 and nobody is told), and the record is the script; back at the
// start, Allow move asks the same side again.
TEST_F(SpielleitungTest, AGameFromASetUpStartIsPlayedToTheEndAndTakenBackToItsStart) {
  std::mt19937 zufall(8);
  for (const TAufgestellt& a : ZufallsAufstellungen(19, 6, 50)) {
    SCOPED_TRACE(a.brett.Text() + " to move " + std::to_string(a.farbe));
    const TTestSpiel spiel = MitZeiten(ZufallsTestSpielAb(zufall, a.brett, a.farbe));
    umfeld.skript = &spiel;
    TSpielleitung& l = Erzeugen({TSpielerTyp::Computer, TSpielerTyp::Computer, kAnzugSpieler2});
    ticks.Vorruecken(5000);
    ASSERT_TRUE(l.StellungStarten(StartVon(a.brett, a.farbe)));
    EXPECT_TRUE(GleichesBrett(l.Stellung(), a.brett));
    EXPECT_EQ(l.AktiverSpieler(), spiel.amZug[0]);
    EXPECT_EQ(l.Gesamtzeit(1).Wert() + l.Gesamtzeit(2).Wert(), 0);
    EXPECT_EQ(l.Partie().StartFarbe(), a.farbe);
    EXPECT_EQ(umfeld.Protokoll(), std::vector<std::string>{"ZugAnfordern " + std::to_string(spiel.amZug[0])});
    ASSERT_NO_FATAL_FAILURE(ZugweiseBisZumEnde(l));
    ErwarteSkript(spiel);
    EXPECT_TRUE(GleichesBrett(l.Stellung(), spiel.brett.back()));
    // Back at the start: the set-up board, the record's side to move, Allow move asks it.
    l.ZumAnfang();
    EXPECT_TRUE(GleichesBrett(l.Stellung(), a.brett));
    EXPECT_EQ(l.Partie().AmZug(), spiel.amZug[0]);
    EXPECT_TRUE(l.KannZugErlauben());
    umfeld.antwort = TAntwort::Schweigt;
    l.ZugErlauben();
    EXPECT_EQ(l.AktiverSpieler(), spiel.amZug[0]);
    l.ZugStoppen();
    umfeld.antwort = TAntwort::Sofort;
    leitung.reset();
    umfeld.protokoll.clear();
  }
}

// Where neither side can move no game starts; the standard board starts a game as a new
// game does, with its side to move.
TEST_F(SpielleitungTest, ASetUpStartWithoutMovesIsRefusedAndTheStandardBoardIsANewGame) {
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
  l.NeuesSpiel();
  const int feld = TReferenzBrett::Startstellung().LegaleZuege(1).front();
  Klicken(1, feld);
  TReferenzBrett nurSchwarz = TReferenzBrett::Startstellung();
  nurSchwarz.Setzen(27, 1);
  nurSchwarz.Setzen(36, 1);
  EXPECT_FALSE(l.StellungStarten(StartVon(nurSchwarz, 1)));
  EXPECT_EQ(l.Partie().Anzahl(), 1);
  EXPECT_EQ(l.AktiverSpieler(), 2);
  ASSERT_TRUE(l.StellungStarten(StartVon(TReferenzBrett::Startstellung(), 2)));
  EXPECT_TRUE(l.Partie().IstStandardStart());
  EXPECT_EQ(l.Partie().Anzahl(), 0);
  EXPECT_EQ(l.AktiverSpieler(), 2);
  EXPECT_EQ(l.Partie().AmZug(), 0);
  EXPECT_FALSE(l.KannZugErlauben());
  EXPECT_TRUE(GleichesBrett(l.Stellung(), TReferenzBrett::Startstellung()));
}

TEST_F(SpielleitungTest, ComputersAnsweringFromTheirOwnThreadsFinishTheGameAndTheirLinesArriveInOrder) {
  const TTestSpiel spiel = SpielMitPass(3, 1, 1);
  umfeld.skript = &spiel;
  umfeld.antwort = TAntwort::Thread;
  TSpielleitung& l = Erzeugen({TSpielerTyp::Computer, TSpielerTyp::Computer, kAnzugSpieler1});
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  // The first request starts a thread while the game start holds the analysis lock.
  l.NeuesSpiel();
  ASSERT_TRUE(BisZumEnde());
  ASSERT_EQ(l.Partie().Anzahl(), spiel.Anzahl());
  std::vector<std::string> zeilen;
  for (int j = 0; j < spiel.Anzahl(); ++j) {
    const TSpielSchritt& s = spiel.schritte[j];
    EXPECT_EQ(l.Partie().Eintrag(j + 1).pass, s.pass);
    if (!s.pass) {
      EXPECT_EQ(l.Partie().Eintrag(j + 1).Zug(), (TZug{s.farbe, s.feld}));
      zeilen.push_back(std::to_string(s.farbe) + " " + FeldText(s.feld));
    }
  }
  schlange.Abarbeiten(l);
  EXPECT_EQ(analyse.zeilen, zeilen);
  EXPECT_EQ(analyse.geleert, 1);
}

TEST_F(SpielleitungTest, TheControllerEndsAThinkingComputerWhenItIsDestroyed) {
  umfeld.antwort = TAntwort::Thread;
  Erzeugen({TSpielerTyp::Computer, TSpielerTyp::Computer, kAnzugSpieler1}).NeuesSpiel();
  leitung.reset();
  EXPECT_TRUE(umfeld.computer.empty());
}

// --- Humans ---

TEST_F(SpielleitungTest, HumanMovesArriveThroughTheMessageAndIllegalOnesAreIgnored) {
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
  l.NeuesSpiel();
  ASSERT_EQ(l.AktiverSpieler(), 1);
  EXPECT_EQ(brett.eingabeSpieler, &Mensch(1));
  const TReferenzBrett start = TReferenzBrett::Startstellung();
  // Off the board, no move yet, occupied, empty but flipping nothing, legal only for the
  // other colour.
  int nurFuerZwei = -1;
  for (int feld : start.LegaleZuege(2)) {
    if (!start.IstLegal(feld, 1)) nurFuerZwei = feld;
  }
  ASSERT_GE(nurFuerZwei, 0);
  for (int feld : {64, -1, 27, 0, nurFuerZwei}) {
    SCOPED_TRACE("square " + std::to_string(feld));
    Klicken(1, feld);
    EXPECT_EQ(l.Partie().Anzahl(), 0);
    EXPECT_EQ(l.AktiverSpieler(), 1);
    EXPECT_EQ(brett.eingabeSpieler, &Mensch(1));
    EXPECT_TRUE(GleichesBrett(l.Stellung(), start));
  }
  // The message makes the controller read the asked player's move, not the poster's.
  const int zweiterZug = start.LegaleZuege(2).front();
  Klicken(2, zweiterZug);
  EXPECT_EQ(l.Partie().Anzahl(), 0);
  // A legal move: played, recorded, the other human asked.
  const int zug = start.LegaleZuege(1).front();
  Klicken(1, zug);
  ASSERT_EQ(l.Partie().Anzahl(), 1);
  EXPECT_EQ(l.Partie().Eintrag(1).Zug(), (TZug{1, zug}));
  EXPECT_EQ(l.AktiverSpieler(), 2);
  EXPECT_EQ(brett.eingabeSpieler, &Mensch(2));
  TReferenzBrett nachher = start;
  nachher.ZugAusfuehren(zug, 1);
  EXPECT_TRUE(GleichesBrett(l.Stellung(), nachher));
  EXPECT_TRUE(l.SpielLaeuft());
  EXPECT_FALSE(l.ComputerDenkt());
  EXPECT_TRUE(l.Partie().IstGeaendert());
}

TEST_F(SpielleitungTest, NavigationShowsEachIndexWithTheLatestTotalsOfBothColours) {
  const TTestSpiel spiel = MitZeiten(SpielMitPass(17, 1, 2));
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
  l.NeuesSpiel();
  int zug = 0;
  size_t passMeldungen = 0;
  for (const TSpielSchritt& s : spiel.schritte) {
    if (s.pass) {
      // The passer's message came before its opponent was asked again.
      ++passMeldungen;
      ASSERT_EQ(box.aufrufe.size(), passMeldungen);
      EXPECT_EQ(box.aufrufe.back().text, "You have to pass");
      continue;
    }
    ASSERT_EQ(l.AktiverSpieler(), s.farbe);
    ticks.Vorruecken(Dauer(zug++));
    Klicken(s.farbe, s.feld);
  }
  ErwarteSkript(spiel);
  ASSERT_TRUE(l.Partie().IstBeendet());
  const int n = spiel.Anzahl();
  const auto erwarte = [&](const std::string& schritt) {
    SCOPED_TRACE(schritt + " to index " + std::to_string(l.Partie().Index()));
    const int k = l.Partie().Index();
    EXPECT_TRUE(GleichesBrett(l.Stellung(), spiel.brett[k]));
    const std::array<int32_t, 3> summen = ErwarteteSummen(spiel, k);
    EXPECT_EQ(l.Gesamtzeit(1).Wert(), summen[1]);
    EXPECT_EQ(l.Gesamtzeit(2).Wert(), summen[2]);
    EXPECT_EQ(l.AktiverSpieler(), 0);
    EXPECT_EQ(l.Uhr().LaufendeFarbe(), 0);
    EXPECT_EQ(brett.eingabeSpieler, nullptr);
    EXPECT_EQ(l.AmAnfang(), k == 0);
    EXPECT_EQ(l.AmEnde(), k == n);
  };
  // Back to the start one step at a time; never resting on a pass.
  int vorher = n;
  while (!l.AmAnfang()) {
    l.Zurueck();
    const int k = l.Partie().Index();
    ASSERT_LT(k, vorher);
    EXPECT_TRUE(k == 0 || !l.Partie().Eintrag(k).pass);
    erwarte("back");
    EXPECT_EQ(l.KannZugErlauben(), k != 0);
    vorher = k;
  }
  l.Zurueck();
  EXPECT_EQ(l.Partie().Index(), 0);
  l.ZugErlauben();  // at the start the record knows nobody to move
  EXPECT_EQ(l.AktiverSpieler(), 0);
  l.ZumEnde();
  erwarte("end board");
  EXPECT_TRUE(l.Partie().IstBeendet());
  l.ZumAnfang();
  erwarte("start board");
  while (!l.AmEnde()) {
    l.Vor();
    erwarte("forward");
  }
  // Allow move in the middle asks the colour to move there and runs its clock.
  l.ZumAnfang();
  l.Vor();
  l.Vor();
  l.Vor();
  const int amZug = l.Partie().AmZug();
  ASSERT_NE(amZug, 0);
  EXPECT_TRUE(l.KannZugErlauben());
  l.ZugErlauben();
  EXPECT_EQ(l.AktiverSpieler(), amZug);
  EXPECT_EQ(brett.eingabeSpieler, &Mensch(amZug));
  EXPECT_EQ(l.Uhr().LaufendeFarbe(), amZug);
  EXPECT_FALSE(l.KannZugErlauben());
}

TEST_F(SpielleitungTest, AlternatingFirstMoversBeginWithColourOne) {
  struct TFall {
    int32_t anzug;
    std::array<int, 3> erste;
  };
  for (const TFall fall : {TFall{kAnzugSpieler1, {1, 1, 1}}, TFall{kAnzugWechselnd, {1, 2, 1}},
                           TFall{kAnzugSpieler2, {2, 2, 2}}}) {
    SCOPED_TRACE("setting " + std::to_string(fall.anzug));
    TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, fall.anzug});
    EXPECT_EQ(l.ErsterZieher(), 2);
    EXPECT_EQ(l.AktiverSpieler(), 0) << "nobody is asked before the first game";
    for (int spiel = 0; spiel < 3; ++spiel) {
      l.NeuesSpiel();
      const int erster = fall.erste[spiel];
      EXPECT_EQ(l.ErsterZieher(), erster);
      EXPECT_EQ(l.AktiverSpieler(), erster);
      EXPECT_EQ(brett.eingabeSpieler, &Mensch(erster));
      EXPECT_EQ(l.Partie().Anzahl(), 0);
      EXPECT_TRUE(GleichesBrett(l.Stellung(), TReferenzBrett::Startstellung()));
      // A move and some time, which the next game clears again.
      ticks.Vorruecken(2500);
      Klicken(erster, TReferenzBrett::Startstellung().LegaleZuege(erster).front());
      EXPECT_EQ(l.Partie().Anzahl(), 1);
      EXPECT_EQ(l.Gesamtzeit(erster).Wert(), 2);
    }
    l.NeuesSpiel();
    EXPECT_EQ(l.Gesamtzeit(1).Wert(), 0);
    EXPECT_EQ(l.Gesamtzeit(2).Wert(), 0);
    EXPECT_FALSE(l.Partie().IstGeaendert());
    leitung.reset();
  }
}

// --- Players and tables ---

TEST_F(SpielleitungTest, NewPlayersFreeTheTablesOfUnusedSizesAndTheAskedColourGoesOn) {
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler2});
  l.NeuesSpiel();
  ASSERT_EQ(l.AktiverSpieler(), 2);

  struct TFall {
    TSpielerTyp typ1, typ2;
    int32_t hash1, hash2;
    std::set<int> bleiben;
  };
  const TFall faelle[] = {
      {TSpielerTyp::Computer, TSpielerTyp::Mensch, 2, 4, {0, 2}},    // a human counts as index 0
      {TSpielerTyp::Computer, TSpielerTyp::Computer, 2, 2, {2}},
      {TSpielerTyp::Mensch, TSpielerTyp::Mensch, 2, 2, {0}},
  };
  for (const TFall& fall : faelle) {
    for (int i : {0, 1, 2, 4}) l.Generator().GetTable(i);
    TSpielerDialogTransfer t;
    l.DialogdatenFuellen(t);
    t.Spieler(1).mensch = fall.typ1 == TSpielerTyp::Mensch;
    t.Spieler(1).computer = fall.typ1 == TSpielerTyp::Computer;
    t.Spieler(2).mensch = fall.typ2 == TSpielerTyp::Mensch;
    t.Spieler(2).computer = fall.typ2 == TSpielerTyp::Computer;
    t.Spieler(1).hash.AuswaehlenNachDaten(fall.hash1);
    t.Spieler(2).hash.AuswaehlenNachDaten(fall.hash2);
    umfeld.antwort = TAntwort::Schweigt;
    l.KonfigurationUebernehmen(t);
    for (int i = 0; i < kAnzahlHashGroessen; ++i)
      EXPECT_EQ(l.Generator().Existiert(i), fall.bleiben.count(i) == 1) << "table " << i;
    EXPECT_EQ(l.SpielerVonFarbe(1).IstComputer(), fall.typ1 == TSpielerTyp::Computer);
    EXPECT_EQ(l.SpielerVonFarbe(2).IstComputer(), fall.typ2 == TSpielerTyp::Computer);
    // Colour 2 was asked and is asked again as the new player.
    EXPECT_EQ(l.AktiverSpieler(), 2);
    if (fall.typ2 == TSpielerTyp::Computer) {
      EXPECT_EQ(umfeld.computer.at(2)->anfragen, 1);
      EXPECT_EQ(umfeld.computer.at(2)->hashIndex, fall.hash2);
      EXPECT_TRUE(l.ComputerDenkt());
      EXPECT_EQ(brett.eingabeSpieler, nullptr);
    } else {
      // The old player left the board's input, the new one took it.
      ASSERT_GE(brett.wartend.size(), 2u);
      EXPECT_EQ(brett.wartend[brett.wartend.size() - 2], nullptr);
      EXPECT_EQ(brett.wartend.back(), &Mensch(2));
    }
  }
  EXPECT_EQ(l.Konfiguration().HashIndex(1), 2);
}

// Two computers never think on each other's time (they would share one table that each of
// their searches clears), however the configuration got there: a levels transfer with both
// boxes checked makes both players without it, and the configuration says so; with one
// human the computer keeps it.
TEST_F(SpielleitungTest, TwoComputersNeverThinkOnEachOthersTime) {
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Computer, kAnzugSpieler1});
  struct TFall {
    bool computer1;
    bool brain1, brain2;
    bool erwartet1, erwartet2;  // as the computers are made (a human has none)
  };
  const TFall faelle[] = {
      {true, true, true, false, false},
      {true, true, false, false, false},
      {false, true, true, false, true},
      {true, false, true, false, false},
  };
  for (const TFall& f : faelle) {
    SCOPED_TRACE(testing::Message() << (f.computer1 ? "two computers" : "human and computer") << ", boxes "
                                    << f.brain1 << f.brain2);
    umfeld.permanentBrain.clear();
    TSpielerDialogTransfer t;
    l.DialogdatenFuellen(t);
    t.Spieler(1).mensch = f.computer1 ? kNichtAngekreuzt : kAngekreuzt;
    t.Spieler(1).computer = f.computer1 ? kAngekreuzt : kNichtAngekreuzt;
    t.Spieler(1).permanentBrain = f.brain1 ? kAngekreuzt : kNichtAngekreuzt;
    t.Spieler(2).permanentBrain = f.brain2 ? kAngekreuzt : kNichtAngekreuzt;
    l.KonfigurationUebernehmen(t);
    EXPECT_EQ(umfeld.permanentBrain.count(1), f.computer1 ? 1u : 0u);
    if (f.computer1) {
      EXPECT_EQ(umfeld.permanentBrain[1], f.erwartet1);
    }
    EXPECT_EQ(umfeld.permanentBrain[2], f.erwartet2);
    EXPECT_EQ(l.Konfiguration().PermanentBrain(1) && l.Konfiguration().IstComputer(1), f.erwartet1);
    EXPECT_EQ(l.Konfiguration().PermanentBrain(2), f.erwartet2);
  }
}

TEST_F(SpielleitungTest, AChangedPlayerContinuesAtOnce) {
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
  l.NeuesSpiel();
  TSpielerDialogTransfer t;
  l.DialogdatenFuellen(t);
  t.Spieler(1).mensch = kNichtAngekreuzt;
  t.Spieler(1).computer = kAngekreuzt;
  l.KonfigurationUebernehmen(t);
  // The new computer answered at once; its move is played on the message.
  schlange.Abarbeiten(l);
  EXPECT_EQ(l.Partie().Anzahl(), 1);
  EXPECT_EQ(l.AktiverSpieler(), 2);
  EXPECT_EQ(brett.eingabeSpieler, &Mensch(2));
}

// --- Stop, allow, force ---

TEST_F(SpielleitungTest, StopThenAllowAsksTheSameComputerAgainInTheSamePosition) {
  umfeld.antwort = TAntwort::Schweigt;
  TSpielleitung& l = Erzeugen({TSpielerTyp::Computer, TSpielerTyp::Mensch, kAnzugSpieler2});
  l.NeuesSpiel();
  Klicken(2, TReferenzBrett::Startstellung().LegaleZuege(2).front());
  TTestComputer& computer = *umfeld.computer.at(1);
  ASSERT_EQ(computer.anfragen, 1);
  EXPECT_TRUE(l.ComputerDenkt());
  EXPECT_EQ(l.Uhr().LaufendeFarbe(), 1);
  const TStellung gefragt = computer.letzteStellung;

  ticks.Vorruecken(3200);
  l.ZugStoppen();
  EXPECT_EQ(l.AktiverSpieler(), 0);
  EXPECT_FALSE(l.ComputerDenkt());
  EXPECT_EQ(l.Uhr().LaufendeFarbe(), 0);
  EXPECT_EQ(l.Gesamtzeit(1).Wert(), 3);
  EXPECT_EQ(umfeld.Protokoll().back(), "Stoppen 1");
  EXPECT_TRUE(l.KannZugErlauben());
  // A move that arrives now is ignored.
  computer.Antworten();
  schlange.Abarbeiten(l);
  EXPECT_EQ(l.Partie().Anzahl(), 1);
  // Allow move: the same computer, the same position, the clock runs again.
  l.ZugErlauben();
  EXPECT_EQ(computer.anfragen, 2);
  EXPECT_EQ(computer.letzteStellung.Schluessel(), gefragt.Schluessel());
  EXPECT_EQ(l.AktiverSpieler(), 1);
  EXPECT_EQ(l.Uhr().LaufendeFarbe(), 1);
  // Allow while it is asked asks it again, nothing more.
  l.ZugErlauben();
  EXPECT_EQ(computer.anfragen, 3);
  EXPECT_EQ(l.AktiverSpieler(), 1);
  computer.Antworten();
  schlange.Abarbeiten(l);
  EXPECT_EQ(l.Partie().Anzahl(), 2);
  EXPECT_EQ(l.AktiverSpieler(), 2);
}

TEST_F(SpielleitungTest, ForceMakesTheComputersChoiceSoFarTheMoveAndWorksOnlyWhileItThinks) {
  umfeld.antwort = TAntwort::Schweigt;
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Computer, kAnzugSpieler1});
  l.NeuesSpiel();
  l.ZugErzwingen();  // a human is asked: nothing
  EXPECT_EQ(schlange.Anzahl(), 0u);
  Klicken(1, TReferenzBrett::Startstellung().LegaleZuege(1).front());
  ASSERT_TRUE(l.ComputerDenkt());
  const TZug wahl = umfeld.computer.at(2)->wahl;
  l.ZugErzwingen();
  EXPECT_EQ(l.AktiverSpieler(), 2) << "the asked player stays set for the message";
  EXPECT_EQ(schlange.Wartend(), std::vector<uint32_t>{kWmUser});
  schlange.Abarbeiten(l);
  ASSERT_EQ(l.Partie().Anzahl(), 2);
  EXPECT_EQ(l.Partie().Eintrag(2).Zug(), wahl);
  EXPECT_EQ(l.AktiverSpieler(), 1);
}

// --- Files ---

class SpielleitungDateiTest : public SpielleitungTest {
 protected:
  // Two human moves of three seconds each; colour 1 is asked again.
  TSpielleitung& ZweiZuege() {
    TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
    l.NeuesSpiel();
    TReferenzBrett b = TReferenzBrett::Startstellung();
    for (int farbe : {1, 2}) {
      const int feld = b.LegaleZuege(farbe).front();
      b.ZugAusfuehren(feld, farbe);
      ticks.Vorruecken(3000);
      Klicken(farbe, feld);
    }
    vorher = b;
    return l;
  }

  std::string Datei(const std::string& name, const std::string& inhalt) const {
    const fs::path pfad = einstellungen_->Ordner() / name;
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad.string();
  }

  // The game is as ZweiZuege left it.
  void ErwarteUnveraendert(TSpielleitung& l) {
    EXPECT_EQ(l.Partie().Anzahl(), 2);
    EXPECT_TRUE(GleichesBrett(l.Stellung(), vorher));
    EXPECT_EQ(l.AktiverSpieler(), 1);
    EXPECT_EQ(brett.eingabeSpieler, &Mensch(1));
    EXPECT_EQ(l.Gesamtzeit(2).Wert(), 3);
  }

  TReferenzBrett vorher;
};

std::string Le32(int32_t wert) {
  const auto u = static_cast<uint32_t>(wert);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
          static_cast<char>(u >> 24)};
}

// Header "FRev\0", format 8, game-over flag, count, index, then records (square, colour,
// pass flag, move time, total).
std::string SpielDatei(const std::vector<std::array<int32_t, 5>>& saetze, int32_t index) {
  std::string d("FRev", 4);
  d += '\0';
  d += Le32(8) + Le32(0) + Le32(static_cast<int32_t>(saetze.size())) + Le32(index);
  for (const auto& s : saetze)
    for (int32_t w : s) d += Le32(w);
  return d;
}

TEST_F(SpielleitungDateiTest, AFileThatCannotBeOpenedOrHasAWrongHeaderLeavesTheGameAlone) {
  TSpielleitung& l = ZweiZuege();
  struct TFall {
    std::string pfad;
    const char* meldung;
  };
  std::string falsch = SpielDatei({}, 0);
  falsch[1] = 'r';
  const TFall faelle[] = {
      {(einstellungen_->Ordner() / "fehlt.rev").string(), "Cannot open file."},
      {Datei("falsch.rev", falsch), "This file ist not a correct game file."},
  };
  for (const TFall& fall : faelle) {
    SCOPED_TRACE(fall.pfad);
    box.aufrufe.clear();
    dialog.pfad = fall.pfad;
    EXPECT_FALSE(l.SpielLaden());
    ASSERT_EQ(box.aufrufe.size(), 1u);
    EXPECT_EQ(box.aufrufe[0].text, fall.meldung);
    ErwarteUnveraendert(l);
  }
  // Cancel: nothing at all.
  box.aufrufe.clear();
  dialog.pfad.clear();
  EXPECT_FALSE(l.SpielLaden());
  EXPECT_TRUE(box.aufrufe.empty());
  ErwarteUnveraendert(l);
  ASSERT_FALSE(dialog.anfragen.empty());
  EXPECT_FALSE(dialog.anfragen.back().speichern);
  EXPECT_EQ(dialog.anfragen.back().flags, kLadeDialogFlags);
}

// What a player of the game sees of it: every entry with its times, the index, the flags,
// the board, who is asked, the clock.
struct TSpielBild {
  std::string eintraege;
  int32_t index = 0;
  bool beendet = false;
  bool geaendert = false;
  std::string brett;
  int aktiv = 0;
  const TMensch* eingabe = nullptr;
  int laufend = 0;
  int32_t zeit1 = 0, zeit2 = 0;
  bool operator==(const TSpielBild&) const = default;
  friend std::ostream& operator<<(std::ostream& aus, const TSpielBild& b) {
    return aus << "{" << b.eintraege << "index " << b.index << (b.beendet ? " finished" : "")
               << (b.geaendert ? " modified" : "") << ", " << b.brett << ", asked " << b.aktiv << " input "
               << b.eingabe << ", running " << b.laufend << ", totals " << b.zeit1 << " " << b.zeit2 << "}";
  }
};

TSpielBild Bild(TSpielleitung& l, const TTestBeobachter& brett) {
  TSpielBild b;
  const TPartie& p = l.Partie();
  for (int j = 1; j <= p.Anzahl(); ++j) {
    const TPartieEintrag& e = p.Eintrag(j);
    b.eintraege += std::to_string(e.farbe) + ":" + std::to_string(e.feld) + (e.pass ? "p" : "") + ":" +
                   std::to_string(e.zugzeit.Wert()) + ":" + std::to_string(e.gesamtzeit.Wert()) + " ";
  }
  b.index = p.Index();
  b.beendet = p.IstBeendet();
  b.geaendert = p.IstGeaendert();
  b.brett = StellungSchreiben(l.Stellung(), 1);
  b.aktiv = l.AktiverSpieler();
  b.eingabe = brett.eingabeSpieler;
  b.laufend = l.Uhr().LaufendeFarbe();
  b.zeit1 = l.Gesamtzeit(1).Wert();
  b.zeit2 = l.Gesamtzeit(2).Wert();
  return b;
}

// A file that is rejected, whatever is wrong with it, leaves the game as it was: a loaded
// finished game, or a game in progress with a human asked and the clock running.
TEST_F(SpielleitungDateiTest, ARejectedFileLeavesTheGameTheClockAndTheBoardAsTheyWere) {
  const TTestSpiel spiel = SpielMitPass(41, 1);
  TPartie gespeichert;
  Eintragen(gespeichert, spiel.schritte);
  gespeichert.Beenden();
  const fs::path gut = einstellungen_->Ordner() / "gut.rev";
  ASSERT_TRUE(gespeichert.Speichern(gut.string()));
  std::string bytes;
  {
    std::ifstream ein(gut, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(bytes.size(), 700u);
  const auto satz = [](int j) { return static_cast<size_t>(21 + 20 * (j - 1)); };  // offset of record j
  std::string zufall = bytes;
  std::mt19937 z(7);
  for (size_t i = 21; i < zufall.size(); ++i) zufall[i] = static_cast<char>(z());
  std::string gekippt = bytes;
  gekippt[satz(10)] = static_cast<char>(gekippt[satz(10)] ^ 0x40);  // square 64 or more
  std::string zuViele = bytes;
  zuViele.replace(13, 4, Le32(129));
  std::string indexDrueber = bytes;
  indexDrueber.replace(17, 4, Le32(spiel.Anzahl() + 1));
  std::string negativ = bytes;
  negativ.replace(satz(5) + 12, 4, Le32(-30));
  std::string tausendStunden = bytes;
  tausendStunden.replace(satz(spiel.Anzahl()) + 16, 4, Le32(1000 * 3600));
  const std::pair<const char*, std::string> dateien[] = {
      {"cut at 100 bytes", bytes.substr(0, 100)},
      {"cut at 700 bytes", bytes.substr(0, 700)},
      {"cut in the header", bytes.substr(0, 15)},
      {"random records", zufall},
      {"no bytes", ""},
      {"random bytes", zufall.substr(21)},
      {"a flipped byte", gekippt},
      {"count 129", zuViele},
      {"index above the count", indexDrueber},
      {"a negative move time", negativ},
      {"a thousand hours", tausendStunden},
  };

  for (const bool laufend : {false, true}) {
    SCOPED_TRACE(laufend ? "a game in progress" : "a loaded finished game");
    TSpielleitung& l = ZweiZuege();
    if (!laufend) {
      dialog.pfad = gut.string();
      ASSERT_TRUE(l.SpielLaden());
      ASSERT_TRUE(l.Partie().IstBeendet());
    }
    box.aufrufe.clear();
    const TSpielBild vorher = Bild(l, brett);
    for (const auto& [name, inhalt] : dateien) {
      SCOPED_TRACE(name);
      dialog.pfad = Datei("kaputt.rev", inhalt);
      EXPECT_FALSE(l.SpielLaden());
      ASSERT_EQ(box.aufrufe.size(), 1u);
      EXPECT_EQ(box.aufrufe[0].text, "This file ist not a correct game file.");
      box.aufrufe.clear();
      EXPECT_EQ(Bild(l, brett), vorher);
    }
    leitung.reset();
  }
}

TEST_F(SpielleitungDateiTest, SavingAndLoadingGoThroughTheDialogAndLoadingShowsTheStoredIndex) {
  const TTestSpiel spiel = MitZeiten(SpielMitPass(29, 1, 1));
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
  l.NeuesSpiel();
  int zug = 0;
  for (const TSpielSchritt& s : spiel.schritte) {
    if (s.pass) continue;
    ticks.Vorruecken(Dauer(zug++));
    Klicken(s.farbe, s.feld);
  }
  ErwarteSkript(spiel);
  // Saved at an index in the middle, after a pass entry if there is one before it.
  int k = spiel.Anzahl() / 2;
  while (l.Partie().Index() > k) l.Zurueck();
  k = l.Partie().Index();
  dialog.pfad = (einstellungen_->Ordner() / "partie.rev").string();
  EXPECT_TRUE(l.SpielSpeichern());
  EXPECT_TRUE(dialog.anfragen.back().speichern);
  EXPECT_EQ(dialog.anfragen.back().flags, kSpeicherDialogFlags);
  EXPECT_FALSE(l.Partie().IstGeaendert());

  // Another game, then the file: the stored index, its position and totals, nobody asked.
  l.NeuesSpiel();
  Klicken(1, TReferenzBrett::Startstellung().LegaleZuege(1).back());
  ASSERT_EQ(l.AktiverSpieler(), 2);
  EXPECT_TRUE(l.SpielLaden());
  EXPECT_EQ(l.Partie().Anzahl(), spiel.Anzahl());
  EXPECT_EQ(l.Partie().Index(), k);
  EXPECT_TRUE(GleichesBrett(l.Stellung(), spiel.brett[k]));
  const std::array<int32_t, 3> summen = ErwarteteSummen(spiel, k);
  EXPECT_EQ(l.Gesamtzeit(1).Wert(), summen[1]);
  EXPECT_EQ(l.Gesamtzeit(2).Wert(), summen[2]);
  EXPECT_EQ(l.AktiverSpieler(), 0);
  EXPECT_EQ(brett.eingabeSpieler, nullptr);
  EXPECT_TRUE(box.aufrufe.size() == static_cast<size_t>(spiel.PassAnzahl())) << "only the pass messages";
}

// A game from a set-up start is not saved: the message says why, no dialog runs, and the
// game stays unsaved.
TEST_F(SpielleitungDateiTest, AGameFromASetUpStartIsNotSavedAsAGameFile) {
  TSpielleitung& l = Erzeugen({TSpielerTyp::Mensch, TSpielerTyp::Mensch, kAnzugSpieler1});
  const TAufgestellt a = ZufallsAufstellungen(4, 1, 45).front();
  ASSERT_TRUE(l.StellungStarten(StartVon(a.brett, a.farbe)));
  Klicken(a.farbe, a.brett.LegaleZuege(a.farbe).front());
  dialog.pfad = (einstellungen_->Ordner() / "aufgestellt.rev").string();
  EXPECT_FALSE(l.SpielSpeichern());
  ASSERT_EQ(box.aufrufe.size(), 1u);
  EXPECT_EQ(box.aufrufe[0].text,
            "A game file holds only games from the standard start position; this game began from a set-up position.");
  EXPECT_TRUE(dialog.anfragen.empty());
  EXPECT_FALSE(fs::exists(dialog.pfad));
  EXPECT_TRUE(l.Partie().IstGeaendert());
}

// The one entry that replaces the game by another record: a legal one takes over with its
// index, flags and times, shown as after a load; one that is no legal game changes nothing.
TEST_F(SpielleitungDateiTest, ReplacingTheGameTakesALegalRecordAndRefusesAnyOther) {
  TSpielleitung& l = ZweiZuege();
  const TTestSpiel spiel = MitZeiten(SpielMitPass(43, 2));
  TPartie neu;
  Eintragen(neu, spiel.schritte);
  const int k = spiel.Anzahl() / 2;
  neu.SetzeIndex(k);
  TPartie illegal;
  illegal.ZugEintragen({1, 0}, TZeit(1), TZeit(1));

  const TSpielBild vorher = Bild(l, brett);
  EXPECT_FALSE(l.PartieErsetzen(illegal));
  EXPECT_EQ(Bild(l, brett), vorher);

  ASSERT_TRUE(l.PartieErsetzen(neu));
  EXPECT_EQ(l.Partie().AlsText(), neu.AlsText());
  EXPECT_EQ(l.Partie().Index(), neu.Index());
  EXPECT_TRUE(l.Partie().IstGeaendert()) << "a record made by play is not saved yet";
  EXPECT_TRUE(GleichesBrett(l.Stellung(), spiel.brett[neu.Index()]));
  const std::array<int32_t, 3> summen = ErwarteteSummen(spiel, neu.Index());
  EXPECT_EQ(l.Gesamtzeit(1).Wert(), summen[1]);
  EXPECT_EQ(l.Gesamtzeit(2).Wert(), summen[2]);
  EXPECT_EQ(l.AktiverSpieler(), 0);
  EXPECT_EQ(brett.eingabeSpieler, nullptr);
  EXPECT_TRUE(box.aufrufe.empty());
}

// The folder of the file dialogs is remembered only after a file was saved or loaded there:
// a folder where saving failed (say one of the system's) is not offered again.
TEST_F(SpielleitungDateiTest, OnlyASuccessfulSaveOrLoadRemembersItsFolder) {
  TSpielleitung& l = ZweiZuege();
  const fs::path gut = einstellungen_->Ordner() / "gut";
  const fs::path kaputt = einstellungen_->Ordner() / "kaputt";
  fs::create_directories(gut);
  fs::create_directories(kaputt);
  const auto gemerkt = [] { return LeseText("Pfade", "Partien", "", 256); };
  struct TSchritt {
    const char* name;
    bool speichern;
    fs::path pfad;
    bool gelingt;
    fs::path ordnerDanach;
  };
  const TSchritt schritte[] = {
      {"saved", true, gut / "a.rev", true, gut},
      {"saving into a missing folder", true, einstellungen_->Ordner() / "fehlt" / "b.rev", false, gut},
      {"saving onto a folder", true, kaputt, false, gut},
      {"loading a missing file", false, kaputt / "fehlt.rev", false, gut},
      {"loading a rejected file", false, Datei("kaputt/c.rev", "FRev"), false, gut},
      {"loaded", false, gut / "a.rev", true, gut},
      {"saved elsewhere", true, kaputt / "d.rev", true, kaputt},
  };
  for (const TSchritt& s : schritte) {
    SCOPED_TRACE(s.name);
    dialog.pfad = s.pfad.string();
    EXPECT_EQ(s.speichern ? l.SpielSpeichern() : l.SpielLaden(), s.gelingt);
    EXPECT_EQ(gemerkt(), s.ordnerDanach.string() + "/");
  }
}

// --- Analysis queue ---

TEST_F(SpielleitungTest, AnalysisLinesAreDroppedWithoutAWindowAndOneMessageMovesOneLine) {
  TSpielleitung& l = Erzeugen({});
  l.AnalyseZeileAnhaengen("verloren");
  EXPECT_EQ(schlange.Anzahl(), 0u) << "no window, no message";
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  for (const char* z : {"eins", "zwei", "drei"}) l.AnalyseZeileAnhaengen(z);
  EXPECT_EQ(schlange.Wartend(), (std::vector<uint32_t>(3, kWmAnalyseZeile)));
  ASSERT_TRUE(schlange.EineAbarbeiten(l));
  EXPECT_EQ(analyse.zeilen, std::vector<std::string>{"eins"});
  ASSERT_TRUE(schlange.EineAbarbeiten(l));
  EXPECT_EQ(analyse.zeilen, (std::vector<std::string>{"eins", "zwei"}));
  // A closed window takes nothing; the waiting line goes with its message.
  l.AnalysefensterSetzen(nullptr);
  ASSERT_TRUE(schlange.EineAbarbeiten(l));
  l.AnalysefensterSetzen(&analyse);
  l.AnalyseZeileAbholen();  // a surplus fetch finds nothing
  EXPECT_EQ(analyse.zeilen, (std::vector<std::string>{"eins", "zwei"}));
  l.AnalyseZeileAnhaengen("vier");
  schlange.Abarbeiten(l);
  EXPECT_EQ(analyse.zeilen, (std::vector<std::string>{"eins", "zwei", "vier"}));
}

TEST_F(SpielleitungTest, ANewGameEmptiesTheWindowAndDropsTheLinesOfTheLastGame) {
  TSpielleitung& l = Erzeugen({});
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  l.AnalyseZeileAnhaengen("alt");
  schlange.Abarbeiten(l);
  l.AnalyseZeileAnhaengen("wartet");
  l.NeuesSpiel();
  EXPECT_EQ(analyse.geleert, 1);
  EXPECT_TRUE(analyse.zeilen.empty());
  schlange.Abarbeiten(l);
  EXPECT_TRUE(analyse.zeilen.empty());
}

TEST_F(SpielleitungTest, LinesFromManyThreadsAllArriveInTheirOrder) {
  TSpielleitung& l = Erzeugen({});
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  constexpr int kThreads = 4;
  constexpr int kZeilen = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&l, t] {
      for (int i = 0; i < kZeilen; ++i) l.AnalyseZeileAnhaengen(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  // The interface thread fetches while the lines come in.
  size_t zugestellt = 0;
  while (zugestellt < static_cast<size_t>(kThreads * kZeilen)) {
    const size_t n = schlange.WartenUndAbarbeiten(l, 2s);
    ASSERT_GT(n, 0u);
    zugestellt += n;
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(schlange.Anzahl(), 0u);
  ASSERT_EQ(analyse.zeilen.size(), static_cast<size_t>(kThreads * kZeilen));
  std::array<int, kThreads> naechste{};
  for (const std::string& z : analyse.zeilen) {
    const int t = z[0] - '0';
    EXPECT_EQ(z.substr(2), std::to_string(naechste[t]++));
  }
}

// --- The message queue ---

TEST_F(SpielleitungTest, TheQueueDeliversInPostingOrderAndDropsOtherMessages) {
  TSpielleitung& l = Erzeugen({});
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  l.NeuesSpiel();
  const int zug = TReferenzBrett::Startstellung().LegaleZuege(1).front();
  l.AnalyseZeileAnhaengen("vorher");
  l.SpielerVonFarbe(1).SetzeZug({1, zug});
  l.SpielerVonFarbe(1).ZugMelden();
  schlange.Posten(kWmAktualisieren);
  l.AnalyseZeileAnhaengen("nachher");
  EXPECT_EQ(schlange.Wartend(), (std::vector<uint32_t>{kWmAnalyseZeile, kWmUser, kWmAktualisieren, kWmAnalyseZeile}));
  ASSERT_TRUE(schlange.EineAbarbeiten(l));
  EXPECT_EQ(analyse.zeilen, std::vector<std::string>{"vorher"});
  EXPECT_EQ(l.Partie().Anzahl(), 0);
  ASSERT_TRUE(schlange.EineAbarbeiten(l));
  EXPECT_EQ(l.Partie().Anzahl(), 1);
  EXPECT_EQ(schlange.Abarbeiten(l), 2u);
  EXPECT_EQ(analyse.zeilen, (std::vector<std::string>{"vorher", "nachher"}));
  EXPECT_FALSE(schlange.EineAbarbeiten(l));
  EXPECT_EQ(schlange.WartenUndAbarbeiten(l, 10ms), 0u) << "a time-out delivers nothing";
}

TEST_F(SpielleitungTest, WaitingWakesUpForAMessageFromAnotherThread) {
  TSpielleitung& l = Erzeugen({});
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  std::thread sender([&l] {
    std::this_thread::sleep_for(20ms);
    l.AnalyseZeileAnhaengen("spaet");
  });
  size_t zugestellt = 0;
  for (int versuch = 0; versuch < 100 && zugestellt == 0; ++versuch) zugestellt = schlange.WartenUndAbarbeiten(l, 5s);
  sender.join();
  EXPECT_EQ(zugestellt, 1u);
  EXPECT_EQ(analyse.zeilen, std::vector<std::string>{"spaet"});
}

// --- Real computer players ---

class SpielleitungComputerTest : public SpielleitungTest {};

// Every entry must be a legal move or a forced pass, and the game must end exactly when
// neither colour can move.
void ErwarteRegelgerecht(const TPartie& p, int erster, bool beendet = true) {
  TReferenzBrett b = TReferenzBrett::Startstellung();
  int farbe = erster;
  for (int j = 1; j <= p.Anzahl(); ++j) {
    SCOPED_TRACE("entry " + std::to_string(j));
    const TPartieEintrag& e = p.Eintrag(j);
    ASSERT_EQ(e.farbe, farbe);
    if (e.pass) {
      EXPECT_FALSE(b.HatZug(farbe));
      EXPECT_TRUE(b.HatZug(3 - farbe));
      EXPECT_EQ(e.zugzeit.Wert(), 0);
    } else {
      ASSERT_TRUE(b.IstLegal(e.feld, farbe));
      b.ZugAusfuehren(e.feld, farbe);
    }
    farbe = 3 - farbe;
  }
  if (!beendet) return;
  EXPECT_FALSE(b.HatZug(1));
  EXPECT_FALSE(b.HatZug(2));
  EXPECT_TRUE(p.IstBeendet());
}

TEST_F(SpielleitungComputerTest, TwoComputersAtTheLowestLevelPlayAWholeGame) {
  TAufstellung a{TSpielerTyp::Computer, TSpielerTyp::Computer, kAnzugWechselnd};
  a.hash1 = 1;
  a.hash2 = 1;
  TSpielleitung& l = Erzeugen(a, true);
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  for (int spiel = 0; spiel < 2; ++spiel) {
    SCOPED_TRACE("game " + std::to_string(spiel + 1));
    l.NeuesSpiel();
    ASSERT_TRUE(l.ComputerDenkt());
    ASSERT_TRUE(BisZumEnde(60s));
    ErwarteRegelgerecht(l.Partie(), spiel == 0 ? 1 : 2);
    EXPECT_EQ(l.AktiverSpieler(), 0);
    schlange.Abarbeiten(l);
    EXPECT_FALSE(analyse.zeilen.empty());
  }
  EXPECT_EQ(analyse.geleert, 2);
  EXPECT_TRUE(box.aufrufe.empty());
}

// Pumps until the record has `anzahl` entries; false after the time-out.
bool BisEintraege(TNachrichtenSchlange& schlange, TSpielleitung& l, int anzahl, std::chrono::seconds frist) {
  const auto ende = std::chrono::steady_clock::now() + frist;
  while (l.Partie().Anzahl() < anzahl) {
    if (std::chrono::steady_clock::now() > ende) return false;
    schlange.WartenUndAbarbeiten(l, 100ms);
  }
  return true;
}

TEST_F(SpielleitungComputerTest, StopAllowAndForceAComputerThatThinksForAMinute) {
  TAufstellung a{TSpielerTyp::Mensch, TSpielerTyp::Computer, kAnzugSpieler1};
  a.stufe = 9;  // "1 min / move"
  a.hash2 = 1;
  TSpielleitung& l = Erzeugen(a, true);
  l.NeuesSpiel();
  Klicken(1, TReferenzBrett::Startstellung().LegaleZuege(1).front());
  ASSERT_TRUE(l.ComputerDenkt());
  TComputer& computer = dynamic_cast<TComputer&>(l.SpielerVonFarbe(2));
  EXPECT_EQ(computer.Zustand(), kZustandSucht);
  // Stop: the search has ended when the clock stops, and nothing is played.
  l.ZugStoppen();
  EXPECT_FALSE(l.ComputerDenkt());
  EXPECT_EQ(computer.Zustand(), kZustandLeerlauf);
  EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);
  EXPECT_EQ(l.Uhr().LaufendeFarbe(), 0);
  schlange.Abarbeiten(l);
  EXPECT_EQ(l.Partie().Anzahl(), 1);
  // Allow: it searches the same position again.
  const uint32_t suchen = computer.AnzahlSuchen();
  l.ZugErlauben();
  ASSERT_TRUE(l.ComputerDenkt());
  EXPECT_EQ(computer.AnzahlSuchen(), suchen + 1);
  std::this_thread::sleep_for(50ms);
  // Force: its best move so far is played at once.
  l.ZugErzwingen();
  ASSERT_TRUE(BisEintraege(schlange, l, 2, 10s));
  ErwarteRegelgerecht(l.Partie(), 1, false);
  EXPECT_EQ(l.Partie().Eintrag(2).farbe, 2);
  EXPECT_EQ(l.AktiverSpieler(), 1);
  EXPECT_EQ(computer.Zustand(), kZustandLeerlauf);
}

TEST_F(SpielleitungComputerTest, ANewGameEndsTheSearchOnTheOpponentsTimeBeforeTheTablesAreCleared) {
  TAufstellung a{TSpielerTyp::Mensch, TSpielerTyp::Computer, kAnzugSpieler1};
  a.stufe = 1;
  a.hash2 = 1;
  a.brain = 1;
  TSpielleitung& l = Erzeugen(a, true);
  TTestAnalyse analyse;
  l.AnalysefensterSetzen(&analyse);
  int vorausgedacht = 0;  // rounds that ended while the computer thought ahead
  for (int runde = 0; runde < 3; ++runde) {
    SCOPED_TRACE("round " + std::to_string(runde));
    if (runde > 0 && dynamic_cast<TComputer&>(l.SpielerVonFarbe(2)).Zustand() != kZustandLeerlauf) ++vorausgedacht;
    l.NeuesSpiel();
    EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0) << "no search runs while the human is asked";
    ASSERT_EQ(l.AktiverSpieler(), 1);
    EXPECT_EQ(dynamic_cast<TComputer&>(l.SpielerVonFarbe(2)).Zustand(), kZustandLeerlauf);
    // A few moves each; the human plays its lowest legal square.
    for (int zug = 0; zug < 4 + runde && !l.Partie().IstBeendet(); ++zug) {
      if (l.AktiverSpieler() == 1) {
        Klicken(1, __builtin_ctzll(l.Stellung().LegaleFelder(1)));
      } else {
        ASSERT_TRUE(BisEintraege(schlange, l, l.Partie().Anzahl() + 1, 30s));
      }
    }
    ErwarteRegelgerecht(l.Partie(), 1, false);
  }
  EXPECT_GT(vorausgedacht, 0);
  // Replacing the players while the computer thinks ahead, and the end of the program.
  TSpielerDialogTransfer t;
  l.DialogdatenFuellen(t);
  l.KonfigurationUebernehmen(t);
  EXPECT_EQ(TThreadComputerzug::SuchenImGang(), 0);
  leitung.reset();
}

}  // namespace
