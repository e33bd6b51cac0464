// The Expert search's transposition table.
#include "search/ExpertTabelle.h"

#include <algorithm>
#include <new>

#include "platform/GrosseSeiten.h"

void TExpertTabelle::TFreigabe::operator()(TFach* faecher) const {
  ::operator delete(faecher, std::align_val_t{kGrosseSeite});
}

namespace {

// Memory on large pages for `anzahl` buckets (their bytes are all the state they have),
// released by TFreigabe with the same alignment.
void* Anlegen(uint64_t bytes) {
  void* speicher = ::operator new(static_cast<size_t>(bytes), std::align_val_t{kGrosseSeite}, std::nothrow);
  if (speicher != nullptr) GrosseSeitenAnraten(speicher, static_cast<size_t>(bytes));
  return speicher;
}

}  // namespace

TExpertTabelle::TExpertTabelle(int bits) {
  // Buckets of four entries: two bits of the count are the bucket's own.
  for (int b = std::clamp(bits, kMinBits, kMaxBits); b >= kMinBits && faecher_ == nullptr; --b) {
    const uint64_t anzahl = uint64_t{1} << (b - 2);
    if (void* speicher = Anlegen(anzahl * sizeof(TFach))) {
      TFach* faecher = static_cast<TFach*>(speicher);
      for (uint64_t i = 0; i < anzahl; ++i) new (&faecher[i]) TFach;
      faecher_.reset(faecher);
      bits_ = b;
      faecherMaske_ = (uint64_t{1} << (b - 2)) - 1;
    }
  }
  Leeren();
}

void TExpertTabelle::Leeren() {
  if (faecher_ == nullptr) return;
  for (uint64_t i = 0; i <= faecherMaske_; ++i) {
    for (TEintrag& e : faecher_.get()[i].eintrag) {
      // A free entry: its data never matches a key folded with it except the key 0.
      e.gefaltet.store(~uint64_t{0}, std::memory_order_relaxed);
      e.daten.store(0, std::memory_order_relaxed);
    }
  }
  generation_ = 0;
}

bool TExpertTabelle::Nachsehen(uint64_t eigen, uint64_t gegner, TExpertTreffer& t) const {
  const uint64_t schluessel = Schluessel(eigen, gegner);
  const TFach& f = Fach(schluessel);
  for (const TEintrag& e : f.eintrag) {
    const uint64_t daten = e.daten.load(std::memory_order_relaxed);
    if ((e.gefaltet.load(std::memory_order_relaxed) ^ daten) == schluessel) {
      t = Entpacken(daten);
      return true;
    }
  }
  return false;
}

void TExpertTabelle::Speichern(uint64_t eigen, uint64_t gegner, int tiefe, int selekt, int alpha, int beta, int wert,
                               int zug) {
  const uint64_t schluessel = Schluessel(eigen, gegner);
  TFach& f = Fach(schluessel);
  // 1. The position's own entry, else the one to give way.
  TEintrag* ziel = nullptr;
  TExpertTreffer alt{kExpertMinWert, kExpertMaxWert, 64, 0, 0};
  bool vorhanden = false;
  int schlechtester = 1 << 30;
  for (TEintrag& e : f.eintrag) {
    const uint64_t daten = e.daten.load(std::memory_order_relaxed);
    if ((e.gefaltet.load(std::memory_order_relaxed) ^ daten) == schluessel) {
      ziel = &e;
      alt = Entpacken(daten);
      vorhanden = true;
      break;
    }
    const int rang = (Generation(daten) == generation_ ? 1024 : 0) + 4 * static_cast<int>((daten >> 40) & 0xFF) +
                     static_cast<int>((daten >> 48) & 0xFF);
    if (rang < schlechtester) {
      schlechtester = rang;
      ziel = &e;
    }
  }
  // 2. The bounds: a deeper or more exact search replaces those stored, an equal one
  // narrows them, a shallower one leaves them (but may add a move).
  int unten = kExpertMinWert, oben = kExpertMaxWert;
  if (vorhanden && alt.tiefe == tiefe && alt.selekt == selekt) {
    unten = alt.unten;
    oben = alt.oben;
  } else if (vorhanden && (alt.tiefe > tiefe || (alt.tiefe == tiefe && alt.selekt > selekt))) {
    if (alt.zug == 64 && zug != 64) alt.zug = zug;
    ziel->daten.store(Packen(alt.unten, alt.oben, alt.zug, alt.tiefe, alt.selekt, generation_),
                      std::memory_order_relaxed);
    ziel->gefaltet.store(schluessel ^ Packen(alt.unten, alt.oben, alt.zug, alt.tiefe, alt.selekt, generation_),
                         std::memory_order_relaxed);
    return;
  }
  if (wert > alpha) unten = std::max(unten, wert);
  if (wert < beta) oben = std::min(oben, wert);
  if (unten > oben) {
    // Bounds of equal searches that disagree (a selective search is not exact): the new
    // result alone.
    unten = wert > alpha ? wert : kExpertMinWert;
    oben = wert < beta ? wert : kExpertMaxWert;
  }
  if (zug == 64) zug = alt.zug;
  const uint64_t daten = Packen(unten, oben, zug, tiefe, selekt, generation_);
  ziel->daten.store(daten, std::memory_order_relaxed);
  ziel->gefaltet.store(schluessel ^ daten, std::memory_order_relaxed);
}
