// Reading and writing board texts.
#include "game/BrettText.h"

#include <cctype>

#include "board/Konstanten.h"
#include "board/StellungText.h"

namespace {

// Content of a board character: 1 Black, 2 White, 0 empty, -1 for no board character.
int BrettInhalt(char c) {
  switch (c) {
    case 'X': case 'x': case '*': return kFarbe1;
    case 'O': case 'o': case '0': return kFarbe2;
    case '-': case '.': return kLeer;
    default: return -1;
  }
}

int SeitenFarbe(char c) {
  switch (c) {
    case 'X': case 'x': case '*': return kFarbe1;
    case 'O': case 'o': case '0': return kFarbe2;
    default: return 0;
  }
}

struct TOrt {
  int32_t zeile = 1;
  int32_t spalte = 1;
};

// Line and column of byte `pos`.
TOrt OrtVon(std::string_view text, size_t pos) {
  TOrt ort;
  for (size_t i = 0; i < pos && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++ort.zeile;
      ort.spalte = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++ort.spalte;
    }
  }
  return ort;
}

TFormatFehler FehlerBei(std::string_view text, size_t pos, TFormatFehlerArt art, std::string falsch) {
  TFormatFehler f;
  f.art = art;
  const TOrt ort = OrtVon(text, pos);
  f.zeile = ort.zeile;
  f.spalte = ort.spalte;
  f.text = std::move(falsch);
  return f;
}

// The character at pos, a whole UTF-8 sequence.
std::string ZeichenBei(std::string_view text, size_t pos) {
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (pos + n > text.size()) n = 1;
  return std::string(text.substr(pos, n));
}

// Skips white space and comments from pos on.
size_t Ueberspringen(std::string_view text, size_t pos) {
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '%' || c == ';') {
      while (pos < text.size() && text[pos] != '\n') ++pos;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++pos;
    } else {
      break;
    }
  }
  return pos;
}

}  // namespace

bool BrettTextLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler) {
  TTextPartie neu;
  size_t pos = Ueberspringen(text, 0);
  if (pos >= text.size()) {
    fehler = TFormatFehler{};
    fehler.art = TFormatFehlerArt::LeererText;
    return false;
  }
  // 1. 64 squares in screen order: character i is square 8 * (i mod 8) + i div 8.
  int anzahl = 0;
  for (; anzahl < kAnzahlFelder; ++anzahl) {
    pos = Ueberspringen(text, pos);
    if (pos >= text.size()) {
      fehler = FehlerBei(text, pos, TFormatFehlerArt::BrettLaenge, std::to_string(anzahl));
      return false;
    }
    const int inhalt = BrettInhalt(text[pos]);
    if (inhalt < 0) {
      fehler = FehlerBei(text, pos, TFormatFehlerArt::BrettZeichen, ZeichenBei(text, pos));
      return false;
    }
    neu.start[8 * (anzahl % 8) + anzahl / 8] = static_cast<int8_t>(inhalt);
    ++pos;
  }
  // 2. The side to move.
  pos = Ueberspringen(text, pos);
  if (pos >= text.size()) {
    fehler = FehlerBei(text, pos, TFormatFehlerArt::SeiteFehlt, "");
    return false;
  }
  neu.amZug = SeitenFarbe(text[pos]);
  if (neu.amZug == 0) {
    fehler = FehlerBei(text, pos, TFormatFehlerArt::SeiteFalsch, ZeichenBei(text, pos));
    return false;
  }
  // 3. Nothing but comments after it.
  const size_t rest = Ueberspringen(text, pos + 1);
  if (rest < text.size()) {
    size_t ende = text.find('\n', rest);
    if (ende == std::string_view::npos) ende = text.size();
    std::string falsch(text.substr(rest, ende - rest));
    while (!falsch.empty() && std::isspace(static_cast<unsigned char>(falsch.back()))) falsch.pop_back();
    fehler = FehlerBei(text, rest, TFormatFehlerArt::TextNachSeite, falsch);
    return false;
  }
  partie = std::move(neu);
  return true;
}

std::string BrettTextSchreiben(const TStellung& stellung, int32_t farbe) { return StellungSchreiben(stellung, farbe); }
