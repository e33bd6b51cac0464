// solve POSITION|FILE [--winloss] [--complete] [--hash N] [--quiet] [--analysis [--threads T] [--patterns FILE]]:
// the end-game root solve of every root move, exact or win/loss, with the report lines and
// one result line per position; with --analysis the analysis solver gives the same result
// line (and with --complete a line per move with its exact value before it), on T threads.
// A FILE holds one position per line (text after the side to move is ignored; empty lines
// and lines starting with '#' are skipped; it must be a regular file with at least one
// position and lines of at most 16384 characters). A side without a move
// passes and the opponent is solved instead; a finished game is only scored.
#include <cstdio>

#include "eval/TabellenAufbau.h"
#include "board/BitBrett.h"
#include "eval/MusterBewertung.h"
#include "platform/LeseDatei.h"
#include "search/AnalyseLoeser.h"
#include "search/EndspielLoesen.h"
#include "search/EndspielStellung.h"
#include "search/EndspielSuche.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"
#include "search/ZugListe.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "solve";
const std::string kAufruf = AufrufHinweis(kName);

struct TLoeseOptionen {
  bool siegVerlust = false;
  bool vollstaendig = false;
  bool still = false;
  bool analyse = false;
  int threads = 1;
  bool hashGegeben = false;
  std::string muster = DatenDatei(TMusterBewertung::kDatei);
  bool musterGegeben = false;
  int hashIndex = kVorgabeHashIndex;
};

struct TLoeseSumme {
  int stellungen = 0;
  uint64_t knoten = 0;
  double sekunden = 0.0;
};

double Rate(uint64_t knoten, double sekunden) { return sekunden > 0 ? static_cast<double>(knoten) / sekunden : 0.0; }

// The solve by the analysis solver of the run, its table emptied first, so that every
// position is solved as by a new solver and costs about its search alone. A side without a
// move passes and the opponent is solved instead; a finished game is only scored. Needs no
// engine tables.
void AnalyseLoesen(TSteineUndFarbe p, const TLoeseOptionen& o, TAnalyseLoeser& loeser, TLoeseSumme& summe) {
  TAnalyseSeiten seiten = p.farbe == kFarbe1 ? TAnalyseSeiten{p.farbe1, p.farbe2} : TAnalyseSeiten{p.farbe2, p.farbe1};
  if (TBitBrett::LegaleFelder(seiten.eigen, seiten.gegner) == 0) {
    if (TBitBrett::LegaleFelder(seiten.gegner, seiten.eigen) == 0) {
      std::printf("game over, neither side can move: %+d discs for %s\n", loeser.Loesen(seiten).wert,
                  FarbName(p.farbe));
      return;
    }
    std::printf("%s has no legal move: solving for %s after the pass\n", FarbName(p.farbe), FarbName(Gegner(p.farbe)));
    p.farbe = Gegner(p.farbe);
    seiten = TAnalyseSeiten{seiten.gegner, seiten.eigen};
  }
  loeser.TabelleLeeren();
  const int64_t start = JetztNanosekunden();
  TAnalyseZugWerte werte;
  const TAnalyseErgebnis e = o.vollstaendig ? loeser.ZugWerteLoesen(seiten, werte) : loeser.Loesen(seiten);
  const double sekunden = SekundenSeit(start);
  if (o.vollstaendig && !o.still) {
    for (int i = 0; i < werte.anzahl; ++i) {
      std::printf(" %s: %+d discs\n", MeldeZugText(TZug{p.farbe, werte.zuege[i].feld}).c_str(), werte.zuege[i].wert);
    }
  }
  const std::string ergebnis = o.siegVerlust ? WertText(e.wert * kEinheit, kModusSiegVerlust).substr(1)
                                             : std::to_string(e.wert) + " discs";
  std::printf("best: %s  result: %s%s  nodes: %llu  time: %.3f s  speed: %.0f nodes/s\n",
              MeldeZugText(TZug{p.farbe, e.zug}).c_str(), !o.siegVerlust && e.wert > 0 ? "+" : "", ergebnis.c_str(),
              static_cast<unsigned long long>(e.knoten), sekunden, Rate(e.knoten, sekunden));
  std::fflush(stdout);
  ++summe.stellungen;
  summe.knoten += e.knoten;
  summe.sekunden += sekunden;
}

