// eval POSITION [--patterns FILE]: diagram, evaluation, empties and discs, the static
// evaluation for the side to move, the quiet (depth-0) search value of the analysis report
// and the pattern evaluation in discs (weights from Patterns.dat of the working folder, or
// FILE; without them a message on stderr and no such line).
#include <cstdio>

#include "eval/MusterBewertung.h"
#include "eval/TabellenAufbau.h"
#include "search/AnalyseLoeser.h"
#include "search/MittelspielSuche.h"
#include "search/SuchKonstanten.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"

int EvalBefehl(const TArgumente& a) {
  TabellenAufbauen();
  TStellungUndFarbe p;
  std::string fehler;
  size_t verbraucht = 0;
  if (!PositionLesen(a, 0, p, verbraucht, fehler)) return Fehler("eval", fehler + " " + AufrufHinweis("eval"));
  std::string muster = DatenDatei(TMusterBewertung::kDatei);
  for (size_t i = verbraucht; i < a.size(); ++i) {
    if (a[i] == "--patterns" && i + 1 < a.size()) {
      muster = a[++i];
    } else {
      return Fehler("eval", "unexpected argument '" + a[i] + "'");
    }
  }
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
  TMusterBewertung bewertung;
  if (!bewertung.Laden(muster, fehler)) {
    std::fprintf(stderr, "orvandel-cli eval: %s: no pattern evaluation\n", fehler.c_str());
    return 0;
  }
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(s, p.farbe);
  std::printf("pattern evaluation (side to move): %+.2f\n", bewertung.Bewerten(seiten.eigen, seiten.gegner) / 100.0);
  return 0;
}
