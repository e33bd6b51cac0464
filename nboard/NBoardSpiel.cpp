// The protocol's game: a text game built move by move with the readers' checks, its
// positions kept per entry.
#include "nboard/NBoardSpiel.h"

#include <algorithm>
#include <cmath>

#include "board/Konstanten.h"
#include "game/Partie.h"
#include "game/PartieAufbau.h"

namespace {

const char* FarbName(int farbe) { return farbe == kFarbe1 ? "Black" : "White"; }

// The longest clock: no game takes longer than a game file holds.
constexpr double kGroessteUhr = TPartie::kGroessteSpielzeit;

}  // namespace

TNBoardSpiel::TNBoardSpiel() { stellungen_.assign(1, partie_.StartStellung()); }

bool TNBoardSpiel::Uebernehmen(const TTextPartie& text, std::string& fehler) {
  TNBoardSpiel neu;
  neu.partie_ = text;
  neu.partie_.zuege.clear();
  neu.stellungen_.assign(1, neu.partie_.StartStellung());
  for (size_t i = 0; i < text.zuege.size(); ++i) {
    const TTextZug& z = text.zuege[i];
    TNBoardZugAngabe angabe;
    angabe.feld = z.feld;
    angabe.hatWert = z.bewertung.has_value();
    angabe.wert = z.bewertung.value_or(0.0);
    angabe.hatZeit = z.zeit.has_value();
    angabe.sekunden = z.zeit.value_or(0.0);
    if (!neu.Eintragen(angabe, z.farbe, fehler)) {
      fehler = "move " + std::to_string(i + 1) + ": " + fehler;
      return false;
    }
  }
  *this = std::move(neu);
  return true;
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
  const std::string zugText = NBoardFeldText(angabe.feld);
  if (IstBeendet()) {
    fehler = zugText + " cannot be played: the game is over";
    return false;
  }
  // No game holds more time than a game file can (which also keeps the clocks' sums in range).
  double summe = angabe.hatZeit ? angabe.sekunden : 0.0;
  for (const TTextZug& z : partie_.zuege) summe += z.zeit.value_or(0.0);
  if (summe > TPartie::kGroessteSpielzeit) {
    fehler = zugText + " cannot be played: the times add up to more than 100 hours";
    return false;
  }
  // The readers' checks; a fault appends nothing.
  const int amZug = AmZug();
  const size_t vorher = partie_.zuege.size();
  TPartieAufbau aufbau(partie_);
  const TFormatFehlerArt art = aufbau.Anhaengen(farbe, angabe.feld, angabe.hatWert ? std::optional(angabe.wert) : std::nullopt,
                                               angabe.hatZeit ? std::optional(angabe.sekunden) : std::nullopt);
  switch (art) {
    case TFormatFehlerArt::Keiner:
      break;
    case TFormatFehlerArt::FalscheFarbe:
      fehler = std::string(FarbName(farbe)) + " cannot play " + zugText + ": " + FarbName(amZug) + " is to move";
      return false;
    case TFormatFehlerArt::FalscherPass:
      fehler = std::string(FarbName(amZug)) + " cannot pass: it has a legal move";
      return false;
    default: {
      // Not legal: a move of the side to move, or of the other side where the side to move had to pass.
      const int mover = farbe != 0 ? farbe : (Stellung().HatZug(amZug) ? amZug : Gegner(amZug));
      fehler = std::string(FarbName(mover)) + " cannot play " + zugText + ": the move is not legal";
      return false;
    }
  }
  // The positions of the new entries: an inserted pass, then the move or pass.
  for (size_t i = vorher; i < partie_.zuege.size(); ++i) {
    TStellung s = stellungen_.back();
    const TTextZug& z = partie_.zuege[i];
    if (!z.IstPass()) s.ZugAusfuehren(TZug{z.farbe, z.feld});
    stellungen_.push_back(s);
  }
  return true;
}

bool TNBoardSpiel::HatUhr(int farbe) const {
  const std::optional<double> uhr = partie_.Uhr(farbe);
  return uhr && *uhr > 0;
}

int64_t TNBoardSpiel::VerbrauchteZeit(int farbe) const {
  return static_cast<int64_t>(std::llround(partie_.VerbrauchteZeit(farbe) * 1000.0));
}

int64_t TNBoardSpiel::Restzeit(int farbe) const {
  if (!HatUhr(farbe)) return -1;
  const double uhr = std::min(*partie_.Uhr(farbe), kGroessteUhr);
  return std::max<int64_t>(static_cast<int64_t>(uhr * 1000.0) - VerbrauchteZeit(farbe), 0);
}
