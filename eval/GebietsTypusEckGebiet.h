// Corner and edge blocks, used only for the evaluation: no moves and no flags. The 3x3
// block, the 4x2 block and the edge block also count discs; the 3x3 block adds the
// parity of its corner.
#pragma once

#include "eval/GebietsTypus.h"

struct TBelegung;

// Features of a block's disc counts: S (exactly one colour present, counted for the
// colour without discs), D6, D4, D2 (a lead of 6 or more, 4 or 5, 2 or 3 discs).
struct TSteinMerkmale {
  int s, d6, d4, d2;
};

class TGebietsTypusEckGebiet : public TGebietsTypus {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;

 protected:
  // Disc counts of a block with at least one empty square and one disc.
  static void SteineZaehlen(const TBelegung& belegung, TSteinMerkmale merkmale, TMerkmalZaehler& zaehler);
};

class TGebietsTypusEcke3x3 : public TGebietsTypusEckGebiet {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 9; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusEcke4x2 : public TGebietsTypusEckGebiet {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 8; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusEckKombi : public TGebietsTypusEckGebiet {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 8; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusRand4x2 : public TGebietsTypusEckGebiet {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 8; }
  int FeldKlasse(int k) const override;
};
