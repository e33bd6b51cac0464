// eval POSITION: diagram, evaluation, empties and discs, the static evaluation for the
// side to move and the quiet (depth-0) search value of the analysis report.
#include <cstdio>

#include "eval/TabellenAufbau.h"
#include "search/MittelspielSuche.h"
#include "search/SuchKonstanten.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"

int EvalBefehl(const TArgumente& a) {
  TabellenAufbauen();
  TStellungUndFarbe p;
  std::string fehler;
  size_t verbraucht = 0;
  if (!PositionLesen(a, 0, p, verbraucht, fehler)) return Fehler("eval", fehler + " " + AufrufHinweis("eval"));
  if (verbraucht != a.size()) return Fehler("eval", "unexpected argument '" + a[verbraucht] + "'");
  const TStellung& s = p.stellung;
  std::printf("%s", StellungDiagramm(s).c_str());
  std::printf("to move: %s\n", p.farbe == kFarbe1 ? "X" : "O");
  std::printf("empties: %d  X: %d  O: %d\n", s.Leer(), s.Steine1(), s.Steine2());
  std::printf("Bewertung (X's view): %d\n", s.Bewertung());
  TSuchKontext k;
  k.wurzel = s;
  k.farbe = p.farbe;
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  std::printf("StatischeBewertung (side to move): %d\n", StatischeBewertung(s, p.farbe));
  TZug zug = kNullZug;
  const int32_t ruhig = MittelspielSuche(k, s, false, p.farbe, zug, 0, -kUnendlich, kUnendlich, kMeldeGrenzen);
  std::printf("quiet search, depth 0 (side to move): %d\n", ruhig);
  return 0;
}
