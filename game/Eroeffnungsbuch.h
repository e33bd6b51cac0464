// The opening book: positions in canonical form (the same for all eight symmetric images
// and for both colours) with a stored value and depth, read once from "Book.dat".
// The entries stay sorted by key with no two equal keys; lookups are binary searches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/BuchEntry.h"
#include "search/BuchZugriff.h"

class TFortschrittsAnzeige;
class TMeldungsBox;
class TStellung;
class TZahlEinstellungen;

inline constexpr const char* kBuchDatei = "Book.dat";

class TEroeffnungsbuch : public TBuchZugriff {
 public:
  // Without settings the defaults are read and nothing is written; without a message
  // box a failed load stays silent.
  explicit TEroeffnungsbuch(TZahlEinstellungen* einstellungen = nullptr, TMeldungsBox* box = nullptr);

  // Reads a book file into the book. False when the file is missing or its header is
  // wrong; the message about it is shown once until a load succeeds again.
  bool Laden(const std::string& datei, TFortschrittsAnzeige* anzeige = nullptr);

  // Writes "BRev", a zero byte and every entry in key order (value before depth), as a
  // whole: on any failure the file stays as it was.
  bool Speichern(const std::string& datei) const;

  // Lookup of a position with `farbe` to move; the results stay valid until the next
  // lookup or insertion. Without a found entry they are those of an empty entry.
  bool Suchen(const TStellung& stellung, int farbe) override;
  int32_t LetzterWert() const override;
  int32_t LetzteTiefe() const override;

  // Inserts at the sorted place; an equal key is replaced only by a greater depth.
  void Einfuegen(const TBuchEntry& eintrag);

  int32_t Anzahl() const { return static_cast<int32_t>(eintraege.size()); }
  const std::vector<TBuchEntry>& Eintraege() const { return eintraege; }

  // Canonical key of a position with `farbe` to move: per square 0 empty, 1 the mover,
  // 2 the other colour; per image eight 16-bit row codes (rows 0-3 from column 7 down,
  // rows 4-7 from column 0 up, digit k at bits 2k); word w = row 2w+1 << 16 | row 2w;
  // the smallest of the eight images' keys.
  static std::array<uint32_t, 4> Schluessel(const TStellung& stellung, int farbe);

 private:
  // Position of the entry with this key, or of the first greater one.
  size_t Untergrenze(const std::array<uint32_t, 4>& schluessel) const;
  bool LadenFehlgeschlagen();

  TZahlEinstellungen* einstellungen;
  TMeldungsBox* box;
  std::vector<TBuchEntry> eintraege;  // ascending keys; std::vector grows geometrically
  int64_t letzterGefunden = -1;       // entry of the last successful Suchen, -1 none
};
