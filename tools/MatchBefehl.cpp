// match PLAYER PLAYER [--openings N] [--plies A-B] [--seed S] [--jobs J] [--hash N]
//       [--patterns FILE] [--positions FILE]: player A against player B (see MatchSpieler.h), each of N
// distinct random openings played twice, A taking black in the first game and white in the
// second; J games at once in separate processes (the players of a process keep their
// tables from game to game). Each move's time is measured; a player on a game clock that
// uses more than its time loses the game. Prints the score with the mean disc margin and
// its standard error, and the time used per move.
// match --weights FILE.cpp [--openings N] [--plies A-B] [--level L] [--seed S] [--jobs J]
//       [--hash N]: the built-in weight table (side A) against the table of a weight
// source file (side B). N distinct random openings of A to B plies are each played
// twice, A taking black in the first game and white in the second; both sides search at
// the same fixed-depth level (0..5) with no book and no variation, each with its own
// table. The value records are rewritten from the mover's weights before every move, so
// one process plays both sides; jobs are separate processes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "eval/LeerWerte.h"
#include "eval/TabellenAufbau.h"
#include "search/Spielstaerke.h"
#include "search/WurzelSuche.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "board/StellungText.h"
#include "tools/MatchSpieler.h"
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

// ---- Two players ----


struct TSpielerMatchOptionen {
  std::string a, b;
  long eroeffnungen = 100;
  long pliesVon = 8, pliesBis = 8;
  long saat = 1;
  long jobs = 1;
  long hashIndex = kVorgabeHashIndex;
  std::string muster = DatenDatei(TMusterBewertung::kDatei);
  std::string stellungen;  // file of the positions the players moved in, or empty
};

// What one game leaves, per side (0 = A, 1 = B).
struct TPartieErgebnis {
  int32_t differenz = 0;  // final disc difference for A
  long zuege[2] = {0, 0};
  int64_t zeit[2] = {0, 0};       // milliseconds used
  int64_t laengster[2] = {0, 0};  // the longest move
  bool zeitVerloren[2] = {false, false};
};

// With `protokoll` each position a player moved in, a line "BOARD SIDE A|B MOVE".
TPartieErgebnis SpielerPartie(const TEroeffnung& e, int farbeA, TMatchSpieler* spieler[2], std::ostream* protokoll) {
  TPartieErgebnis r;
  for (int s = 0; s < 2; ++s) spieler[s]->NeuePartie();
  TStellung stellung = e.stellung;
  int farbe = e.farbe;
  while ((farbe = NaechsteFarbe(stellung, farbe)) != 0) {
    const int s = farbe == farbeA ? 0 : 1;
    const auto start = std::chrono::steady_clock::now();
    const int feld = spieler[s]->Zug(stellung, farbe, r.zeit[s]);
    if (protokoll != nullptr) {
      *protokoll << StellungSchreiben(stellung, farbe) << ' ' << (s == 0 ? 'A' : 'B') << ' ' << FeldText(feld) << '\n';
    }
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    ++r.zuege[s];
    r.zeit[s] += ms;
    r.laengster[s] = std::max(r.laengster[s], ms);
    const int64_t partie = spieler[s]->PartieZeit();
    if (partie >= 0 && r.zeit[s] > partie) r.zeitVerloren[s] = true;
    ZugSpielen(stellung, farbe, feld);
    farbe = Gegner(farbe);
  }
  const int32_t fuer1 = EndErgebnis(stellung) / 100;
  r.differenz = farbeA == kFarbe1 ? fuer1 : -fuer1;
  return r;
}

bool BereichOderZahlLesen(const TArgumente& a, size_t& i, long& von, long& bis, std::string& fehler) {
  if (i + 1 < a.size()) {
    const int n = std::sscanf(a[i + 1].c_str(), "%ld-%ld", &von, &bis);
    if (n == 1) bis = von;
    if (n >= 1 && von >= 1 && bis >= von && bis <= 40) {
      ++i;
      return true;
    }
  }
  fehler = a[i] + " needs a number of plies or a range A-B (1 <= A <= B <= 40)";
  return false;
}