void Loesen(TStellungUndFarbe p, const TLoeseOptionen& o, THashTableGenerator& pool, TLoeseSumme& summe) {
  if (!p.stellung.HatZug(p.farbe)) {
    if (!p.stellung.HatZug(Gegner(p.farbe))) {
      const int32_t wert = EndspielErgebnis(TEndspielStellung(p.stellung), p.farbe);
      std::printf("game over, neither side can move: %+d discs for %s\n", wert / kEinheit, FarbName(p.farbe));
      return;
    }
    std::printf("%s has no legal move: solving for %s after the pass\n", FarbName(p.farbe), FarbName(Gegner(p.farbe)));
    p.farbe = Gegner(p.farbe);
  }
  TSuchKontext k;
  TKonsolenZiel konsole;
  k.meldungen = o.still ? nullptr : &konsole;
  k.stufe = o.siegVerlust ? (o.vollstaendig ? kStufeSiegVerlustVollstaendig : kStufeSiegVerlust)
                          : (o.vollstaendig ? kStufeExaktVollstaendig : kStufeExakt);
  KontextEinrichten(k, p, o.hashIndex, pool);
  k.tabelle->Clear();
  const int64_t start = JetztNanosekunden();
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  EndspielLoesen(k, liste, o.siegVerlust ? kModusSiegVerlust : kModusExakt);
  liste.Sortieren();
  const double sekunden = SekundenSeit(start);
  const uint64_t knoten = k.knoten + k.blaetter;
  const TListenEintrag& bester = liste.Eintrag(1);
  const std::string ergebnis = o.siegVerlust ? WertText(bester.wert, kModusSiegVerlust).substr(1)
                                             : std::to_string(bester.wert / kEinheit) + " discs";
  std::printf("best: %s  result: %s%s  nodes: %llu  time: %.3f s  speed: %.0f nodes/s\n",
              MeldeZugText(bester.zug).c_str(), !o.siegVerlust && bester.wert > 0 ? "+" : "", ergebnis.c_str(),
              static_cast<unsigned long long>(knoten), sekunden, Rate(knoten, sekunden));
  std::fflush(stdout);
  ++summe.stellungen;
  summe.knoten += knoten;
  summe.sekunden += sekunden;
}

// The longest line of a position file; a longer one is no position list.
constexpr size_t kGroessteZeile = 16384;

bool Lesen(std::string_view zeile, TStellungUndFarbe& p, std::string& fehler) { return StellungLesen(zeile, p, fehler, true); }
bool Lesen(std::string_view zeile, TSteineUndFarbe& p, std::string& fehler) { return SteineLesen(zeile, p, fehler, true); }
std::string Schreiben(const TStellungUndFarbe& p) { return StellungSchreiben(p.stellung, p.farbe); }
std::string Schreiben(const TSteineUndFarbe& p) { return SteineSchreiben(p); }

// Every position of the file through `loesen(position, summe)`; TPosition is what it takes.
template <class TPosition, class TLoesen>
int DateiLoesen(TLeseDatei& ein, const std::string& datei, TLoesen&& loesen) {
  TLoeseSumme summe;
  std::string zeile;
  int nummer = 0;
  for (;;) {
    const TZeilenErgebnis gelesen = ein.ZeileLesen(zeile, kGroessteZeile);
    if (gelesen == TZeilenErgebnis::Ende) break;
    if (gelesen == TZeilenErgebnis::Fehler) return Fehler(kName, "cannot read '" + datei + "'");
    ++nummer;
    if (gelesen == TZeilenErgebnis::ZuLang) {
      return Fehler(kName, datei + ":" + std::to_string(nummer) + ": line longer than " +
                               std::to_string(kGroessteZeile) + " characters");
    }
    const size_t anfang = zeile.find_first_not_of(" \t\r");
    if (anfang == std::string::npos || zeile[anfang] == '#') continue;
    TPosition p;
    std::string fehler;
    if (!Lesen(zeile, p, fehler)) return Fehler(kName, datei + ":" + std::to_string(nummer) + ": " + fehler);
    std::printf("position %d: %s\n", summe.stellungen + 1, Schreiben(p).c_str());
    loesen(p, summe);
    std::printf("\n");
  }
  if (summe.stellungen == 0) return Fehler(kName, "no position in '" + datei + "'");
  std::printf("total: %d positions  nodes: %llu  time: %.3f s  speed: %.0f nodes/s\n", summe.stellungen,
              static_cast<unsigned long long>(summe.knoten), summe.sekunden, Rate(summe.knoten, summe.sekunden));
  return 0;
}

