// The players of an engine match.
#include "tools/MatchSpieler.h"

#include <algorithm>
#include <cstdlib>

#include "search/AnalyseLoeser.h"
#include "search/ExpertSuche.h"
#include "search/ExpertZeit.h"
#include "search/HashTableGenerator.h"
#include "search/Spielstaerke.h"
#include "search/WurzelSuche.h"

namespace {

// A level of the computer player: its root decision with a table of its own, no book,
// no variation, on the real clock (the per-game levels count the game's time).
class TStufenSpieler : public TMatchSpieler {
 public:
  TStufenSpieler(int stufe, int hashIndex) : stufe_(stufe), hashIndex_(hashIndex) {}

  int Zug(const TStellung& stellung, int farbe, int64_t verbrauchtMs) override {
    TSuchKontext k;
    k.wurzel = stellung;
    k.farbe = farbe;
    k.stufe = stufe_;
    k.hashIndex = hashIndex_;
    k.tabelle = &pool_.GetTable(hashIndex_);
    k.verbrauchteZeit = [verbrauchtMs] { return verbrauchtMs; };
    return SucheAusfuehren(k).zug.feld;
  }
  int64_t PartieZeit() const override {
    return IstPartieZeitStufe(stufe_) ? int64_t{60000} * kMinutenProPartie[static_cast<size_t>(stufe_ - 12)] : -1;
  }

 private:
  int stufe_;
  int hashIndex_;
  THashTableGenerator pool_;
};

// The Expert search with its table kept from move to move.
class TExpertSpieler : public TMatchSpieler {
 public:
  enum class TArt { ZugZeit, PartieZeit, Tiefe };
  TExpertSpieler(TArt art, double wert, int threads, int selekt, const TMusterBewertung* muster)
      : art_(art), wert_(wert), threads_(threads), selekt_(selekt) {
    suche_.ThreadsSetzen(threads);
    suche_.MusterSetzen(muster);
  }

  // Each game from an empty table, so that a game depends on its opening alone.
  void NeuePartie() override { suche_.Leeren(); }

  int Zug(const TStellung& stellung, int farbe, int64_t verbrauchtMs) override {
    const TAnalyseSeiten s = TAnalyseLoeser::Seiten(stellung, farbe);
    TExpertAuftrag a;
    a.eigen = s.eigen;
    a.gegner = s.gegner;
    switch (art_) {
      case TArt::ZugZeit:
        ExpertZugZeit(a, static_cast<int64_t>(wert_ * 1000.0), threads_);
        break;
      case TArt::PartieZeit:
        ExpertPartieZeit(a, PartieZeit(), verbrauchtMs, stellung.Leer(), threads_);
        break;
      case TArt::Tiefe:
        a.maxTiefe = static_cast<int>(wert_);
        break;
    }
    a.selekt = selekt_;
    return suche_.Suchen(a).zug;
  }
  int64_t PartieZeit() const override {
    return art_ == TArt::PartieZeit ? static_cast<int64_t>(wert_ * 60000.0) : -1;
  }

 private:
  TArt art_;
  double wert_;
  int threads_;
  int selekt_;
  TExpertSuche suche_;
};

// A positive number at the start of `text`, the rest after it in `rest`.
bool ZahlAmAnfang(const std::string& text, double& wert, std::string& rest) {
  char* ende = nullptr;
  wert = std::strtod(text.c_str(), &ende);
  if (ende == text.c_str() || !(wert > 0.0) || wert > 1e6) return false;
  rest = ende;
  return true;
}

}  // namespace

std::unique_ptr<TMatchSpieler> MatchSpielerErzeugen(const std::string& name, int hashIndex,
                                                    const TMusterBewertung* muster, std::string& fehler) {
  fehler = "'" + name + "' names no player (" + kMatchSpielerNamen + ")";
  const size_t doppelpunkt = name.find(':');
  if (doppelpunkt == std::string::npos) return nullptr;
  const std::string art = name.substr(0, doppelpunkt);
  double wert = 0.0;
  std::string rest;
  if (art == "level") {
    char* ende = nullptr;
    const long stufe = std::strtol(name.c_str() + doppelpunkt + 1, &ende, 10);
    if (ende == name.c_str() + doppelpunkt + 1 || *ende != '\0' || stufe < 0 || stufe >= kAnzahlSpielstaerken) {
      fehler = "'" + name + "': a level is 0 to 21";
      return nullptr;
    }
    return std::make_unique<TStufenSpieler>(static_cast<int>(stufe), hashIndex);
  }
  if (!ZahlAmAnfang(name.substr(doppelpunkt + 1), wert, rest)) return nullptr;
  // Optional suffixes: @THREADS, then %CONFIDENCE of the selectivity.
  long threads = 1, prozent = kExpertSelektProzent[1];
  if (!rest.empty() && rest[0] == '@') {
    char* ende = nullptr;
    threads = std::strtol(rest.c_str() + 1, &ende, 10);
    if (ende == rest.c_str() + 1 || threads < 1 || threads > TExpertSuche::kMaxThreads) {
      fehler = "'" + name + "': threads are @1 to @" + std::to_string(TExpertSuche::kMaxThreads);
      return nullptr;
    }
    rest = ende;
  }
  int selekt = 1;
  if (!rest.empty()) {
    char* ende = nullptr;
    prozent = rest[0] == '%' ? std::strtol(rest.c_str() + 1, &ende, 10) : 0;
    const auto* treffer = std::find(kExpertSelektProzent.begin(), kExpertSelektProzent.end(), prozent);
    if (rest[0] != '%' || ende == rest.c_str() + 1 || *ende != '\0' || treffer == kExpertSelektProzent.end()) {
      fehler = "'" + name + "': a selectivity is %73, %87, %95, %98, %99 or %100";
      return nullptr;
    }
    selekt = static_cast<int>(treffer - kExpertSelektProzent.begin());
  }
  const int t = static_cast<int>(threads);
  if (art == "expert") return std::make_unique<TExpertSpieler>(TExpertSpieler::TArt::ZugZeit, wert, t, selekt, muster);
  if (art == "expert-game") {
    return std::make_unique<TExpertSpieler>(TExpertSpieler::TArt::PartieZeit, wert, t, selekt, muster);
  }
  if (art == "expert-depth" && wert == static_cast<int>(wert) && wert <= 60) {
    return std::make_unique<TExpertSpieler>(TExpertSpieler::TArt::Tiefe, wert, t, selekt, muster);
  }
  return nullptr;
}
