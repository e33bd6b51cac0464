// The game's line in the status bar, from the record, the shown position and who is asked.
#include "game/SpielMeldung.h"

#include <cstdio>

#include "game/Spielleitung.h"
#include "platform/StringTabelle.h"

std::string ErgebnisMeldung(int steine1, int steine2, int leer) {
  if (steine1 == steine2) return LadeString(kStrUnentschieden);
  const bool erster = steine1 > steine2;
  const int sieger = (erster ? steine1 : steine2) + leer;
  const int verlierer = erster ? steine2 : steine1;
  char text[kStringPuffer];
  std::snprintf(text, sizeof text, LadeString(kStrGewinnt).c_str(),
                LadeString(erster ? kStrSpieler1 : kStrSpieler2).c_str(), sieger, verlierer);
  return text;
}

std::string SpielMeldung(const TSpielleitung& leitung) {
  const TPartieInterface& partie = leitung.Partie();
  const TStellungInterface& stellung = leitung.Stellung();
  // Over: flagged by the game's end, or a record that ends where neither side can move.
  const bool vorbei = partie.IstBeendet() || (partie.Anzahl() > 0 && partie.AmEnde() && leitung.AktiverSpieler() == 0 &&
                                              !stellung.HatZug(1) && !stellung.HatZug(2));
  if (vorbei) return ErgebnisMeldung(stellung.Steine1(), stellung.Steine2(), stellung.Leer());
  if (leitung.AktiverSpieler() != 0) return {};
  // Stopped: by navigation, take back, a load or Stop move. Allow move does nothing at the
  // start of the record.
  if (leitung.KannZugErlauben()) return LadeString(kStrWeiterMitZugErlauben);
  if (partie.Anzahl() > 0) return LadeString(kStrWeiterMitVor);
  return LadeString(kStrWeiterMitNeuemSpiel);
}
