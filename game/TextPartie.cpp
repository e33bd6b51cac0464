// Text games: start positions, replays, the GGF clock and result, the mirror image and
// the conversions to and from the game record.
#include "game/TextPartie.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/Konstanten.h"
#include "game/Partie.h"

std::array<int8_t, 64> TTextPartie::StandardBrett() { return TStartStellung::StandardBelegung(); }

TStellung TTextPartie::StartStellung() const { return TStartStellung{start, amZug}.Stellung(); }

TStellung TTextPartie::StellungNach(size_t k, int32_t* amZugDanach) const {
  TStellung stellung = StartStellung();
  int32_t farbe = amZug;
  const size_t ende = std::min(k, zuege.size());
  for (size_t j = 0; j < ende; ++j) {
    const TTextZug& z = zuege[j];
    if (!z.IstPass()) stellung.ZugAusfuehren(TZug{z.farbe, z.feld});
    farbe = Gegner(z.farbe);
  }
  if (amZugDanach != nullptr) {
    *amZugDanach = stellung.HatZug(farbe) || stellung.HatZug(Gegner(farbe)) ? farbe : 0;
  }
  return stellung;
}

std::optional<double> TTextPartie::Uhr(int32_t farbe) const {
  const std::string& eigene = farbe == kFarbe1 ? uhrSchwarz : uhrWeiss;
  double sekunden = 0;
  if (!GgfZeitLesen(eigene.empty() ? uhr : eigene, sekunden)) return std::nullopt;
  return sekunden;
}

double TTextPartie::VerbrauchteZeit(int32_t farbe) const {
  double sekunden = 0;
  for (const TTextZug& z : zuege) {
    if (z.farbe == farbe && z.zeit) sekunden += *z.zeit;
  }
  return sekunden;
}

std::optional<double> TTextPartie::Restzeit(int32_t farbe) const {
  const std::optional<double> sekunden = Uhr(farbe);
  if (!sekunden) return std::nullopt;
  return *sekunden - VerbrauchteZeit(farbe);
}

bool GgfZeitLesen(const std::string& text, double& sekunden) {
  // Up to three numbers separated by ':', the last with an optional fraction.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  double teile[3] = {0, 0, 0};
  int anzahl = 0;
  for (;;) {
    const size_t anfang = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    if (i == anfang || (i == anfang + 1 && text[anfang] == '.')) return false;
    teile[anzahl++] = std::strtod(text.substr(anfang, i - anfang).c_str(), nullptr);
    if (i < text.size() && text[i] == ':' && anzahl < 3) {
      ++i;
      continue;
    }
    break;
  }
  // What follows must not continue the number.
  if (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == ':')) {
    return false;
  }
  double summe = 0;
  for (int k = 0; k < anzahl; ++k) summe = 60 * summe + teile[k];
  if (!std::isfinite(summe)) return false;
  sekunden = summe;
  return true;
}

std::string GgfErgebnis(const TStellung& ende) {
  if (ende.HatZug(kFarbe1) || ende.HatZug(kFarbe2)) return "?";
  int32_t differenz = ende.Steine1() - ende.Steine2();
  if (differenz > 0) differenz += ende.Leer();
  if (differenz < 0) differenz -= ende.Leer();
  char text[32];
  std::snprintf(text, sizeof text, "%+d.00", differenz);
  return text;
}

namespace {

constexpr int32_t Gespiegelt(int32_t feld) { return feld < 0 ? feld : 8 * (feld / 8) + 7 - feld % 8; }

int8_t Getauscht(int8_t inhalt) { return inhalt == 0 ? inhalt : static_cast<int8_t>(Gegner(inhalt)); }

}  // namespace

