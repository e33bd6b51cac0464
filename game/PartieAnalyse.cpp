// The game review: the record replayed into positions, one search per position on
// whichever worker is free (the most expensive first), results under the mutex.
#include "game/PartieAnalyse.h"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "search/EndspielStellung.h"
#include "search/EndspielSuche.h"

TPartieAnalyse::TPartieAnalyse(const TPartie& partie, const TPruefungsOptionen& optionen, TPartieAnalyseZiel* ziel)
    : optionen_(optionen), ziel_(ziel) {
  // 1. The entries up to the first one that does not continue a legal game, from the
  //    record's start.
  TStellung stellung = partie.StellungBeiIndex(0);
  std::vector<TStellung> stellungen{stellung};
  eintraege_.push_back(TPartieEintrag{});
  for (int k = 1; k <= partie.Anzahl(); ++k) {
    const TPartieEintrag& e = partie.Eintrag(k);
    if (e.farbe != 1 && e.farbe != 2) break;
    if (e.pass) {
      if (stellung.HatZug(e.farbe) || !stellung.HatZug(Gegner(e.farbe))) break;
    } else {
      if (e.feld < 0 || e.feld >= kAnzahlFelder || !stellung.IstLegal(e.feld, e.farbe)) break;
      stellung.ZugAusfuehren(e.Zug());
    }
    eintraege_.push_back(e);
    stellungen.push_back(stellung);
  }
  // 2. What each position is, and the searches it needs.
  const int n = Anzahl();
  ergebnisse_.resize(n + 1);
  for (int k = 0; k <= n; ++k) {
    TPositionsWert& w = ergebnisse_[k];
    const TStellung& s = stellungen[k];
    if (k < n) {
      const TPartieEintrag& naechster = eintraege_[k + 1];
      w.farbe = naechster.farbe;
      if (naechster.pass) {
        w.art = TPositionsWert::TArt::Pass;
        continue;
      }
      w.art = TPositionsWert::TArt::Zug;
      w.gespielt = naechster.Zug();
    } else {
      // The last position: whoever can move, the game's result when nobody can.
      int farbe = n > 0 ? Gegner(eintraege_[n].farbe) : (partie.StartFarbe() != 0 ? partie.StartFarbe() : 1);
      if (!s.HatZug(farbe)) farbe = Gegner(farbe);
      if (s.Leer() == 0 || !s.HatZug(farbe)) {
        w.art = TPositionsWert::TArt::SpielEnde;
        w.farbe = 1;
        w.besterWert = EndspielErgebnis(TEndspielStellung(s), 1);
        w.exakt = true;
        w.fertig = true;
        if (k > 0 && ergebnisse_[k - 1].art == TPositionsWert::TArt::Pass) Eintragen(k, w);
        continue;
      }
      w.art = TPositionsWert::TArt::Ende;
      w.farbe = farbe;
    }
    auftraege_.push_back(TAuftrag{k, s, w.farbe, w.gespielt});
  }
  // 3. The most expensive first, so that the workers end together: the exact solves by
  //    falling empties, then the midgame searches.
  std::vector<int> reihe(auftraege_.size());
  std::iota(reihe.begin(), reihe.end(), 0);
  auto exakt = [this](int a) { return auftraege_[a].stellung.Leer() <= optionen_.exaktAb; };
  std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
    if (exakt(a) != exakt(b)) return exakt(a);
    return exakt(a) && auftraege_[a].stellung.Leer() > auftraege_[b].stellung.Leer();
  });
  offen_.assign(reihe.begin(), reihe.end());
}

TPartieAnalyse::~TPartieAnalyse() {
  Abbrechen();
  Warten();
}

bool TPartieAnalyse::Starten() {
  std::lock_guard<std::mutex> sperre(mutex_);
  if (gestartet_) return false;
  gestartet_ = true;
  const int anzahl = std::clamp(optionen_.arbeiter, 1, std::max(1, AnzahlGesamt()));
  for (int i = 0; i < anzahl; ++i) {
    auto arbeiter = std::make_unique<TArbeiter>(*this, optionen_);
    arbeiter->PrioritaetSetzen(TPrioritaet::UnterNormal);
    if (!arbeiter->Starten()) break;
    arbeiter_.push_back(std::move(arbeiter));
  }
  return !arbeiter_.empty() || AnzahlGesamt() == 0;
}

