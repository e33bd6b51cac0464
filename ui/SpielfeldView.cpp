#include "ui/SpielfeldView.h"

#include "board/Konstanten.h"
#include "board/Stellung.h"
#include "ui/Farben.h"
#include "ui/ReversiApp.h"

namespace {

// The start position's discs: (cell, colour).
constexpr std::array<std::array<int, 2>, 4> kStartSteine = {
    {{28, kFarbe1}, {27, kFarbe2}, {36, kFarbe2}, {35, kFarbe1}}};

}  // namespace

TSpielfeldView::TSpielfeldView() {
  AnzeigeEinstellungenLaden();
  for (const auto& [zelle, farbe] : kStartSteine) {
    stein[zelle] = farbe;
    besetzt[zelle] = 1;
  }
}

TSpielfeldView::~TSpielfeldView() { AnzeigeEinstellungenSpeichern(); }

void TSpielfeldView::Aufbauen(const TStellung& stellung) {
  // A cell's index is the square it shows.
  for (int zelle = 0; zelle < kAnzahlFelder; ++zelle) {
    const int inhalt = stellung.FeldInhalt(zelle);
    besetzt[zelle] = inhalt != kLeer ? 1 : 0;
    if (inhalt != kLeer) stein[zelle] = inhalt;
    vorschau[zelle] = 0;
    kreuz[zelle] = 0;
  }
  if (TReversiApp* app = TReversiApp::Instanz())
    app->SpielstandSetzen(stellung.Leer(), stellung.Steine1(), stellung.Steine2());
}

void TSpielfeldView::ZugZeigen(const TStellung& stellung, const TZug& zug) {
  // 1. Rebuild.
  Aufbauen(stellung);
  if (zug.feld < 0 || zug.feld >= kAnzahlFelder) return;
  const int farbe = zug.farbe;
  // 2. A legal candidate not yet played: preview the cells it would change.
  if (AnzeigeOptionen().zuegeZeigen && (farbe == kFarbe1 || farbe == kFarbe2) && stellung.IstLegal(zug.feld, farbe)) {
    TStellung kopie = stellung;
    kopie.SteineUmdrehen(zug.feld, farbe);
    kopie.SteinSetzen(zug.feld, farbe);
    for (int zelle = 0; zelle < kAnzahlFelder; ++zelle) {
      if (kopie.FeldInhalt(zelle) != stellung.FeldInhalt(zelle)) {
        vorschau[zelle] = 1;
        vorschauFarbe[zelle] = farbe;
      }
    }
    return;
  }
  // 3. A played move, an illegal candidate or the option off: a cross.
  kreuz[zug.feld] = 1;
  kreuzFarbe[zug.feld] = stellung.FeldInhalt(zug.feld) == kLeer ? farbe : 0;
}
