// search POSITION --level N [--hash N] [--variation N] [--book FILE] [--quiet]: one whole
// root decision of the computer player at a level, with its report lines and the move.
// Per-game levels count no time as used; a side without a move is told it must pass.
#include <cstdio>
#include <cstdlib>

#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "search/ExpertSuche.h"
#include "search/ExpertZeit.h"
#include "search/Meldungen.h"
#include "search/WurzelSuche.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "search";
const std::string kAufruf = AufrufHinweis(kName);

// The Expert search: report lines after each iteration, then the move line.
int ExpertSuchen(const TStellungUndFarbe& p, double sekunden, long tiefe, long threads, long selekt, bool still,
                 const std::string& musterDatei) {
  TMusterBewertung muster;
  MusterLaden(muster, musterDatei, kName);
  TExpertSuche suche;
  suche.MusterSetzen(&muster);
  suche.ThreadsSetzen(static_cast<int>(threads));
  TKonsolenZiel konsole;
  TExpertAuftrag auftrag;
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(p.stellung, p.farbe);
  auftrag.eigen = seiten.eigen;
  auftrag.gegner = seiten.gegner;
  auftrag.meldungen = still ? nullptr : &konsole;
  auftrag.selekt = static_cast<int>(selekt);
  if (tiefe > 0) {
    auftrag.maxTiefe = static_cast<int>(tiefe);
  } else {
    ExpertZugZeit(auftrag, static_cast<int64_t>(sekunden * 1000.0), static_cast<int>(threads));
  }
  const TExpertErgebnis e = suche.Suchen(auftrag);
  std::printf("move: %s  reply: %s  nodes: %llu  time: %.3f s\n", FeldText(e.zug).c_str(),
              FeldText(e.pvLaenge > 1 ? e.hauptvariante[1] : -1).c_str(), static_cast<unsigned long long>(e.knoten),
              e.sekunden);
  return 0;
}

}  // namespace

int SuchenBefehl(const TArgumente& a) {
  long stufe = -1, hashIndex = kVorgabeHashIndex, variation = 0, threads = 1, tiefe = 0, selekt = 1;
  double expertSekunden = -1.0;
  std::string musterDatei = DatenDatei(TMusterBewertung::kDatei);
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
    } else if (a[i] == "--expert") {
      char* ende = nullptr;
      if (i + 1 < a.size()) expertSekunden = std::strtod(a[i + 1].c_str(), &ende);
      if (i + 1 >= a.size() || ende == a[i + 1].c_str() || *ende != '\0' || !(expertSekunden > 0.0) ||
          expertSekunden > 86400.0) {
        return Fehler(kName, std::string("--expert needs seconds per move (more than 0, at most 86400) ") + kAufruf);
      }
      ++i;
    } else if (a[i] == "--patterns") {
      if (i + 1 >= a.size()) return Fehler(kName, std::string("--patterns needs a file ") + kAufruf);
      musterDatei = a[++i];
    } else if (a[i] == "--expert-depth") {
      if (!OptionsWert(a, i, 1, 60, tiefe, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--selectivity") {
      if (!OptionsWert(a, i, 0, kExpertSelektExakt, selekt, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--threads") {
      if (!OptionsWert(a, i, 1, TExpertSuche::kMaxThreads, threads, fehler)) return Fehler(kName, fehler + " " + kAufruf);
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
  const bool expert = expertSekunden > 0.0 || tiefe > 0;
  if (expert && stufe >= 0) return Fehler(kName, std::string("--level and the Expert search exclude each other ") + kAufruf);
  if (expert) {
    if (!p.stellung.HatZug(p.farbe)) {
      std::printf("%s has no legal move and must pass\n", FarbName(p.farbe));
      return 0;
    }
    return ExpertSuchen(p, expertSekunden, tiefe, threads, selekt, still, musterDatei);
  }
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
