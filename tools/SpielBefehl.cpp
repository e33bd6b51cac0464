// play --black LEVEL --white LEVEL [--save FILE] [--analysis FILE] [--hash N] [--book FILE]:
// one game of the computer against itself through the game controller and its search
// threads, black (X, colour 1) first, each entry printed as it is played, then the result.
// The settings live in a temporary folder for the run unless ORVANDEL_SETTINGS_DIR names
// one, so the user's own settings stay as they are; a folder that a killed run left is
// removed by the next run.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "eval/TabellenAufbau.h"
#include "game/AnalyseAnzeige.h"
#include "game/Einstellungen.h"
#include "game/NachrichtenSchlange.h"
#include "game/Spielleitung.h"
#include "game/SpielerDialogTransfer.h"
#include "game/StufenTexte.h"
#include "platform/MeldungsBox.h"
#include "platform/Prozess.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/KonsolenBox.h"
#include "tools/PartieAusgabe.h"
#include "tools/SuchWerkzeug.h"

namespace {

constexpr const char* kName = "play";
const std::string kAufruf = AufrufHinweis(kName);
constexpr const char* kOrdnerVariable = "ORVANDEL_SETTINGS_DIR";
constexpr auto kPumpFrist = std::chrono::milliseconds(250);

// The temporary settings folders are "orvandel-play-<process>-<random>".
constexpr const char* kOrdnerVorsilbe = "orvandel-play-";

// Removes the settings folders of this user's runs that ended without removing theirs
// (killed): those whose process no longer runs.
void VerwaisteEntfernen(const std::filesystem::path& temporaer) {
  std::error_code fehler;
  for (std::filesystem::directory_iterator i(temporaer, fehler), ende; !fehler && i != ende; i.increment(fehler)) {
    const std::string name = i->path().filename().string();
    if (!name.starts_with(kOrdnerVorsilbe)) continue;
    long prozess = 0;
    const char* anfang = name.c_str() + std::string_view(kOrdnerVorsilbe).size();
    const auto [zeiger, lesefehler] = std::from_chars(anfang, name.c_str() + name.size(), prozess);
    if (lesefehler != std::errc() || zeiger == anfang || *zeiger != '-' || !ProzessBeendet(prozess)) continue;
    struct stat info {};
    if (::lstat(i->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    std::error_code entfernen;
    std::filesystem::remove_all(i->path(), entfernen);
  }
}

// The settings folder of the run: a fresh temporary one, removed at the end, unless the
// environment already names a folder.
class TEinstellungsOrdner {
 public:
  TEinstellungsOrdner() {
    const char* gesetzt = std::getenv(kOrdnerVariable);
    if (gesetzt != nullptr && *gesetzt != '\0') {
      bereit_ = true;
      return;
    }
    const std::filesystem::path temporaer = std::filesystem::temp_directory_path();
    VerwaisteEntfernen(temporaer);
    std::string muster = (temporaer / (kOrdnerVorsilbe + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(muster.data()) == nullptr) return;
    ordner_ = muster;
    ::setenv(kOrdnerVariable, ordner_.c_str(), 1);
    HiveNeuLaden();
    bereit_ = true;
  }
  ~TEinstellungsOrdner() {
    if (ordner_.empty()) return;
    ::unsetenv(kOrdnerVariable);
    HiveNeuLaden();
    std::error_code fehler;
    std::filesystem::remove_all(ordner_, fehler);
  }
  TEinstellungsOrdner(const TEinstellungsOrdner&) = delete;
  TEinstellungsOrdner& operator=(const TEinstellungsOrdner&) = delete;

  bool Bereit() const { return bereit_; }

 private:
  std::string ordner_;
  bool bereit_ = false;
};

// The analysis window of the run: every line into a file.
class TDateiAnalyse : public TAnalyseAnzeige {
 public:
  explicit TDateiAnalyse(std::FILE* datei) : datei_(datei) {}
  void ZeileHinzufuegen(const std::string& zeile) override {
    std::fputs(zeile.c_str(), datei_);
    std::fputc('\n', datei_);
  }
  // The file holds one game; it starts empty.
  void Leeren() override {}

 private:
  std::FILE* datei_;
};

struct TSpielOptionen {
  long stufe[3] = {-1, -1, -1};  // by colour
  long hashIndex = kVorgabeHashIndex;
  std::string speichern;
  std::string analyse;
  std::string buch;
};

bool WertLesen(const TArgumente& a, size_t& i, long minimum, long maximum, long& wert, std::string& fehler) {
  if (i + 1 >= a.size() || !ZahlLesen(a[i + 1], minimum, maximum, wert)) {
    fehler = a[i] + " needs a number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    return false;
  }
  ++i;
  return true;
}

bool TextLesen(const TArgumente& a, size_t& i, std::string& wert, std::string& fehler) {
  if (i + 1 >= a.size()) {
    fehler = a[i] + " needs a file";
    return false;
  }
  wert = a[++i];
  return true;
}

bool OptionenLesen(const TArgumente& a, TSpielOptionen& o, std::string& fehler) {
  for (size_t i = 0; i < a.size(); ++i) {
    bool gut;
    if (a[i] == "--black") {
      gut = WertLesen(a, i, 0, kAnzahlSpielstaerken - 1, o.stufe[1], fehler);
    } else if (a[i] == "--white") {
      gut = WertLesen(a, i, 0, kAnzahlSpielstaerken - 1, o.stufe[2], fehler);
    } else if (a[i] == "--hash") {
      gut = WertLesen(a, i, 0, kAnzahlHashGroessen - 1, o.hashIndex, fehler);
    } else if (a[i] == "--save") {
      gut = TextLesen(a, i, o.speichern, fehler);
    } else if (a[i] == "--analysis") {
      gut = TextLesen(a, i, o.analyse, fehler);
    } else if (a[i] == "--book") {
      gut = TextLesen(a, i, o.buch, fehler);
    } else {
      fehler = "unexpected argument '" + a[i] + "'";
      gut = false;
    }
    if (!gut) return false;
  }
  if (o.stufe[1] < 0 || o.stufe[2] < 0) {
    fehler = std::string("missing ") + (o.stufe[1] < 0 ? "--black" : "--white") + " LEVEL (0 to 21)";
    return false;
  }
  return true;
}

// Both colours the computer at its level, no thinking on the other's time, the book only
// when one is given, black first: set as the levels dialog would.
void Aufstellen(TSpielleitung& leitung, const TSpielOptionen& o) {
  TSpielerDialogTransfer t;
  leitung.DialogdatenFuellen(t);
  for (int farbe = 1; farbe <= 2; ++farbe) {
    TSpielerDialogFelder& f = t.Spieler(farbe);
    f.mensch = kNichtAngekreuzt;
    f.computer = kAngekreuzt;
    f.stufe.AuswaehlenNachDaten(static_cast<int32_t>(o.stufe[farbe]));
    f.hash.AuswaehlenNachDaten(static_cast<int32_t>(o.hashIndex));
    f.variation.AuswaehlenNachDaten(0);
    f.permanentBrain = kNichtAngekreuzt;
    f.buch = o.buch.empty() ? kNichtAngekreuzt : kAngekreuzt;
  }
  t.anzugSpieler1 = kAngekreuzt;
  t.anzugWechselnd = kNichtAngekreuzt;
  t.anzugSpieler2 = kNichtAngekreuzt;
  leitung.KonfigurationUebernehmen(t);
}

}  // namespace

int SpielBefehl(const TArgumente& a) {
  TSpielOptionen o;
  std::string fehler;
  if (!OptionenLesen(a, o, fehler)) return Fehler(kName, fehler + " " + kAufruf);

  TEinstellungsOrdner einstellungen;
  if (!einstellungen.Bereit()) return Fehler(kName, "cannot create a temporary settings folder");
  std::FILE* analyseDatei = nullptr;
  if (!o.analyse.empty()) {
    analyseDatei = std::fopen(o.analyse.c_str(), "w");
    if (analyseDatei == nullptr) return Fehler(kName, "cannot write the analysis file '" + o.analyse + "'");
  }
  TDateiAnalyse analyse(analyseDatei);

  TabellenAufbauen();
  TNachrichtenSchlange schlange;
  TKonsolenBox box(kName);
  TSpielleitungsRahmen rahmen;
  rahmen.ziel = &schlange;
  rahmen.box = &box;
  rahmen.buchDatei = o.buch;
  int code = 0;
  {
    TSpielleitung leitung(rahmen);
    if (!o.buch.empty() && !leitung.BuchGeladen()) {
      code = Fehler(kName, BuchFehlerText(leitung.Eroeffnungsbuch(), o.buch));
    } else {
      Aufstellen(leitung, o);
      if (analyseDatei != nullptr) leitung.AnalysefensterSetzen(&analyse);
      std::printf("X: %s   O: %s\n", StufenText(static_cast<int>(o.stufe[1])).c_str(),
                  StufenText(static_cast<int>(o.stufe[2])).c_str());
      std::fflush(stdout);

      // The run's interface thread: deliver the messages, print each new entry.
      leitung.NeuesSpiel();
      const TPartie& partie = leitung.Partie();
      int gedruckt = 0;
      for (;;) {
        for (; gedruckt < partie.Anzahl(); ++gedruckt) std::printf("%s\n", EintragsZeile(partie, gedruckt + 1).c_str());
        std::fflush(stdout);
        if (partie.IstBeendet()) break;
        if (leitung.AktiverSpieler() == 0) {
          code = Fehler(kName, "the game stopped before its end");
          break;
        }
        schlange.WartenUndAbarbeiten(leitung, kPumpFrist);
      }
      schlange.Abarbeiten(leitung);  // the last analysis lines
      leitung.AnalysefensterSetzen(nullptr);
      if (code == 0) {
        std::printf("Result: %s\n", ErgebnisText(leitung.Stellung()).c_str());
        std::printf("Time: X %s, O %s\n", leitung.Gesamtzeit(1).ZeitText().c_str(),
                    leitung.Gesamtzeit(2).ZeitText().c_str());
        if (!o.speichern.empty() && !leitung.Partie().Speichern(o.speichern)) code = 1;
      }
    }
  }
  if (analyseDatei != nullptr) std::fclose(analyseDatei);
  return code;
}
