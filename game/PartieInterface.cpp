// The observable game record.
#include "game/PartieInterface.h"

void TPartieInterface::ZugEintragen(const TZug& zug, TZeit zugzeit, TZeit gesamtzeit) {
  TPartie::ZugEintragen(zug, zugzeit, gesamtzeit);
  Benachrichtigen();
}

void TPartieInterface::PassEintragen(int32_t farbe, TZeit zugzeit, TZeit gesamtzeit) {
  TPartie::PassEintragen(farbe, zugzeit, gesamtzeit);
  Benachrichtigen();
}

void TPartieInterface::SetzeIndex(int32_t k) {
  TPartie::SetzeIndex(k);
  Benachrichtigen();
}

void TPartieInterface::Beenden() {
  TPartie::Beenden();
  Benachrichtigen();
}

TLadeErgebnis TPartieInterface::Laden(const std::string& dateiName) {
  const TLadeErgebnis ergebnis = TPartie::Laden(dateiName);
  Benachrichtigen();
  return ergebnis;
}

void TPartieInterface::Uebernehmen(const TPartie& quelle) {
  TPartie::Uebernehmen(quelle);
  Benachrichtigen();
}

void TPartieInterface::SetzeAnzeige(TNotationsAnzeige* neu) {
  anzeige = neu;
  if (anzeige) anzeige->SetzePartie(this);
}

void TPartieInterface::Benachrichtigen() const {
  if (anzeige) anzeige->Aktualisieren();
}
