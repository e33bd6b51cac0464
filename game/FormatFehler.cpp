// Messages of the game-text readers.
#include "game/FormatFehler.h"

#include <array>
#include <cctype>

#include "platform/StringTabelle.h"

namespace {

// String number of each kind, in the order of TFormatFehlerArt.
constexpr std::array<int, 24> kFehlerTexte = {
    0,                     kStrKeinSpiel,      kStrUnbekanntesFormat, kStrKeinZug,        kStrIllegalerZug,
    kStrFalscherPass,      kStrNachSpielende,  kStrFalscheFarbe,      kStrBrettLaenge,    kStrBrettZeichen,
    kStrSeiteFehlt,        kStrSeiteFalsch,    kStrTextNachSeite,     kStrGgfAnfang,      kStrGgfWertOffen,
    kStrGgfEndeFehlt,      kStrGgfEigenschaft, kStrGgfKeinOthello,    kStrGgfTyp,         kStrGgfBrett,
    kStrGgfZugWert,        kStrNurStandardStart, kStrZeitZuLang,      kStrKeinZugMoeglich,
};
static_assert(kFehlerTexte.size() == static_cast<size_t>(TFormatFehlerArt::KeinZugMoeglich) + 1);

// The faulty text as a message shows it: at most this many characters, then "...".
constexpr size_t kGroessterAusschnitt = 40;

}  // namespace

std::string TextAusschnitt(std::string_view text) {
  size_t zeichen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++zeichen > kGroessterAusschnitt) return std::string(text.substr(0, i)) + "...";
  }
  return std::string(text);
}

std::string SeitenName(int32_t farbe) { return LadeString(farbe == 2 ? kStrWeiss : kStrSchwarz); }

std::string TFormatFehler::Text() const {
  const int nummer = kFehlerTexte[static_cast<size_t>(art)];
  if (nummer == 0) return std::string();
  const std::string zug = std::to_string(zugNummer);
  const std::string falsch = TextAusschnitt(text);
  std::string meldung;
  switch (art) {
    case TFormatFehlerArt::IllegalerZug:
    case TFormatFehlerArt::NachSpielende:
    case TFormatFehlerArt::ZeitZuLang:
      meldung = LadeString(nummer, {zug, falsch});
      break;
    case TFormatFehlerArt::FalscherPass:
      meldung = LadeString(nummer, {zug, SeitenName(amZug)});
      break;
    case TFormatFehlerArt::FalscheFarbe:
      meldung = LadeString(nummer, {zug, falsch, SeitenName(amZug)});
      break;
    default:
      meldung = LadeString(nummer, {falsch});
      break;
  }
  std::string ort;
  if (partie > 0 && zeile > 0) {
    ort = LadeString(kStrOrtPartieZeile, {std::to_string(partie), std::to_string(zeile), std::to_string(spalte)});
  } else if (partie > 0) {
    ort = LadeString(kStrOrtPartie, {std::to_string(partie)});
  } else if (zeile > 0) {
    ort = LadeString(kStrOrtZeile, {std::to_string(zeile), std::to_string(spalte)});
  } else if (!meldung.empty()) {
    meldung[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(meldung[0])));
  }
  return ort + meldung;
}
