// Diagonal types of three to eight squares. Position 0 lies at the same place relative
// to its corner for all regions of a type; the eight-square diagonals run corner to corner.
#pragma once

#include "eval/GebietsTypusDrehGebiet.h"

class TGebietsTypusDiagonale : public TGebietsTypusDrehGebiet {};

class TGebietsTypusDiag8 : public TGebietsTypusDiagonale {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 8; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusDiag7 : public TGebietsTypusDiagonale {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 7; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusDiag6 : public TGebietsTypusDiagonale {
 public:
  int AnzahlFelder() const override { return 6; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusDiag5 : public TGebietsTypusDiagonale {
 public:
  int AnzahlFelder() const override { return 5; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusDiag4 : public TGebietsTypusDiagonale {
 public:
  int AnzahlFelder() const override { return 4; }
  int FeldKlasse(int k) const override;
};

class TGebietsTypusDiag3 : public TGebietsTypusDiagonale {
 public:
  int AnzahlFelder() const override { return 3; }
  int FeldKlasse(int k) const override;
};
