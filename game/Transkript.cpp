// Reading and writing transcripts.
#include "game/Transkript.h"

#include <cctype>

#include "game/PartieAufbau.h"

namespace {

// A walk over the text that knows the line and column of the current character
// (columns count characters, not the bytes of UTF-8 sequences).
class TLeser {
 public:
  explicit TLeser(std::string_view t) : text(t) {}

  bool AmEnde() const { return pos >= text.size(); }
  char Zeichen(size_t voraus = 0) const { return pos + voraus < text.size() ? text[pos + voraus] : '\0'; }
  size_t Position() const { return pos; }
  int32_t Zeile() const { return zeile; }
  int32_t Spalte() const { return spalte; }

  void Weiter(size_t n = 1) {
    for (size_t k = 0; k < n && pos < text.size(); ++k, ++pos) {
      const unsigned char c = static_cast<unsigned char>(text[pos]);
      if (c == '\n') {
        ++zeile;
        spalte = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++spalte;
      }
    }
  }

  // Length of the UTF-8 sequence that starts here (1 for anything that is none).
  size_t ZeichenLaenge() const {
    const unsigned char c = static_cast<unsigned char>(Zeichen());
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return pos + n <= text.size() ? n : 1;
  }

  bool Folgt(std::string_view s) const { return text.substr(pos, s.size()) == s; }

 private:
  std::string_view text;
  size_t pos = 0;
  int32_t zeile = 1;
  int32_t spalte = 1;
};

bool IstSpalte(char c) { return (c >= 'a' && c <= 'h') || (c >= 'A' && c <= 'H'); }
bool IstReihe(char c) { return c >= '1' && c <= '8'; }
char Klein(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Separators of one or more bytes: white space, punctuation, a single hyphen, and the
// no-break space and the dashes of pasted web text.
size_t TrennerLaenge(const TLeser& l) {
  const char c = l.Zeichen();
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';' || c == '.' || c == ')') return 1;
  if (c == '-' && l.Zeichen(1) != '-') return 1;
  if (l.Folgt("\xC2\xA0")) return 2;
  if (l.Folgt("\xE2\x80\x93") || l.Folgt("\xE2\x80\x94")) return 3;
  return 0;
}

// Length of a pass mark here: "--", "pass", "pa", "ps" (any case); 0 if none.
size_t PassLaenge(const TLeser& l) {
  if (l.Zeichen() == '-' && l.Zeichen(1) == '-') return 2;
  if (Klein(l.Zeichen()) != 'p') return 0;
  const char zweites = Klein(l.Zeichen(1));
  if (zweites == 'a' && Klein(l.Zeichen(2)) == 's' && Klein(l.Zeichen(3)) == 's') return 4;
  return zweites == 'a' || zweites == 's' ? 2 : 0;
}

TFormatFehler FehlerBei(const TLeser& l, TFormatFehlerArt art, std::string text, int32_t nummer = 0) {
  TFormatFehler f;
  f.art = art;
  f.zeile = l.Zeile();
  f.spalte = l.Spalte();
  f.zugNummer = nummer;
  f.text = std::move(text);
  return f;
}

}  // namespace

bool TranskriptLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler) {
  TTextPartie neu;
  TPartieAufbau aufbau(neu);
  TLeser l(text);
  int32_t nummer = 0;
  // A move just ended here, with nothing between it and this character, and where it began.
  bool nachZug = false;
  size_t zugAnfang = 0;
  while (!l.AmEnde()) {
    if (const size_t n = TrennerLaenge(l)) {
      l.Weiter(n);
      nachZug = false;
      continue;
    }
    const char c = l.Zeichen();
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // A move number; digits right after a move belong to no move.
      TLeser zahl = l;
      while (std::isdigit(static_cast<unsigned char>(zahl.Zeichen()))) zahl.Weiter();
      if (nachZug) {
        fehler = FehlerBei(l, TFormatFehlerArt::KeinZug,
                           std::string(text.substr(zugAnfang, zahl.Position() - zugAnfang)));
        return false;
      }
      l = zahl;
      continue;
    }
    int32_t feld = -1;
    size_t laenge = PassLaenge(l);
    if (laenge == 0) {
      if (!IstSpalte(c) || !IstReihe(l.Zeichen(1))) {
        std::string falsch(text.substr(l.Position(), l.ZeichenLaenge()));
        if (IstSpalte(c) && std::isprint(static_cast<unsigned char>(l.Zeichen(1)))) falsch += l.Zeichen(1);
        fehler = FehlerBei(l, TFormatFehlerArt::KeinZug, falsch);
        return false;
      }
      feld = 8 * (Klein(c) - 'a') + (l.Zeichen(1) - '1');
      laenge = 2;
    }
    ++nummer;
    const std::string geschrieben(text.substr(l.Position(), laenge));
    const TFormatFehlerArt art = aufbau.Anhaengen(0, feld);
    if (art != TFormatFehlerArt::Keiner) {
      fehler = FehlerBei(l, art, geschrieben, nummer);
      fehler.amZug = aufbau.AmZug();
      return false;
    }
    zugAnfang = l.Position();
    l.Weiter(laenge);
    nachZug = feld >= 0;
  }
  if (nummer == 0) {
    fehler = TFormatFehler{};
    fehler.art = TFormatFehlerArt::LeererText;
    return false;
  }
  aufbau.Abschliessen();
  partie = std::move(neu);
  return true;
}

bool TranskriptSchreiben(const TTextPartie& partie, std::string& text, bool& gespiegelt) {
  if (!partie.IstStandardStart()) return false;
  gespiegelt = partie.amZug != 1;
  const TTextPartie& schwarzZuerst = gespiegelt ? Gespiegelt(partie) : partie;
  text.clear();
  for (const TTextZug& z : schwarzZuerst.zuege) {
    if (z.IstPass()) continue;
    text += static_cast<char>('a' + z.feld / 8);
    text += static_cast<char>('1' + z.feld % 8);
  }
  return true;
}
