// Telling the game texts apart.
#include "game/TextFormat.h"

#include <cctype>

#include "game/BrettText.h"
#include "game/Ggf.h"
#include "game/Transkript.h"
#include "platform/LeseDatei.h"

TTextFormat TextFormatErkennen(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++pos;
    } else if (c == '%') {
      while (pos < text.size() && text[pos] != '\n') ++pos;
    } else {
      break;
    }
  }
  if (pos >= text.size()) return TTextFormat::Unbekannt;
  const char c = text[pos];
  if (c == '(') return TTextFormat::Ggf;
  // A match line of the game servers: the number of its games, then the games.
  size_t k = pos;
  while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
  if (k > pos && k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) {
    while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k]))) ++k;
    if (text.substr(k, 2) == "(;") return TTextFormat::Ggf;
  }
  // "--" is a pass, which no transcript starts with, and no board text starts with a
  // column letter.
  switch (c) {
    case 'X': case 'x': case '*': case 'O': case 'o': case '0': case '-': case '.':
      return TTextFormat::Brett;
    default:
      break;
  }
  if ((c >= 'a' && c <= 'h') || (c >= 'A' && c <= 'H') || std::isdigit(static_cast<unsigned char>(c)) || c == 'p' ||
      c == 'P') {
    return TTextFormat::Transkript;
  }
  return TTextFormat::Unbekannt;
}

bool SpielTextLesen(std::string_view text, std::vector<TTextPartie>& partien, TTextFormat& format,
                    TFormatFehler& fehler) {
  TGgfSammlung sammlung;
  if (TextFormatErkennen(text) == TTextFormat::Ggf) {
    format = TTextFormat::Ggf;
    return GgfLesen(text, partien, fehler);
  }
  if (!SpielTextSammlungLesen(text, sammlung, format, fehler)) return false;
  partien = std::move(sammlung.partien);
  return true;
}

bool SpielTextSammlungLesen(std::string_view text, TGgfSammlung& sammlung, TTextFormat& format,
                            TFormatFehler& fehler) {
  format = TextFormatErkennen(text);
  sammlung = TGgfSammlung{};
  TTextPartie partie;
  switch (format) {
    case TTextFormat::Ggf:
      return GgfSammlungLesen(text, sammlung, fehler);
    case TTextFormat::Brett:
      if (!BrettTextLesen(text, partie, fehler)) return false;
      break;
    case TTextFormat::Transkript:
      if (!TranskriptLesen(text, partie, fehler)) return false;
      break;
    case TTextFormat::Unbekannt: {
      fehler = TFormatFehler{};
      size_t pos = 0;
      while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
      fehler.art = pos < text.size() ? TFormatFehlerArt::UnbekanntesFormat : TFormatFehlerArt::LeererText;
      return false;
    }
  }
  sammlung.partien.assign(1, std::move(partie));
  sammlung.nummern.assign(1, 1);
  return true;
}

bool TextDateiLesen(const std::string& pfad, std::string& text, std::string& grund) {
  TLeseDatei datei;
  switch (datei.Oeffnen(pfad)) {
    case TOeffnenErgebnis::Geoeffnet: break;
    case TOeffnenErgebnis::Fehlt: grund = "no such file"; return false;
    case TOeffnenErgebnis::KeineDatei: grund = "not a regular file"; return false;
    case TOeffnenErgebnis::Unlesbar: grund = "cannot be opened"; return false;
  }
  if (datei.Groesse() > kGroessteTextDatei) {
    grund = "larger than 64 MB";
    return false;
  }
  // Read in blocks to the end: the file may have grown since it was opened.
  std::string inhalt;
  char block[65536];
  for (;;) {
    const int64_t n = datei.Lesen(block, sizeof block);
    if (n < 0) {
      grund = "read error";
      return false;
    }
    inhalt.append(block, static_cast<size_t>(n));
    if (static_cast<int64_t>(inhalt.size()) > kGroessteTextDatei) {
      grund = "larger than 64 MB";
      return false;
    }
    if (n < static_cast<int64_t>(sizeof block)) break;
  }
  text = std::move(inhalt);
  return true;
}
