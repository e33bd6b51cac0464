// Value templates: one character per position of a region ('.' empty, 'o' occupied,
// '+' owner, '-' owner's opponent, '*' anything). The owner is fixed by the first '+'
// or '-' position, which must be occupied; a match counts in favour of the owner.
// Templates come in groups: in a chain only the first match counts, a single always.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "eval/Belegung.h"
#include "eval/MerkmalZaehler.h"

class TGebietsTypus;

// A template with its conditions as position masks, computed when the list is compiled.
// Every condition must hold, so checking them all at once gives the same answer as
// walking the positions in order.
struct TSchablone {
  constexpr TSchablone(int f, std::string_view m) : merkmal(f), muster(m) {
    const int laenge = m.size() < kMaxLaenge ? static_cast<int>(m.size()) : kMaxLaenge;
    for (int k = 0; k < laenge; ++k) {
      const uint32_t bit = 1u << k;
      switch (m[k]) {
        case '.':
          leer |= bit;
          break;
        case 'o':
          besetzt |= bit;
          break;
        case '+':
          besetzt |= bit;
          plus |= bit;
          break;
        case '-':
          besetzt |= bit;
          minus |= bit;
          break;
        default:
          break;  // '*': no condition
      }
      if ((m[k] == '+' || m[k] == '-') && erste < 0) erste = k;
    }
  }

  static constexpr size_t kMaxLaenge = 32;  // no region comes near; longer never match

  int merkmal;              // feature counted on a match
  std::string_view muster;  // one character per position, digit 0 first
  uint32_t leer = 0;        // positions that must be empty
  uint32_t besetzt = 0;     // positions that must be occupied ('o', '+', '-')
  uint32_t plus = 0;        // positions that must hold the owner
  uint32_t minus = 0;       // positions that must hold the owner's opponent
  int erste = -1;           // first '+' or '-' position: fixes the owner; -1 never matches
};

enum class TGruppenArt { kKette, kEinzeln };

struct TSchablonenGruppe {
  TGruppenArt art;
  std::span<const TSchablone> schablonen;
};

// Owner (1 or 2) of a match on the configuration, 0 when it does not match. A template
// matches only a region of exactly its length.
int SchabloneTreffer(const TBelegung& belegung, const TSchablone& schablone);
int SchabloneTreffer(const TBelegung& belegung, std::string_view muster);
int SchabloneTreffer(const TGebietsTypus& typ, int32_t index, std::string_view muster);

// On a match changes counter `merkmal` in favour of the owner and returns true.
bool SchabloneZaehlen(const TBelegung& belegung, const TSchablone& schablone, TMerkmalZaehler& zaehler);
bool SchabloneZaehlen(const TGebietsTypus& typ, int32_t index, int merkmal, std::string_view muster,
                      TMerkmalZaehler& zaehler);

// Counts the groups in order: a chain stops at its first match, every single is tried.
void SchablonenZaehlen(const TBelegung& belegung, std::span<const TSchablonenGruppe> gruppen,
                       TMerkmalZaehler& zaehler);

// Compile-time check of a type's lists: every template has n characters from the
// template alphabet, at least one '+' or '-', and a feature number below 134.
constexpr bool SchablonenGueltig(std::span<const TSchablonenGruppe> gruppen, int n) {
  for (const TSchablonenGruppe& g : gruppen) {
    if (g.schablonen.empty()) return false;
    for (const TSchablone& s : g.schablonen) {
      if (s.merkmal < 0 || s.merkmal >= kAnzahlMerkmale) return false;
      if (static_cast<int>(s.muster.size()) != n || s.erste < 0) return false;
      for (char c : s.muster) {
        if (c != '.' && c != 'o' && c != '+' && c != '-' && c != '*') return false;
      }
    }
  }
  return true;
}