// A position in one argument or two, else a file: each through `loesen`.
template <class TPosition, class TLoesen>
int Ausfuehren(const TArgumente& frei, TLoesen&& loesen) {
  TPosition p;
  std::string fehler;
  size_t verbraucht = 0;
  if (PositionLesen(frei, 0, p, verbraucht, fehler) && verbraucht == frei.size()) {
    TLoeseSumme summe;
    loesen(p, summe);
    return 0;
  }
  if (frei.size() == 1) {
    // Only a regular file: a pipe or a device such as /dev/zero may never end.
    TLeseDatei ein;
    switch (ein.Oeffnen(frei[0])) {
      case TOeffnenErgebnis::Geoeffnet: return DateiLoesen<TPosition>(ein, frei[0], loesen);
      case TOeffnenErgebnis::KeineDatei:
        return Fehler(kName, "'" + frei[0] + "' is not a regular file (a folder, a pipe or a device)");
      case TOeffnenErgebnis::Unlesbar: return Fehler(kName, "cannot read '" + frei[0] + "'");
      case TOeffnenErgebnis::Fehlt: break;
    }
  }
  if (frei.size() > 2 || (frei.size() == 2 && frei[0].size() != 64)) {
    return Fehler(kName, "unexpected argument '" + frei.back() + "' " + kAufruf);
  }
  if (frei[0].size() >= 64) return Fehler(kName, fehler + " " + kAufruf);
  return Fehler(kName, "'" + frei[0] + "' is neither a position nor a readable file " + kAufruf);
}

}  // namespace

int LoesenBefehl(const TArgumente& a) {
  TLoeseOptionen o;
  TArgumente frei;
  for (size_t i = 0; i < a.size(); ++i) {
    std::string fehler;
    long wert = 0;
    if (a[i] == "--winloss") {
      o.siegVerlust = true;
    } else if (a[i] == "--complete") {
      o.vollstaendig = true;
    } else if (a[i] == "--quiet") {
      o.still = true;
    } else if (a[i] == "--analysis") {
      o.analyse = true;
    } else if (a[i] == "--threads") {
      if (!OptionsWert(a, i, 1, TAnalyseLoeser::kMaxThreads, wert, fehler)) return Fehler(kName, fehler + " " + kAufruf);
      o.threads = static_cast<int>(wert);
    } else if (a[i] == "--patterns") {
      if (i + 1 >= a.size()) return Fehler(kName, "--patterns needs a FILE " + kAufruf);
      o.muster = a[++i];
      o.musterGegeben = true;
    } else if (a[i] == "--hash") {
      o.hashGegeben = true;
      if (!OptionsWert(a, i, 0, kAnzahlHashGroessen - 1, wert, fehler)) return Fehler(kName, fehler + " " + kAufruf);
      o.hashIndex = static_cast<int>(wert);
    } else {
      frei.push_back(a[i]);
    }
  }
  if (frei.empty()) return Fehler(kName, std::string("missing POSITION or FILE ") + kAufruf);
  if (o.analyse) {
    // One solver for the run, with a table of as many entries as the engine's of the
    // --hash index (its own default without --hash).
    const int bits = !o.hashGegeben ? TAnalyseLoeser::kVorgabeTabellenBits : (o.hashIndex == 0 ? 10 : 15 + o.hashIndex);
    TAnalyseLoeser loeser(bits);
    loeser.ThreadsSetzen(o.threads);
    // The pattern weights for the move order: those named, else those of the working
    // folder if any.
    TMusterBewertung muster;
    std::string musterFehler;
    if (muster.Laden(o.muster, musterFehler)) {
      loeser.MusterSetzen(&muster);
    } else if (o.musterGegeben) {
      return Fehler(kName, musterFehler);
    }
    return Ausfuehren<TSteineUndFarbe>(
        frei, [&](const TSteineUndFarbe& p, TLoeseSumme& summe) { AnalyseLoesen(p, o, loeser, summe); });
  }
  TabellenAufbauen();
  THashTableGenerator pool;
  return Ausfuehren<TStellungUndFarbe>(
      frei, [&](const TStellungUndFarbe& p, TLoeseSumme& summe) { Loesen(p, o, pool, summe); });
}
