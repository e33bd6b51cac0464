// The pattern evaluation: the sum of one fitted weight per pattern instance of the board,
// looked up by the instance's configuration in the table of the game phase, plus a bias,
// a parity term and (when the weights file has them) each side's mobility. 46 instances
// of 11 kinds: rows and columns 2-4, the diagonals of 4 to 8 squares, each edge with its
// two X-squares, the 2x5 and 3x3 corner blocks; symmetric instances share a table and a
// configuration and its mirror image within an instance share a weight.
// Values are hundredths of a disc (the engine's unit) from the view of the side to move,
// an estimate of the final disc difference, clamped to +-6400. The weights come from a
// file (Patterns.dat); without one, Geladen() is false and nothing may be evaluated.
// Independent of the described evaluation: works on the two bit masks alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Configuration index of every instance, for both views of the board: ansicht[0] with the
// side to move's discs as digit 1 and the opponent's as digit 2, ansicht[1] the other way
// round (so that a move updates both by sums and the views change places).
struct TMusterIndizes {
  static constexpr int kPlaetze = 48;  // 46 instances, padded to whole vectors
  alignas(32) std::array<std::array<uint16_t, kPlaetze>, 2> ansicht{};
};

class TMusterBewertung {
 public:
  static constexpr int kInstanzen = 46;
  static constexpr int kArten = 11;
  static constexpr int32_t kGrenze = 6400;  // 64 discs
  static constexpr int kMaxMobilitaet = 30;
  // Feature flags of a weights file.
  static constexpr uint32_t kMitMobilitaet = 1;
  static constexpr const char* kDatei = "Patterns.dat";

  // Evaluation of the position with the discs `eigen` of the side to move and `gegner`.
  int32_t Bewerten(uint64_t eigen, uint64_t gegner) const;
  // The same from indices kept along the moves (IndizesBerechnen, ZugAnwenden); the masks
  // give the phase and the mobility.
  int32_t Bewerten(const TMusterIndizes& indizes, uint64_t eigen, uint64_t gegner) const;

  // Indices from scratch (the sum of the parts of the 16 half rows, a table of each half
  // row's codes), and after a move of the side to move on `feld` turning
  // `umgedreht` (the views then belong to the new side to move); a pass swaps the views.
  static void IndizesBerechnen(uint64_t eigen, uint64_t gegner, TMusterIndizes& indizes);
  static void ZugAnwenden(const TMusterIndizes& vorher, int feld, uint64_t umgedreht, TMusterIndizes& nachher);
  static void PassAnwenden(TMusterIndizes& indizes);

  // The weights file: false with a message (missing, not such a file, other version or
  // pattern set, damaged); the weights loaded before stay.
  bool Laden(const std::string& datei, std::string& fehler);
  bool Speichern(const std::string& datei, std::string& fehler) const;
  bool Geladen() const { return !gewichte_.empty(); }
  uint32_t Merkmale() const { return merkmale_; }
  int Phasen() const { return phasen_; }
  int PhaseVonLeer(int leer) const { return phaseVonLeer_[static_cast<size_t>(leer)]; }

  // The fitter's view: per phase one weight per column (tied configurations share a
  // column); a position sets value 1 in SpaltenAnzahl of them, listed by Spalten.
  static int SpaltenProPhase();
  static int SpaltenAnzahl(uint32_t merkmale) { return kInstanzen + 2 + ((merkmale & kMitMobilitaet) ? 2 : 0); }
  static int Spalten(uint64_t eigen, uint64_t gegner, uint32_t merkmale, uint32_t* spalten);
  // Weights in hundredths of a disc, `werte` phase by phase in column order.
  bool Setzen(int phasen, const std::array<uint8_t, 61>& phaseVonLeer, uint32_t merkmale,
              const std::vector<int16_t>& werte);

  // The squares of an instance in digit order (for tests and tools).
  static std::vector<int> InstanzFelder(int instanz);
  static int InstanzArt(int instanz);

 private:
  int32_t Summe(const uint16_t* indizes, int phase) const;
  int32_t Zusatz(uint64_t eigen, uint64_t gegner, int leer, int phase) const;

  int phasen_ = 0;
  uint32_t merkmale_ = 0;
  std::array<uint8_t, 61> phaseVonLeer_{};
  int werteProPhase_ = 0;
  std::vector<int16_t> gewichte_;  // phase-major: every configuration of every kind, then the features
  std::vector<int16_t> spaltenWerte_;  // as set or loaded, for Speichern
};
