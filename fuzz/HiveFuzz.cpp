// The settings hive from any file contents. A file that parses must format back to the same
// tree and read through the hive and the store as parsed; any other file reads as empty and
// is kept aside unchanged at the first change. A change gives exactly the expected tree,
// arbitrary names and bytes included, and the file parses after every step.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzUmgebung.h"
#include "game/Einstellungen.h"
#include "platform/EinstellungsHive.h"

namespace {

namespace fs = std::filesystem;
using TSchluessel = TEinstellungsHive::TSchluessel;

constexpr std::string_view kWurzel = "Software\\Orvandel\\";

const fs::path& Ordner() { return fuzz::ScratchOrdner("hive"); }

fs::path HiveDatei() { return Ordner() / TEinstellungsHive::kDateiName; }

void OrdnerLeeren() {
  std::error_code fehler;
  for (const auto& e : fs::directory_iterator(Ordner(), fehler)) fs::remove_all(e.path(), fehler);
}

std::vector<fs::path> Beiseite() {
  std::vector<fs::path> liste;
  std::error_code fehler;
  for (const auto& e : fs::directory_iterator(Ordner(), fehler)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos) liste.push_back(e.path());
  }
  return liste;
}

ino_t Inode(const fs::path& datei) {
  struct stat info {};
  return ::stat(datei.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The tree the file holds now; stops the run when it does not parse.
std::vector<TSchluessel> DateiBaum() {
  std::vector<TSchluessel> baum;
  FUZZ_PRUEFEN(TEinstellungsHive::Parsen(fuzz::DateiLesen(HiveDatei()), baum));
  return baum;
}

const TEinstellungsWert* ErsterWert(const TSchluessel& s, const std::string& name) {
  for (const TEinstellungsWert& w : s.werte) {
    if (w.name == name) return &w;
  }
  return nullptr;
}

// The expected tree after opening a key: missing parents, then the key, are appended.
TSchluessel& SchluesselEintragen(std::vector<TSchluessel>& baum, const std::string& pfad) {
  auto finden = [&](const std::string& p) {
    return std::find_if(baum.begin(), baum.end(), [&](const TSchluessel& s) { return s.pfad == p; });
  };
  for (size_t i = pfad.find('\\'); i != std::string::npos; i = pfad.find('\\', i + 1)) {
    if (finden(pfad.substr(0, i)) == baum.end()) baum.push_back({pfad.substr(0, i), {}});
  }
  const auto ziel = finden(pfad);
  if (ziel != baum.end()) return *ziel;
  baum.push_back({pfad, {}});
  return baum.back();
}

// The expected tree after writing one value: the first value of the name is replaced, or
// the value is appended.
void WertEintragen(std::vector<TSchluessel>& baum, const std::string& pfad, const TEinstellungsWert& wert) {
  TSchluessel& ziel = SchluesselEintragen(baum, pfad);
  for (TEinstellungsWert& w : ziel.werte) {
    if (w.name == wert.name) {
      w = wert;
      return;
    }
  }
  ziel.werte.push_back(wert);
}

// What the store's text read gives for stored data and a buffer of `groesse` bytes.
std::string TextErwartet(const std::string& daten, size_t groesse) {
  const bool mitNull = !daten.empty() && daten.back() == '\0';
  if ((mitNull ? daten.size() : daten.size() + 1) > groesse) return {};
  return daten.substr(0, daten.find('\0'));
}

int32_t ZahlErwartet(const std::string& daten) {
  uint8_t b[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4 && i < daten.size(); ++i) b[i] = static_cast<uint8_t>(daten[i]);
  return fuzz::Lese32(b);
}

// The store's text read into a buffer of exactly `groesse` bytes, so that an overrun shows.
std::string TextInPuffer(const std::string& schluessel, const std::string& name, size_t groesse) {
  std::vector<char> puffer(groesse, 'Q');
  LeseText(schluessel, name, "Vorgabe", puffer.data(), groesse);
  const auto ende = std::find(puffer.begin(), puffer.end(), '\0');
  FUZZ_PRUEFEN(ende != puffer.end());
  return std::string(puffer.begin(), ende);
}

// Reads of values the file holds, through the store; none of them creates anything.
void StoreLesen(const std::vector<TSchluessel>& baum) {
  int geprueft = 0;
  for (const TSchluessel& s : baum) {
    if (!s.pfad.starts_with(kWurzel) || s.pfad.size() == kWurzel.size()) continue;
    const std::string unter = s.pfad.substr(kWurzel.size());
    for (const TEinstellungsWert& w : s.werte) {
      if (++geprueft > 3) return;
      const TEinstellungsWert& erster = *ErsterWert(s, w.name);
      FUZZ_PRUEFEN(LeseZahl(unter, w.name, 12345) == ZahlErwartet(erster.daten));
      for (size_t groesse : {size_t{5}, size_t{256}}) {
        FUZZ_PRUEFEN(TextInPuffer(unter, w.name, groesse) == TextErwartet(erster.daten, groesse));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("ORVANDEL_SETTINGS_DIR", Ordner().c_str(), 1);
  HiveNeuLaden();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  OrdnerLeeren();
  fuzz::DateiSchreiben(HiveDatei(), daten, groesse);
  const std::string eingabe(reinterpret_cast<const char*>(daten), groesse);

  // 1. The parser alone: a parsed tree formats to text that parses to the same tree.
  std::vector<TSchluessel> baum;
  const bool heil = TEinstellungsHive::Parsen(eingabe, baum);
  if (heil) {
    std::vector<TSchluessel> wieder;
    const std::string text = TEinstellungsHive::Formatieren(baum);
    FUZZ_PRUEFEN(TEinstellungsHive::Parsen(text, wieder) && wieder == baum);
    FUZZ_PRUEFEN(TEinstellungsHive::Formatieren(wieder) == text);
  } else {
    baum.clear();
  }

  // 2. Reads that change nothing see the parsed tree, or nothing in a damaged file. Every
  //    read parses the file again, so only a few are made.
  TEinstellungsHive hive(Ordner());
  std::vector<std::string> pfade;
  for (const TSchluessel& s : baum) pfade.push_back(s.pfad);
  FUZZ_PRUEFEN(hive.SchluesselListe() == pfade);
  for (size_t i = 0; i < baum.size() && i < 3; ++i) {
    const TSchluessel& s = baum[baum.size() - 1 - i];
    FUZZ_PRUEFEN(hive.Werte(s.pfad) == s.werte);
    if (!s.werte.empty()) {
      const std::optional<TEinstellungsWert> gelesen = hive.WertLesen(s.pfad, s.werte.back().name);
      FUZZ_PRUEFEN(gelesen && *gelesen == *ErsterWert(s, s.werte.back().name));
    }
  }
  StoreLesen(baum);
  FUZZ_PRUEFEN(fuzz::DateiLesen(HiveDatei()) == eingabe && Beiseite().empty());

  // 3. One change with a name, bytes and type taken from the input.
  const size_t namensLaenge = std::min<size_t>(groesse, 12);
  const TEinstellungsWert neu{eingabe.substr(0, namensLaenge), groesse > 0 ? uint32_t{daten[groesse - 1]} : kTypText,
                              eingabe.substr(namensLaenge, 64)};
  const std::string pfad = baum.empty() ? std::string("Software\\Orvandel\\Fuzz") : baum.front().pfad;
  FUZZ_PRUEFEN(hive.WertSchreiben(pfad, neu.name, neu.typ, neu.daten));
  WertEintragen(baum, pfad, neu);
  FUZZ_PRUEFEN(DateiBaum() == baum);
  const std::optional<TEinstellungsWert> gelesen = hive.WertLesen(pfad, neu.name);
  FUZZ_PRUEFEN(gelesen && *gelesen == neu);
  // A damaged file was kept aside byte for byte; an intact one was replaced.
  const std::vector<fs::path> beiseite = Beiseite();
  if (heil) {
    FUZZ_PRUEFEN(beiseite.empty());
  } else {
    FUZZ_PRUEFEN(beiseite.size() == 1 && fuzz::DateiLesen(beiseite[0]) == eingabe);
  }
  // The same value again does not rewrite the file.
  const ino_t inode = Inode(HiveDatei());
  FUZZ_PRUEFEN(hive.WertSchreiben(pfad, neu.name, neu.typ, neu.daten));
  FUZZ_PRUEFEN(Inode(HiveDatei()) == inode);

  // 4. The store on keys that may be missing: defaults, created keys, text and placements.
  TSchluessel& fehlt = SchluesselEintragen(baum, std::string(kWurzel) + "Fuzz Fehlt");
  const TEinstellungsWert* vorhanden = ErsterWert(fehlt, neu.name);
  FUZZ_PRUEFEN(LeseZahl("Fuzz Fehlt", neu.name, -7) == (vorhanden ? ZahlErwartet(vorhanden->daten) : -7));
  FUZZ_PRUEFEN(DateiBaum() == baum);
  const std::string text = eingabe.substr(0, 300);
  SchreibeText("Fuzz Text", "Partien", text);
  // Stored with its terminating zero; read up to the first zero when it fits 256 bytes.
  const std::string kurz = text.size() >= 256 ? std::string() : text.substr(0, text.find('\0'));
  FUZZ_PRUEFEN(LeseText("Fuzz Text", "Partien", "x", 256) == kurz);
  // A placement from whatever the file holds there: only the two show commands come back.
  TPlatzierung platzierung;
  LesePlatzierung("Position\\Orvandel", TRechteck{30, 30, 840, 680}, platzierung);
  FUZZ_PRUEFEN(platzierung.status == kStatusNormal || platzierung.status == kStatusMaximiert);
  DateiBaum();
  return 0;
}
