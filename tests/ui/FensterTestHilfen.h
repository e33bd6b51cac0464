// What the tests of the notation, analysis and clock windows share: a tick counter the
// test sets, a message box that answers OK, a message queue that the test pumps into the
// controller, and a controller for two humans without book.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "game/Spielleitung.h"
#include "platform/MeldungsBox.h"
#include "platform/NachrichtenZiel.h"
#include "platform/TickZaehler.h"
#include "ui/ReversiApp.h"
#include "ui/UiTestHilfen.h"

namespace fensterhilfen {

// Milliseconds as the test sets them.
class TTestTicks : public TTickZaehler {
 public:
  uint32_t Ticks() const override { return wert.load(); }
  void Weiter(uint32_t ms) { wert += ms; }
  std::atomic<uint32_t> wert{1000};
};

// Answers every box with OK and counts them.
class TOkBox : public TMeldungsBox {
 public:
  TBoxAntwort Zeigen(const std::string&, TBoxKnoepfe, TBoxSymbol) override {
    ++anzahl;
    return TBoxAntwort::Ok;
  }
  int anzahl = 0;
};

// Collects the posted messages; Abarbeiten hands them to the controller in order.
class TSchlange : public TNachrichtenZiel {
 public:
  bool Posten(uint32_t nachricht) override {
    std::lock_guard<std::mutex> sperre(mutex);
    nachrichten.push_back(nachricht);
    return true;
  }
  // Number of messages handled.
  int Abarbeiten(TSpielleitung& leitung) {
    int n = 0;
    for (;;) {
      uint32_t nachricht;
      {
        std::lock_guard<std::mutex> sperre(mutex);
        if (nachrichten.empty()) return n;
        nachricht = nachrichten.front();
        nachrichten.pop_front();
      }
      if (nachricht == kWmUser) leitung.AusstehendenZugSpielen();
      if (nachricht == kWmAnalyseZeile) leitung.AnalyseZeileAbholen();
      ++n;
    }
  }

 private:
  std::mutex mutex;
  std::deque<uint32_t> nachrichten;
};

// A controller for two humans (or, with `computer1`, the program's computer at the
// lowest level as colour 1, thinking on the opponent's time), no book, the test's ticks for two humans. Colour 1 moves first between humans, the human
// against the computer (so that the computer's first move is searched, with a reply to
// think about). The settings must be a scratch store.
class TMenschenPartie {
 public:
  explicit TMenschenPartie(bool computer1 = false) {
    TabellenSicherstellen();
    const char* schluessel = "Konfiguration Spieler";
    SchreibeText(schluessel, "Spieler 1", computer1 ? "Computer" : "Mensch");
    SchreibeText(schluessel, "Spieler 2", "Mensch");
    SchreibeZahl(schluessel, "Anzug", computer1 ? 2 : 0);
    SchreibeZahl(schluessel, "Spielstaerke 1", 0);
    SchreibeZahl(schluessel, "Variation 1", 0);
    SchreibeZahl(schluessel, "Permanent Brain 1", 1);
    SchreibeZahl(schluessel, "Eroeffnungsbuch 1", 0);
    SchreibeZahl(schluessel, "Hashgroesse 1", 1);
    TSpielleitungsRahmen rahmen;
    rahmen.ziel = &schlange;
    rahmen.box = &box;
    rahmen.buchDatei = "";
    if (!computer1) rahmen.ticks = &ticks;
    leitung = std::make_unique<TSpielleitung>(rahmen);
  }
  ~TMenschenPartie() {
    if (gSpielleitung == leitung.get()) gSpielleitung = nullptr;
  }

  // The asked colour plays `feld` after `sekunden` seconds on its clock.
  void Ziehen(int feld, uint32_t sekunden = 0) {
    ticks.Weiter(sekunden * 1000);
    leitung->ZugVerarbeiten({leitung->AktiverSpieler(), feld});
    schlange.Abarbeiten(*leitung);
  }

  TTestTicks ticks;
  TOkBox box;
  TSchlange schlange;
  std::unique_ptr<TSpielleitung> leitung;
};

}  // namespace fensterhilfen
