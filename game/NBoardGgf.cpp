// GGF into the protocol's game: the game-text reader, then every move entered again.
#include "game/NBoardGgf.h"

#include <algorithm>

#include "game/Ggf.h"
#include "game/Partie.h"
#include "game/TextPartie.h"

bool SpielAusGgf(std::string_view ggf, TNBoardSpiel& spiel, std::string& fehler) {
  TTextPartie partie;
  TFormatFehler formatFehler;
  if (!GgfPartieLesen(ggf, partie, formatFehler, TPassAmEnde::Offen)) {
    fehler = formatFehler.Text();
    return false;
  }
  TNBoardSpiel neu;
  neu.Neu(partie.StartStellung(), partie.amZug);
  for (size_t i = 0; i < partie.zuege.size(); ++i) {
    const TTextZug& z = partie.zuege[i];
    TNBoardZugAngabe angabe;
    angabe.feld = z.feld;
    angabe.hatWert = z.bewertung.has_value();
    angabe.wert = z.bewertung.value_or(0.0);
    angabe.hatZeit = z.zeit.has_value();
    angabe.sekunden = z.zeit.value_or(0.0);
    // The reader has checked the moves; the game's own check is the second opinion.
    if (!neu.Eintragen(angabe, z.farbe, fehler)) {
      fehler = "move " + std::to_string(i + 1) + ": " + fehler;
      return false;
    }
  }
  // Clocks: TB or TW, else TI; the times of the moves are counted against them.
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const std::string& eigene = farbe == 1 ? partie.uhrSchwarz : partie.uhrWeiss;
    const std::string& text = eigene.empty() ? partie.uhr : eigene;
    double sekunden = 0;
    if (!text.empty() && GgfZeitLesen(text, sekunden)) {
      // No game takes longer than a game file holds.
      sekunden = std::min(sekunden, static_cast<double>(TPartie::kGroessteSpielzeit));
      neu.UhrSetzen(farbe, static_cast<int64_t>(sekunden * 1000.0));
    }
  }
  spiel = std::move(neu);
  return true;
}
