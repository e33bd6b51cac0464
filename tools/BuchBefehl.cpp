// book build OUT [options]: builds an opening book (see BuchBauer.h), resumable through
// OUT.journal. book show FILE [POSITION]: record count, depth statistics, records and
// answering positions per ply, and for a position the book's values of its successors.
#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "search/HashTableGenerator.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/BuchBauer.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "book";
const std::string kAufruf = AufrufHinweis(kName);
constexpr long kMaxArbeiter = 64;

int Bauen(const TArgumente& a) {
  TBuchOptionen o;
  o.arbeiter = static_cast<int32_t>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMaxArbeiter));
  TArgumente frei;
  for (size_t i = 1; i < a.size(); ++i) {
    std::string fehler;
    long wert = 0;
    const std::string& opt = a[i];
    if (opt == "--quiet") {
      o.still = true;
      continue;
    }
    if (opt == "--depth" || opt == "--full" || opt == "--plies" || opt == "--margin" || opt == "--workers" ||
        opt == "--hash" || opt == "--seconds" || opt == "--positions") {
      const long minimum = opt == "--workers" ? 1 : opt == "--depth" ? 1 : 0;
      const long maximum = opt == "--margin"    ? 6400
                           : opt == "--workers" ? kMaxArbeiter
                           : opt == "--hash"    ? kAnzahlHashGroessen - 1
                           : opt == "--depth"   ? kBuchGroessteBlattTiefe
                           : opt == "--seconds" || opt == "--positions" ? 10000000
                                                : 60;
      if (!OptionsWert(a, i, minimum, maximum, wert, fehler)) return Fehler(kName, fehler + " " + kAufruf);
      const int32_t w = static_cast<int32_t>(wert);
      if (opt == "--depth") o.tiefe = w;
      if (opt == "--full") o.vollZuege = w;
      if (opt == "--plies") o.maxZuege = w;
      if (opt == "--margin") o.marge = w;
      if (opt == "--workers") o.arbeiter = w;
      if (opt == "--hash") o.hashIndex = w;
      if (opt == "--seconds") o.sekunden = w;
      if (opt == "--positions") o.stellungen = w;
      continue;
    }
    frei.push_back(opt);
  }
  if (frei.size() != 1) return Fehler(kName, std::string("book build needs exactly one OUT file ") + kAufruf);
  TabellenAufbauen();
  if (!o.still) {
    std::printf("building '%s': leaf depth %d, every move before ply %d, margin %d up to ply %d, %d workers, hash %d",
                frei[0].c_str(), o.tiefe, o.vollZuege, o.marge, o.maxZuege, o.arbeiter, o.hashIndex);
    if (o.sekunden > 0) std::printf(", %lld s", static_cast<long long>(o.sekunden));
    if (o.stellungen > 0) std::printf(", %lld leaf searches", static_cast<long long>(o.stellungen));
    std::printf("\n");
    std::fflush(stdout);
  }
  TBuchErgebnis ergebnis;
  std::string fehler;
  if (!BuchBauen(frei[0], o, ergebnis, fehler)) return Fehler(kName, fehler);
  std::printf(
      "records: %lld  answering positions: %lld up to ply %d%s  searched: %lld  from the journal: %lld  time: %.1f s\n",
      static_cast<long long>(ergebnis.eintraege), static_cast<long long>(ergebnis.antwortend), ergebnis.letztePly,
      !ergebnis.gekuerzt ? "" : ergebnis.budgetAus ? " (leaf searches ran out)" : " (time ran out)",
      static_cast<long long>(ergebnis.gesucht), static_cast<long long>(ergebnis.ausJournal), ergebnis.sekunden);
  return 0;
}

// Number of successors of `s` (mover `farbe`) that are in the book, and how many there are.
void Nachfolger(TEroeffnungsbuch& buch, const TStellung& s, int farbe, int& gefunden, int& gesamt) {
  gefunden = gesamt = 0;
  for (uint64_t felder = s.LegaleFelder(farbe); felder != 0; felder &= felder - 1) {
    TStellung kind = s;
    kind.ZugAusfuehren({farbe, __builtin_ctzll(felder)});
    ++gesamt;
    if (buch.Suchen(kind, Gegner(farbe))) ++gefunden;
  }
}

