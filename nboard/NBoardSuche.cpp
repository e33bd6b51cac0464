// The protocol's searches: the root decision for go, hints, the values of a game.
#include "nboard/NBoardSuche.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/Konstanten.h"
#include "nboard/HinweisSuche.h"
#include "nboard/NBoardMelder.h"
#include "nboard/NBoardText.h"
#include "search/Meldungen.h"
#include "search/Spielstaerke.h"
#include "search/SuchKonstanten.h"
#include "search/WurzelSuche.h"
#include "search/ExpertStufe.h"
#include "search/ExpertWurzel.h"
#include "search/ExpertZeit.h"
#include "search/AnalyseLoeser.h"

namespace {

constexpr int32_t kStartLeer = 60;  // empties of the start position
// The per-game level whose allocation PartieZeitlimit borrows: the one with the most time.
constexpr int kLaengstePartieStufe = 17;

void Spielen(TStellung& stellung, const TZug& zug) {
  stellung.SteineUmdrehen(zug.feld, zug.farbe);
  stellung.SteinSetzen(zug.feld, zug.farbe);
}

std::string Sekunden(uint32_t millisekunden) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%.2f", static_cast<double>(millisekunden) / 1000.0);
  return puffer;
}

// The depth field of a hint line.
std::string TiefenText(int modus, int32_t tiefe) {
  if (modus == kModusExakt) return "100%";
  if (modus == kModusSiegVerlust) return "100%W";
  return std::to_string(tiefe);
}

// The move and, when known, the reply: "F5D6"; a reply of the mover after the
// opponent's pass is written after "PA".
std::string Variante(const THinweisZug& z) {
  std::string pv = NBoardZugText(z.zug);
  if (z.antwort.IstNull()) return pv;
  if (z.antwort.farbe == z.zug.farbe) pv += "PA";
  return pv + NBoardZugText(z.antwort);
}

// A finished game for `farbe`: the disc difference, the empty squares to the winner.
double Endergebnis(const TStellung& stellung, int farbe) {
  int32_t differenz = stellung.Steine1() - stellung.Steine2();
  if (differenz > 0) differenz += stellung.Leer();
  if (differenz < 0) differenz -= stellung.Leer();
  return farbe == kFarbe1 ? differenz : -differenz;
}

// Unregisters the context when the search is left, whichever way.
class TAbmeldung {
 public:
  explicit TAbmeldung(const TNBoardAnmeldung& anmelden) : anmelden_(anmelden) {}
  ~TAbmeldung() { anmelden_(nullptr); }
  TAbmeldung(const TAbmeldung&) = delete;
  TAbmeldung& operator=(const TAbmeldung&) = delete;

 private:
  const TNBoardAnmeldung& anmelden_;
};

}  // namespace

TNBoardSuche::TNBoardSuche(TNBoardAusgabe& ausgabe, const TNBoardEinstellungen& einstellungen)
    : ausgabe_(ausgabe), einstellungen_(einstellungen) {
  if (einstellungen_.ticks == nullptr) einstellungen_.ticks = &SystemTicks();
  if (einstellungen_.expert) {
    expert_ = std::make_unique<TExpertSuche>();
    expert_->MusterSetzen(einstellungen_.muster);
    expert_->ThreadsSetzen(einstellungen_.threads);
  }
}

int32_t TNBoardSuche::PartieZeitlimit(const TStellung& stellung, int64_t rest) {
  // The allocation depends only on the time left and the empty squares: the longest
  // per-game level with its total less `rest` used gives it for any `rest` up to that total.
  TSuchKontext k;
  k.wurzel = stellung;
  k.stufe = kLaengstePartieStufe;
  const int64_t gesamt = static_cast<int64_t>(kMinutenProPartie[kLaengstePartieStufe - 12]) * 60 * 1000;
  const int64_t verbraucht = gesamt - std::clamp<int64_t>(rest, 0, gesamt);
  k.verbrauchteZeit = [verbraucht] { return verbraucht; };
  return Zeitlimit(k);
}

void TNBoardSuche::Einrichten(TSuchKontext& k, const TStellung& stellung, int farbe, int stufe, int variation) {
  k.ticks = einstellungen_.ticks;
  k.wurzel = stellung;
  k.farbe = farbe;
  k.stufe = stufe;
  k.hashIndex = einstellungen_.hashIndex;
  k.variation = variation;
  k.buchBenutzen = einstellungen_.buch != nullptr;
  k.buch = einstellungen_.buch;
  k.tabelle = &pool_.GetTable(einstellungen_.hashIndex);
  k.Zuruecksetzen();
  k.ReihenfolgeBauen();
}

