// What the tests of the analysis windows share: the whole program with two humans, commands
// fired as the menu fires them (the enabling brought up to date first), a cheap review, and
// a reference game played move by move as the humans' moves arrive.
#pragma once

#include "ReversiAppTestHilfen.h"
#include "game/PartieAnalyse.h"
#include "game/PartieSpiele.h"
#include "ui/AnalyseSteuerung.h"

namespace apphilfen {

class TAnalyseAppTest : public TAppTest {
 protected:
  void Befehl(int befehl) {
    Frame().BefehleAktualisieren();
    TAppTest::Befehl(befehl);
  }
  // Two humans, player 1 first.
  void MenschenStarten() {
    SpielerSchreiben({false, false});
    Starten();
  }
  // The same with a cheap review: its values are the review's own either way.
  void MenschenStartenBilligePruefung() {
    MenschenStarten();
    TPruefungsOptionen& o = Steuerung().PruefungsOptionen();
    o.tiefe = 2;
    o.exaktAb = 8;
    o.arbeiter = 2;
    o.hashIndex = 1;
    o.loeserBits = 14;
  }
  TAnalyseSteuerung& Steuerung() { return Client().AnalyseSteuerung(); }
  // Plays the first `bis` steps (all: -1); passes come by themselves.
  void Spielen(const TTestSpiel& spiel, int bis = -1) {
    const int ende = bis < 0 ? spiel.Anzahl() : bis;
    for (int j = 0; j < ende; ++j) {
      const TSpielSchritt& s = spiel.schritte[static_cast<size_t>(j)];
      if (s.pass) continue;
      ASSERT_EQ(Leitung().AktiverSpieler(), s.farbe) << j;
      Leitung().ZugVerarbeiten({s.farbe, s.feld});
      Verarbeiten();
    }
  }
};

}  // namespace apphilfen
