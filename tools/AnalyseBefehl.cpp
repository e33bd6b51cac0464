// analyze FILE.rev|TRANSCRIPT [--depth N] [--exact E] [--jobs J] [--levels] [--patterns FILE]
// [--book FILE]: the review of a whole game (the midgame by the Expert search, with the
// book's values where the book knows a position; --levels: by the levels' search), from a game file (by its extension .rev), a file of game text (a transcript, or
// the first game of a GGF file) or a transcript given as the argument itself. One line per
// entry (number, side, move played, its value, best move, best value, loss and how the
// position was searched), all values in discs from the mover's view, then the result and
// each side's total and mean loss. Exact positions show whole discs, midgame ones two
// decimals. Exit code 1 for a game that cannot be read.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/PartieAnalyse.h"
#include "game/PruefungsBilanz.h"
#include "game/TextFormat.h"
#include "game/TextPartie.h"
#include "game/Transkript.h"
#include "game/ZugText.h"
#include "platform/MeldungsBox.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/KonsolenBox.h"
#include "tools/PartieAusgabe.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "analyze";
const std::string kAufruf = AufrufHinweis(kName);
constexpr int kDateiFehler = 1;
constexpr long kHoechstTiefe = 30;

// A value in discs: whole discs when exact, two decimals otherwise.
std::string Steine(int32_t wert, bool exakt) {
  char text[32];
  if (exakt) {
    std::snprintf(text, sizeof text, "%+d", WertInSteinen(wert));
  } else {
    std::snprintf(text, sizeof text, "%+.2f", WertAlsSteine(wert));
  }
  return text;
}

std::string Verlust(int32_t verlust, bool exakt) {
  char text[32];
  if (exakt) {
    std::snprintf(text, sizeof text, "%d", WertInSteinen(verlust));
  } else {
    std::snprintf(text, sizeof text, "%.2f", WertAlsSteine(verlust));
  }
  return text;
}

std::string Suche(const TPositionsWert& w, int tiefe) {
  return w.exakt ? std::string("exact") : "depth " + std::to_string(tiefe);
}

bool IstSpielDatei(const std::string& pfad) {
  std::string endung = std::filesystem::path(pfad).extension().string();
  std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return std::tolower(c); });
  return endung == ".rev";
}

// The game to review into `partie`; false after a message.
bool Einlesen(const std::string& quelle, TPartie& partie) {
  TKonsolenBox box(kName, quelle);
  if (IstSpielDatei(quelle)) {
    partie.SetzeMeldungsBox(&box);
    const bool gut = partie.Laden(quelle) == TLadeErgebnis::Geladen;
    partie.SetzeMeldungsBox(nullptr);
    return gut;
  }
  // A file of game text, or else the argument as a transcript.
  std::error_code fehlerCode;
  std::vector<TTextPartie> partien;
  TTextFormat format = TTextFormat::Unbekannt;
  TFormatFehler fehler;
  if (std::filesystem::exists(quelle, fehlerCode)) {
    std::string text, grund;
    if (!TextDateiLesen(quelle, text, grund)) {
      Fehler(kName, "cannot read '" + quelle + "': " + grund);
      return false;
    }
    // Each game of the file on its own: the first that can be read is reviewed, and the
    // others that cannot are named.
    TGgfSammlung sammlung;
    if (!SpielTextSammlungLesen(text, sammlung, format, fehler)) {
      Fehler(kName, quelle + ": " + fehler.Text());
      return false;
    }
    for (const TFormatFehler& f : sammlung.abgelehnt) {
      std::fprintf(stderr, "orvandel-cli %s: %s: %s\n", kName, quelle.c_str(), f.Text().c_str());
    }
    if (sammlung.Gesamt() > 1) {
      std::printf("%s holds %zu games: the first that can be read (game %d) is reviewed.\n", quelle.c_str(),
                  sammlung.Gesamt(), sammlung.nummern.front());
    }
    partien = std::move(sammlung.partien);
  } else {
    TTextPartie transkript;
    if (!TranskriptLesen(quelle, transkript, fehler)) {
      Fehler(kName, "'" + quelle + "' is neither a file nor a transcript: " + fehler.Text());
      return false;
    }
    partien.push_back(std::move(transkript));
  }
  if (!PartieAusTextPartie(partien.front(), partie, fehler)) {
    Fehler(kName, quelle + ": " + fehler.Text());
    return false;
  }
  return true;
}

}  // namespace

