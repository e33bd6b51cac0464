// convert IN OUT [--from rev|txt|ggf] [--to rev|txt|ggf]: a game between game files
// (rev), transcripts (txt) and GGF (ggf), each format from its file's extension unless
// given. A GGF with several games becomes one file per game for rev and txt, numbered
// "OUT-1.rev", "OUT-2.rev", ... by the games' numbers in IN; every game is read and
// checked before anything is written, and the files are written as one set
// (AtomarSchreiben): each whole, and all of them or none, so that a fault or a kill leaves
// no file half written and no set half made. Of several games each is taken on its own: a
// game that cannot be read or cannot go into OUT's format is named and left out, the
// others are written. Exit code 1 for a file that cannot be read, is no such game or
// cannot be written, and when any game was left out.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "eval/TabellenAufbau.h"
#include "game/Ggf.h"
#include "game/Partie.h"
#include "game/TextPartie.h"
#include "game/Transkript.h"
#include "game/TextFormat.h"
#include "platform/AtomarSchreiben.h"
#include "platform/MeldungsBox.h"
#include "platform/StringTabelle.h"
#include "tools/Argumente.h"
#include "tools/BefehlsTabelle.h"
#include "tools/KonsolenBox.h"

namespace {

constexpr const char* kName = "convert";
const std::string kAufruf = AufrufHinweis(kName);
constexpr int kDateiFehler = 1;

enum class TFormat { Unbekannt, Rev, Txt, Ggf };

TFormat FormatVonName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "rev") return TFormat::Rev;
  if (name == "txt") return TFormat::Txt;
  if (name == "ggf") return TFormat::Ggf;
  return TFormat::Unbekannt;
}

TFormat FormatVonEndung(const std::string& pfad) {
  const std::string endung = std::filesystem::path(pfad).extension().string();
  return endung.empty() ? TFormat::Unbekannt : FormatVonName(endung.substr(1));
}

// The games of the input with their numbers, the faults of those that cannot be read, and
// a game file's record as it was read; false after a message when no game can be read.
bool Einlesen(const std::string& pfad, TFormat format, TGgfSammlung& sammlung, TPartie& datei) {
  if (format == TFormat::Rev) {
    TKonsolenBox box(kName, pfad);
    datei.SetzeMeldungsBox(&box);
    const bool gut = datei.Laden(pfad) == TLadeErgebnis::Geladen;
    datei.SetzeMeldungsBox(nullptr);
    if (!gut) return false;
    sammlung.partien.push_back(TextPartieAusPartie(datei, datei.Anzahl(), kFarbe1));
    sammlung.nummern.push_back(1);
    return true;
  }
  std::string text, grund;
  if (!TextDateiLesen(pfad, text, grund)) {
    Fehler(kName, "cannot read '" + pfad + "': " + grund);
    return false;
  }
  TFormatFehler fehler;
  if (format == TFormat::Ggf) {
    if (GgfSammlungLesen(text, sammlung, fehler)) return true;
    // Not one game: each is named.
    if (sammlung.abgelehnt.size() <= 1) {
      Fehler(kName, pfad + ": " + fehler.Text());
      return false;
    }
    for (const TFormatFehler& f : sammlung.abgelehnt) Fehler(kName, pfad + ": " + f.Text());
    Fehler(kName, "none of the " + std::to_string(sammlung.Gesamt()) + " games of '" + pfad + "' can be read");
    return false;
  }
  TTextPartie partie;
  if (!TranskriptLesen(text, partie, fehler)) {
    Fehler(kName, pfad + ": " + fehler.Text());
    return false;
  }
  sammlung.partien.push_back(std::move(partie));
  sammlung.nummern.push_back(1);
  return true;
}

