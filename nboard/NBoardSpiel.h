// The game an NBoard peer tells the engine about, as a text game (game/TextPartie.h): a
// start position with its side to move (the standard start, or any board a GGF gives),
// the moves and passes since with the values and seconds the peer sent, and the GGF
// clocks. Every entry is checked when it is made, by the text readers' rules
// (TPartieAufbau): a move of the other colour stands for the side to move's pass and that
// move. The entries alternate colours (a pass is an entry), so the side to move after n
// entries follows from the start's. Invariant: stellungen_[i] is the position after i
// entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/Stellung.h"
#include "game/TextPartie.h"
#include "nboard/NBoardText.h"

class TNBoardSpiel {
 public:
  // The standard start, colour 1 to move, no clocks.
  TNBoardSpiel();

  // The game of a checked text game: its start, its clocks, and its moves and passes as
  // listed, each entered again (Eintragen's checks; the first fault names the entry:
  // "move 3: ..."). False with the reason, and nothing changes.
  bool Uebernehmen(const TTextPartie& text, std::string& fehler);

  // Appends a move of `farbe` (0: of the side to move, or of the other side when the side
  // to move has no move). A square move of the other colour while the side to move has no
  // move is taken as that side's pass and the move; a pass is legal only without a move.
  // The times of all entries add up to at most TPartie::kGroessteSpielzeit.
  // False with the reason, and nothing changes.
  bool Eintragen(const TNBoardZugAngabe& angabe, int farbe, std::string& fehler);

  // The current position and its side to move.
  const TStellung& Stellung() const { return stellungen_.back(); }
  int AmZug() const { return AmZugBei(Anzahl()); }
  // Neither side can move.
  bool IstBeendet() const { return IstBeendetBei(Anzahl()); }
  // The side to move has no move, the other has.
  bool MussPassen() const;

  // Entries 1 .. Anzahl, and the position and side to move after entry i (0: the start).
  int Anzahl() const { return static_cast<int>(partie_.zuege.size()); }
  const TTextZug& Eintrag(int i) const { return partie_.zuege[static_cast<size_t>(i - 1)]; }
  const TStellung& StellungBei(int i) const { return stellungen_[static_cast<size_t>(i)]; }
  int AmZugBei(int i) const { return i == 0 ? partie_.amZug : Gegner(Eintrag(i).farbe); }
  bool IstBeendetBei(int i) const;
  const TTextPartie& Partie() const { return partie_; }

  // Clocks (TTextPartie::Uhr; a clock of 0 is none), at most TPartie::kGroessteSpielzeit.
  bool HatUhr(int farbe) const;
  // Milliseconds the colour has used: the sum of its entries' times.
  int64_t VerbrauchteZeit(int farbe) const;
  // Its clock less what it has used, at least 0; -1 without a clock.
  int64_t Restzeit(int farbe) const;

 private:
  TTextPartie partie_;
  std::vector<TStellung> stellungen_;  // size Anzahl() + 1
};
