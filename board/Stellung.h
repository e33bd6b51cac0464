// A position: empties, colour-1 discs and one reference per region to the record of
// its current configuration, held as the configuration's signed index (the record is
// entry index + (3^n - 1) / 2 of the region's table). No side to move and no square
// array; copying is a plain copy of 136 bytes. Valid once the tables are built and
// Grundstellung has run.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "board/Feld.h"
#include "board/Gebiet.h"
#include "board/Konstanten.h"
#include "board/StatusInfo.h"
#include "board/Zug.h"
#include "board/ZugGenerator.h"

class TStellung {
 public:
  virtual ~TStellung() = default;

  // Virtual operations, in slot order.
  virtual void Grundstellung();
  virtual void ZugAusfuehren(const TZug& zug);

  // Empty board: empties 64, every region at its empty configuration.
  void Leeren();

  // Moves and discs.
  void SteinSetzen(int feld, int farbe);
  void SteineUmdrehen(int feld, int farbe);
  // ZugAusfuehren with the discs the move turns already known (bit s for square s): the
  // same position, each region's index changed once by the sum of the flips and the disc.
  void ZugAusfuehrenMit(const TZug& zug, uint64_t umgedreht);
  bool IstLegal(const TFeld& feld, int farbe) const;
  bool IstLegal(int feld, int farbe) const { return IstLegal(gFelder[feld], farbe); }
  void NaechsterZug(TZugGenerator& generator) const;
  bool HatZug(int farbe) const;
  // The squares where `farbe` may move, one bit per square.
  uint64_t LegaleFelder(int farbe) const;

  // Tests on the line flags.
  bool HatEckzug(int farbe) const;
  bool HatFreienZug(int farbe) const;

  // Content of a square: 0 empty, 1 or 2 the colour there.
  int FeldInhalt(int feld) const;
  // The discs of a colour, one bit per square, read from the rows; and both sides' at once.
  uint64_t Steine(int farbe) const;
  void Steine(int farbe, uint64_t& eigen, uint64_t& gegner) const;

  // The record of region r's current configuration.
  const TStatusInfo& Status(int r) const { return *gGebiete[r].Konfiguration(gebiete[r]); }

  // Evaluation from colour 1's point of view; defined by the evaluation library.
  int32_t Bewertung() const;

  // XOR of the row hash parts, and the exact 128-bit image from the row codes.
  uint32_t Hash() const;
  std::array<uint32_t, 4> Schluessel() const;

  int32_t Leer() const { return leer; }
  int32_t Steine1() const { return steine1; }
  int32_t Steine2() const { return kAnzahlFelder - leer - steine1; }

  // Data. Signed configuration indices lie within +-(3^9 - 1) / 2 = +-9841.
  int32_t leer = kAnzahlFelder;
  int32_t steine1 = 0;
  std::array<int16_t, kAnzahlGebiete> gebiete{};
};

// The line region where HatFreienZug last found a free move, per colour (index 1 and 2).
// Only a speed hint: any value read is a valid region.
extern std::atomic<int32_t> gFreierZugHinweis[3];
