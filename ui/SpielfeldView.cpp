/*
 * Turns a board position into per-cell display arrays and maps cells to pixels and back. ZugZeigen
 * calls Aufbauen first, which clears the old marks, and then sets either preview flags or one
 * cross. The static geometry functions keep no state: the rectangle from BrettRechteckBerechnen is
 * passed to the other two.
 */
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
  // Cell 28, for example, is column 28 / 8 + 1 = 4 and row 28 % 8 + 1 = 5.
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
  // Without an application instance the arrays are still filled and only the score is skipped.
  if (TReversiApp* app = TReversiApp::Instanz())
    app->SpielstandSetzen(stellung.Leer(), stellung.Steine1(), stellung.Steine2());
}

void TSpielfeldView::ZugZeigen(const TStellung& stellung, const TZug& zug) {
  // 1. Rebuild.
  Aufbauen(stellung);
  // A move without a square on the board leaves the rebuilt position unmarked; the check also
  // keeps the array indexes below in range.
  if (zug.feld < 0 || zug.feld >= kAnzahlFelder) return;
  const int farbe = zug.farbe;
  // 2. A legal candidate not yet played: preview the cells it would change.
  if (AnzeigeOptionen().zuegeZeigen && (farbe == kFarbe1 || farbe == kFarbe2) && stellung.IstLegal(zug.feld, farbe)) {
    // The move is played on a copy, so comparing it with the untouched position yields the changed
    // cells.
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

// ---------------------------------------------------------------------------------------
// Geometry

TRechteck TSpielfeldView::BrettRechteckBerechnen(int breite, int hoehe) {
  const int d = std::min(breite, hoehe);
  int seite = d - d / 8;
  // A multiple of 8 gives cells of equal whole-pixel size: 800 x 600 gives 600 - 75 = 525, cut to
  // 520, with left edge 140 and top 37.
  seite -= seite % 8;
  if (seite < 0) seite = 0;
  int links, oben;
  if (hoehe < breite) {
    links = (breite - seite) / 2;
    oben = hoehe / 16;
  } else {
    links = breite / 16;
    oben = (hoehe - seite) / 2;
  }
  return TRechteck{links, oben, links + seite, oben + seite};
}

TRechteck TSpielfeldView::ZellRechteck(const TRechteck& b, int x, int y) {
  const int breite = b.rechts - b.links, hoehe = b.unten - b.oben;
  // Multiplying before dividing makes neighbouring cells share their edges, without gaps, for any
  // board size.
  return TRechteck{b.links + breite * (x - 1) / 8, b.oben + hoehe * (y - 1) / 8, b.links + breite * x / 8,
                   b.oben + hoehe * y / 8};
}

QPoint TSpielfeldView::ZelleBeiPunkt(const TRechteck& b, const QPoint& p) {
  const int breite = b.rechts - b.links, hoehe = b.unten - b.oben;
  // An empty board would divide by zero below.
  if (breite <= 0 || hoehe <= 0) return QPoint(4, 4);
  // On a 520-pixel board offset 64 gives column 1 and 65 gives column 2. Offset -1 also truncates
  // to column 1, so the test below compares the point with the board's edges too.
  const int x = (p.x() - b.links) * 8 / breite + 1;
  const int y = (p.y() - b.oben) * 8 / hoehe + 1;
  // A point left of or above the board gives 0 or less here (division truncates).
  if (x < 1 || x > 8 || y < 1 || y > 8 || p.x() < b.links || p.y() < b.oben) return QPoint(4, 4);
  return QPoint(x, y);
}