void TPartieAnalyse::Abbrechen() {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    abgebrochen_ = true;
    for (auto& arbeiter : arbeiter_) arbeiter->bewerter.Abbrechen();
  }
  wecker_.notify_all();
}

void TPartieAnalyse::Pausieren(bool pause) {
  {
    std::lock_guard<std::mutex> sperre(mutex_);
    if (pause_ == pause) return;
    pause_ = pause;
    if (pause) {
      for (auto& arbeiter : arbeiter_) arbeiter->bewerter.Abbrechen();
    }
  }
  wecker_.notify_all();
}

void TPartieAnalyse::Warten() {
  // The workers are only added under the mutex by Starten, on this same thread.
  for (auto& arbeiter : arbeiter_) arbeiter->WartenAufEnde();
}

void TPartieAnalyse::Ausfuehren() {
  Starten();
  Warten();
}

bool TPartieAnalyse::Fertig() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return fertig_ == AnzahlGesamt();
}

bool TPartieAnalyse::Abgebrochen() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return abgebrochen_;
}

int TPartieAnalyse::AnzahlFertig() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return fertig_;
}

bool TPartieAnalyse::WartenBisRuhig(int ms) const {
  std::unique_lock<std::mutex> sperre(mutex_);
  return ruheMeldung_.wait_for(sperre, std::chrono::milliseconds(ms),
                               [this] { return ruhend_ == static_cast<int>(arbeiter_.size()); });
}

std::vector<TPositionsWert> TPartieAnalyse::Ergebnisse() const {
  std::lock_guard<std::mutex> sperre(mutex_);
  return ergebnisse_;
}

void TPartieAnalyse::Eintragen(int k, const TPositionsWert& wert) {
  ergebnisse_[k] = wert;
  // A pass before it: the same discs with the other side to move.
  if (k > 0 && ergebnisse_[k - 1].art == TPositionsWert::TArt::Pass) {
    TPositionsWert& pass = ergebnisse_[k - 1];
    pass.besterWert = pass.farbe == wert.farbe ? wert.besterWert : -wert.besterWert;
    pass.exakt = wert.exakt;
    pass.fertig = true;
  }
}

void TPartieAnalyse::Arbeiten(TArbeiter& arbeiter) {
  for (;;) {
    int auftrag;
    {
      std::unique_lock<std::mutex> sperre(mutex_);
      if (pause_ && !abgebrochen_) {
        ++ruhend_;
        ruheMeldung_.notify_all();
        wecker_.wait(sperre, [this] { return abgebrochen_ || !pause_; });
        --ruhend_;
      }
      if (abgebrochen_ || offen_.empty()) {
        ++ruhend_;
        ruheMeldung_.notify_all();
        return;
      }
      auftrag = offen_.front();
      offen_.pop_front();
      // Under the mutex, where pause and cancel reach the solver: a fresh one for an exact
      // position, so that its best move does not depend on which worker had what before.
      if (auftraege_[auftrag].stellung.Leer() <= optionen_.exaktAb) arbeiter.bewerter.LoeserErneuern();
      // A pause or cancel after this point aborts this search.
      arbeiter.bewerter.AbbruchZuruecksetzen();
    }
    const TAuftrag& a = auftraege_[auftrag];
    TPositionsWert wert;
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      wert = ergebnisse_[a.index];
    }
    const bool ok = PositionBewerten(arbeiter.bewerter, a.stellung, a.farbe, a.gespielt, optionen_, wert);
    int fertig = 0;
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      // A result that arrives after a pause was asked for waits with the others, so that
      // nothing is done once Pausieren has returned.
      if (ok && !pause_) {
        Eintragen(a.index, wert);
        fertig = ++fertig_;
      } else if (!abgebrochen_) {
        offen_.push_front(auftrag);  // paused: again later
      }
    }
    if (fertig > 0 && ziel_ != nullptr) ziel_->PositionFertig(fertig, AnzahlGesamt());
  }
}

