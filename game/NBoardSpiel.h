// The game an NBoard peer tells the engine about: a start position with its side to move
// (the standard start, or any board a GGF gives), the moves and passes since, each with
// the seconds it took, and the players' clocks. Every entry is checked when it is made;
// the entries alternate colours (a pass is an entry), so the side to move after n
// entries follows from the start's. Invariant: stellungen_[i] is the position after i
// entries, and every entry was legal where it stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/Konstanten.h"
#include "board/Stellung.h"
#include "board/Zug.h"
#include "game/NBoardText.h"

struct TNBoardEintrag {
  TZug zug;              // colour and square; square -1 for a pass
  double sekunden = 0;   // time the mover took, 0 when not given
  bool hatWert = false;  // the value the peer sent with the move
  double wert = 0;

  bool IstPass() const { return zug.feld < 0; }
};

class TNBoardSpiel {
 public:
  // The standard start, colour 1 to move, no clocks.
  TNBoardSpiel();

  // A new game from a start position; the entries and clocks are cleared.
  void Neu(const TStellung& start, int amZug);
  void Grundstellung();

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
  int Anzahl() const { return static_cast<int>(eintraege_.size()); }
  const TNBoardEintrag& Eintrag(int i) const { return eintraege_[static_cast<size_t>(i - 1)]; }
  const TStellung& StellungBei(int i) const { return stellungen_[static_cast<size_t>(i)]; }
  int AmZugBei(int i) const { return (i % 2 == 0) ? startFarbe_ : Gegner(startFarbe_); }
  bool IstBeendetBei(int i) const;

  // Clocks: the time a colour had for the whole game in milliseconds, -1 for none (the
  // GGF reading keeps them within TPartie::kGroessteSpielzeit).
  void UhrSetzen(int farbe, int64_t millisekunden) { uhr_[farbe == 1 ? 1 : 2] = millisekunden; }
  bool HatUhr(int farbe) const { return uhr_[farbe == 1 ? 1 : 2] > 0; }
  // Milliseconds the colour has used: the sum of its entries' times.
  int64_t VerbrauchteZeit(int farbe) const;
  // Its clock less what it has used, at least 0; -1 without a clock.
  int64_t Restzeit(int farbe) const;

 private:
  std::vector<TNBoardEintrag> eintraege_;
  std::vector<TStellung> stellungen_;  // size Anzahl() + 1
  int startFarbe_ = 1;
  int64_t uhr_[3] = {-1, -1, -1};
};
