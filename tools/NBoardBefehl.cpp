// nboard [--level N] [--threads N] [--patterns FILE] [--hash N] [--variation N]
// [--book FILE | --no-book]: the engine side of the NBoard protocol on standard input and
// output, for NBoard-compatible GUIs and match runners; the Expert search plays unless
// --level names a level. A reader thread hands every input line to the session at once, so that
// a ping reaches a running search; this thread works the commands off and searches.
// Every answer line is flushed. The program ends when its input ends.
#include <cstdio>
#include <iostream>
#include <string>

#include "eval/TabellenAufbau.h"
#include "game/Eroeffnungsbuch.h"
#include "game/Konfiguration.h"
#include "nboard/NBoardSitzung.h"
#include "platform/Thread.h"
#include "search/ExpertSuche.h"
#include "search/Spielstaerke.h"
#include "tools/DatenDatei.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "nboard";
const std::string kAufruf = AufrufHinweis(kName);

class TStandardAusgabe : public TNBoardAusgabe {
 public:
  void Senden(const std::string& zeile) override {
    std::fwrite(zeile.data(), 1, zeile.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
};

// Reads standard input line by line until it ends.
class TEingabeLeser : public TThread {
 public:
  explicit TEingabeLeser(TNBoardSitzung& sitzung) : sitzung_(sitzung) {}
  ~TEingabeLeser() override { WartenAufEnde(); }

 protected:
  void Run() override { sitzung_.Lesen(std::cin); }

 private:
  TNBoardSitzung& sitzung_;
};

}  // namespace

int NBoardBefehl(const TArgumente& a) {
  long stufe = kVorgabeStufe, hashIndex = kVorgabeHashIndex, variation = kVorgabeVariation, threads = 1;
  bool stufeGenannt = false;
  std::string musterDatei = DatenDatei(TMusterBewertung::kDatei);
  std::string buchDatei = DatenDatei(kBuchDatei);
  bool buchGenannt = false;
  for (size_t i = 0; i < a.size(); ++i) {
    std::string fehler;
    if (a[i] == "--level") {
      if (!OptionsWert(a, i, 0, kAnzahlSpielstaerken - 1, stufe, fehler)) return Fehler(kName, fehler + " " + kAufruf);
      stufeGenannt = true;
    } else if (a[i] == "--threads") {
      if (!OptionsWert(a, i, 1, TExpertSuche::kMaxThreads, threads, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--patterns") {
      if (i + 1 >= a.size()) return Fehler(kName, std::string("--patterns needs a file ") + kAufruf);
      musterDatei = a[++i];
    } else if (a[i] == "--hash") {
      if (!OptionsWert(a, i, 0, kAnzahlHashGroessen - 1, hashIndex, fehler))
        return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--variation") {
      if (!OptionsWert(a, i, 0, 2, variation, fehler)) return Fehler(kName, fehler + " " + kAufruf);
    } else if (a[i] == "--book") {
      if (i + 1 >= a.size()) return Fehler(kName, std::string("--book needs a file ") + kAufruf);
      buchDatei = a[++i];
      buchGenannt = true;
    } else if (a[i] == "--no-book") {
      buchDatei.clear();
    } else {
      return Fehler(kName, "unexpected argument '" + a[i] + "' " + kAufruf);
    }
  }

  TabellenAufbauen();
  // The book: a named file must load; the default one is used when it is there.
  TEroeffnungsbuch buch;
  bool mitBuch = false;
  if (!buchDatei.empty()) {
    mitBuch = buch.Laden(buchDatei);
    if (!mitBuch && buchGenannt) return Fehler(kName, "cannot read the opening book '" + buchDatei + "'");
    if (!mitBuch) {
      std::fprintf(stderr, "orvandel-cli %s: no opening book ('%s' not found in the working folder); playing without\n",
                   kName, buchDatei.c_str());
    }
  }

  // Standard input through a buffer of its own (nothing here reads it through stdio).
  std::ios::sync_with_stdio(false);
  TStandardAusgabe ausgabe;
  TNBoardEinstellungen einstellungen;
  einstellungen.hashIndex = static_cast<int>(hashIndex);
  einstellungen.variation = static_cast<int>(variation);
  einstellungen.buch = mitBuch ? &buch : nullptr;
  // The Expert search plays unless a level was asked for.
  TMusterBewertung muster;
  if (!stufeGenannt) {
    einstellungen.expert = true;
    einstellungen.threads = static_cast<int>(threads);
    if (MusterLaden(muster, musterDatei, kName)) einstellungen.muster = &muster;
  }
  TNBoardSitzung sitzung(ausgabe, einstellungen, static_cast<int>(stufe));
  TEingabeLeser leser(sitzung);
  if (!leser.Starten()) return Fehler(kName, "cannot start the input thread");
  sitzung.Abarbeiten();
  return 0;
}
