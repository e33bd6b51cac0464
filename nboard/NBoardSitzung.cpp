// The protocol's command loop: queue, pings, and one handler per command.
#include "nboard/NBoardSitzung.h"

#include <cstdlib>
#include <utility>

#include "game/FormatFehler.h"
#include "nboard/NBoardGgf.h"
#include "nboard/NBoardText.h"
#include "search/Spielstaerke.h"

namespace {

constexpr int kProtokollVersion = 2;
constexpr const char* kName = "Orvandel";
constexpr long kGroessteTiefe = 60;
// Hints and analyses without a depth from the peer or a fixed-depth default.
constexpr int kHinweisVorgabeStufe = 2;
// The level that go takes with a clock and no depth: a per-game level (its own total is
// not used; the time left on the clock is).
constexpr int kUhrStufe = 17;

// The first word and the rest after the blanks that follow it.
std::pair<std::string_view, std::string_view> Teilen(std::string_view zeile) {
  zeile = Getrimmt(zeile);
  const size_t luecke = zeile.find_first_of(" \t");
  if (luecke == std::string_view::npos) return {zeile, {}};
  return {zeile.substr(0, luecke), Getrimmt(zeile.substr(luecke))};
}

// A message without its closing full stop, to go on with more text.
std::string OhnePunkt(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

int TiefenStufe(long tiefe) {
  int beste = 0;
  for (int stufe = 1; stufe < static_cast<int>(kStufenTiefen.size()); ++stufe) {
    if (std::labs(kStufenTiefen[stufe] - tiefe) < std::labs(kStufenTiefen[beste] - tiefe)) beste = stufe;
  }
  return beste;
}

TNBoardSitzung::TNBoardSitzung(TNBoardAusgabe& ausgabe, const TNBoardEinstellungen& einstellungen, int vorgabeStufe)
    : ausgabe_(ausgabe), suche_(ausgabe, einstellungen), vorgabeStufe_(vorgabeStufe) {}

void TNBoardSitzung::Eingang(std::string zeile) { Einreihen(TEingangsZeile{std::move(zeile), 0}); }

void TNBoardSitzung::Einreihen(TEingangsZeile zeile) {
  const bool ping = !zeile.zuLang && Teilen(zeile.text).first == "ping";
  std::lock_guard<std::mutex> sperre(mutex_);
  if (ping) {
    ++pings_;
    // Everything read before the ping stops thinking, the running search first.
    if (laufend_ != nullptr) laufend_->abbruch.store(true);
  }
  zeile.pings = pings_;
  schlange_.push_back(std::move(zeile));
  neueZeile_.notify_one();
}

void TNBoardSitzung::Lesen(std::istream& ein) {
  // Character by character from the stream's buffer: a read returns what has come, so
  // a line is handed on as soon as its end is there.
  std::streambuf& quelle = *ein.rdbuf();
  std::string zeile;
  bool zuLang = false;
  const auto abgeben = [&] {
    Einreihen(TEingangsZeile{std::move(zeile), 0, zuLang});
    zeile.clear();
    zuLang = false;
  };
  for (int c; (c = quelle.sbumpc()) != std::char_traits<char>::eof();) {
    if (c == '\n') {
      abgeben();
    } else if (zeile.size() < kGroessteNBoardZeile) {
      zeile += static_cast<char>(c);
    } else {
      zuLang = true;
    }
  }
  if (!zeile.empty()) abgeben();
  EingangBeenden();
}

void TNBoardSitzung::EingangBeenden() {
  std::lock_guard<std::mutex> sperre(mutex_);
  eingangBeendet_ = true;
  neueZeile_.notify_one();
}

void TNBoardSitzung::Abarbeiten() {
  for (;;) {
    TEingangsZeile zeile;
    {
      std::unique_lock<std::mutex> sperre(mutex_);
      neueZeile_.wait(sperre, [this] { return !schlange_.empty() || eingangBeendet_; });
      if (schlange_.empty()) return;
      zeile = std::move(schlange_.front());
      schlange_.pop_front();
    }
    if (zeile.zuLang) {
      Status("line " + NBoardZitat(zeile.text) + " is longer than " + std::to_string(kGroessteNBoardZeile) +
             " characters and is ignored");
    } else {
      Ausfuehren(zeile.text, zeile.pings);
    }
  }
}

TNBoardAnmeldung TNBoardSitzung::Anmeldung(uint64_t pings, std::string status) {
  return [this, pings, status, gemeldet = false](TSuchKontext* k) mutable {
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      if (k == nullptr) {
        laufend_ = nullptr;
        return true;
      }
      // A ping read after the command cancels its search.
      if (pings_ > pings) return false;
      laufend_ = k;
    }
    // The first search of the command says what the engine does.
    if (!gemeldet) Status(status);
    gemeldet = true;
    beschaeftigt_ = true;
    return true;
  };
}

void TNBoardSitzung::Untaetig() {
  if (!beschaeftigt_) return;
  beschaeftigt_ = false;
  Status(std::string(kName) + " is idle");
}

void TNBoardSitzung::Ausfuehren(std::string_view zeile, uint64_t pings) {
  const auto [befehl, rest] = Teilen(zeile);
  if (befehl == "nboard") {
    long version = 0;
    if (!GanzzahlLesen(rest, 0, 1000000, version)) version = 0;
    version_ = static_cast<int>(version);
    ausgabe_.Senden(std::string("set myname ") + kName);
    if (version_ != kProtokollVersion) {
      Status("nboard: protocol version " + NBoardZitat(rest) + " is not supported; " + kName + " speaks version 2");
    }
  } else if (befehl == "set") {
    Setzen(rest);
  } else if (befehl == "move") {
    ZugBefehl(rest);
  } else if (befehl == "go") {
    Go(pings);
  } else if (befehl == "hint") {
    Hint(rest, pings);
  } else if (befehl == "analyze") {
    Analyze(pings);
  } else if (befehl == "ping") {
    ausgabe_.Senden(rest.empty() ? std::string("pong") : "pong " + std::string(rest));
  } else if (befehl == "learn") {
    ausgabe_.Senden("learned");
  }
  // Anything else is ignored: peers print debug text.
}

void TNBoardSitzung::Setzen(std::string_view rest) {
  const auto [was, wert] = Teilen(rest);
  if (was == "depth") {
    long tiefe = 0;
    if (!GanzzahlLesen(wert, 1, kGroessteTiefe, tiefe)) {
      Status("set depth: " + NBoardZitat(wert) + " is not a depth from 1 to 60");
      return;
    }
    tiefe_ = tiefe;
  } else if (was == "contempt") {
    long kontempt = 0;
    if (!GanzzahlLesen(wert, -100000, 100000, kontempt)) {
      Status("set contempt: " + NBoardZitat(wert) + " is not a whole number");
      return;
    }
    kontempt_ = kontempt;
  } else if (was == "game") {
    TNBoardSpiel neu;
    std::string fehler;
    if (!SpielAusGgf(wert, neu, fehler)) {
      // The peer's board is not the old game any more: nothing is searched or played
      // until a game that can be read comes.
      spiel_ = TNBoardSpiel();
      keinSpiel_ = OhnePunkt(fehler);
      Status("set game: " + keinSpiel_ + "; there is no game until a set game that can be read");
      return;
    }
    spiel_ = std::move(neu);
    keinSpiel_.clear();
  }
}

void TNBoardSitzung::ZugBefehl(std::string_view rest) {
  if (!HatSpiel("move " + TextAusschnitt(rest))) return;
  TNBoardZugAngabe angabe;
  std::string fehler;
  if (!NBoardZugLesen(rest, angabe, fehler) || !spiel_.Eintragen(angabe, 0, fehler)) {
    Status("move " + TextAusschnitt(rest) + ": " + OhnePunkt(fehler) + "; the game stays as it was");
  }
}

bool TNBoardSitzung::HatSpiel(const std::string& befehl) {
  if (keinSpiel_.empty()) return true;
  Status(befehl + ": there is no game, the last set game was refused (" + keinSpiel_ + ")");
  return false;
}

bool TNBoardSitzung::Suchbar(const char* befehl) {
  if (!HatSpiel(befehl)) return false;
  if (spiel_.IstBeendet()) {
    Status(std::string(befehl) + ": the game is over");
    return false;
  }
  return true;
}

void TNBoardSitzung::Go(uint64_t pings) {
  if (!Suchbar("go")) return;
  if (spiel_.MussPassen()) {
    ausgabe_.Senden("=== PA");
    return;
  }
  // Depth from the peer, else the clock, else the default level; a clock also bounds a
  // fixed depth.
  TNBoardZugWahl wahl;
  const int farbe = spiel_.AmZug();
  const int64_t rest = spiel_.Restzeit(farbe);
  wahl.tiefe = static_cast<int>(tiefe_);
  wahl.rest = rest;
  wahl.expertVerbraucht = spiel_.VerbrauchteZeit(farbe);
  if (tiefe_ > 0) {
    wahl.stufe = TiefenStufe(tiefe_);
    if (rest >= 0) wahl.zeitLimit = TNBoardSuche::PartieZeitlimit(spiel_.Stellung(), rest);
  } else if (rest >= 0) {
    wahl.stufe = kUhrStufe;
    wahl.zeitLimit = TNBoardSuche::PartieZeitlimit(spiel_.Stellung(), rest);
  } else {
    wahl.stufe = vorgabeStufe_;
    // Whole seconds, as the game clock gives them.
    wahl.verbraucht = spiel_.VerbrauchteZeit(farbe) / 1000 * 1000;
  }
  const std::string antwort = suche_.Zug(spiel_, wahl, Anmeldung(pings, std::string(kName) + " is thinking"));
  // The answer comes last (the peer clears its status after it); a stopped search has none.
  Untaetig();
  if (!antwort.empty()) ausgabe_.Senden(antwort);
}

int TNBoardSitzung::HinweisStufe() const {
  if (tiefe_ > 0) return TiefenStufe(tiefe_);
  return IstTiefenStufe(vorgabeStufe_) ? vorgabeStufe_ : kHinweisVorgabeStufe;
}

void TNBoardSitzung::Hint(std::string_view rest, uint64_t pings) {
  long anzahl = 0;
  if (!GanzzahlLesen(rest, 1, 64, anzahl)) {
    Status("hint: " + NBoardZitat(rest) + " is not a number of moves from 1 to 64");
    return;
  }
  if (!Suchbar("hint")) return;
  if (spiel_.MussPassen()) {
    Status("hint: the side to move has no legal move and must pass");
    return;
  }
  suche_.Hinweise(spiel_, HinweisStufe(), static_cast<int>(anzahl),
                  Anmeldung(pings, std::string(kName) + " is analysing the position"), static_cast<int>(tiefe_));
  Untaetig();
}

void TNBoardSitzung::Analyze(uint64_t pings) {
  if (!HatSpiel("analyze")) return;
  suche_.Analyse(spiel_, HinweisStufe(), Anmeldung(pings, std::string(kName) + " is analysing the game"),
                 static_cast<int>(tiefe_));
  Untaetig();
}