int AnalyseBefehl(const TArgumente& a) {
  std::string datei;
  bool stufenSuche = false;
  std::string musterDatei = DatenDatei(TMusterBewertung::kDatei), buchDatei;
  TPruefungsOptionen o;
  o.arbeiter = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string fehler;
  for (size_t i = 0; i < a.size(); ++i) {
    long wert = 0;
    bool gut = true;
    if (a[i] == "--depth") {
      gut = OptionsWert(a, i, 1, kHoechstTiefe, wert, fehler);
      o.tiefe = static_cast<int>(wert);
    } else if (a[i] == "--exact") {
      gut = OptionsWert(a, i, 0, kAnzahlFelder, wert, fehler);
      o.exaktAb = static_cast<int>(wert);
    } else if (a[i] == "--jobs") {
      gut = OptionsWert(a, i, 1, 256, wert, fehler);
      o.arbeiter = static_cast<int>(wert);
    } else if (a[i] == "--levels") {
      stufenSuche = true;
    } else if (a[i] == "--patterns" || a[i] == "--book") {
      if (i + 1 >= a.size()) return Fehler(kName, a[i] + " needs a file " + kAufruf);
      (a[i] == "--patterns" ? musterDatei : buchDatei) = a[i + 1];
      ++i;
    } else if (a[i].rfind("--", 0) == 0) {
      return Fehler(kName, "unknown option '" + a[i] + "' " + kAufruf);
    } else if (datei.empty()) {
      datei = a[i];
    } else {
      return Fehler(kName, "unexpected argument '" + a[i] + "' " + kAufruf);
    }
    if (!gut) return Fehler(kName, fehler + " " + kAufruf);
  }
  if (datei.empty()) return Fehler(kName, std::string("missing FILE or TRANSCRIPT ") + kAufruf);

  TabellenAufbauen();
  TPartie partie;
  if (!Einlesen(datei, partie)) return kDateiFehler;
  if (partie.Anzahl() == 0) {
    std::printf("The game has no moves.\n");
    return 0;
  }

  // The midgame by the Expert search (with the book where given), unless asked otherwise.
  TMusterBewertung muster;
  TEroeffnungsbuch buch;
  if (MusterLaden(muster, musterDatei, kName)) o.muster = &muster;
  o.expert = !stufenSuche && o.muster != nullptr;
  if (!buchDatei.empty()) {
    if (!buch.Laden(buchDatei)) return Fehler(kName, BuchFehlerText(buch, buchDatei));
    if (o.expert) o.buch = &buch;
  }
  TPartieAnalyse analyse(partie, o);
  std::printf("Review: depth %d, exact from %d empties, %d worker%s, %s\n", o.tiefe, o.exaktAb, o.arbeiter,
              o.arbeiter == 1 ? "" : "s",
              !o.expert ? "the levels' search" : (o.buch != nullptr ? "the Expert search and the book" : "the Expert search"));
  std::fflush(stdout);
  const int64_t start = JetztNanosekunden();
  analyse.Ausfuehren();
  const double sekunden = SekundenSeit(start);
  const std::vector<TPositionsWert> werte = analyse.Ergebnisse();

  std::printf("%4s %-4s %-5s %7s  %-5s %7s %6s  %s\n", "Nr.", "Side", "Move", "Value", "Best", "Value", "Loss",
              "Search");
  for (int k = 1; k <= analyse.Anzahl(); ++k) {
    const TPartieEintrag& e = analyse.Eintrag(k);
    const TPositionsWert& w = werte[k - 1];
    if (e.pass) {
      std::printf("%3d. %-4c pass\n", k, SeitenZeichen(e.farbe));
      continue;
    }
    std::printf("%3d. %-4c %-5s %7s  %-5s %7s %6s  %s\n", k, SeitenZeichen(e.farbe), ZugText(e.Zug()).c_str(),
                Steine(w.gespielterWert, w.exakt).c_str(), ZugText(w.bester).c_str(),
                Steine(w.besterWert, w.exakt).c_str(), Verlust(w.Verlust(), w.exakt).c_str(),
                Suche(w, o.tiefe).c_str());
  }
  const TPositionsWert& ende = werte[analyse.Anzahl()];
  const TStellung letzte = partie.StellungBeiIndex(analyse.Anzahl());
  if (ende.art == TPositionsWert::TArt::Ende) {
    std::printf("Last position, %c to move: best %s %s (%s)\n", SeitenZeichen(ende.farbe), ZugText(ende.bester).c_str(),
                Steine(ende.besterWert, ende.exakt).c_str(), Suche(ende, o.tiefe).c_str());
  }
  std::printf("Result: %s\n", ErgebnisText(letzte).c_str());
  const TPruefungsBilanz bilanz(analyse.Eintraege(), werte);
  for (int farbe = 1; farbe <= 2; ++farbe) {
    const TSeitenBilanz& s = bilanz.Seite(farbe);
    std::printf("%c: total loss %.2f discs, mean %.2f per move (%d moves)\n", SeitenZeichen(farbe), s.verlust,
                s.Mittel(), s.zuege);
  }
  std::printf("Time: %.2f s\n", sekunden);
  return 0;
}
