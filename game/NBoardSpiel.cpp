// The protocol's game: entries checked on the board, positions kept per entry.
#include "game/NBoardSpiel.h"

#include <algorithm>
#include <cmath>

#include "board/Konstanten.h"
#include "game/Partie.h"

namespace {

const char* FarbName(int farbe) { return farbe == kFarbe1 ? "Black" : "White"; }

}  // namespace

TNBoardSpiel::TNBoardSpiel() { Grundstellung(); }

void TNBoardSpiel::Grundstellung() {
  TStellung start;
  start.Grundstellung();
  Neu(start, kFarbe1);
}

void TNBoardSpiel::Neu(const TStellung& start, int amZug) {
  eintraege_.clear();
  stellungen_.assign(1, start);
  startFarbe_ = amZug == kFarbe2 ? kFarbe2 : kFarbe1;
  uhr_[1] = uhr_[2] = -1;
}

bool TNBoardSpiel::IstBeendetBei(int i) const {
  const TStellung& s = StellungBei(i);
  return !s.HatZug(kFarbe1) && !s.HatZug(kFarbe2);
}

bool TNBoardSpiel::MussPassen() const {
  const TStellung& s = Stellung();
  return !s.HatZug(AmZug()) && s.HatZug(Gegner(AmZug()));
}

bool TNBoardSpiel::Eintragen(const TNBoardZugAngabe& angabe, int farbe, std::string& fehler) {
  const int amZug = AmZug();
  const TStellung& s = Stellung();
  const std::string zugText = NBoardFeldText(angabe.feld);
  if (IstBeendet()) {
    fehler = zugText + " cannot be played: the game is over";
    return false;
  }
  // Without a colour a square move is the side to move's, or the other side's after a
  // pass that was left out.
  if (farbe == 0) farbe = !angabe.IstPass() && MussPassen() ? Gegner(amZug) : amZug;
  TNBoardEintrag eintrag;
  eintrag.zug = TZug{farbe, angabe.feld};
  eintrag.sekunden = angabe.hatZeit ? angabe.sekunden : 0.0;
  eintrag.hatWert = angabe.hatWert;
  eintrag.wert = angabe.wert;
  // No game holds more time than a game file can (which also keeps the clocks' sums in range).
  double summe = eintrag.sekunden;
  for (const TNBoardEintrag& e : eintraege_) summe += e.sekunden;
  if (summe > TPartie::kGroessteSpielzeit) {
    fehler = zugText + " cannot be played: the times add up to more than 100 hours";
    return false;
  }
  // A move of the other colour stands for the side to move's pass and that move.
  bool passEinfuegen = false;
  if (farbe != amZug) {
    if (angabe.IstPass() || !MussPassen()) {
      fehler = std::string(FarbName(farbe)) + " cannot play " + zugText + ": " + FarbName(amZug) + " is to move";
      return false;
    }
    passEinfuegen = true;
  } else if (angabe.IstPass()) {
    if (s.HatZug(farbe)) {
      fehler = std::string(FarbName(farbe)) + " cannot pass: it has a legal move";
      return false;
    }
    eintraege_.push_back(eintrag);
    stellungen_.push_back(s);
    return true;
  }
  if (!s.IstLegal(angabe.feld, farbe)) {
    fehler = std::string(FarbName(farbe)) + " cannot play " + zugText + ": the move is not legal";
    return false;
  }
  if (passEinfuegen) {
    TNBoardEintrag pass;
    pass.zug = TZug{amZug, -1};
    eintraege_.push_back(pass);
    stellungen_.push_back(s);
  }
  TStellung danach = stellungen_.back();
  danach.SteineUmdrehen(angabe.feld, farbe);
  danach.SteinSetzen(angabe.feld, farbe);
  eintraege_.push_back(eintrag);
  stellungen_.push_back(danach);
  return true;
}

int64_t TNBoardSpiel::VerbrauchteZeit(int farbe) const {
  double sekunden = 0;
  for (const TNBoardEintrag& e : eintraege_) {
    if (e.zug.farbe == farbe) sekunden += e.sekunden;
  }
  return static_cast<int64_t>(std::llround(sekunden * 1000.0));
}

int64_t TNBoardSpiel::Restzeit(int farbe) const {
  if (!HatUhr(farbe)) return -1;
  return std::max<int64_t>(uhr_[farbe == 1 ? 1 : 2] - VerbrauchteZeit(farbe), 0);
}
