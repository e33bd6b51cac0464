// Rows and columns: the line features plus discs by square class, and the templates of
// the edge, the second and the third row. Position 0 and 7 are the line's ends; the
// classes turn inwards symmetrically (3 and 4 are the middle).
#pragma once

#include "eval/GebietsTypusDrehGebiet.h"

class TGebietsTypusLinieReihe : public TGebietsTypusDrehGebiet {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int AnzahlFelder() const override { return 8; }
};

class TGebietsTypusRand : public TGebietsTypusLinieReihe {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int FeldKlasse(int k) const override;
};

class TGebietsTypusReihe2 : public TGebietsTypusLinieReihe {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int FeldKlasse(int k) const override;
};

class TGebietsTypusReihe3 : public TGebietsTypusLinieReihe {
 public:
  void MerkmaleZaehlen(int32_t i, TMerkmalZaehler& zaehler) const override;
  int FeldKlasse(int k) const override;
};

class TGebietsTypusReihe4 : public TGebietsTypusLinieReihe {
 public:
  int FeldKlasse(int k) const override;
};