void Statistik(TEroeffnungsbuch& buch) {
  const auto& eintraege = buch.Eintraege();
  std::printf("records: %d\n", buch.Anzahl());
  if (eintraege.empty()) return;
  std::map<int32_t, int64_t> tiefen;
  int64_t summe = 0;
  for (const TBuchEntry& e : eintraege) {
    ++tiefen[e.tiefe];
    summe += e.tiefe;
  }
  std::printf("depth: min %d  max %d  mean %.2f\n", tiefen.begin()->first, tiefen.rbegin()->first,
              static_cast<double>(summe) / static_cast<double>(eintraege.size()));
  std::printf("  depth   records\n");
  for (const auto& [t, n] : tiefen) std::printf("  %5d  %8lld\n", t, static_cast<long long>(n));
  // Per ply: records, and positions at which the book answers (all successors in it).
  std::map<int, std::pair<int64_t, int64_t>> plies;
  for (const TBuchEntry& e : eintraege) {
    const TStellung s = SchluesselStellung(e.schluessel);
    auto& [saetze, antwortend] = plies[60 - s.Leer()];
    ++saetze;
    int gefunden = 0, gesamt = 0;
    Nachfolger(buch, s, kFarbe1, gefunden, gesamt);
    if (gesamt > 0 && gefunden == gesamt) ++antwortend;
  }
  std::printf("  ply   records  answering\n");
  for (const auto& [p, z] : plies)
    std::printf("  %3d  %8lld  %9lld\n", p, static_cast<long long>(z.first), static_cast<long long>(z.second));
}

void Stellung(TEroeffnungsbuch& buch, const TStellungUndFarbe& p) {
  std::printf("\n%s\n%s to move\n", StellungDiagramm(p.stellung).c_str(), FarbName(p.farbe));
  if (buch.Suchen(p.stellung, p.farbe)) {
    std::printf("in book: value %+d  depth %d\n", buch.LetzterWert(), buch.LetzteTiefe());
  } else {
    std::printf("not in book\n");
  }
  struct TZeile {
    int feld;
    bool gefunden;
    int32_t wert, tiefe;
  };
  std::vector<TZeile> zeilen;
  for (uint64_t felder = p.stellung.LegaleFelder(p.farbe); felder != 0; felder &= felder - 1) {
    TStellung kind = p.stellung;
    const int feld = __builtin_ctzll(felder);
    kind.ZugAusfuehren({p.farbe, feld});
    const bool gefunden = buch.Suchen(kind, Gegner(p.farbe));
    zeilen.push_back({feld, gefunden, gefunden ? -buch.LetzterWert() : 0, gefunden ? buch.LetzteTiefe() : 0});
  }
  std::stable_sort(zeilen.begin(), zeilen.end(), [](const TZeile& x, const TZeile& y) {
    return x.gefunden != y.gefunden ? x.gefunden : x.wert > y.wert;
  });
  const auto imBuch = std::count_if(zeilen.begin(), zeilen.end(), [](const TZeile& z) { return z.gefunden; });
  std::printf("successors in book: %lld of %zu%s\n", static_cast<long long>(imBuch), zeilen.size(),
              !zeilen.empty() && imBuch == static_cast<long long>(zeilen.size()) ? " (the book answers here)" : "");
  std::printf("  move   value  depth\n");
  for (const TZeile& z : zeilen) {
    if (z.gefunden) {
      std::printf("  %s    %+6d  %5d\n", FeldText(z.feld).c_str(), z.wert, z.tiefe);
    } else {
      std::printf("  %s    not in book\n", FeldText(z.feld).c_str());
    }
  }
}

int Zeigen(const TArgumente& a) {
  if (a.size() < 2) return Fehler(kName, std::string("book show needs a FILE ") + kAufruf);
  TabellenAufbauen();
  TStellungUndFarbe p;
  const bool mitStellung = a.size() > 2;
  if (mitStellung) {
    std::string fehler;
    size_t verbraucht = 0;
    if (!PositionLesen(a, 2, p, verbraucht, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    if (2 + verbraucht != a.size()) return Fehler(kName, "unexpected argument '" + a[2 + verbraucht] + "' " + kAufruf);
  }
  TEroeffnungsbuch buch;
  if (!buch.Laden(a[1])) return Fehler(kName, BuchFehlerText(buch, a[1]));
  Statistik(buch);
  if (mitStellung) Stellung(buch, p);
  return 0;
}

}  // namespace

int BuchBefehl(const TArgumente& a) {
  if (!a.empty() && a[0] == "build") return Bauen(a);
  if (!a.empty() && a[0] == "show") return Zeigen(a);
  return Fehler(kName, std::string("expected 'build' or 'show' ") + kAufruf);
}
