#include "ui/SpielfeldChild.h"

#include <QCloseEvent>

#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"
#include "ui/QtMeldungsBox.h"
#include "ui/ReversiApp.h"
#include "ui/SpielfeldClient.h"

TSpielfeldChild::TSpielfeldChild(const QString& titel, QWidget* parent)
    : TMDIChild_Reversi(titel, new TSpielfeldClient, parent) {
  client = static_cast<TSpielfeldClient*>(widget());
}

TSpielfeldChild::~TSpielfeldChild() {
  // No notification may reach a board that is gone.
  if (gSpielleitung != nullptr && gSpielleitung->Stellung().Beobachter() == this)
    gSpielleitung->BrettfensterSetzen(nullptr);
}

const TStellung* TSpielfeldChild::BeobachteteStellung() const {
  if (gSpielleitung != nullptr && gSpielleitung->Stellung().Beobachter() == this) return &gSpielleitung->Stellung();
  return letzteStellung;
}

void TSpielfeldChild::StellungGeaendert(const TStellung& stellung) {
  letzteStellung = &stellung;
  client->StellungGeaendert(stellung);
}

void TSpielfeldChild::ZugGespielt(const TStellung& stellung, const TZug& zug) {
  letzteStellung = &stellung;
  client->ZugGespielt(stellung, zug);
}

void TSpielfeldChild::MenschWartet(TMensch* mensch) { client->MenschWartet(mensch); }

void TSpielfeldChild::KandidatZeigen(const TZug& zug) {
  // A candidate is not on the position: it is shown against the observed one.
  if (const TStellung* stellung = BeobachteteStellung()) client->ZugGemeldet(*stellung, zug);
}

void TSpielfeldChild::closeEvent(QCloseEvent* ereignis) {
  if (gSpielleitung != nullptr && gSpielleitung->SpielLaeuft() &&
      !TQtMeldungsBox::Frage(this, LadeString(kStrBeendenFrage))) {
    ereignis->ignore();
    return;
  }
  if (gSpielleitung != nullptr) gSpielleitung->ZugStoppen();
  TMDIChild_Reversi::closeEvent(ereignis);
}
