// Root move list: building, exchange sort and the random pick among near-equal moves.
#include "search/ZugListe.h"

#include <algorithm>
#include <utility>

#include "board/FeldListe.h"
#include "board/ZugGenerator.h"

void TZugListe::Bauen(const TStellung& stellung, int farbe) {
  anzahl_ = 0;
  TZugGenerator g = ZugGeneratorStarten(stellung, farbe, kAlleFelder);
  for (stellung.NaechsterZug(g); g.Gefunden(); stellung.NaechsterZug(g)) Anhaengen(g.aktuell);
}

void TZugListe::Anhaengen(const TZug& zug, int32_t wert) {
  if (anzahl_ >= kKapazitaet) return;
  eintraege_[anzahl_++] = TListenEintrag{zug, kNullZug, wert};
}

void TZugListe::Tauschen(int i, int j) { std::swap(eintraege_[i - 1], eintraege_[j - 1]); }

void TZugListe::Sortieren() {
  for (int i = 1; i < anzahl_; ++i) {
    for (int j = i + 1; j <= anzahl_; ++j) {
      if (Eintrag(i).wert < Eintrag(j).wert) Tauschen(i, j);
    }
  }
}

void TZugListe::Waehlen(int32_t schwelle, int32_t toleranz, uint32_t ticks) {
  if (anzahl_ == 0) return;
  // 1. Sort.
  Sortieren();
  // 2. The leading run of candidates.
  const int32_t bester = Eintrag(1).wert;
  const int32_t bezug = std::max(bester, schwelle + toleranz);
  int k = 1;
  while (k < anzahl_) {
    const int32_t w = Eintrag(k + 1).wert;
    if (!(bezug - w < toleranz || w == bester)) break;
    ++k;
  }
  // 3. A random candidate to the front, only above the threshold.
  if (Eintrag(k).wert > schwelle) {
    const int r = static_cast<int>(ticks % static_cast<uint32_t>(k));
    Tauschen(1, r + 1);
  }
}
