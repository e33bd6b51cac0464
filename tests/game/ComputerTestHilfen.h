// Stand-ins for the computer player's surroundings: an environment with a real table pool,
// a small book and a collecting analysis queue behind a lock of its own (as the
// controller's analysis lock), a message target that counts what is posted, a fast clock,
// a watchdog that ends the program instead of letting a deadlocked test hang, and the
// positions and reference checks the computer tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/StellungInterface.h"
#include "eval/TabellenAufbau.h"
#include "game/ComputerUmgebung.h"
#include "game/ThreadComputerzug.h"
#include "platform/KritischerAbschnitt.h"
#include "platform/NachrichtenZiel.h"
#include "platform/TickZaehler.h"
#include "reference/ReferenzAbgleich.h"
#include "reference/ReferenzBrett.h"
#include "search/BuchZugriff.h"
#include "search/HashTableGenerator.h"
#include "search/Meldungen.h"
#include "search/MeldungsZiel.h"
#include "search/SuchKontext.h"

namespace computerhilfen {

// A book of (position key, colour to move) -> (value, depth).
class TTestBuch : public TBuchZugriff {
 public:
  void Eintragen(const TStellung& stellung, int farbe, int32_t wert, int32_t tiefe) {
    eintraege_[{stellung.Schluessel(), farbe}] = {wert, tiefe};
  }
  bool Suchen(const TStellung& stellung, int farbe) override {
    const auto it = eintraege_.find({stellung.Schluessel(), farbe});
    if (it == eintraege_.end()) return false;
    letzter_ = it->second;
    return true;
  }
  int32_t LetzterWert() const override { return letzter_.first; }
  int32_t LetzteTiefe() const override { return letzter_.second; }

 private:
  std::map<std::pair<std::array<uint32_t, 4>, int>, std::pair<int32_t, int32_t>> eintraege_;
  std::pair<int32_t, int32_t> letzter_{0, 0};
};

// What the controller offers: the pool, the book, the clock's used time, and the analysis
// queue, which here keeps every line (an analysis window is always attached).
class TTestUmgebung : public TComputerUmgebung {
 public:
  THashTable& Tabelle(int hashIndex) override {
    std::lock_guard<std::mutex> sperre(mutex_);
    tabellenAnfragen_.push_back(hashIndex);
    return generator_.GetTable(hashIndex);
  }
  TBuchZugriff* Buch() override { return buch; }
  int64_t VerbrauchteZeit(int) override { return verbraucht.load(); }
  void AnalyseZeileAnhaengen(const std::string& zeile) override {
    TKritischerAbschnitt::TSperre sperre(analyseSperre);
    std::lock_guard<std::mutex> datenSperre(mutex_);
    zeilen_.push_back(zeile);
    hoechstensSuchen_ = std::max(hoechstensSuchen_, TThreadComputerzug::SuchenImGang());
  }

  std::vector<std::string> Zeilen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return zeilen_;
  }
  size_t AnzahlZeilen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return zeilen_.size();
  }
  std::vector<int> TabellenAnfragen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return tabellenAnfragen_;
  }
  // The most searches that ran while a line arrived.
  int32_t HoechstensSuchen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return hoechstensSuchen_;
  }
  // The table the pool holds for an index (test thread, no search running).
  THashTable& PoolTabelle(int hashIndex) { return generator_.GetTable(hashIndex); }

  TBuchZugriff* buch = nullptr;
  std::atomic<int64_t> verbraucht{0};
  // Held around every line, as the controller's analysis lock.
  TKritischerAbschnitt analyseSperre;

 private:
  mutable std::mutex mutex_;
  THashTableGenerator generator_;
  std::vector<std::string> zeilen_;
  std::vector<int> tabellenAnfragen_;
  int32_t hoechstensSuchen_ = 0;
};

// Counts the messages posted to it, from any thread.
class TZaehlZiel : public TNachrichtenZiel {
 public:
  bool Posten(uint32_t nachricht) override {
    std::lock_guard<std::mutex> sperre(mutex_);
    nachrichten_.push_back(nachricht);
    return true;
  }
  size_t Zugmeldungen() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return static_cast<size_t>(std::count(nachrichten_.begin(), nachrichten_.end(), kWmUser));
  }
  size_t Anzahl() const {
    std::lock_guard<std::mutex> sperre(mutex_);
    return nachrichten_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<uint32_t> nachrichten_;
};

// Milliseconds of the steady clock times `faktor`: time levels pass that much faster.
class TSchnelleUhr : public TTickZaehler {
 public:
  explicit TSchnelleUhr(uint32_t faktor) : faktor_(faktor) {}
  uint32_t Ticks() const override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()) * faktor_);
  }

 private:
  uint32_t faktor_;
};

// A clock that shows what the test sets.
class TFesteUhr : public TTickZaehler {
 public:
  uint32_t Ticks() const override { return wert.load(); }
  std::atomic<uint32_t> wert{0};
};

