// Loading game files from any bytes. The outcome must match a separate reading of the file
// (header rules, the move list replayed on the plain reference board, then the times); a
// refused file leaves the record as it was, with one message. A loaded record saves to the
// canonical bytes of the file and reloads unchanged.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "eval/TabellenAufbau.h"
#include "fuzz/FuzzUmgebung.h"
#include "game/Partie.h"
#include "reference/ReferenzBrett.h"

namespace {

constexpr const char* kTextKeinePartie = "This file ist not a correct game file.";
constexpr size_t kKopf = 21;
constexpr size_t kSatz = 20;
constexpr int64_t kHundertStunden = 100 * 3600;

struct TPfade {
  std::string eingabe;
  std::string kopie;
};

const TPfade& Pfade() {
  static const TPfade pfade = {(fuzz::ScratchOrdner("partie") / "eingabe.rev").string(),
                               (fuzz::ScratchOrdner("partie") / "kopie.rev").string()};
  return pfade;
}

// The two legal opening moves that every run starts its record with.
struct TVorlage {
  TZug erster;
  TZug zweiter;
};

const TVorlage& Vorlage() {
  static const TVorlage vorlage = [] {
    TReferenzBrett brett = TReferenzBrett::Startstellung();
    const int feld1 = brett.LegaleZuege(1).front();
    brett.ZugAusfuehren(feld1, 1);
    const int feld2 = brett.LegaleZuege(2).back();
    return TVorlage{{1, feld1}, {2, feld2}};
  }();
  return vorlage;
}

// The separate reading: what Laden must answer, and for an accepted file the board after
// its last entry.
TLadeErgebnis Erwartet(const uint8_t* d, size_t n, TReferenzBrett& brett) {
  static constexpr uint8_t kMagie[5] = {'F', 'R', 'e', 'v', 0};
  if (n < 9 || std::memcmp(d, kMagie, 5) != 0 || fuzz::Lese32(d + 5) != 8) return TLadeErgebnis::KeinePartieDatei;
  if (n < kKopf) return TLadeErgebnis::Verworfen;
  const int32_t anzahl = fuzz::Lese32(d + 13);
  const int32_t index = fuzz::Lese32(d + 17);
  if (anzahl < 0 || anzahl > 128) return TLadeErgebnis::Verworfen;
  if (n < kKopf + kSatz * static_cast<size_t>(anzahl)) return TLadeErgebnis::Verworfen;
  if (index < 0 || index > anzahl) return TLadeErgebnis::Verworfen;
  // Colours alternate from the first entry's; a pass needs a full board or no move.
  brett = TReferenzBrett::Startstellung();
  int erwartet = anzahl > 0 ? fuzz::Lese32(d + kKopf + 4) : 1;
  for (int32_t j = 0; j < anzahl; ++j) {
    const uint8_t* s = d + kKopf + kSatz * static_cast<size_t>(j);
    const int32_t feld = fuzz::Lese32(s);
    const int32_t farbe = fuzz::Lese32(s + 4);
    const bool pass = fuzz::Lese32(s + 8) != 0;
    if (farbe != erwartet || (farbe != 1 && farbe != 2)) return TLadeErgebnis::Verworfen;
    if (pass) {
      if (brett.LeereFelder() > 0 && brett.HatZug(farbe)) return TLadeErgebnis::Verworfen;
    } else {
      if (feld < 0 || feld > 63 || !brett.IstLegal(feld, farbe)) return TLadeErgebnis::Verworfen;
      brett.ZugAusfuehren(feld, farbe);
    }
    erwartet = 3 - erwartet;
  }
  // Times of a real game: none negative, at most 100 hours for both colours together.
  int64_t groesste[3] = {0, 0, 0};
  for (int32_t j = 0; j < anzahl; ++j) {
    const uint8_t* s = d + kKopf + kSatz * static_cast<size_t>(j);
    const int64_t zug = fuzz::Lese32(s + 12);
    const int64_t gesamt = fuzz::Lese32(s + 16);
    if (zug < 0 || gesamt < 0 || zug > kHundertStunden) return TLadeErgebnis::Verworfen;
    const int farbe = fuzz::Lese32(s + 4);
    groesste[farbe] = std::max(groesste[farbe], gesamt);
  }
  if (groesste[1] + groesste[2] > kHundertStunden) return TLadeErgebnis::Verworfen;
  return TLadeErgebnis::Geladen;
}

// The bytes that saving an accepted file must give: flag as 0 or 1, a pass's square as -1,
// its flag as 1, and nothing after the last record.
std::string Kanonisch(const uint8_t* d) {
  std::string aus(reinterpret_cast<const char*>(d), 9);
  fuzz::Schreibe32(aus, fuzz::Lese32(d + 9) != 0 ? 1 : 0);
  const int32_t anzahl = fuzz::Lese32(d + 13);
  fuzz::Schreibe32(aus, anzahl);
  fuzz::Schreibe32(aus, fuzz::Lese32(d + 17));
  for (int32_t j = 0; j < anzahl; ++j) {
    const uint8_t* s = d + kKopf + kSatz * static_cast<size_t>(j);
    const bool pass = fuzz::Lese32(s + 8) != 0;
    fuzz::Schreibe32(aus, pass ? -1 : fuzz::Lese32(s));
    fuzz::Schreibe32(aus, fuzz::Lese32(s + 4));
    fuzz::Schreibe32(aus, pass ? 1 : 0);
    fuzz::Schreibe32(aus, fuzz::Lese32(s + 12));
    fuzz::Schreibe32(aus, fuzz::Lese32(s + 16));
  }
  return aus;
}

bool GleicheEintraege(const TPartie& a, const TPartie& b) {
  if (a.Anzahl() != b.Anzahl() || a.Index() != b.Index() || a.IstBeendet() != b.IstBeendet()) return false;
  for (int32_t k = 1; k <= a.Anzahl(); ++k) {
    const TPartieEintrag& x = a.Eintrag(k);
    const TPartieEintrag& y = b.Eintrag(k);
    if (x.farbe != y.farbe || x.feld != y.feld || x.pass != y.pass || x.zugzeit.Wert() != y.zugzeit.Wert() ||
        x.gesamtzeit.Wert() != y.gesamtzeit.Wert()) {
      return false;
    }
  }
  return a.AlsText() == b.AlsText() && a.AmZug() == b.AmZug();
}

// A record holding the two opening moves, changed since it was last saved.
void VorlageEintragen(TPartie& partie) {
  partie.ZugEintragen(Vorlage().erster, TZeit(3), TZeit(3));
  partie.ZugEintragen(Vorlage().zweiter, TZeit(4), TZeit(4));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TabellenAufbauen();
  Pfade();
  Vorlage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const TPfade& pfade = Pfade();
  fuzz::DateiSchreiben(pfade.eingabe, daten, groesse);

  fuzz::TAufzeichnendeBox box;
  TPartie partie(&box);
  VorlageEintragen(partie);
  TPartie vorher;
  VorlageEintragen(vorher);

  const TLadeErgebnis ergebnis = partie.Laden(pfade.eingabe);
  TReferenzBrett brett;
  FUZZ_PRUEFEN(ergebnis == Erwartet(daten, groesse, brett));

  switch (ergebnis) {
    case TLadeErgebnis::NichtGeoeffnet:
      FUZZ_PRUEFEN(false);  // the file was just written
      break;
    case TLadeErgebnis::KeinePartieDatei:
    case TLadeErgebnis::Verworfen:
      // A rejected file leaves the record as it was.
      FUZZ_PRUEFEN(box.meldungen.size() == 1 && box.meldungen[0].text == kTextKeinePartie);
      FUZZ_PRUEFEN(GleicheEintraege(partie, vorher) && partie.IstGeaendert());
      return 0;
    case TLadeErgebnis::Geladen:
      break;
  }

  // Accepted: the record holds the file's header and entries.
  FUZZ_PRUEFEN(box.meldungen.empty() && !partie.IstGeaendert());
  const int32_t anzahl = fuzz::Lese32(daten + 13);
  FUZZ_PRUEFEN(partie.Anzahl() == anzahl && partie.Index() == fuzz::Lese32(daten + 17));
  FUZZ_PRUEFEN(partie.IstBeendet() == (partie.Index() == anzahl && fuzz::Lese32(daten + 9) != 0));
  for (int32_t k = 1; k <= anzahl; ++k) {
    const uint8_t* s = daten + kKopf + kSatz * static_cast<size_t>(k - 1);
    const TPartieEintrag& e = partie.Eintrag(k);
    const bool pass = fuzz::Lese32(s + 8) != 0;
    FUZZ_PRUEFEN(e.pass == pass && e.farbe == fuzz::Lese32(s + 4));
    FUZZ_PRUEFEN(e.feld == (pass ? -1 : fuzz::Lese32(s)));
    FUZZ_PRUEFEN(e.zugzeit.Wert() == fuzz::Lese32(s + 12) && e.gesamtzeit.Wert() == fuzz::Lese32(s + 16));
  }
  // The replay of the whole list ends on the reference board.
  const TStellung ende = partie.StellungBeiIndex(anzahl);
  for (int feld = 0; feld < 64; ++feld) FUZZ_PRUEFEN(ende.FeldInhalt(feld) == brett.Inhalt(feld));

  // Save, compare with the canonical bytes, reload and save again.
  FUZZ_PRUEFEN(partie.Speichern(pfade.kopie));
  const std::string gespeichert = fuzz::DateiLesen(pfade.kopie);
  FUZZ_PRUEFEN(gespeichert == Kanonisch(daten));
  TPartie zweite(&box);
  FUZZ_PRUEFEN(zweite.Laden(pfade.kopie) == TLadeErgebnis::Geladen);
  FUZZ_PRUEFEN(GleicheEintraege(partie, zweite) && box.meldungen.empty());
  FUZZ_PRUEFEN(zweite.Speichern(pfade.kopie));
  FUZZ_PRUEFEN(fuzz::DateiLesen(pfade.kopie) == gespeichert);

  // Navigation over the loaded list stays within it.
  for (int32_t k = -1; k <= anzahl + 1; ++k) {
    zweite.SetzeIndex(k);
    FUZZ_PRUEFEN(zweite.Index() >= 0 && zweite.Index() <= anzahl);
  }
  return 0;
}
