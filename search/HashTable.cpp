// Transposition table: probing, the bound bookkeeping of one slot and the window
// narrowing that the searches apply before searching a position.
#include "search/HashTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "platform/GrosseSeiten.h"

namespace {

// Marks read at once, and as many copied past the end.
constexpr uint32_t kMarkenWort = THashTable::kMarkenWortLaenge;

// Bytes of the marks, rounded so that the slots begin on a cache line.
constexpr size_t MarkenBytes(uint32_t anzahl) { return (size_t{anzahl} + kMarkenWort + 63) & ~size_t{63}; }

void Unbegrenzt(THashEntry& e) {
  e.vorherOben = kUnbegrenztOben;
  e.vorherUnten = kUnbegrenztUnten;
  e.obenGrenze = kUnbegrenztOben;
  e.untenGrenze = kUnbegrenztUnten;
}

// An empty slot: no key, unbounded; the move square stays.
void SlotLeeren(THashEntry& e) {
  for (uint32_t& w : e.schluessel) w = 0;
  Unbegrenzt(e);
}

// Age on one slot; `vorzeichen` for an occupied slot after the win/loss solve.
void Altern(THashEntry& e, bool vorzeichen) {
  if (!vorzeichen) {
    e.vorherOben = e.obenGrenze;
    e.vorherUnten = e.untenGrenze;
    e.obenGrenze = kUnbegrenztOben;
    e.untenGrenze = kUnbegrenztUnten;
  } else {
    // After the win/loss solve only the sign of a bound is trusted.
    if (e.untenGrenze < 0) e.untenGrenze = kUnbegrenztUnten;
    if (e.obenGrenze > 0) e.obenGrenze = kUnbegrenztOben;
  }
}

}  // namespace

uint32_t Ggt(uint32_t a, uint32_t b) {
  while (b != 0) {
    const uint32_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

uint32_t InversModulo(uint32_t zahl, uint32_t modul) {
  // Extended Euclid: r = s * zahl (mod modul) throughout.
  int64_t r0 = modul, r1 = zahl % modul, s0 = 0, s1 = 1;
  while (r1 != 0) {
    const int64_t q = r0 / r1;
    const int64_t r2 = r0 - q * r1, s2 = s0 - q * s1;
    r0 = r1;
    r1 = r2;
    s0 = s1;
    s1 = s2;
  }
  if (modul == 1) return 0;
  return static_cast<uint32_t>(((s0 % modul) + modul) % modul);
}

uint32_t ProbeSchritt(uint32_t anzahl) {
  uint32_t s = anzahl / 5;
  if (s < 2) return 1;
  while (Ggt(s, anzahl) != 1) --s;
  return s;
}

THashTable::THashTable(uint32_t eintraege)
    : maske_(0), schritt_(0), anzahl_(std::max<uint32_t>(eintraege, 2)), fuellGrenze_(0), belegt_(0),
      zuletzt_(-1) {
  // Tables of a large page or more lie on whole large pages, the marks (read by every
  // probe) first: a probe then costs no page walk.
  size_t bytes = MarkenBytes(anzahl_) + size_t{anzahl_} * sizeof(THashEntry);
  const size_t ausrichtung = bytes >= kGrosseSeite ? kGrosseSeite : 64;
  bytes = (bytes + ausrichtung - 1) & ~(ausrichtung - 1);
  speicher_.reset(new (std::nothrow) std::byte[bytes + ausrichtung]);
  if (speicher_ != nullptr) {
    const uintptr_t roh = reinterpret_cast<uintptr_t>(speicher_.get());
    std::byte* anfang = speicher_.get() + ((ausrichtung - roh % ausrichtung) % ausrichtung);
    GrosseSeitenAnraten(anfang, bytes);
    marken_ = reinterpret_cast<uint8_t*>(anfang);
    slots_ = reinterpret_cast<THashEntry*>(anfang + MarkenBytes(anzahl_));
    for (uint32_t i = 0; i < anzahl_; ++i) new (&slots_[i]) THashEntry();
  }
  maske_ = anzahl_ - 1;
  schritt_ = ProbeSchritt(anzahl_);
  inverserSchritt_ = InversModulo(schritt_, anzahl_);
  zweierPotenz_ = (anzahl_ & maske_) == 0;
  fuellGrenze_ = static_cast<uint32_t>(static_cast<float>(anzahl_) * kFuellFaktor);
  Clear();
}

void THashTable::Clear() {
  const uint32_t belegt = belegt_;
  belegt_ = 0;
  zuletzt_ = -1;
  if (!Gueltig()) return;
  // An empty slot is always in the state Clear leaves (slots are emptied only here and
  // Age leaves empty ones as they are), so only the used slots need writing.
  if (WenigBelegt(belegt)) {
    BelegteSlots([](THashEntry& e) { SlotLeeren(e); });
  } else {
    for (uint32_t i = 0; i < anzahl_; ++i) SlotLeeren(slots_[i]);
  }
  std::memset(marken_, 0, size_t{anzahl_} + kMarkenWort);
}

void THashTable::Age(bool keepSign) {
  if (!Gueltig()) return;
  // Empty slots are unbounded in both iterations, which Age keeps; a sparse table is
  // walked through its marks.
  const auto altern = [keepSign](THashEntry& e) { Altern(e, keepSign && !e.IstLeer()); };
  if (WenigBelegt(belegt_)) {
    BelegteSlots(altern);
  } else {
    for (uint32_t i = 0; i < anzahl_; ++i) altern(slots_[i]);
  }
}

template <typename TAktion>
void THashTable::BelegteSlots(TAktion aktion) {
  for (uint32_t p = 0; p < anzahl_; p += kMarkenWort) {
    uint32_t belegt = ~MarkenVergleichen(marken_ + p, 0).leer & 0xFFFFu;
    // The last sixteen may reach into the copies past the end.
    if (anzahl_ - p < kMarkenWort) belegt &= (uint32_t{1} << (anzahl_ - p)) - 1;
    for (; belegt != 0; belegt &= belegt - 1) aktion(slots_[SlotAmPlatz(p + static_cast<uint32_t>(__builtin_ctz(belegt)))]);
  }
}

THashTable::TSonde THashTable::SuchenAb(uint32_t p, const TGefaltet& g) {
  // The marks of the sequence, sixteen at a time.
  TSonde sonde{};
  while (!SucheSchritt(p, g, sonde)) {
    // 4. The next sixteen slots of the sequence.
    p += kMarkenWort;
    if (p >= anzahl_) p = Modulo(p);
  }
  return sonde;
}

void THashTable::MarkeSetzen(uint32_t p, uint8_t marke) {
  marken_[p] = marke;
  for (uint32_t q = p + anzahl_; q < anzahl_ + kMarkenWort; q += anzahl_) marken_[q] = marke;
}

void THashTable::Store(uint32_t hash, const TSchluessel& schluessel, int farbe, int32_t zugFeld, int32_t wert,
                       int32_t alpha, int32_t beta, int32_t unten, int32_t oben) {
  // 2. Probe for the position from its home slot (1., 3. and 4. in Schreiben).
  Schreiben(SuchenAb(MarkenPlatz(hash & maske_), Falten(schluessel, farbe)), schluessel, farbe, zugFeld, wert, alpha,
            beta, unten, oben);
}