bool TNBoardSuche::BuchEntscheidet(TSuchKontext& k, const TZugListe& liste) {
  if (!k.buchBenutzen || k.buch == nullptr || !k.buch->Suchen(k.wurzel, k.farbe)) return false;
  for (int i = 1; i <= liste.Anzahl(); ++i) {
    TStellung kind = k.wurzel;
    Spielen(kind, liste.Eintrag(i).zug);
    if (!k.buch->Suchen(kind, Gegner(k.farbe))) return false;
  }
  return true;
}

std::string TNBoardSuche::Zug(const TNBoardSpiel& spiel, const TNBoardZugWahl& wahl,
                              const TNBoardAnmeldung& anmelden) {
  if (expert_ != nullptr) return ExpertZug(spiel, wahl, anmelden);
  // 1. The context as the computer player's search thread sets it up.
  TSuchKontext k;
  Einrichten(k, spiel.Stellung(), spiel.AmZug(), wahl.stufe, einstellungen_.variation);
  const int64_t verbraucht = wahl.verbraucht;
  k.verbrauchteZeit = [verbraucht] { return verbraucht; };
  TZugListe liste;
  TNBoardMelder melder(ausgabe_, k, liste);
  k.beobachter = &melder;
  // 2. The time limit runs from now.
  k.zeitLimit = wahl.zeitLimit >= -1 ? wahl.zeitLimit : Zeitlimit(k);
  k.limitStart = k.Jetzt();
  if (!anmelden(&k)) return {};
  TWurzelErgebnis ergebnis;
  {
    TAbmeldung abmeldung(anmelden);
    // 3. The root decision.
    ergebnis = WurzelSuche(k, liste);
  }
  if (k.abbruch.load()) return {};
  // 4. The value of the decision, where the search gave one.
  std::string wert;
  if (liste.Anzahl() > 1 && k.wurzel.Leer() != kStartLeer) {
    int32_t w = 0;
    int modus = 0;
    if (melder.Ergebnis(w, modus)) {
      wert = NBoardWertText(ScheibenAusWert(w, modus));
    } else if (melder.Iterationen() == 0 && BuchEntscheidet(k, liste)) {
      wert = NBoardWertText(ScheibenAusWert(liste.Eintrag(1).wert, kModusBuch));
    }
  }
  melder.KnotenMelden();
  return "=== " + NBoardZugText(ergebnis.zug) + "/" + wert + "/" + Sekunden(k.Jetzt() - k.startTicks);
}

void TNBoardSuche::Hinweise(const TNBoardSpiel& spiel, int stufe, int anzahl, const TNBoardAnmeldung& anmelden,
                            int tiefe) {
  if (expert_ != nullptr) {
    ExpertHinweise(spiel, tiefe > 0 ? tiefe : kStufenTiefen[static_cast<size_t>(stufe)], anzahl, anmelden);
    return;
  }
  TSuchKontext k;
  Einrichten(k, spiel.Stellung(), spiel.AmZug(), stufe, 0);
  TZugListe liste;
  TNBoardMelder melder(ausgabe_, k, liste);
  k.beobachter = &melder;
  k.zeitLimit = -1;
  k.limitStart = k.Jetzt();
  if (!anmelden(&k)) return;
  TAbmeldung abmeldung(anmelden);
  const bool fertig = HinweiseSuchen(k, liste, anzahl, [this](const THinweisStand& stand) {
    for (const THinweisZug& z : stand.zuege) {
      const double scheiben = ScheibenAusWert(z.wert, stand.modus);
      if (stand.modus == kModusBuch) {
        ausgabe_.Senden("book " + NBoardZugText(z.zug) + " " + NBoardWertText(scheiben) + " 0 " +
                        std::to_string(z.tiefe));
      } else {
        ausgabe_.Senden("search " + Variante(z) + " " + NBoardWertText(scheiben) + " 0 " +
                        TiefenText(stand.modus, z.tiefe));
      }
    }
  });
  if (fertig) melder.KnotenMelden();
}

