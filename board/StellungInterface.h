// The position owned by the game controller: a TStellung that tells its observer
// about every change. Notifications are skipped while no observer is set.
#pragma once

#include "board/Stellung.h"
#include "board/StellungBeobachter.h"

class TStellungInterface : public TStellung {
 public:
  TStellungInterface();
  TStellungInterface(const TStellungInterface&) = delete;
  TStellungInterface& operator=(const TStellungInterface&) = delete;

  void Grundstellung() override;
  void ZugAusfuehren(const TZug& zug) override;

  // Copies the position and tells the observer, also when assigned to itself.
  TStellungInterface& operator=(const TStellung& quelle);

  void BeobachterSetzen(TStellungBeobachter* beobachter) { beobachter_ = beobachter; }
  TStellungBeobachter* Beobachter() const { return beobachter_; }
  void MenschWartet(TMensch* mensch);
  void KandidatZeigen(const TZug& zug);

 private:
  TStellungBeobachter* beobachter_ = nullptr;
};
