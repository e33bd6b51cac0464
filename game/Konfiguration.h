// Who plays each colour and how: player type, a human's input devices, a computer's level,
// hash size, variation, permanent brain, book and Expert level; and who moves first. Read
// from the settings keys "Konfiguration Spieler" and "Konfiguration Expert" at
// construction, with every value out of range replaced by its default, and written back by
// Speichern or the destructor. After reading
// and after AusDialog every field is in its range; two computers never think on each
// other's time (both would search with one table and clear it for each other): reading,
// AusDialog and the making of the players all keep that rule.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/Mensch.h"

class TNachrichtenZiel;
class TMeldungsBox;
struct TSpielerDialogTransfer;

enum class TSpielerTyp : int32_t { Mensch = 0, Computer = 1 };

// First-move settings.
constexpr int32_t kAnzugSpieler1 = 0;
constexpr int32_t kAnzugWechselnd = 1;
constexpr int32_t kAnzugSpieler2 = 2;

// Defaults of a computer's settings.
constexpr int32_t kVorgabeStufe = 13;      // "5 min / game"
constexpr int32_t kVorgabeHashIndex = 3;   // 7 MB
constexpr int32_t kVorgabeVariation = 1;   // "Low variation"

inline constexpr const char* kKonfigurationsSchluessel = "Konfiguration Spieler";
// The Expert levels of both players ("Stufe 1", "Stufe 2": 0 none, 1..7) and the Expert
// search's threads ("Threads": 0 one per core).
inline constexpr const char* kExpertSchluessel = "Konfiguration Expert";

// A computer's Expert level (0: none, it plays its level) and the threads of the Expert
// search (0: one per core).
struct TExpertEinstellung {
  int32_t stufe = 0;
  int32_t threads = 0;
};

// Makes a computer player: colour, level, hash-size index, variation, permanent brain, book,
// Expert level and threads.
using TComputerFabrik = std::function<std::unique_ptr<TSpieler>(int farbe, int stufe, int hashIndex, int variation,
                                                                bool permanentBrain, bool buch,
                                                                TExpertEinstellung expert)>;

class TKonfiguration {
 public:
  // Reads every value from the settings store.
  TKonfiguration();
  // Writes every value.
  ~TKonfiguration();
  TKonfiguration(const TKonfiguration&) = delete;
  TKonfiguration& operator=(const TKonfiguration&) = delete;

  void Speichern() const;

  // Per colour; colour 1 is player 1, any other colour player 2.
  TSpielerTyp Typ(int farbe) const { return typ_[Platz(farbe)]; }
  bool IstComputer(int farbe) const { return Typ(farbe) == TSpielerTyp::Computer; }
  int32_t Bedienung(int farbe) const { return bedienung_[Platz(farbe)]; }
  int32_t Stufe(int farbe) const { return stufe_[Platz(farbe)]; }
  int32_t HashIndex(int farbe) const { return hashIndex_[Platz(farbe)]; }
  int32_t Variation(int farbe) const { return variation_[Platz(farbe)]; }
  bool PermanentBrain(int farbe) const { return permanentBrain_[Platz(farbe)]; }
  bool Eroeffnungsbuch(int farbe) const { return buch_[Platz(farbe)]; }
  int32_t Anzug() const { return anzug_; }
  // A computer's Expert level (0: none) and the Expert search's threads (0: one per core).
  int32_t ExpertStufe(int farbe) const { return expertStufe_[Platz(farbe)]; }
  int32_t ExpertThreads() const { return expertThreads_; }

  bool ZweiComputer() const { return IstComputer(1) && IstComputer(2); }
  // The hash-size index of a computer; 0 for a human.
  int32_t HashIndexVon(int farbe) const { return IstComputer(farbe) ? HashIndex(farbe) : 0; }

  // A new player for the colour: a computer through the factory (null without one; never
  // with permanent brain when both players are computers), else a human with the colour's
  // interaction mode, posting to `ziel` and passing through `box`.
  std::unique_ptr<TSpieler> SpielerErzeugen(int farbe, const TComputerFabrik& fabrik, TNachrichtenZiel* ziel,
                                            TMeldungsBox* box) const;

  // The levels dialog.
  void FuerDialog(TSpielerDialogTransfer& transfer) const;
  void AusDialog(const TSpielerDialogTransfer& transfer);

 private:
  static int Platz(int farbe) { return farbe == 1 ? 0 : 1; }
  void Lesen();

  std::array<TSpielerTyp, 2> typ_{TSpielerTyp::Mensch, TSpielerTyp::Computer};
  std::array<int32_t, 2> bedienung_{kBedienungBeide, kBedienungBeide};
  std::array<int32_t, 2> stufe_{kVorgabeStufe, kVorgabeStufe};
  std::array<int32_t, 2> hashIndex_{kVorgabeHashIndex, kVorgabeHashIndex};
  std::array<int32_t, 2> variation_{kVorgabeVariation, kVorgabeVariation};
  std::array<bool, 2> permanentBrain_{true, true};
  std::array<bool, 2> buch_{true, true};
  int32_t anzug_ = kAnzugWechselnd;
  std::array<int32_t, 2> expertStufe_{0, 0};
  int32_t expertThreads_ = 0;
};
