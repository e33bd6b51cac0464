// Search context: reset, search order list and polling of the stop conditions.
#include "search/SuchKontext.h"

#include "search/Meldungen.h"

void TSuchKontext::Zuruecksetzen() {
  startTicks = Jetzt();
  blaetter = 0;
  knoten = 0;
  pollZaehler = 0;
  zeitUeberschritten = false;
  flacheGrenzen = TSuchGrenzen{kNie, HatTabelle() ? kImmer : kNie, kNie};
}

void TSuchKontext::ReihenfolgeBauen() {
  int32_t felder[TFeldListe::kKapazitaet];
  int n = 0, ecken = 0;
  for (int i = 0; i < kAlleFelder.laenge; ++i) {
    const int32_t f = kAlleFelder[i];
    if (wurzel.FeldInhalt(f) != kLeer) continue;
    felder[n++] = f;
    if (i < kAlleFelder.gruppe) ++ecken;
  }
  reihenfolge.Fuellen(felder, n, ecken);
  rang = KeinRang();
  for (int i = 0; i < n; ++i) rang[felder[i]] = static_cast<uint8_t>(i);
}

void TSuchKontext::IterationBeginnt(const TIterationsBeginn& beginn) const {
  if (meldungen != nullptr) MeldungsZeilen().IterationBeginnt(*this, beginn);
  if (beobachter != nullptr) beobachter->IterationBeginnt(*this, beginn);
}

void TSuchKontext::ZugFertig(const TZugFertig& zug) const {
  if (meldungen != nullptr) MeldungsZeilen().ZugFertig(*this, zug);
  if (beobachter != nullptr) beobachter->ZugFertig(*this, zug);
}

void TSuchKontext::IterationFertig(const TIterationsEnde& ende) const {
  if (meldungen != nullptr) MeldungsZeilen().IterationFertig(*this, ende);
  if (beobachter != nullptr) beobachter->IterationFertig(*this, ende);
}

bool TSuchKontext::UhrPruefen() {
  pollZaehler = 0;
  // 3. Time limit.
  const int64_t start = limitStart.load(std::memory_order_relaxed);
  if (zeitLimit >= 0 && start >= 0) {
    const uint32_t vergangen = Jetzt() - static_cast<uint32_t>(start);
    zeitUeberschritten = vergangen >= static_cast<uint32_t>(zeitLimit);
  } else {
    zeitUeberschritten = false;
  }
  return zeitUeberschritten;
}
