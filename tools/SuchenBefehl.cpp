// search POSITION --level N [--hash N] [--variation N] [--book FILE] [--quiet]: one whole
// root decision of the computer player at a level, with its report lines and the move.
// Per-game levels count no time as used; a side without a move is told it must pass.
#include <cstdio>

#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "search/Meldungen.h"
#include "search/WurzelSuche.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "search";
const std::string kAufruf = AufrufHinweis(kName);

}  // namespace

int SuchenBefehl(const TArgumente& a) {
  long stufe = -1, hashIndex = kVorgabeHashIndex, variation = 0;
  std::string buchDatei;
  bool still = false;
  TArgumente frei;
  for (size_t i = 0; i < a.size(); ++i) {
    std::string fehler;
    if (a[i] == "--level") {
      if (!OptionsWert(a, i, 0, kAnzahlSpielstaerken - 1, stufe, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--hash") {
      if (!OptionsWert(a, i, 0, kAnzahlHashGroessen - 1, hashIndex, fehler))
        return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--variation") {
      if (!OptionsWert(a, i, 0, 2, variation, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--book") {
      if (i + 1 >= a.size()) return Fehler(kName, std::string("--book needs a file ") + kAufruf);
      buchDatei = a[++i];
    } else if (a[i] == "--quiet") {
      still = true;
    } else {
      frei.push_back(a[i]);
    }
  }
  TabellenAufbauen();
  TStellungUndFarbe p;
  std::string fehler;
  size_t verbraucht = 0;
  if (!PositionLesen(frei, 0, p, verbraucht, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  if (verbraucht != frei.size()) return Fehler(kName, "unexpected argument '" + frei[verbraucht] + "' " + kAufruf);
  if (stufe < 0) return Fehler(kName, std::string("missing --level N (0 to 21) ") + kAufruf);

  TEroeffnungsbuch buch;
  if (!buchDatei.empty() && !buch.Laden(buchDatei)) {
    return Fehler(kName, BuchFehlerText(buch, buchDatei));
  }
  if (!p.stellung.HatZug(p.farbe)) {
    std::printf("%s has no legal move and must pass\n", FarbName(p.farbe));
    return 0;
  }
  THashTableGenerator pool;
  TSuchKontext k;
  TKonsolenZiel konsole;
  k.meldungen = still ? nullptr : &konsole;
  k.stufe = static_cast<int>(stufe);
  k.variation = static_cast<int>(variation);
  k.buchBenutzen = !buchDatei.empty();
  k.buch = k.buchBenutzen ? &buch : nullptr;
  KontextEinrichten(k, p, static_cast<int>(hashIndex), pool);
  const int64_t start = JetztNanosekunden();
  const TWurzelErgebnis ergebnis = SucheAusfuehren(k);
  const double sekunden = SekundenSeit(start);
  std::printf("move: %s  reply: %s  nodes: %llu  time: %.3f s\n", MeldeZugText(ergebnis.zug).c_str(),
              MeldeZugText(ergebnis.antwort).c_str(), static_cast<unsigned long long>(k.knoten + k.blaetter), sekunden);
  return 0;
}