bool SpielerOptionenLesen(const TArgumente& a, TSpielerMatchOptionen& o, std::string& fehler) {
  std::vector<std::string> spieler;
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut = true;
    if (a[i] == "--openings") {
      gut = OptionsWert(a, i, 1, 100000, o.eroeffnungen, fehler);
    } else if (a[i] == "--plies") {
      gut = BereichOderZahlLesen(a, i, o.pliesVon, o.pliesBis, fehler);
    } else if (a[i] == "--seed") {
      gut = OptionsWert(a, i, 0, 2147483647, o.saat, fehler);
    } else if (a[i] == "--jobs") {
      gut = OptionsWert(a, i, 1, 64, o.jobs, fehler);
    } else if (a[i] == "--hash") {
      gut = OptionsWert(a, i, 1, kAnzahlHashGroessen - 1, o.hashIndex, fehler);
    } else if (a[i] == "--patterns" && i + 1 < a.size()) {
      o.muster = a[++i];
    } else if (a[i] == "--positions" && i + 1 < a.size()) {
      o.stellungen = a[++i];
    } else if (a[i].rfind("--", 0) == 0) {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    } else {
      spieler.push_back(a[i]);
    }
    if (!gut) return false;
  }
  if (spieler.size() != 2) {
    fehler = "needs two players (" + std::string(kMatchSpielerNamen) + ")";
    return false;
  }
  o.a = spieler[0];
  o.b = spieler[1];
  // The names are checked before any game starts.
  for (const std::string& name : spieler) {
    if (MatchSpielerErzeugen(name, static_cast<int>(o.hashIndex), nullptr, fehler) == nullptr) return false;
  }
  return true;
}

