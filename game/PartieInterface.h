// The game record as the game controller holds it: every virtual operation runs the
// record's own and then asks the notation window, if one is attached, to refresh.
#pragma once

#include "game/NotationsAnzeige.h"
#include "game/Partie.h"

class TPartieInterface : public TPartie {
 public:
  using TPartie::TPartie;

  void ZugEintragen(const TZug& zug, TZeit zugzeit, TZeit gesamtzeit) override;
  void PassEintragen(int32_t farbe, TZeit zugzeit, TZeit gesamtzeit) override;
  void SetzeIndex(int32_t k) override;
  void Beenden() override;
  // The notation window refreshes after every attempt, also a failed one.
  TLadeErgebnis Laden(const std::string& dateiName) override;
  void Uebernehmen(const TPartie& quelle) override;


  // Attaches the notation window (and hands it the record) or, with null, detaches it.
  void SetzeAnzeige(TNotationsAnzeige* anzeige);
  TNotationsAnzeige* Anzeige() const { return anzeige; }

 private:
  void Benachrichtigen() const;

  TNotationsAnzeige* anzeige = nullptr;
};