bool TPartieAnalyse::PositionBewerten(TZugBewerter& b, const TStellung& stellung, int farbe, const TZug& gespielt,
                                      const TPruefungsOptionen& optionen, TPositionsWert& wert) {
  b.Beginnen(stellung, farbe);
  const int n = b.Anzahl();
  if (n == 0) return false;
  const int g = gespielt.IstNull() ? 0 : b.Index(gespielt.feld);
  std::vector<int> reihe(n);
  std::iota(reihe.begin(), reihe.end(), 1);
  int bester = 0;
  int32_t besterWert = 0, gespielterWert = 0;
  // One pass over the moves: the played one in the full window (its value is wanted),
  // every other one above the best so far, so only a better move gets its value.
  auto durchgang = [&](int tiefe) {
    b.Altern();
    const int32_t grenze = TZugBewerter::FensterGrenze(tiefe);
    bester = 0;
    for (int i : reihe) {
      const int32_t alpha = i == g || bester == 0 ? -grenze : besterWert;
      int32_t v = 0;
      if (!b.Bewerten(i, tiefe, alpha, grenze, v)) return false;
      if (i == g) gespielterWert = v;
      if (bester == 0 || v > besterWert) {
        bester = i;
        besterWert = v;
      }
    }
    // A tie goes to the move played.
    if (g != 0 && gespielterWert >= besterWert) bester = g;
    // The next pass starts with the best move.
    const auto vorn = std::find(reihe.begin(), reihe.end(), bester);
    std::rotate(reihe.begin(), vorn, vorn + 1);
    return true;
  };
  const bool exakt = stellung.Leer() <= optionen.exaktAb;
  TZugWerte buchWerte;
  if (!exakt && b.MitExpert() && b.BuchWerte(buchWerte)) {
    // The book knows every move: its values, the played move's among them.
    bester = 1;
    for (int i = 1; i <= n; ++i) {
      if (buchWerte.wert[b.Zug(i).feld] > buchWerte.wert[b.Zug(bester).feld]) bester = i;
    }
    besterWert = buchWerte.wert[b.Zug(bester).feld];
    gespielterWert = g != 0 ? buchWerte.wert[b.Zug(g).feld] : besterWert;
    if (g != 0 && gespielterWert >= besterWert) bester = g;
  } else if (!exakt && b.MitExpert()) {
    TZug zug;
    if (!b.ExpertWurzel(optionen.tiefe, g, besterWert, zug, gespielterWert)) return false;
    bester = b.Index(zug.feld);
    // The played move's own search may value it above the root's best (selective searches
    // of a ply less): then it is the best move found, and loses nothing.
    if (g != 0 && gespielterWert >= besterWert) {
      bester = g;
      besterWert = gespielterWert;
    }
  } else if (exakt) {
    // The solver gives the root's value and a best move; the move played needs its own
    // solve only when it is another one.
    TZug zug;
    if (!b.WurzelExakt(besterWert, zug)) return false;
    bester = b.Index(zug.feld);
    if (g != 0 && g != bester && !b.Bewerten(g, kBisZumEnde, -kUnendlich, kUnendlich, gespielterWert)) return false;
    if (g == bester) gespielterWert = besterWert;
    if (g != 0 && gespielterWert >= besterWert) bester = g;
  } else {
    for (int tiefe = optionen.tiefe % 2 == 0 ? 2 : 1; tiefe <= optionen.tiefe; tiefe += 2) {
      if (!durchgang(tiefe)) return false;
    }
  }
  wert.farbe = farbe;
  wert.bester = b.Zug(bester);
  wert.besterWert = besterWert;
  wert.gespielterWert = g != 0 ? gespielterWert : besterWert;
  wert.exakt = exakt;
  wert.fertig = true;
  return true;
}