// The match of two players (see MatchSpieler.h).
int SpielerMatch(const TArgumente& a) {
  TSpielerMatchOptionen o;
  std::string fehler;
  if (!SpielerOptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);
  TabellenAufbauen();
  TMusterBewertung muster;
  if (o.a.rfind("expert", 0) == 0 || o.b.rfind("expert", 0) == 0) MusterLaden(muster, o.muster, kName);
  const auto start = std::chrono::steady_clock::now();
  // 1. Distinct openings (by the book's canonical key), drawn one after the other.
  std::vector<TEroeffnung> eroeffnungen;
  TDoppelFilter filter;
  for (uint64_t versuch = 0; static_cast<long>(eroeffnungen.size()) < o.eroeffnungen; ++versuch) {
    if (versuch > 1000 * static_cast<uint64_t>(o.eroeffnungen)) {
      return Fehler(kName, "there are not that many distinct openings of " + std::to_string(o.pliesVon) + "-" +
                               std::to_string(o.pliesBis) + " plies");
    }
    TZufall zufall = ZufallFuer(static_cast<uint64_t>(o.saat), versuch);
    const int plies =
        std::uniform_int_distribution<int>(static_cast<int>(o.pliesVon), static_cast<int>(o.pliesBis))(zufall);
    TEroeffnung e;
    if (!ZufallsEroeffnung(e.stellung, e.farbe, plies, zufall)) continue;
    if (!filter.Neu(e.stellung, e.farbe)) continue;
    eroeffnungen.push_back(e);
  }
  // 2. The games, a line each in the job's part file.
  const int jobs = static_cast<int>(std::min<long>(o.jobs, o.eroeffnungen));
  const std::string teilName = "/tmp/orvandel-engine-match-" + std::to_string(::getpid());
  const long partien = 2 * o.eroeffnungen;
  const bool gut = ProzesseAusfuehren(jobs, [&](int j) {
    std::string f;
    std::unique_ptr<TMatchSpieler> a1 = MatchSpielerErzeugen(o.a, static_cast<int>(o.hashIndex), &muster, f);
    std::unique_ptr<TMatchSpieler> b1 = MatchSpielerErzeugen(o.b, static_cast<int>(o.hashIndex), &muster, f);
    TMatchSpieler* spieler[2] = {a1.get(), b1.get()};
    std::ofstream teil(TeilDatei(teilName, j));
    std::ofstream protokoll;
    if (!o.stellungen.empty()) protokoll.open(TeilDatei(o.stellungen, j));
    for (size_t i = static_cast<size_t>(j); i < eroeffnungen.size(); i += static_cast<size_t>(jobs)) {
      for (const int farbeA : {kFarbe1, kFarbe2}) {
        const TPartieErgebnis r = SpielerPartie(eroeffnungen[i], farbeA, spieler, protokoll.is_open() ? &protokoll : nullptr);
        teil << i << ' ' << farbeA << ' ' << r.differenz;
        for (int s = 0; s < 2; ++s) {
          teil << ' ' << r.zuege[s] << ' ' << r.zeit[s] << ' ' << r.laengster[s] << ' ' << r.zeitVerloren[s];
        }
        teil << std::endl;
        std::fprintf(stderr, "match: opening %zu, A %s: %+d\n", i + 1, farbeA == kFarbe1 ? "black" : "white",
                     r.differenz);
      }
    }
    return teil ? 0 : 1;
  });
  if (!gut) return Fehler(kName, "a job failed");
  if (!o.stellungen.empty()) {
    std::ofstream alle(o.stellungen);
    for (int j = 0; j < jobs; ++j) {
      std::ifstream teil(TeilDatei(o.stellungen, j));
      alle << teil.rdbuf();
      teil.close();
      std::remove(TeilDatei(o.stellungen, j).c_str());
    }
    if (!alle) return Fehler(kName, "cannot write '" + o.stellungen + "'");
  }
  // 3. Score: a game lost on time is lost whatever the discs say.
  long gezaehlt = 0, siege = 0, remis = 0, niederlagen = 0, zeitVerloren[2] = {0, 0};
  double summe = 0.0, quadrate = 0.0, punkteFarbe[3] = {0, 0, 0};
  long partienFarbe[3] = {0, 0, 0}, zuege[2] = {0, 0};
  int64_t zeit[2] = {0, 0}, laengster[2] = {0, 0}, meisteZeit[2] = {0, 0};
  for (int j = 0; j < jobs; ++j) {
    std::ifstream teil(TeilDatei(teilName, j));
    long i, farbe, d;
    while (teil >> i >> farbe >> d) {
      TPartieErgebnis r;
      for (int s = 0; s < 2; ++s) teil >> r.zuege[s] >> r.zeit[s] >> r.laengster[s] >> r.zeitVerloren[s];
      ++gezaehlt;
      summe += static_cast<double>(d);
      quadrate += static_cast<double>(d) * static_cast<double>(d);
      int ausgang = d > 0 ? 1 : (d < 0 ? -1 : 0);
      if (r.zeitVerloren[0] != r.zeitVerloren[1]) ausgang = r.zeitVerloren[0] ? -1 : 1;
      siege += ausgang > 0;
      remis += ausgang == 0;
      niederlagen += ausgang < 0;
      punkteFarbe[farbe] += ausgang > 0 ? 1.0 : (ausgang == 0 ? 0.5 : 0.0);
      ++partienFarbe[farbe];
      for (int s = 0; s < 2; ++s) {
        zuege[s] += r.zuege[s];
        zeit[s] += r.zeit[s];
        laengster[s] = std::max(laengster[s], r.laengster[s]);
        meisteZeit[s] = std::max(meisteZeit[s], r.zeit[s]);
        zeitVerloren[s] += r.zeitVerloren[s];
      }
    }
    std::remove(TeilDatei(teilName, j).c_str());
  }
  if (gezaehlt != partien) return Fehler(kName, "games missing from the jobs' results");
  const double n = static_cast<double>(gezaehlt);
  const double mittel = summe / n;
  const double streuung = gezaehlt > 1 ? std::sqrt(std::max(0.0, (quadrate - n * mittel * mittel) / (n - 1))) : 0.0;
  const double punkte = siege + 0.5 * remis;
  std::printf("A: %s  against  B: %s, %ld openings of %ld-%ld plies, both colours\n", o.a.c_str(), o.b.c_str(),
              o.eroeffnungen, o.pliesVon, o.pliesBis);
  std::printf("games: %ld  A wins: %ld  draws: %ld  A losses: %ld  lost on time: A %ld, B %ld\n", gezaehlt, siege,
              remis, niederlagen, zeitVerloren[0], zeitVerloren[1]);
  std::printf("points for A: %.1f of %ld (%.1f %%)  as black: %.1f of %ld  as white: %.1f of %ld\n", punkte, gezaehlt,
              100.0 * punkte / n, punkteFarbe[1], partienFarbe[1], punkteFarbe[2], partienFarbe[2]);
  std::printf("mean disc margin for A: %+.2f (standard error %.2f)\n", mittel, streuung / std::sqrt(n));
  for (int s = 0; s < 2; ++s) {
    std::printf("time per move of %s: mean %.3f s, longest %.3f s (%ld moves); most in one game %.1f s\n",
                s == 0 ? "A" : "B",
                zuege[s] > 0 ? static_cast<double>(zeit[s]) / 1000.0 / static_cast<double>(zuege[s]) : 0.0,
                static_cast<double>(laengster[s]) / 1000.0, zuege[s], static_cast<double>(meisteZeit[s]) / 1000.0);
  }
  std::printf("time: %.1f s\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}

}  // namespace

int MatchBefehl(const TArgumente& a) {
  if (std::find(a.begin(), a.end(), "--weights") == a.end()) return SpielerMatch(a);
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
