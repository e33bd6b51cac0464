// The settings of the analysis, under the key "Auswertung": the toggle of the move values
// and the open graph and review windows (read and written by the desktop program as they change), which of
// the values the board shows, and how deep the review of a game searches. Read as a whole,
// written in one change of the store; a stored value out of its range reads as its default.
#pragma once

#include <cstdint>

#include "game/PartieAnalyse.h"

inline constexpr const char* kAuswertungsSchluessel = "Auswertung";
// 0 or 1, default 0.
inline constexpr const char* kZugwerteZeigen = "Zugwerte zeigen";
// "Ja" or "Nein", default "Nein": the graph opens at the start.
inline constexpr const char* kGraphFenster = "Graphfenster";
// "Ja" or "Nein", default "Nein": the game review's window opens at the start.
inline constexpr const char* kPruefungsFenster = "Pruefungsfenster";
// Which values: 0 every legal move, 1 the best, 2 the best N.
inline constexpr const char* kZugwerteAuswahl = "Zugwerte Auswahl";
// The N of the best N, 2 to 10, default 3.
inline constexpr const char* kZugwerteAnzahl = "Zugwerte Anzahl";
// 1: values only where a human is to move; default 0.
inline constexpr const char* kZugwerteNurMensch = "Zugwerte nur Mensch";
// The review's midgame depth, 1 to 30, default 12.
inline constexpr const char* kPruefungTiefe = "Pruefung Tiefe";
// The review solves exactly from this many empty squares down, 0 to 64, default 20.
inline constexpr const char* kPruefungExaktAb = "Pruefung exakt ab";
// 1: the midgame values of the board and the review by the Expert search (with the book's
// values where it knows the position), 0: by the levels' search; default 1.
inline constexpr const char* kExpertWerte = "Expertensuche";

enum class TZugwertAuswahl : int32_t {
  Alle = 0,    // every legal move
  Bester = 1,  // the best move or moves (equal in whole discs)
  BesteN = 2,  // the best N moves, and those equal to the Nth in whole discs
};

struct TAnalyseEinstellungen {
  static constexpr int32_t kMinAnzahl = 2, kMaxAnzahl = 10;
  static constexpr int32_t kMaxTiefe = 30;

  TZugwertAuswahl auswahl = TZugwertAuswahl::Alle;
  int32_t anzahl = 3;
  bool nurMensch = false;
  int32_t pruefungTiefe = kPruefungsTiefe;
  int32_t pruefungExaktAb = kPruefungExaktAbLeer;
  bool expert = true;

  // From the store; what is missing or out of range has its default.
  static TAnalyseEinstellungen Laden();
  // Into the store, in one change.
  void Speichern() const;

  bool operator==(const TAnalyseEinstellungen&) const = default;
};
