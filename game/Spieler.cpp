// The player base: pending move and the move-ready message.
#include "game/Spieler.h"

#include "platform/NachrichtenZiel.h"

TSpieler::TSpieler(int farbe, TNachrichtenZiel* ziel) : zug_(TZug{farbe, -1}), farbe_(farbe), ziel_(ziel) {}

bool TSpieler::ZugMelden() const { return ziel_ != nullptr && ziel_->Posten(kWmUser); }
