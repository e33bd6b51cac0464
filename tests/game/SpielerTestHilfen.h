// Stand-ins for the players' surroundings: a message target that collects what is posted,
// a message box that records and answers from a script, and a board observer that keeps
// the input player as the board window does.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "board/StellungBeobachter.h"
#include "platform/MeldungsBox.h"
#include "platform/NachrichtenZiel.h"

namespace spielerhilfen {

class TTestZiel : public TNachrichtenZiel {
 public:
  bool Posten(uint32_t nachricht) override {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (!nimmtAn) return false;
    nachrichten_.push_back(nachricht);
    return true;
  }
  std::vector<uint32_t> Nachrichten() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return nachrichten_;
  }
  bool nimmtAn = true;

 private:
  mutable std::mutex mutex_;
  std::vector<uint32_t> nachrichten_;
};

struct TBoxAufruf {
  std::string text;
  TBoxKnoepfe knoepfe;
  TBoxSymbol symbol;
};

// Answers from `antworten` in order, then with `sonst`.
class TTestBox : public TMeldungsBox {
 public:
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override {
    aufrufe.push_back({text, knoepfe, symbol});
    if (antworten.empty()) return sonst;
    const TBoxAntwort antwort = antworten.front();
    antworten.pop_front();
    return antwort;
  }
  std::vector<TBoxAufruf> aufrufe;
  std::deque<TBoxAntwort> antworten;
  TBoxAntwort sonst = TBoxAntwort::Ok;
};

// Records what the position forwards and keeps the waiting human as the board does.
class TTestBeobachter : public TStellungBeobachter {
 public:
  void StellungGeaendert(const TStellung&) override {}
  void ZugGespielt(const TStellung&, const TZug&) override {}
  void MenschWartet(TMensch* mensch) override {
    eingabeSpieler = mensch;
    wartend.push_back(mensch);
  }
  void KandidatZeigen(const TZug& zug) override { kandidaten.push_back(zug); }

  TMensch* eingabeSpieler = nullptr;
  std::vector<TMensch*> wartend;
  std::vector<TZug> kandidaten;
};

}  // namespace spielerhilfen
