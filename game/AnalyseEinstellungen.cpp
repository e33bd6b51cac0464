#include "game/AnalyseEinstellungen.h"

#include "board/Konstanten.h"
#include "game/Einstellungen.h"

namespace {

// The stored number, or the default when it lies outside lo .. hi.
int32_t ImBereich(const char* name, int32_t vorgabe, int32_t lo, int32_t hi) {
  const int32_t wert = LeseZahl(kAuswertungsSchluessel, name, vorgabe);
  return wert >= lo && wert <= hi ? wert : vorgabe;
}

}  // namespace

TAnalyseEinstellungen TAnalyseEinstellungen::Laden() {
  TAnalyseEinstellungen e;
  e.auswahl = static_cast<TZugwertAuswahl>(ImBereich(kZugwerteAuswahl, static_cast<int32_t>(e.auswahl), 0, 2));
  e.anzahl = ImBereich(kZugwerteAnzahl, e.anzahl, kMinAnzahl, kMaxAnzahl);
  e.nurMensch = ImBereich(kZugwerteNurMensch, e.nurMensch ? 1 : 0, 0, 1) != 0;
  e.pruefungTiefe = ImBereich(kPruefungTiefe, e.pruefungTiefe, 1, kMaxTiefe);
  e.pruefungExaktAb = ImBereich(kPruefungExaktAb, e.pruefungExaktAb, 0, kAnzahlFelder);
  e.expert = ImBereich(kExpertWerte, e.expert ? 1 : 0, 0, 1) != 0;
  return e;
}

void TAnalyseEinstellungen::Speichern() const {
  SchreibeWerte(kAuswertungsSchluessel, {ZahlWert(kZugwerteAuswahl, static_cast<int32_t>(auswahl)),
                                         ZahlWert(kZugwerteAnzahl, anzahl), ZahlWert(kZugwerteNurMensch, nurMensch ? 1 : 0),
                                         ZahlWert(kPruefungTiefe, pruefungTiefe),
                                         ZahlWert(kPruefungExaktAb, pruefungExaktAb),
                                         ZahlWert(kExpertWerte, expert ? 1 : 0)});
}
