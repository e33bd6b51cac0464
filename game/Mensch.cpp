// The human player: input requests go to the board window through the position's observer.
#include "game/Mensch.h"

#include "board/StellungInterface.h"
#include "platform/MeldungsBox.h"

namespace {

constexpr const char* kPassenText = "You have to pass";

}  // namespace

TMensch::TMensch(int farbe, int32_t bedienung, TNachrichtenZiel* ziel, TMeldungsBox* box)
    : TSpieler(farbe, ziel), bedienung_(bedienung), box_(box) {}

void TMensch::ZugAnfordern(TStellungInterface& stellung) {
  stellung_ = &stellung;
  stellung.MenschWartet(this);
}

void TMensch::Passen() {
  if (box_ != nullptr) box_->Zeigen(kPassenText, TBoxKnoepfe::Ok, TBoxSymbol::Keines);
}

void TMensch::Stoppen() {
  if (stellung_ == nullptr) return;
  stellung_->MenschWartet(nullptr);
  stellung_ = nullptr;
}

void TMensch::ZeigeKandidat(const TZug& zug) {
  if (stellung_ != nullptr) stellung_->KandidatZeigen(zug);
}
