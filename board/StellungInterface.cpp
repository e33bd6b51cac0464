// The observed position.
#include "board/StellungInterface.h"

TStellungInterface::TStellungInterface() { TStellung::Grundstellung(); }

void TStellungInterface::Grundstellung() {
  TStellung::Grundstellung();
  if (beobachter_ != nullptr) beobachter_->StellungGeaendert(*this);
}

void TStellungInterface::ZugAusfuehren(const TZug& zug) {
  TStellung::ZugAusfuehren(zug);
  if (beobachter_ != nullptr) beobachter_->ZugGespielt(*this, zug);
}

TStellungInterface& TStellungInterface::operator=(const TStellung& quelle) {
  if (&quelle != this) {
    leer = quelle.leer;
    steine1 = quelle.steine1;
    gebiete = quelle.gebiete;
  }
  if (beobachter_ != nullptr) beobachter_->StellungGeaendert(*this);
  return *this;
}

void TStellungInterface::MenschWartet(TMensch* mensch) {
  if (beobachter_ != nullptr) beobachter_->MenschWartet(mensch);
}

void TStellungInterface::KandidatZeigen(const TZug& zug) {
  if (beobachter_ != nullptr) beobachter_->KandidatZeigen(zug);
}
