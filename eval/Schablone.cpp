// Template matching on the position masks of a configuration.
#include "eval/Schablone.h"

#include "eval/GebietsTypus.h"

int SchabloneTreffer(const TBelegung& b, const TSchablone& s) {
  if (static_cast<int>(s.muster.size()) != b.anzahl || s.erste < 0) return kLeer;
  const uint32_t leer = b.bits[kLeer];
  if ((leer & s.leer) != s.leer || (leer & s.besetzt) != 0) return kLeer;
  // The first '+' or '-' position is occupied here; it fixes the owner.
  const int erste = b.Farbe(s.erste);
  const int besitzer = (s.plus >> s.erste) & 1u ? erste : Gegner(erste);
  if ((b.bits[besitzer] & s.plus) != s.plus) return kLeer;
  if ((b.bits[Gegner(besitzer)] & s.minus) != s.minus) return kLeer;
  return besitzer;
}

int SchabloneTreffer(const TBelegung& belegung, std::string_view muster) {
  return SchabloneTreffer(belegung, TSchablone(0, muster));
}

int SchabloneTreffer(const TGebietsTypus& typ, int32_t index, std::string_view muster) {
  return SchabloneTreffer(TBelegung(index, typ.AnzahlFelder()), muster);
}

bool SchabloneZaehlen(const TBelegung& belegung, const TSchablone& s, TMerkmalZaehler& zaehler) {
  const int besitzer = SchabloneTreffer(belegung, s);
  if (besitzer == kLeer) return false;
  Beitrag(zaehler, s.merkmal, besitzer);
  return true;
}

bool SchabloneZaehlen(const TGebietsTypus& typ, int32_t index, int merkmal, std::string_view muster,
                      TMerkmalZaehler& zaehler) {
  return SchabloneZaehlen(TBelegung(index, typ.AnzahlFelder()), TSchablone(merkmal, muster), zaehler);
}

void SchablonenZaehlen(const TBelegung& belegung, std::span<const TSchablonenGruppe> gruppen,
                       TMerkmalZaehler& zaehler) {
  for (const TSchablonenGruppe& g : gruppen) {
    for (const TSchablone& s : g.schablonen) {
      if (SchabloneZaehlen(belegung, s, zaehler) && g.art == TGruppenArt::kKette) break;
    }
  }
}
