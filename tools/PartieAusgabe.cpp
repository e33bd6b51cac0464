// Text lines of a game record.
#include "tools/PartieAusgabe.h"

#include <cstdio>

#include "game/ZugText.h"

char SeitenZeichen(int farbe) { return farbe == 1 ? 'X' : 'O'; }

std::string EintragsZeile(const TPartie& partie, int k) {
  const TPartieEintrag& e = partie.Eintrag(k);
  const std::string zug = e.pass ? "pass" : ZugText(e.Zug());
  char zeile[96];
  std::snprintf(zeile, sizeof zeile, "%2d. %c %-4s %s  %s", k, SeitenZeichen(e.farbe), zug.c_str(),
                e.zugzeit.ZeitText().c_str(), e.gesamtzeit.ZeitText().c_str());
  return zeile;
}

std::string ErgebnisText(const TStellung& stellung) {
  const int x = stellung.Steine1();
  const int o = stellung.Steine2();
  char text[96];
  const bool vorbei = !stellung.HatZug(1) && !stellung.HatZug(2);
  const char* ausgang = !vorbei ? "game not finished" : (x > o ? "X wins" : (o > x ? "O wins" : "draw"));
  std::snprintf(text, sizeof text, "X %d - O %d, %s", x, o, ausgang);
  return text;
}
