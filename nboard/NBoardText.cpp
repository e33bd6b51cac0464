// Protocol texts: squares, move commands and values.
#include "nboard/NBoardText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/FormatFehler.h"
#include "search/Meldungen.h"
#include "search/SuchKonstanten.h"

namespace {

// Won and lost games of the midgame search lie beyond these values (game-over scores).
constexpr int32_t kGewinnGrenze = 32700;
// The largest disc difference of a game.
constexpr double kGroessteDifferenz = 64.0;

bool GleichOhneFall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A decimal number with optional sign and fraction, nothing else.
bool ZahlLesen(std::string_view text, double& wert) {
  if (text.empty() || text.size() > 40) return false;
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  bool ziffern = false, punkt = false;
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ziffern = true;
    } else if (text[i] == '.' && !punkt) {
      punkt = true;
    } else {
      return false;
    }
  }
  if (!ziffern) return false;
  const std::string kopie(text);
  wert = std::strtod(kopie.c_str(), nullptr);
  return std::isfinite(wert);
}

}  // namespace

std::string NBoardZitat(std::string_view text) {
  std::string zitat(1, '\'');
  zitat += TextAusschnitt(text);
  zitat += '\'';
  return zitat;
}

std::string_view Getrimmt(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool GanzzahlLesen(std::string_view text, long minimum, long maximum, long& wert) {
  text = Getrimmt(text);
  if (text.empty()) return false;
  if (text.front() == '+') text.remove_prefix(1);
  long zahl = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  if (fehler != std::errc() || ende != text.data() + text.size()) return false;
  if (zahl < minimum || zahl > maximum) return false;
  wert = zahl;
  return true;
}

std::string NBoardFeldText(int feld) {
  if (feld < 0 || feld >= 64) return "PA";
  std::string text(2, ' ');
  text[0] = static_cast<char>('A' + feld / 8);
  text[1] = static_cast<char>('1' + feld % 8);
  return text;
}

std::string NBoardZugText(const TZug& zug) { return zug.IstNull() ? "PA" : NBoardFeldText(zug.feld); }

bool NBoardFeldLesen(std::string_view text, int32_t& feld) {
  if (text.size() != 2) return false;
  const int spalte = std::tolower(static_cast<unsigned char>(text[0])) - 'a';
  const int zeile = text[1] - '1';
  if (spalte < 0 || spalte > 7 || zeile < 0 || zeile > 7) return false;
  feld = 8 * spalte + zeile;
  return true;
}

bool NBoardZugLesen(std::string_view text, TNBoardZugAngabe& angabe, std::string& fehler) {
  text = Getrimmt(text);
  TNBoardZugAngabe a;
  // 1. The move up to the first '/'.
  const size_t strich = text.find('/');
  const std::string_view zug = Getrimmt(text.substr(0, strich));
  if (GleichOhneFall(zug, "PA") || GleichOhneFall(zug, "pass")) {
    a.feld = -1;
  } else if (!NBoardFeldLesen(zug, a.feld)) {
    fehler = NBoardZitat(zug) + " is not a move (a square from A1 to H8, or PA for a pass)";
    return false;
  }
  if (strich != std::string_view::npos) {
    // 2. The eval, which may be blank or a pair "draw-to-black,draw-to-white".
    std::string_view rest = text.substr(strich + 1);
    const size_t strich2 = rest.find('/');
    std::string_view wert = Getrimmt(rest.substr(0, strich2));
    wert = Getrimmt(wert.substr(0, wert.find(',')));
    if (!wert.empty()) {
      if (!ZahlLesen(wert, a.wert)) {
        fehler = NBoardZitat(wert) + " is not an eval";
        return false;
      }
      a.hatWert = true;
    }
    // 3. The time in seconds.
    if (strich2 != std::string_view::npos) {
      const std::string_view zeit = Getrimmt(rest.substr(strich2 + 1));
      if (!zeit.empty()) {
        if (!ZahlLesen(zeit, a.sekunden) || a.sekunden < 0) {
          fehler = NBoardZitat(zeit) + " is not a time in seconds";
          return false;
        }
        a.hatZeit = true;
      }
    }
  }
  angabe = a;
  return true;
}

std::string NBoardWertText(double scheiben) {
  // No game ends by more than 64 discs, whatever the midgame estimate says; a negated
  // draw is no "-0.00".
  scheiben = std::clamp(scheiben, -kGroessteDifferenz, kGroessteDifferenz) + 0.0;
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%+.2f", scheiben);
  return puffer;
}

double ScheibenAusWert(int32_t wert, int modus) {
  switch (modus) {
    case kModusSiegVerlust:
      return wert > 0 ? 1.0 : (wert < 0 ? -1.0 : 0.0);
    case kModusExakt:
      return static_cast<double>(wert / kEinheit);
    default:
      if (wert > kGewinnGrenze) return static_cast<double>(wert - kGewinnGrenze);
      if (wert < -kGewinnGrenze) return static_cast<double>(wert + kGewinnGrenze);
      return static_cast<double>(wert) / kEinheit;
  }
}
