// match --weights FILE.cpp [--openings N] [--plies A-B] [--level L] [--seed S] [--jobs J]
//       [--hash N]: the built-in weight table (side A) against the table of a weight
// source file (side B). N distinct random openings of A to B plies are each played
// twice, A taking black in the first game and white in the second; both sides search at
// the same fixed-depth level (0..5) with no book and no variation, each with its own
// table. The value records are rewritten from the mover's weights before every move, so
// one process plays both sides; jobs are separate processes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "eval/LeerWerte.h"
#include "eval/TabellenAufbau.h"
#include "search/Spielstaerke.h"
#include "search/WurzelSuche.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/Merkmale.h"
#include "tools/Prozesse.h"
#include "tools/Selbstspiel.h"
#include "tools/SuchWerkzeug.h"
#include "tools/Trainingsdaten.h"

namespace {

constexpr const char* kName = "match";
const std::string kAufruf = AufrufHinweis(kName);

struct TMatchOptionen {
  std::string gewichte;
  long eroeffnungen = 200;
  long pliesVon = 6, pliesBis = 8;
  long stufe = 2;
  long saat = 1;
  long jobs = 1;
  long hashIndex = kVorgabeHashIndex;
};

struct TEroeffnung {
  TStellung stellung;
  int farbe = kFarbe1;
};

// The evaluation's value block of each side: one is in place, the other waits here.
struct TSeitenWerte {
  std::array<TLeerWerteBlock, 2> wartend;
  int geladen = 0;

  // Builds both blocks once; side 0's is left in place.
  explicit TSeitenWerte(const std::array<TStufenWerteSatz, 2>& werte) {
    WerteEinsetzen(werte[1]);
    wartend[1] = LeerWerteTauschen(nullptr);
    WerteEinsetzen(werte[0]);
  }
  void Laden(int seite) {
    if (seite == geladen) return;
    wartend[geladen] = LeerWerteTauschen(std::move(wartend[seite]));
    geladen = seite;
  }
};

// One game from an opening; the result is the final disc difference for side A.
int32_t PartieSpielen(const TEroeffnung& e, int farbeA, const TMatchOptionen& o,
                      std::array<THashTableGenerator, 2>& pools, TSeitenWerte& seitenWerte) {
  TStellung stellung = e.stellung;
  int farbe = e.farbe;
  while ((farbe = NaechsteFarbe(stellung, farbe)) != 0) {
    const int seite = farbe == farbeA ? 0 : 1;
    seitenWerte.Laden(seite);
    TSuchKontext k;
    SelbstspielKontext(k, stellung, farbe, static_cast<int>(o.hashIndex), pools[seite]);
    k.stufe = static_cast<int>(o.stufe);
    const TWurzelErgebnis ergebnis = SucheAusfuehren(k);
    ZugSpielen(stellung, farbe, ergebnis.zug.feld);
    farbe = Gegner(farbe);
  }
  const int32_t fuer1 = EndErgebnis(stellung) / 100;
  return farbeA == kFarbe1 ? fuer1 : -fuer1;
}

bool OptionenLesen(const TArgumente& a, TMatchOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    if (a[i] == "--weights" && i + 1 < a.size()) {
      o.gewichte = a[++i];
    } else if (a[i] == "--openings") {
      gut = OptionsWert(a, i, 1, 100000, o.eroeffnungen, fehler);
    } else if (a[i] == "--plies") {
      gut = BereichLesen(a, i, 1, 40, " of plies", o.pliesVon, o.pliesBis, fehler);
    } else if (a[i] == "--level") {
      gut = OptionsWert(a, i, 0, 5, o.stufe, fehler);
    } else if (a[i] == "--seed") {
      gut = OptionsWert(a, i, 0, 2147483647, o.saat, fehler);
    } else if (a[i] == "--jobs") {
      gut = OptionsWert(a, i, 1, 64, o.jobs, fehler);
    } else if (a[i] == "--hash") {
      gut = OptionsWert(a, i, 1, kAnzahlHashGroessen - 1, o.hashIndex, fehler);
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    }
    if (!gut) return false;
  }
  if (o.gewichte.empty()) {
    fehler = "missing --weights FILE.cpp";
    return false;
  }
  return true;
}

}  // namespace