// OUT itself for one game, else OUT with "-k" before its extension (k from 1), padded to
// the width of the count.
std::string DateiName(const std::string& aus, size_t k, size_t anzahl) {
  if (anzahl == 1) return aus;
  const std::filesystem::path pfad(aus);
  std::string nummer = std::to_string(k + 1);
  nummer.insert(0, std::to_string(anzahl).size() - nummer.size(), '0');
  std::filesystem::path name = pfad;
  name.replace_filename(pfad.stem().string() + "-" + nummer + pfad.extension().string());
  return name.string();
}

// One file to write: its name and its bytes.
struct TAusgabe {
  std::string pfad;
  std::string text;
};

// What a failed write of the set says: the file and the fault, and which files are new.
std::string SchreibFehlerText(const std::vector<TAusgabe>& ausgaben, const TSatzErgebnis& ergebnis) {
  std::string text = "cannot write '" + ausgaben[ergebnis.fehlerhaft].pfad + "': ";
  if (ergebnis.ersetzt > 0) {
    // Only a rename can fail this late.
    text += "renaming it failed; written:";
    for (size_t i = 0; i < ergebnis.ersetzt; ++i) text += " '" + ausgaben[i].pfad + "'";
    return text + "; the other files are as they were";
  }
  text += ergebnis.ergebnis == TSchreibErgebnis::NichtGeoeffnet ? "no file can be made there" : "writing failed";
  if (ausgaben.size() == 1) return text + (ergebnis.ergebnis == TSchreibErgebnis::NichtGeoeffnet ? "" : ", the file is as it was");
  return text + "; none of the " + std::to_string(ausgaben.size()) + " files was written";
}

// "Game K: " (K from 1) where the input holds several games, as the readers name a game.
std::string Spielname(size_t k, size_t anzahl) {
  return anzahl > 1 ? LadeString(kStrOrtPartie, {std::to_string(k + 1)}) : std::string();
}

// One game in OUT's format, or why it cannot go there.
bool Ausgeben(const TTextPartie& spiel, TFormat von, TFormat nach, const TPartie& datei, std::string& text,
              std::string& grund, bool& gespiegelt) {
  gespiegelt = false;
  if (nach == TFormat::Rev && von == TFormat::Rev) {
    // A game file stays as it was, its index and totals included.
    text = datei.DateiInhalt();
    return true;
  }
  if (nach == TFormat::Rev) {
    TPartie partie;
    TFormatFehler fehler;
    if (!PartieAusTextPartie(spiel, partie, fehler)) {
      grund = fehler.Text();
      return false;
    }
    // A game file holds only the standard start.
    if (!partie.IstStandardStart()) {
      grund = LadeString(kStrAufstellungKeineDatei);
      return false;
    }
    text = partie.DateiInhalt();
    return true;
  }
  if (!TranskriptSchreiben(spiel, text, gespiegelt)) {
    grund = LadeString(kStrAufstellungTranskript);
    return false;
  }
  if (text.empty()) {
    grund = LadeString(kStrKeineZuege);
    return false;
  }
  text += "\n";
  return true;
}

}  // namespace

