// Helpers of the root-search and report tests: clocks under the test's control, a sink
// that records report lines, an opening book made of a map, an exact minimax on the
// reference board, positions of seeded random games picked by a condition, and the
// deepening plan's iterations as text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"
#include "search/BuchZugriff.h"
#include "search/MeldungsZiel.h"
#include "search/Meldungen.h"
#include "search/SuchKontext.h"
#include "search/VertiefungsPlan.h"

// A clock that shows what the test sets.
class TTestUhr : public TTickZaehler {
 public:
  uint32_t Ticks() const override { return wert; }
  uint32_t wert = 0;
};

// A clock that moves on by `schritt` milliseconds every time it is read.
class TSchrittUhr : public TTickZaehler {
 public:
  explicit TSchrittUhr(uint32_t schrittMs, uint32_t anfang = 0) : jetzt(anfang), schritt(schrittMs) {}
  uint32_t Ticks() const override { return jetzt += schritt; }
  mutable uint32_t jetzt;
  uint32_t schritt;
};

// Records every line; with a clock, also the clock's current value (without reading it).
class TZeilenSammler : public TMeldungsZiel {
 public:
  void ZeileHinzufuegen(const std::string& zeile) override {
    zeilen.push_back(zeile);
    zeiten.push_back(uhr != nullptr ? uhr->jetzt : 0);
    if (beiZeile) beiZeile(zeile);
  }
  std::vector<std::string> zeilen;
  std::vector<uint32_t> zeiten;
  const TSchrittUhr* uhr = nullptr;
  std::function<void(const std::string&)> beiZeile;
};

// A book of (board key, colour to move) -> (value, depth); counts the lookups.
class TTestBuch : public TBuchZugriff {
 public:
  void Eintragen(const TReferenzBrett& brett, int farbe, int32_t wert, int32_t tiefe) {
    eintraege[{SchluesselDirekt(brett), farbe}] = {wert, tiefe};
  }
  bool Suchen(const TStellung& stellung, int farbe) override {
    ++anfragen;
    const auto it = eintraege.find({SchluesselDirekt(BrettAusStellung(stellung)), farbe});
    if (it == eintraege.end()) return false;
    letzter = it->second;
    return true;
  }
  int32_t LetzterWert() const override { return letzter.first; }
  int32_t LetzteTiefe() const override { return letzter.second; }

  std::map<std::pair<std::array<uint32_t, 4>, int>, std::pair<int32_t, int32_t>> eintraege;
  std::pair<int32_t, int32_t> letzter{0, 0};
  int anfragen = 0;
};

// Final score for `farbe` to move: disc difference x 100, the empties to the winner.
inline int32_t ErgebnisReferenz(const TReferenzBrett& b, int farbe) {
  int differenz = b.Steine(farbe) - b.Steine(3 - farbe);
  if (differenz > 0) differenz += b.LeereFelder();
  if (differenz < 0) differenz -= b.LeereFelder();
  return differenz * 100;
}

// Exact negamax with alpha-beta on the reference board; exact inside (alpha, beta).
inline int32_t ExaktReferenz(const TReferenzBrett& b, int farbe, int32_t alpha = -6401, int32_t beta = 6401) {
  const std::vector<int> zuege = b.LegaleZuege(farbe);
  if (zuege.empty()) {
    if (!b.HatZug(3 - farbe)) return ErgebnisReferenz(b, farbe);
    return -ExaktReferenz(b, 3 - farbe, -beta, -alpha);
  }
  for (int feld : zuege) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    alpha = std::max(alpha, -ExaktReferenz(kind, 3 - farbe, -beta, -alpha));
    if (alpha >= beta) break;
  }
  return alpha;
}

// Exact value of each legal move of `farbe`, by square.
inline std::map<int, int32_t> ZugWerteReferenz(const TReferenzBrett& b, int farbe) {
  std::map<int, int32_t> werte;
  for (int feld : b.LegaleZuege(farbe)) {
    TReferenzBrett kind = b;
    kind.ZugAusfuehren(feld, farbe);
    werte[feld] = -ExaktReferenz(kind, 3 - farbe);
  }
  return werte;
}

// The first position of seeded random games (side to move has a move) that satisfies `bedingung`.
inline bool SpielstandFinden(uint32_t saat, const std::function<bool(const TReferenzSpielstand&)>& bedingung,
                             TReferenzSpielstand& gefunden) {
  for (uint32_t s = saat; s < saat + 200; ++s) {
    for (const TReferenzSpielstand& p : ZufallsSpielstaende(s, 1)) {
      if (!p.brett.HatZug(p.farbe)) continue;
      if (bedingung(p)) {
        gefunden = p;
        return true;
      }
    }
  }
  return false;
}

// Move text of a square: letter 'a' + square / 8, digit '1' + square % 8.
inline std::string FeldName(int feld) {
  return std::string{static_cast<char>('a' + feld / 8), static_cast<char>('1' + feld % 8)};
}

// An iteration as text: "M4" a midgame iteration at depth 4, "W6" or "E6" a win/loss or an
// exact solve at depth (or empty squares) 6.
inline std::string IterationsText(int modus, int32_t tiefe) {
  const char art = modus == kModusExakt ? 'E' : (modus == kModusSiegVerlust ? 'W' : 'M');
  return art + std::to_string(tiefe);
}

// The plan's iterations as the typed progress names them: a solve by the empty squares.
inline std::vector<std::string> PlanFolge(const TVertiefungsPlan& plan, int32_t leer) {
  std::vector<std::string> folge;
  for (int32_t tiefe = plan.StartTiefe(); plan.Enthaelt(tiefe); tiefe = plan.Naechste(tiefe)) {
    const int modus = plan.Modus(tiefe);
    folge.push_back(IterationsText(modus, modus == kModusMittelspiel ? tiefe : leer));
    if (plan.EndetNach(modus)) break;
  }
  return folge;
}

// A context for the root `brett` with `farbe` to move at level `stufe`; `tabelle` null: none.
inline void KontextFuer(TSuchKontext& k, const TReferenzBrett& brett, int farbe, int stufe, THashTable* tabelle) {
  k.wurzel = StellungAusBrett(brett);
  k.farbe = farbe;
  k.stufe = stufe;
  k.tabelle = tabelle;
  k.hashIndex = tabelle != nullptr ? 1 : 0;
}

// A reset context on a position of the seeded random games from `saat` with `leer` empty
// squares and at least `zuege` moves for the side to move; false when there is none.
inline bool KontextAufSpielstand(TSuchKontext& k, uint32_t saat, int32_t leer, size_t zuege, int stufe,
                                 THashTable* tabelle) {
  TReferenzSpielstand p;
  if (!SpielstandFinden(saat, [&](const TReferenzSpielstand& s) {
        return s.brett.LeereFelder() == leer && s.brett.LegaleZuege(s.farbe).size() >= zuege;
      }, p)) {
    return false;
  }
  KontextFuer(k, p.brett, p.farbe, stufe, tabelle);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  return true;
}