bool TNBoardSuche::Bewerten(const TStellung& stellung, int farbe, int stufe, const TNBoardAnmeldung& anmelden,
                            double& scheiben) {
  // Registered before anything is decided, so that a ping also stops the positions
  // that need no search.
  TSuchKontext k;
  if (!anmelden(&k)) return false;
  TAbmeldung abmeldung(anmelden);
  // 1. No move: the game is over, or the side passes and the other side's value counts.
  double vorzeichen = 1;
  if (!stellung.HatZug(farbe)) {
    if (!stellung.HatZug(Gegner(farbe))) {
      scheiben = Endergebnis(stellung, farbe);
      return !k.abbruch.load();
    }
    farbe = Gegner(farbe);
    vorzeichen = -1;
  }
  // 2. The book, or the deepening at the level, without a time limit.
  if (expert_ != nullptr) {
    const int tiefe = expertTiefe_ > 0 ? expertTiefe_ : kStufenTiefen[static_cast<size_t>(stufe)];
    if (!ExpertBewerten(stellung, farbe, tiefe, k, scheiben)) return false;
    scheiben *= vorzeichen;
    return true;
  }
  Einrichten(k, stellung, farbe, stufe, 0);
  TZugListe liste;
  TNBoardMelder melder(ausgabe_, k, liste);
  k.beobachter = &melder;
  k.zeitLimit = -1;
  k.limitStart = k.Jetzt();
  liste.Bauen(k.wurzel, k.farbe);
  if (!Buchzug(k, liste)) Vertiefen(k, liste);
  if (k.abbruch.load()) return false;
  // 3. The value of entry 1.
  int32_t w = liste.Eintrag(1).wert;
  int modus = kModusBuch;
  if (melder.Iterationen() > 0 && !melder.Ergebnis(w, modus)) return false;
  scheiben = vorzeichen * ScheibenAusWert(w, modus);
  return true;
}

void TNBoardSuche::Analyse(const TNBoardSpiel& spiel, int stufe, const TNBoardAnmeldung& anmelden, int tiefe) {
  expertTiefe_ = tiefe;
  for (int i = spiel.Anzahl(); i >= 0; --i) {
    double scheiben = 0;
    const int farbe = spiel.AmZugBei(i);
    if (!Bewerten(spiel.StellungBei(i), farbe, stufe, anmelden, scheiben)) return;
    // The peer plots every position's value beside its Black and White series: Black's view.
    ausgabe_.Senden("analysis " + std::to_string(i) + " " + NBoardWertText(farbe == kFarbe1 ? scheiben : -scheiben));
  }
}

// ---------------------------------------------------------------------------------------
// The Expert search

namespace {

// The Expert search's iteration and solve lines as status lines.
class TStatusZeilen : public TMeldungsZiel {
 public:
  explicit TStatusZeilen(TNBoardAusgabe& ausgabe) : ausgabe_(ausgabe) {}
  void ZeileHinzufuegen(const std::string& zeile) override {
    if (zeile.rfind("Expert", 0) == 0) ausgabe_.Senden("status " + zeile);
  }

 private:
  TNBoardAusgabe& ausgabe_;
};

// A value of the Expert search in discs: exact, +1/-1 for a win/loss solve, else the estimate.
double ExpertScheiben(const TExpertErgebnis& e, int32_t wert) {
  if (e.siegVerlust) return wert > 0 ? 1.0 : (wert < 0 ? -1.0 : 0.0);
  return static_cast<double>(wert) / kEinheit;
}

std::string ExpertTiefenText(const TExpertErgebnis& e) {
  if (e.exakt) return "100%";
  if (e.siegVerlust) return "100%W";
  return std::to_string(e.tiefe);
}

}  // namespace

std::string TNBoardSuche::ExpertZug(const TNBoardSpiel& spiel, const TNBoardZugWahl& wahl,
                                    const TNBoardAnmeldung& anmelden) {
  // 1. The context for the book, the variation and the registration; the times from the
  // peer's depth, the game's clock or the default Expert level.
  TSuchKontext k;
  Einrichten(k, spiel.Stellung(), spiel.AmZug(), kStufenTiefen.size() - 1, einstellungen_.variation);
  TStatusZeilen zeilen(ausgabe_);
  k.meldungen = &zeilen;
  const int leer = spiel.Stellung().Leer();
  TExpertAuftrag a;
  if (wahl.rest >= 0) ExpertPartieZeit(a, wahl.rest, 0, leer, einstellungen_.threads);
  if (wahl.tiefe > 0) {
    a.maxTiefe = wahl.tiefe;
  } else if (wahl.rest < 0) {
    const int64_t verbraucht = wahl.expertVerbraucht;
    k.verbrauchteZeit = [verbraucht] { return verbraucht; };
    ExpertStufeAnwenden(a, kExpertVorgabeStufe, verbraucht, leer, einstellungen_.threads);
  }
  a.abbruch = &k.abbruch;
  if (!anmelden(&k)) return {};
  TWurzelErgebnis ergebnis;
  TExpertErgebnis e;
  {
    TAbmeldung abmeldung(anmelden);
    expert_->AbbruchAufheben();
    ergebnis = ExpertWurzelSuche(k, *expert_, a, e);
  }
  if (k.abbruch.load()) return {};
  // 2. The value: the search's, or the book's where it decided.
  std::string wert;
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  if (e.zug >= 0) {
    wert = NBoardWertText(ExpertScheiben(e, e.wert));
  } else if (liste.Anzahl() > 1 && k.wurzel.Leer() != kStartLeer && BuchEntscheidet(k, liste)) {
    TStellung kind = k.wurzel;
    Spielen(kind, ergebnis.zug);
    if (k.buch->Suchen(kind, Gegner(k.farbe))) wert = NBoardWertText(ScheibenAusWert(-k.buch->LetzterWert(), kModusBuch));
  }
  ausgabe_.Senden("nodestats " + std::to_string(e.knoten) + " " + Sekunden(static_cast<uint32_t>(e.sekunden * 1000)));
  return "=== " + NBoardZugText(ergebnis.zug) + "/" + wert + "/" + Sekunden(k.Jetzt() - k.startTicks);
}