int KonvertierenBefehl(const TArgumente& a) {
  TArgumente frei;
  TFormat von = TFormat::Unbekannt, nach = TFormat::Unbekannt;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--from" || a[i] == "--to") {
      if (i + 1 >= a.size()) return Fehler(kName, a[i] + " needs a format " + kAufruf);
      const TFormat f = FormatVonName(a[i + 1]);
      if (f == TFormat::Unbekannt) return Fehler(kName, "unknown format '" + a[i + 1] + "' " + kAufruf);
      (a[i] == "--from" ? von : nach) = f;
      ++i;
    } else if (a[i].size() > 1 && a[i][0] == '-') {
      return Fehler(kName, "unknown option '" + a[i] + "' " + kAufruf);
    } else {
      frei.push_back(a[i]);
    }
  }
  if (frei.size() < 2) return Fehler(kName, std::string("missing ") + (frei.empty() ? "IN and OUT " : "OUT ") + kAufruf);
  if (frei.size() > 2) return Fehler(kName, "unexpected argument '" + frei[2] + "' " + kAufruf);
  const std::string& ein = frei[0];
  const std::string& aus = frei[1];
  if (von == TFormat::Unbekannt) von = FormatVonEndung(ein);
  if (nach == TFormat::Unbekannt) nach = FormatVonEndung(aus);
  if (von == TFormat::Unbekannt) {
    return Fehler(kName, "cannot tell the format of '" + ein + "' from its extension; give --from " + kAufruf);
  }
  if (nach == TFormat::Unbekannt) {
    return Fehler(kName, "cannot tell the format of '" + aus + "' from its extension; give --to " + kAufruf);
  }
  TabellenAufbauen();

  // 1. Read and check every game; of several, each one on its own.
  TGgfSammlung sammlung;
  TPartie datei;
  if (!Einlesen(ein, von, sammlung, datei)) return kDateiFehler;
  const size_t gesamt = sammlung.Gesamt();
  // What is left out, by the game's number: those that cannot be read, then those that
  // cannot go into OUT's format.
  std::vector<std::pair<int32_t, std::string>> ausgelassen;
  for (const TFormatFehler& f : sammlung.abgelehnt) ausgelassen.emplace_back(f.partie, f.Text());

  // 2. Every output in memory: a GGF holds all games, rev and txt one file each, named by
  //    the game's number in the input.
  std::vector<TAusgabe> ausgaben;
  const std::vector<TTextPartie>& partien = sammlung.partien;
  if (nach == TFormat::Ggf) {
    std::string text;
    for (const TTextPartie& p : partien) text += GgfSchreiben(p) + "\n";
    ausgaben.push_back({aus, text});
  }
  for (size_t k = 0; k < partien.size() && nach != TFormat::Ggf; ++k) {
    const size_t nummer = static_cast<size_t>(sammlung.nummern[k] - 1);
    TAusgabe ausgabe{DateiName(aus, nummer, gesamt), ""};
    std::string grund;
    bool gespiegelt = false;
    if (!Ausgeben(partien[k], von, nach, datei, ausgabe.text, grund, gespiegelt)) {
      ausgelassen.emplace_back(sammlung.nummern[k], Spielname(nummer, gesamt) + grund);
      continue;
    }
    if (gespiegelt) std::fprintf(stderr, "orvandel-cli %s: %s%s\n", kName, Spielname(nummer, gesamt).c_str(),
                                 LadeString(kStrGespiegelt).c_str());
    ausgaben.push_back(std::move(ausgabe));
  }
  std::stable_sort(ausgelassen.begin(), ausgelassen.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [nummer, text] : ausgelassen) Fehler(kName, ein + ": " + text);
  if (ausgaben.empty()) {
    if (gesamt > 1) Fehler(kName, "none of the " + std::to_string(gesamt) + " games of '" + ein + "' can be converted");
    return kDateiFehler;
  }

  // 3. Write the files as one set; the ones written are listed.
  std::vector<TSchreibAuftrag> auftraege;
  for (const TAusgabe& ausgabe : ausgaben) auftraege.push_back(TSchreibAuftrag{ausgabe.pfad, ausgabe.text});
  const TSatzErgebnis ergebnis = AtomarSchreiben(auftraege);
  for (size_t i = 0; i < ergebnis.ersetzt; ++i) std::printf("%s\n", ausgaben[i].pfad.c_str());
  if (ergebnis.ergebnis != TSchreibErgebnis::Geschrieben) {
    Fehler(kName, SchreibFehlerText(ausgaben, ergebnis));
    return kDateiFehler;
  }
  // 4. Written, but not all: said last, and the exit code tells it too.
  if (!ausgelassen.empty()) {
    Fehler(kName, std::to_string(ausgelassen.size()) + " of the " + std::to_string(gesamt) + " games of '" + ein +
                      "' cannot be converted; the other " + std::to_string(gesamt - ausgelassen.size()) +
                      " are written");
    return kDateiFehler;
  }
  return 0;
}