int MatchBefehl(const TArgumente& a) {
  TMatchOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  std::array<TGewichtsTabelle, 2> tabellen;
  tabellen[0] = EingebauteGewichte();
  if (!GewichteLesen(o.gewichte, tabellen[1], fehler)) return Fehler(kName, fehler);
  TabellenAufbauen();
  MerkmaleVorbereiten();
  const std::array<TStufenWerteSatz, 2> werte = {WerteBerechnen(tabellen[0]), WerteBerechnen(tabellen[1])};
  const int64_t start = JetztNanosekunden();
  // 1. Distinct openings (by the book's canonical key), drawn one after the other.
  std::vector<TEroeffnung> eroeffnungen;
  TDoppelFilter filter;
  for (uint64_t versuch = 0; static_cast<long>(eroeffnungen.size()) < o.eroeffnungen; ++versuch) {
    TZufall zufall = ZufallFuer(static_cast<uint64_t>(o.saat), versuch);
    const int plies = std::uniform_int_distribution<int>(static_cast<int>(o.pliesVon), static_cast<int>(o.pliesBis))(zufall);
    TEroeffnung e;
    if (!ZufallsEroeffnung(e.stellung, e.farbe, plies, zufall)) continue;
    if (!filter.Neu(e.stellung, e.farbe)) continue;
    eroeffnungen.push_back(e);
  }
  // 2. The games; a part line holds the opening, A's colour and A's disc difference.
  const int jobs = static_cast<int>(std::min<long>(o.jobs, o.eroeffnungen));
  const std::string teilName = "/tmp/orvandel-match-" + std::to_string(::getpid());
  const bool gut = ProzesseAusfuehren(jobs, [&](int j) {
    std::array<THashTableGenerator, 2> pools;
    TSeitenWerte seitenWerte(werte);
    std::ofstream teil(TeilDatei(teilName, j));
    for (size_t i = static_cast<size_t>(j); i < eroeffnungen.size(); i += static_cast<size_t>(jobs)) {
      for (const int farbeA : {kFarbe1, kFarbe1 + 1}) {
        const int32_t d = PartieSpielen(eroeffnungen[i], farbeA, o, pools, seitenWerte);
        teil << i << ' ' << farbeA << ' ' << d << std::endl;
      }
    }
    return teil ? 0 : 1;
  });
  if (!gut) return Fehler(kName, "a job failed");
  // 3. Score.
  long partien = 0, siege = 0, remis = 0, niederlagen = 0, steine = 0;
  long punkteFarbe[3] = {0, 0, 0}, partienFarbe[3] = {0, 0, 0};  // half points by A's colour
  for (int j = 0; j < jobs; ++j) {
    std::ifstream teil(TeilDatei(teilName, j));
    long i, farbe, d;
    while (teil >> i >> farbe >> d) {
      ++partien;
      steine += d;
      const int halbe = d > 0 ? 2 : (d == 0 ? 1 : 0);
      siege += d > 0;
      remis += d == 0;
      niederlagen += d < 0;
      punkteFarbe[farbe] += halbe;
      ++partienFarbe[farbe];
    }
    std::remove(TeilDatei(teilName, j).c_str());
  }
  if (partien != 2 * o.eroeffnungen) return Fehler(kName, "games missing from the jobs' results");
  const double punkte = siege + 0.5 * remis;
  std::printf("built-in weights (A) against %s (B), level %ld, %ld openings of %ld-%ld plies, both colours\n",
              o.gewichte.c_str(), o.stufe, o.eroeffnungen, o.pliesVon, o.pliesBis);
  std::printf("games: %ld  A wins: %ld  draws: %ld  A losses: %ld\n", partien, siege, remis, niederlagen);
  std::printf("points for A: %.1f of %ld (%.1f %%)  as black: %.1f of %ld  as white: %.1f of %ld\n", punkte, partien,
              100.0 * punkte / partien, punkteFarbe[1] / 2.0, partienFarbe[1], punkteFarbe[2] / 2.0, partienFarbe[2]);
  std::printf("mean disc difference for A: %+.2f  time: %.1f s\n", static_cast<double>(steine) / partien,
              SekundenSeit(start));
  return 0;
}