void TNBoardSuche::ExpertHinweise(const TNBoardSpiel& spiel, int tiefe, int anzahl, const TNBoardAnmeldung& anmelden) {
  TSuchKontext k;
  Einrichten(k, spiel.Stellung(), spiel.AmZug(), kStufenTiefen.size() - 1, 0);
  if (!anmelden(&k)) return;
  TAbmeldung abmeldung(anmelden);
  // 1. The book, where it knows every move.
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  if (BuchEntscheidet(k, liste)) {
    for (int i = 1; i <= liste.Anzahl(); ++i) {
      TStellung kind = k.wurzel;
      Spielen(kind, liste.Eintrag(i).zug);
      k.buch->Suchen(kind, Gegner(k.farbe));
      liste.Eintrag(i).wert = -k.buch->LetzterWert();
    }
    liste.Sortieren();
    for (int i = 1; i <= std::min(anzahl, liste.Anzahl()); ++i) {
      TStellung kind = k.wurzel;
      Spielen(kind, liste.Eintrag(i).zug);
      k.buch->Suchen(kind, Gegner(k.farbe));
      ausgabe_.Senden("book " + NBoardZugText(liste.Eintrag(i).zug) + " " +
                      NBoardWertText(ScheibenAusWert(liste.Eintrag(i).wert, kModusBuch)) + " 0 " +
                      std::to_string(k.buch->LetzteTiefe()));
    }
    return;
  }
  // 2. The Expert search, every move valued in each iteration; the leading ones reported.
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(k.wurzel, k.farbe);
  TExpertAuftrag a;
  a.eigen = seiten.eigen;
  a.gegner = seiten.gegner;
  a.maxTiefe = tiefe;
  a.alleWerte = true;
  a.abbruch = &k.abbruch;
  const auto senden = [&](const TExpertErgebnis& e) {
    for (int i = 0; i < std::min(anzahl, e.anzahl); ++i) {
      const TExpertZugWert& z = e.zuege[static_cast<size_t>(i)];
      if (!z.bewertet) continue;
      ausgabe_.Senden("search " + NBoardZugText(TZug{k.farbe, z.feld}) + " " + NBoardWertText(ExpertScheiben(e, z.wert)) +
                      " 0 " + ExpertTiefenText(e));
    }
  };
  a.iterationFertig = [&](const TExpertErgebnis& e) {
    senden(e);
    return true;
  };
  expert_->AbbruchAufheben();
  const TExpertErgebnis e = expert_->Suchen(a);
  if (k.abbruch.load() || e.abgebrochen) return;
  if (e.exakt) senden(e);
  ausgabe_.Senden("nodestats " + std::to_string(e.knoten) + " " + Sekunden(static_cast<uint32_t>(e.sekunden * 1000)));
}

bool TNBoardSuche::ExpertBewerten(const TStellung& stellung, int farbe, int tiefe, TSuchKontext& k, double& scheiben) {
  // The book where it knows every move, else the Expert search to `tiefe`.
  Einrichten(k, stellung, farbe, kStufenTiefen.size() - 1, 0);
  TZugListe liste;
  liste.Bauen(k.wurzel, k.farbe);
  if (Buchzug(k, liste)) {
    if (k.abbruch.load()) return false;
    scheiben = ScheibenAusWert(liste.Eintrag(1).wert, kModusBuch);
    return true;
  }
  const TAnalyseSeiten seiten = TAnalyseLoeser::Seiten(stellung, farbe);
  TExpertAuftrag a;
  a.eigen = seiten.eigen;
  a.gegner = seiten.gegner;
  a.maxTiefe = tiefe;
  a.abbruch = &k.abbruch;
  expert_->AbbruchAufheben();
  const TExpertErgebnis e = expert_->Suchen(a);
  if (k.abbruch.load() || e.abgebrochen) return false;
  scheiben = ExpertScheiben(e, e.wert);
  return true;
}