// Ends the program with a message when the test has not finished in time, so that a
// deadlock fails the run instead of hanging it.
class TWachhund {
 public:
  explicit TWachhund(int sekunden = 120) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    name_ = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "a test";
    thread_ = std::thread([this, sekunden] {
      std::unique_lock<std::mutex> sperre(mutex_);
      if (!bedingung_.wait_for(sperre, std::chrono::seconds(sekunden), [this] { return fertig_; })) {
        std::fprintf(stderr, "FAILED: %s did not finish within %d s (deadlock?)\n", name_.c_str(), sekunden);
        std::fflush(stderr);
        std::_Exit(1);
      }
    });
  }
  ~TWachhund() {
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      fertig_ = true;
    }
    bedingung_.notify_all();
    thread_.join();
  }

 private:
  std::string name_;
  std::mutex mutex_;
  std::condition_variable bedingung_;
  bool fertig_ = false;
  std::thread thread_;
};

// Polls until the condition holds; false after `sekunden`.
inline bool WartenBis(const std::function<bool()>& bedingung, int sekunden = 60) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  while (!bedingung()) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// Threads of this process.
inline int AnzahlThreads() {
  DIR* verzeichnis = ::opendir("/proc/self/task");
  if (verzeichnis == nullptr) return -1;
  int anzahl = 0;
  while (const dirent* eintrag = ::readdir(verzeichnis)) {
    if (eintrag->d_name[0] != '.') ++anzahl;
  }
  ::closedir(verzeichnis);
  return anzahl;
}

// Waits until the process has no more threads than `anzahl` (a joined thread may leave
// its entry for a moment).
inline bool ThreadsZurueckAuf(int anzahl) {
  return WartenBis([anzahl] { return AnzahlThreads() <= anzahl; }, 10);
}

inline std::unique_ptr<TStellungInterface> Interface(const TStellung& stellung) {
  auto s = std::make_unique<TStellungInterface>();
  *s = stellung;
  return s;
}

inline std::unique_ptr<TStellungInterface> Interface(const TReferenzBrett& brett) {
  return Interface(StellungAusBrett(brett));
}

inline bool IstLegalIn(const TStellung& stellung, const TZug& zug) {
  if (zug.IstNull() || zug.feld < 0 || zug.feld > 63 || (zug.farbe != 1 && zug.farbe != 2)) return false;
  return BrettAusStellung(stellung).IstLegal(zug.feld, zug.farbe);
}

inline TStellung Gespielt(const TStellung& stellung, const TZug& zug) {
  TReferenzBrett brett = BrettAusStellung(stellung);
  brett.ZugAusfuehren(zug.feld, zug.farbe);
  return StellungAusBrett(brett);
}

// Positions of seeded random games with empties in [minLeer, maxLeer] where the side to
// move has at least `minZuege` moves.
inline std::vector<TReferenzSpielstand> Mittelspiele(int minLeer, int maxLeer, size_t minZuege, uint32_t saat = 7) {
  std::vector<TReferenzSpielstand> auswahl;
  for (const TReferenzSpielstand& p : ZufallsSpielstaende(saat, 40)) {
    const int leer = p.brett.LeereFelder();
    if (leer >= minLeer && leer <= maxLeer && p.brett.LegaleZuege(p.farbe).size() >= minZuege) auswahl.push_back(p);
  }
  return auswahl;
}

// The first lines of a search as an independent context writes them: start, initial and
// quiet evaluation, and the empty line.
inline std::vector<std::string> Kopfzeilen(const TStellung& stellung, int farbe, int hashIndex, THashTable* tabelle) {
  struct TSammler : TMeldungsZiel {
    void ZeileHinzufuegen(const std::string& zeile) override { zeilen.push_back(zeile); }
    std::vector<std::string> zeilen;
  } sammler;
  TSuchKontext k;
  k.wurzel = stellung;
  k.farbe = farbe;
  k.hashIndex = hashIndex;
  k.tabelle = tabelle;
  k.meldungen = &sammler;
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
  MeldeStart(k);
  MeldeBewertung(k);
  return sammler.zeilen;
}

inline bool BeginntMit(const std::string& text, const std::string& anfang) { return text.rfind(anfang, 0) == 0; }

inline size_t Zaehlen(const std::vector<std::string>& zeilen, const std::string& teil, size_t ab = 0) {
  size_t n = 0;
  for (size_t i = ab; i < zeilen.size(); ++i)
    if (zeilen[i].find(teil) != std::string::npos) ++n;
  return n;
}

// The move text of the last result line ("Only move: ..", "Random move: ..", "Move selected: ..").
inline std::string LetzterErgebnisZug(const std::vector<std::string>& zeilen) {
  for (size_t i = zeilen.size(); i-- > 0;) {
    for (const char* label : {"Only move: ", "Random move: ", "Move selected: "}) {
      if (BeginntMit(zeilen[i], label)) return zeilen[i].substr(std::string(label).size());
    }
  }
  return "";
}

}  // namespace computerhilfen
