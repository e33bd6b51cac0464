// show FILE.rev: the entries of a game file with their times, the result and the final
// position. A file that cannot be read gets the game record's own message on stderr; a
// folder, a pipe or a device is refused without reading.
#include <cstdio>
#include <string>

#include "board/StellungText.h"
#include "eval/TabellenAufbau.h"
#include "game/Partie.h"
#include "platform/LeseDatei.h"
#include "platform/MeldungsBox.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/KonsolenBox.h"
#include "tools/PartieAusgabe.h"

namespace {

constexpr const char* kName = "show";
const std::string kAufruf = AufrufHinweis(kName);
constexpr int kDateiFehler = 1;

}  // namespace

int ZeigenBefehl(const TArgumente& a) {
  if (a.empty()) return Fehler(kName, std::string("missing FILE ") + kAufruf);
  if (a.size() > 1) return Fehler(kName, "unexpected argument '" + a[1] + "' " + kAufruf);
  // A pipe or a device would be waited on for ever; the record refuses them too, but says
  // only that it cannot open the file.
  if (TLeseDatei datei; datei.Oeffnen(a[0]) == TOeffnenErgebnis::KeineDatei) {
    std::fprintf(stderr, "orvandel-cli %s: '%s' is not a regular file (a folder, a pipe or a device)\n", kName,
                 a[0].c_str());
    return kDateiFehler;
  }
  TabellenAufbauen();
  TKonsolenBox box(kName);
  TPartie partie(&box);
  if (partie.Laden(a[0]) != TLadeErgebnis::Geladen) return kDateiFehler;

  for (int k = 1; k <= partie.Anzahl(); ++k) std::printf("%s\n", EintragsZeile(partie, k).c_str());
  if (partie.Index() != partie.Anzahl()) std::printf("Current entry: %d of %d\n", partie.Index(), partie.Anzahl());
  const TStellung ende = partie.StellungBeiIndex(partie.Anzahl());
  std::printf("Result: %s\n", ErgebnisText(ende).c_str());
  std::printf("%s", StellungDiagramm(ende).c_str());
  return 0;
}
