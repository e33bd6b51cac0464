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

// What the book's builder writes: values within the search's window (at most kUnendlich
// either way), depths from 0 (a finished game on a full board) to a leaf search of the
// builder's deepest depth below ply 60. A record beyond these is damage.
inline constexpr int32_t kBuchGroessteBlattTiefe = 30;
inline constexpr int32_t kBuchGroessteTiefe = 60 + kBuchGroessteBlattTiefe;

// Why the last load failed.
enum class TBuchLadeFehler {
  Keiner,
  Fehlt,              // no such file
  KeineDatei,         // a folder, a pipe, a device: not a regular file
  Unlesbar,           // it cannot be opened or read
  FalscheKennung,     // the file does not start with "BRev" and a zero byte
  BeschaedigterSatz,  // a record holds a value or a depth no book has
};

class TEroeffnungsbuch : public TBuchZugriff {
 public:
  // Without settings the defaults are read and nothing is written; without a message
  // box a failed load stays silent.
  explicit TEroeffnungsbuch(TZahlEinstellungen* einstellungen = nullptr, TMeldungsBox* box = nullptr);

  // Reads a book file into the book: all records are read and checked, then sorted, and
  // of equal keys the first of the greatest depth stays (the entries already in the book
  // count as read first), as if each were inserted in turn. False when the file is missing,
  // no regular file, its header is wrong or a record is damaged; the book is then as it was,
  // and the message about it is shown once until a load succeeds again.
  bool Laden(const std::string& datei, TFortschrittsAnzeige* anzeige = nullptr);
  TBuchLadeFehler LetzterLadeFehler() const { return ladeFehler; }
  // Number of the damaged record (from 1) after BeschaedigterSatz.
  int64_t BeschaedigterSatz() const { return beschaedigterSatz; }

  // Writes "BRev", a zero byte and every entry in key order (value before depth), as a
  // whole: on any failure the file stays as it was.
  bool Speichern(const std::string& datei) const;

  // Lookup of a position with `farbe` to move; the results stay valid until the next
  // lookup or insertion. Without a found entry they are those of an empty entry.
  bool Suchen(const TStellung& stellung, int farbe) override;
  int32_t LetzterWert() const override;
  int32_t LetzteTiefe() const override;
  // The same lookup without remembering it, so that any thread may ask while nothing is
  // inserted: the entry, or null.
  const TBuchEntry* Nachsehen(const TStellung& stellung, int farbe) const;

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
  bool LadenFehlgeschlagen(TBuchLadeFehler fehler);
  // Merges entries read from a file into the sorted entries.
  void Zusammenfuehren(std::vector<TBuchEntry> neue);

  TZahlEinstellungen* einstellungen;
  TMeldungsBox* box;
  std::vector<TBuchEntry> eintraege;  // ascending keys; std::vector grows geometrically
  int64_t letzterGefunden = -1;       // entry of the last successful Suchen, -1 none
  TBuchLadeFehler ladeFehler = TBuchLadeFehler::Keiner;
  int64_t beschaedigterSatz = 0;
};
