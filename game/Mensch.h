// A human player: moves with the mouse, the keyboard or both on the board window. While it
// is asked to move it is the board's input player; the board hands its clicks back through
// SetzeZug and ZugMelden. Runs on the user-interface thread only.
#pragma once

#include <cstdint>

#include "game/Spieler.h"

class TMeldungsBox;

// Interaction modes (`Bedienung`) and input devices.
constexpr int32_t kBedienungMaus = 0;
constexpr int32_t kBedienungTastatur = 1;
constexpr int32_t kBedienungBeide = 2;
constexpr int kGeraetMaus = 0;
constexpr int kGeraetTastatur = 1;

class TMensch : public TSpieler {
 public:
  // `box` shows the pass message; null shows nothing.
  TMensch(int farbe, int32_t bedienung, TNachrichtenZiel* ziel = nullptr, TMeldungsBox* box = nullptr);

  // Makes this human the input player of the position's observer (the board window).
  void ZugAnfordern(TStellungInterface& stellung) override;
  // "You have to pass", modal, OK.
  void Passen() override;
  // Clears the board's input player.
  void Stoppen() override;
  bool IstComputer() const override { return false; }

  int32_t Bedienung() const { return bedienung_; }
  // Device 0 mouse, 1 keyboard: true when the mode is that device or both.
  bool AkzeptiertEingabe(int geraet) const { return bedienung_ == geraet || bedienung_ == kBedienungBeide; }
  // Lets the board mark the square under the pointer; only while this human is asked.
  void ZeigeKandidat(const TZug& zug);

 private:
  int32_t bedienung_;
  TMeldungsBox* box_;
  // The position of the running request, null while not asked.
  TStellungInterface* stellung_ = nullptr;
};
