#include "game/AnalyseRegel.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "game/Spielleitung.h"

TAnalyseLage TAnalyseRegel::Lage(const TSpielleitung& s, bool pruefungLaeuft) {
  TAnalyseLage lage;
  lage.aktiverSpieler = s.AktiverSpieler();
  for (int farbe = 1; farbe <= 2; ++farbe) {
    lage.computer[farbe] = s.SpielerVonFarbe(farbe).IstComputer();
    lage.hatZug[farbe] = s.Stellung().HatZug(farbe);
  }
  const TPartie& p = s.Partie();
  lage.beendet = p.IstBeendet();
  // At the start the first entry's colour moves, or the first mover of a game without one.
  // A set-up start names its side to move itself.
  lage.amZug = p.Index() == 0 && p.IstStandardStart() ? (p.Anzahl() > 0 ? p.Eintrag(1).farbe : s.ErsterZieher())
                                                      : p.AmZug();
  lage.pruefungLaeuft = pruefungLaeuft;
  return lage;
}

TAnalyseEntscheidung TAnalyseRegel::Entscheiden(const TAnalyseLage& lage) const {
  TAnalyseEntscheidung e;
  int farbe = lage.aktiverSpieler;
  if (farbe == 1 || farbe == 2) {
    if (lage.computer[farbe]) {
      e.computerDenkt = true;
      return e;
    }
  } else {
    // Nobody is asked: the side to move by the record, unless the game is over.
    if (lage.beendet) return e;
    farbe = lage.amZug;
  }
  if (farbe != 1 && farbe != 2) return e;
  if (!lage.hatZug[farbe] || lage.pruefungLaeuft) return e;
  // Only for humans: a computer's side, asked by nobody, gets no values.
  if (einstellungen.nurMensch && lage.computer[farbe]) return e;
  e.farbe = farbe;
  return e;
}

TZugWerte TAnalyseRegel::Zeigbar(const TZugWerte& werte) const {
  const int anzahl = einstellungen.auswahl == TZugwertAuswahl::Bester   ? 1
                     : einstellungen.auswahl == TZugwertAuswahl::BesteN ? einstellungen.anzahl
                                                                         : kAnzahlFelder;
  if (werte.Anzahl() <= anzahl) return werte;
  // The shown value (whole discs) of the anzahl-th best decides; equal ones stay.
  std::array<int32_t, kAnzahlFelder> steine{};
  int n = 0;
  for (uint64_t rest = werte.bewertet; rest != 0; rest &= rest - 1) {
    steine[n++] = WertInSteinen(werte.wert[std::countr_zero(rest)]);
  }
  std::nth_element(steine.begin(), steine.begin() + (anzahl - 1), steine.begin() + n, std::greater<>());
  const int32_t grenze = steine[anzahl - 1];
  TZugWerte gezeigt = werte;
  gezeigt.bewertet = 0;
  for (uint64_t rest = werte.bewertet; rest != 0; rest &= rest - 1) {
    const int feld = std::countr_zero(rest);
    if (WertInSteinen(werte.wert[feld]) >= grenze) gezeigt.bewertet |= uint64_t{1} << feld;
  }
  gezeigt.exakt &= gezeigt.bewertet;
  return gezeigt;
}

TZugwertStatus TAnalyseRegel::Status(bool an, const TAnalyseEntscheidung& entscheidung, bool pruefungLaeuft,
                                     bool auftrag, const TZugWerte& w) {
  if (!an) return TZugwertStatus::Aus;
  if (pruefungLaeuft) return TZugwertStatus::Pruefung;
  if (entscheidung.computerDenkt) return TZugwertStatus::Pause;
  if (!auftrag) return TZugwertStatus::Aus;
  if (w.AlleExakt()) return TZugwertStatus::Exakt;
  if (w.exakt != 0) return TZugwertStatus::TeilExakt;
  if (w.tiefe > 0) return TZugwertStatus::Tiefe;
  return TZugwertStatus::Warten;
}