TTextPartie Gespiegelt(const TTextPartie& partie) {
  TTextPartie bild = partie;
  for (int feld = 0; feld < kAnzahlFelder; ++feld) bild.start[Gespiegelt(feld)] = Getauscht(partie.start[feld]);
  bild.amZug = Gegner(partie.amZug);
  for (TTextZug& z : bild.zuege) {
    z.farbe = Gegner(z.farbe);
    z.feld = Gespiegelt(z.feld);
  }
  std::swap(bild.spielerSchwarz, bild.spielerWeiss);
  std::swap(bild.wertungSchwarz, bild.wertungWeiss);
  std::swap(bild.uhrSchwarz, bild.uhrWeiss);
  // Black's result is White's before.
  if (!bild.ergebnis.empty() && (bild.ergebnis[0] == '+' || bild.ergebnis[0] == '-')) {
    bild.ergebnis[0] = bild.ergebnis[0] == '+' ? '-' : '+';
  }
  return bild;
}

TTextPartie TextPartieAusPartie(const TPartie& partie, int32_t bis, int32_t erster) {
  TTextPartie text;
  const int32_t ende = std::clamp(bis, 0, partie.Anzahl());
  text.start = partie.Start().felder;
  if (!partie.IstStandardStart()) {
    text.amZug = partie.StartFarbe();
  } else {
    text.amZug = partie.Anzahl() > 0 ? partie.Eintrag(1).farbe : (erster == kFarbe2 ? kFarbe2 : kFarbe1);
  }
  for (int32_t k = 1; k <= ende; ++k) {
    const TPartieEintrag& e = partie.Eintrag(k);
    // A pass takes no time in play; one that did keeps it.
    std::optional<double> zeit;
    if (!e.pass || e.zugzeit.Wert() != 0) zeit = e.zugzeit.Wert();
    text.zuege.push_back(TTextZug{e.farbe, e.pass ? -1 : e.feld, std::nullopt, zeit});
  }
  text.ergebnis = GgfErgebnis(partie.StellungBeiIndex(ende));
  return text;
}

bool PartieAusTextPartie(const TTextPartie& text, TPartie& partie, TFormatFehler& fehler) {
  TPartie neu;
  neu.StartSetzen(TStartStellung{text.start, text.amZug});
  if (!neu.IstStandardStart() && neu.Start().Art() == TStartStellung::TArt::KeinZug) {
    fehler = TFormatFehler{};
    fehler.art = TFormatFehlerArt::KeinZugMoeglich;
    return false;
  }
  // Seconds as whole TZeit counts; a negative or absurd time counts as none.
  const auto ganze = [](double sekunden) {
    return TZeit(static_cast<int32_t>(std::clamp(std::floor(sekunden), 0.0, 2147483647.0)));
  };
  double gesamt[3] = {0, 0, 0};
  int32_t nummer = 0;
  for (const TTextZug& z : text.zuege) {
    ++nummer;
    const double zeit = z.zeit && std::isfinite(*z.zeit) && *z.zeit > 0 ? *z.zeit : 0.0;
    gesamt[z.farbe] += zeit;
    // No record holds more than a real game's time (TPartie::ZeitenGueltig).
    if (std::floor(gesamt[1]) + std::floor(gesamt[2]) > TPartie::kGroessteSpielzeit) {
      fehler = TFormatFehler{};
      fehler.art = TFormatFehlerArt::ZeitZuLang;
      fehler.zugNummer = nummer;
      fehler.text = z.IstPass() ? std::string("--") : std::string{static_cast<char>('a' + z.feld / 8),
                                                                  static_cast<char>('1' + z.feld % 8)};
      return false;
    }
    if (z.IstPass()) {
      neu.PassEintragen(z.farbe, ganze(zeit), ganze(gesamt[z.farbe]));
    } else {
      neu.ZugEintragen(TZug{z.farbe, z.feld}, ganze(zeit), ganze(gesamt[z.farbe]));
    }
  }
  int32_t amZug = 0;
  const TStellung ende = text.StellungNach(text.zuege.size(), &amZug);
  if (amZug == 0) {
    neu.Beenden();
  } else if (!ende.HatZug(amZug)) {
    neu.PassEintragen(amZug, TZeit(0), ganze(gesamt[amZug]));
  }
  partie.Uebernehmen(neu);
  return true;
}
