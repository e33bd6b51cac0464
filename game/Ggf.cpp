// Reading and writing GGF games.
#include "game/Ggf.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/Konstanten.h"
#include "game/PartieAufbau.h"

namespace {

// One property as it stands in the text.
struct TEigenschaft {
  std::string name;
  std::string wert;  // escapes resolved
  size_t pos = 0;    // where the name starts
};

bool IstLeer(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Getrimmt(std::string_view s) {
  size_t a = 0, e = s.size();
  while (a < e && IstLeer(s[a])) ++a;
  while (e > a && IstLeer(s[e - 1])) --e;
  return std::string(s.substr(a, e - a));
}

bool GleichOhneFall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A short piece of the text for a message: from pos to the end of the line, at most 20
// characters.
std::string Ausschnitt(std::string_view text, size_t pos) {
  size_t ende = pos;
  while (ende < text.size() && text[ende] != '\n' && text[ende] != '\r' && ende - pos < 20) ++ende;
  return std::string(text.substr(pos, ende - pos));
}

class TGgfLeser {
 public:
  TGgfLeser(std::string_view t, bool nummern, TPassAmEnde pass) : text(t), mitNummern(nummern), passAmEnde(pass) {}

  // Every game on its own: a game that cannot be read is named in `abgelehnt`, and
  // reading goes on after it (after its ";)", or at the next "(;" where its text is
  // broken). `bisFehler` stops at the first fault.
  void Lesen(TGgfSammlung& sammlung, bool bisFehler) {
    for (;;) {
      Ueberspringen();
      MatchNummerUeberspringen();
      if (pos >= text.size()) break;
      ++nummer;
      const size_t anfang = pos;
      TTextPartie partie;
      if (PartieLesen(partie)) {
        sammlung.partien.push_back(std::move(partie));
        sammlung.nummern.push_back(nummer);
        continue;
      }
      sammlung.abgelehnt.push_back(fehler);
      if (bisFehler) return;
      if (!geschlossen) {
        const size_t weiter = text.find("(;", anfang + 1);
        pos = weiter == std::string_view::npos ? text.size() : weiter;
      }
    }
  }

 private:
  void Ueberspringen() {
    while (pos < text.size() && IstLeer(text[pos])) ++pos;
  }

  // A match line of the game servers numbers its games: "1 (;...;)", "2 (;...;)(;...;)".
  void MatchNummerUeberspringen() {
    size_t k = pos;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
    if (k == pos || k >= text.size() || !IstLeer(text[k])) return;
    while (k < text.size() && IstLeer(text[k])) ++k;
    if (text.substr(k, 2) == "(;") pos = k;
  }

  bool Fehler(size_t stelle, TFormatFehlerArt art, std::string falsch, int32_t zug = 0, int32_t amZug = 0) {
    fehler = TFormatFehler{};
    fehler.art = art;
    fehler.partie = mitNummern ? nummer : 0;
    fehler.zeile = 1;
    fehler.spalte = 1;
    for (size_t i = 0; i < stelle && i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == '\n') {
        ++fehler.zeile;
        fehler.spalte = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++fehler.spalte;
      }
    }
    fehler.text = std::move(falsch);
    fehler.zugNummer = zug;
    fehler.amZug = amZug;
    return false;
  }

  // 1. The properties between "(;" and ";)".
  bool EigenschaftenLesen(std::vector<TEigenschaft>& liste) {
    geschlossen = false;
    const size_t anfang = pos;
    if (text.substr(pos, 2) != "(;") return Fehler(pos, TFormatFehlerArt::GgfAnfang, Ausschnitt(text, pos));
    pos += 2;
    for (;;) {
      Ueberspringen();
      if (pos >= text.size()) return Fehler(anfang, TFormatFehlerArt::GgfEndeFehlt, "");
      if (text[pos] == ';') {
        size_t k = pos + 1;
        while (k < text.size() && IstLeer(text[k])) ++k;
        if (k < text.size() && text[k] == ')') {
          pos = k + 1;
          geschlossen = true;
          return true;
        }
      }
      TEigenschaft e;
      e.pos = pos;
      while (pos < text.size() && std::isupper(static_cast<unsigned char>(text[pos]))) e.name += text[pos++];
      Ueberspringen();
      if (e.name.empty() || pos >= text.size() || text[pos] != '[') {
        if (e.name.empty() && pos < text.size() && text[pos] == '(') {
          return Fehler(anfang, TFormatFehlerArt::GgfEndeFehlt, "");
        }
        return Fehler(e.pos, TFormatFehlerArt::GgfEigenschaft, Ausschnitt(text, e.pos));
      }
      ++pos;
      bool geschlossen = false;
      while (pos < text.size()) {
        const char c = text[pos++];
        if (c == ']') {
          geschlossen = true;
          break;
        }
        if (c == '\\' && pos < text.size()) {
          e.wert += text[pos++];
        } else {
          e.wert += c;
        }
      }
      if (!geschlossen) return Fehler(e.pos, TFormatFehlerArt::GgfWertOffen, e.name);
      liste.push_back(std::move(e));
    }
  }

  // A game type of the servers: an optional 's' (a synchro game, each of its games an
  // ordinary one), the board size, then letters: 'r' with an optional number (a random
  // start, which BO gives), 'b' or 'w' (a colour wish), 'k' (komi) or 'a' (anti). Only the
  // 8x8 board is read, and neither komi nor anti games, whose result is another.
  static bool TypLesbar(const std::string& typ) {
    size_t i = 0;
    if (i < typ.size() && (typ[i] == 's' || typ[i] == 'S')) ++i;
    const size_t groesse = i;
    while (i < typ.size() && std::isdigit(static_cast<unsigned char>(typ[i]))) ++i;
    if (typ.substr(groesse, i - groesse) != "8") return false;
    while (i < typ.size()) {
      switch (std::tolower(static_cast<unsigned char>(typ[i++]))) {
        case 'r':
          while (i < typ.size() && std::isdigit(static_cast<unsigned char>(typ[i]))) ++i;
          break;
        case 'b': case 'w': break;
        default: return false;
      }
    }
    return true;
  }

  // BO: "8", the 64 squares row by row from a1, the side to move.
  static bool BrettLesen(const std::string& wert, TTextPartie& partie) {
    size_t i = 0;
    const auto leer = [&] {
      while (i < wert.size() && IstLeer(wert[i])) ++i;
    };
    leer();
    if (i >= wert.size() || wert[i] != '8') return false;
    ++i;
    if (i >= wert.size() || !IstLeer(wert[i])) return false;
    for (int k = 0; k < kAnzahlFelder; ++k) {
      leer();
      if (i >= wert.size()) return false;
      int inhalt;
      switch (wert[i++]) {
        case '-': case '.': inhalt = kLeer; break;
        case '*': case 'X': case 'x': inhalt = kFarbe1; break;
        case 'O': case 'o': case '0': inhalt = kFarbe2; break;
        default: return false;
      }
      // Row k div 8, column k mod 8: square 8 * column + row.
      partie.start[8 * (k % 8) + k / 8] = static_cast<int8_t>(inhalt);
    }
    leer();
    if (i >= wert.size()) return false;
    switch (wert[i++]) {
      case '*': case 'X': case 'x': case 'B': case 'b': partie.amZug = kFarbe1; break;
      case 'O': case 'o': case '0': case 'W': case 'w': partie.amZug = kFarbe2; break;
      default: return false;
    }
    leer();
    return i == wert.size();
  }

  // A number of an eval; a pair "a,b" (draw to Black, draw to White) gives its first.
  static bool BewertungLesen(const std::string& teil, double& wert) {
    const std::string t = Getrimmt(teil);
    if (t.empty()) return false;
    char* ende = nullptr;
    wert = std::strtod(t.c_str(), &ende);
    if (ende == t.c_str() || !std::isfinite(wert)) return false;
    return *ende == '\0' || *ende == ',';
  }

  // A move value: square or pass, then "/eval/time", each part optional.
  static bool ZugWertLesen(const std::string& wert, int32_t& feld, std::optional<double>& bewertung,
                           std::optional<double>& zeit, std::string& zugText) {
    std::vector<std::string> teile;
    size_t anfang = 0;
    for (size_t k; (k = wert.find('/', anfang)) != std::string::npos; anfang = k + 1) {
      teile.push_back(wert.substr(anfang, k - anfang));
    }
    teile.push_back(wert.substr(anfang));
    if (teile.size() > 3) return false;
    zugText = Getrimmt(teile[0]);
    if (GleichOhneFall(zugText, "PA") || GleichOhneFall(zugText, "PASS")) {
      feld = -1;
    } else if (zugText.size() == 2 && std::tolower(static_cast<unsigned char>(zugText[0])) >= 'a' &&
               std::tolower(static_cast<unsigned char>(zugText[0])) <= 'h' && zugText[1] >= '1' && zugText[1] <= '8') {
      feld = 8 * (std::tolower(static_cast<unsigned char>(zugText[0])) - 'a') + (zugText[1] - '1');
    } else {
      return false;
    }
    if (teile.size() > 1 && !Getrimmt(teile[1]).empty()) {
      double b = 0;
      if (!BewertungLesen(teile[1], b)) return false;
      bewertung = b;
    }
    if (teile.size() > 2 && !Getrimmt(teile[2]).empty()) {
      double s = 0;
      if (!GgfZeitLesen(Getrimmt(teile[2]), s)) return false;
      zeit = s;
    }
    return true;
  }

  bool PartieLesen(TTextPartie& partie) {
    std::vector<TEigenschaft> liste;
    if (!EigenschaftenLesen(liste)) return false;
    // 2. Game information, type and start board.
    for (const TEigenschaft& e : liste) {
      const std::string& n = e.name;
      if (n == "GM") {
        if (!GleichOhneFall(Getrimmt(e.wert), "Othello")) return Fehler(e.pos, TFormatFehlerArt::GgfKeinOthello, e.wert);
      } else if (n == "TY") {
        if (!TypLesbar(Getrimmt(e.wert))) return Fehler(e.pos, TFormatFehlerArt::GgfTyp, e.wert);
      } else if (n == "BO") {
        if (!BrettLesen(e.wert, partie)) return Fehler(e.pos, TFormatFehlerArt::GgfBrett, e.wert.substr(0, 90));
      } else if (n == "PC") {
        partie.ort = e.wert;
      } else if (n == "DT") {
        partie.datum = e.wert;
      } else if (n == "PB") {
        partie.spielerSchwarz = e.wert;
      } else if (n == "PW") {
        partie.spielerWeiss = e.wert;
      } else if (n == "RB") {
        partie.wertungSchwarz = e.wert;
      } else if (n == "RW") {
        partie.wertungWeiss = e.wert;
      } else if (n == "RE") {
        partie.ergebnis = e.wert;
      } else if (n == "TI") {
        partie.uhr = e.wert;
      } else if (n == "TB") {
        partie.uhrSchwarz = e.wert;
      } else if (n == "TW") {
        partie.uhrWeiss = e.wert;
      }
    }
    // 3. The moves in order, from the start board.
    TPartieAufbau aufbau(partie);
    int32_t zugNummer = 0;
    for (const TEigenschaft& e : liste) {
      if (e.name != "B" && e.name != "W") continue;
      ++zugNummer;
      const std::string geschrieben = e.name + "[" + e.wert + "]";
      int32_t feld = -1;
      std::optional<double> bewertung, zeit;
      std::string zugText;
      if (!ZugWertLesen(e.wert, feld, bewertung, zeit, zugText)) {
        return Fehler(e.pos, TFormatFehlerArt::GgfZugWert, e.wert, zugNummer);
      }
      const int32_t farbe = e.name == "B" ? kFarbe1 : kFarbe2;
      const TFormatFehlerArt art = aufbau.Anhaengen(farbe, feld, bewertung, zeit);
      if (art != TFormatFehlerArt::Keiner) {
        return Fehler(e.pos, art, e.name + "[" + zugText + "]", zugNummer, aufbau.AmZug());
      }
    }
    if (passAmEnde == TPassAmEnde::Einfuegen) aufbau.Abschliessen();
    return true;
  }

  std::string_view text;
  bool mitNummern;
  TPassAmEnde passAmEnde;
  size_t pos = 0;
  int32_t nummer = 0;
  TFormatFehler fehler;
  bool geschlossen = false;  // the last game's ";)" was found
};

// The shortest text without an exponent that reads back as the same number (readers
// of GGF times and evals expect plain decimals). The longest such text, that of the
// smallest subnormal number, has some 1080 characters.
std::string ZahlText(double wert) {
  char text[1100];
  const std::to_chars_result ende = std::to_chars(text, text + sizeof text, wert, std::chars_format::fixed);
  return std::string(text, ende.ptr);
}

std::string Maskiert(const std::string& wert) {
  std::string text;
  for (char c : wert) {
    if (c == ']' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

void Eigenschaft(std::string& text, const char* name, const std::string& wert) {
  if (wert.empty()) return;
  text += name;
  text += '[';
  text += Maskiert(wert);
  text += ']';
}

}  // namespace

namespace {

void SammlungLesen(std::string_view text, TGgfSammlung& sammlung, bool bisFehler, TPassAmEnde passAmEnde) {
  // Game numbers in messages only where there are several games.
  const bool mehrere = text.find("(;") != text.rfind("(;");
  TGgfLeser leser(text, mehrere, passAmEnde);
  leser.Lesen(sammlung, bisFehler);
}

TFormatFehler LeererText() {
  TFormatFehler fehler;
  fehler.art = TFormatFehlerArt::LeererText;
  return fehler;
}

}  // namespace

bool GgfLesen(std::string_view text, std::vector<TTextPartie>& partien, TFormatFehler& fehler,
              TPassAmEnde passAmEnde) {
  TGgfSammlung sammlung;
  SammlungLesen(text, sammlung, true, passAmEnde);
  if (!sammlung.abgelehnt.empty()) {
    fehler = sammlung.abgelehnt.front();
    return false;
  }
  if (sammlung.partien.empty()) {
    fehler = LeererText();
    return false;
  }
  partien = std::move(sammlung.partien);
  return true;
}

bool GgfSammlungLesen(std::string_view text, TGgfSammlung& sammlung, TFormatFehler& fehler) {
  TGgfSammlung neu;
  SammlungLesen(text, neu, false, TPassAmEnde::Einfuegen);
  if (neu.partien.empty()) {
    fehler = neu.abgelehnt.empty() ? LeererText() : neu.abgelehnt.front();
    sammlung = std::move(neu);
    return false;
  }
  sammlung = std::move(neu);
  return true;
}

bool GgfPartieLesen(std::string_view text, TTextPartie& partie, TFormatFehler& fehler, TPassAmEnde passAmEnde) {
  std::vector<TTextPartie> partien;
  if (!GgfLesen(text, partien, fehler, passAmEnde)) return false;
  partie = std::move(partien.front());
  return true;
}

std::string GgfSchreiben(const TTextPartie& partie) {
  std::string text = "(;GM[Othello]";
  Eigenschaft(text, "PC", partie.ort);
  Eigenschaft(text, "DT", partie.datum);
  Eigenschaft(text, "PB", partie.spielerSchwarz);
  Eigenschaft(text, "PW", partie.spielerWeiss);
  Eigenschaft(text, "RB", partie.wertungSchwarz);
  Eigenschaft(text, "RW", partie.wertungWeiss);
  Eigenschaft(text, "TI", partie.uhr);
  Eigenschaft(text, "TB", partie.uhrSchwarz);
  Eigenschaft(text, "TW", partie.uhrWeiss);
  text += "TY[8]";
  Eigenschaft(text, "RE", partie.ergebnis);
  text += "BO[8 ";
  for (int k = 0; k < kAnzahlFelder; ++k) {
    const int inhalt = partie.start[8 * (k % 8) + k / 8];
    text += inhalt == kFarbe1 ? '*' : (inhalt == kFarbe2 ? 'O' : '-');
  }
  text += partie.amZug == kFarbe2 ? " O]" : " *]";
  for (const TTextZug& z : partie.zuege) {
    text += z.farbe == kFarbe1 ? "B[" : "W[";
    if (z.IstPass()) {
      text += "PA";
    } else {
      text += static_cast<char>('A' + z.feld / 8);
      text += static_cast<char>('1' + z.feld % 8);
    }
    if (z.bewertung || z.zeit) {
      text += '/';
      if (z.bewertung) text += ZahlText(*z.bewertung);
      if (z.zeit) {
        text += '/';
        text += ZahlText(*z.zeit);
      }
    }
    text += ']';
  }
  text += ";)";
  return text;
}
