// The game-text readers (transcript, board text, GGF, and the detection in front of them)
// on any bytes. A game that is read must replay on the plain reference board: every move
// legal from its start, every pass where its colour had no move and the other had one,
// nothing after the end. It must write and read back as the same game in each format that
// can carry it, and become a record that the controller would take when it starts from
// the standard start and its times fit a game. A fault names a place inside the text and
// has a message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "fuzz/FuzzUmgebung.h"
#include "game/BrettText.h"
#include "game/Ggf.h"
#include "game/Partie.h"
#include "game/TextFormat.h"
#include "game/TextPartie.h"
#include "game/Transkript.h"
#include "reference/ReferenzBrett.h"

namespace {

// The separate replay; false at the first move or pass that the rules forbid.
bool AufReferenzLegal(const TTextPartie& p) {
  TReferenzBrett brett = TReferenzBrett::LeeresBrett();
  for (int feld = 0; feld < 64; ++feld) brett.Setzen(feld, p.start[feld]);
  int amZug = p.amZug;
  for (const TTextZug& z : p.zuege) {
    if (!brett.HatZug(1) && !brett.HatZug(2)) return false;
    if (z.farbe != amZug) return false;
    if (z.IstPass()) {
      if (brett.HatZug(z.farbe) || !brett.HatZug(3 - z.farbe)) return false;
    } else {
      if (z.feld < 0 || z.feld > 63 || !brett.IstLegal(z.feld, z.farbe)) return false;
      brett.ZugAusfuehren(z.feld, z.farbe);
    }
    amZug = 3 - z.farbe;
  }
  return true;
}

void FehlerPruefen(std::string_view text, const TFormatFehler& f) {
  FUZZ_PRUEFEN(f.Vorhanden());
  FUZZ_PRUEFEN(!f.Text().empty());
  size_t zeilen = 1;
  for (char c : text) zeilen += c == '\n' ? 1 : 0;
  FUZZ_PRUEFEN(f.zeile >= 0 && static_cast<size_t>(f.zeile) <= zeilen);
  FUZZ_PRUEFEN(f.spalte >= 0 && static_cast<size_t>(f.spalte) <= text.size() + 1);
}

// Only the moves and passes: what a transcript keeps.
std::vector<std::pair<int32_t, int32_t>> Zuege(const TTextPartie& p) {
  std::vector<std::pair<int32_t, int32_t>> zuege;
  for (const TTextZug& z : p.zuege) zuege.emplace_back(z.farbe, z.feld);
  return zuege;
}

void SpielPruefen(const TTextPartie& p) {
  FUZZ_PRUEFEN(AufReferenzLegal(p));
  // GGF carries everything.
  std::vector<TTextPartie> wieder;
  TFormatFehler fehler;
  FUZZ_PRUEFEN(GgfLesen(GgfSchreiben(p), wieder, fehler));
  FUZZ_PRUEFEN(wieder.size() == 1 && wieder[0] == p);
  // A transcript the moves of a game from the standard start (mirrored when White began),
  // a board text the start.
  std::string transkript;
  bool gespiegelt = false;
  if (TranskriptSchreiben(p, transkript, gespiegelt) && !transkript.empty()) {
    TTextPartie t;
    FUZZ_PRUEFEN(TranskriptLesen(transkript, t, fehler));
    FUZZ_PRUEFEN(Zuege(t) == Zuege(gespiegelt ? Gespiegelt(p) : p));
  }
  TTextPartie b;
  FUZZ_PRUEFEN(BrettTextLesen(BrettTextSchreiben(p.StartStellung(), p.amZug), b, fehler));
  FUZZ_PRUEFEN(b.start == p.start && b.amZug == p.amZug);
  // The record: from a start where a side can move and within a game's time, then one
  // that the controller takes, with the same start.
  TPartie partie;
  const bool aufgenommen = PartieAusTextPartie(p, partie, fehler);
  if (!aufgenommen) {
    FUZZ_PRUEFEN(fehler.art == TFormatFehlerArt::ZeitZuLang ||
                 (fehler.art == TFormatFehlerArt::KeinZugMoeglich && !p.IstStandardStart()));
  } else {
    FUZZ_PRUEFEN(partie.IstVollstaendigGueltig());
    FUZZ_PRUEFEN(partie.Start().felder == p.start);
    const TTextPartie zurueck = TextPartieAusPartie(partie, partie.Anzahl(), p.amZug);
    FUZZ_PRUEFEN(zurueck.start == p.start && zurueck.amZug == p.amZug);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TabellenAufbauen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  TFormatFehler fehler;
  // Each reader on its own.
  TTextPartie partie;
  if (TranskriptLesen(text, partie, fehler)) {
    FUZZ_PRUEFEN(partie.IstStandardStart() && partie.amZug == 1);
    SpielPruefen(partie);
  } else {
    FehlerPruefen(text, fehler);
  }
  if (BrettTextLesen(text, partie, fehler)) {
    FUZZ_PRUEFEN(partie.zuege.empty());
    SpielPruefen(partie);
  } else {
    FehlerPruefen(text, fehler);
  }
  std::vector<TTextPartie> partien;
  if (GgfLesen(text, partien, fehler)) {
    for (const TTextPartie& p : partien) SpielPruefen(p);
  } else {
    FehlerPruefen(text, fehler);
    FUZZ_PRUEFEN(partien.empty());
  }
  // Each game on its own: every game of the all-or-nothing read, or the first fault.
  TGgfSammlung sammlung;
  const bool einige = GgfSammlungLesen(text, sammlung, fehler);
  FUZZ_PRUEFEN(einige == !sammlung.partien.empty());
  FUZZ_PRUEFEN(sammlung.partien.size() == sammlung.nummern.size());
  for (const TTextPartie& p : sammlung.partien) SpielPruefen(p);
  for (const TFormatFehler& f : sammlung.abgelehnt) FehlerPruefen(text, f);
  if (!partien.empty()) FUZZ_PRUEFEN(sammlung.abgelehnt.empty() && sammlung.partien == partien);
  // The detection gives what the reader of its format gives.
  std::vector<TTextPartie> erkannt;
  TTextFormat format;
  const bool gut = SpielTextLesen(text, erkannt, format, fehler);
  if (format == TTextFormat::Ggf) FUZZ_PRUEFEN(gut == !partien.empty());
  if (!gut) FehlerPruefen(text, fehler);
  return 0;
}
