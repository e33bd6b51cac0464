// The settings hive: the text form of the file, loading, atomic saving under a lock on the
// folder, and keeping damaged files aside.
#include "platform/EinstellungsHive.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/AtomarSchreiben.h"

namespace {

using TSchluessel = TEinstellungsHive::TSchluessel;

constexpr std::string_view kMagie = "Orvandel-Einstellungen 1";
constexpr std::string_view kEnde = "Ende";
constexpr std::string_view kZeileSchluessel = "Schluessel ";
constexpr std::string_view kZeileText = "Text ";
constexpr std::string_view kZeileZahl = "Zahl ";
constexpr std::string_view kZeileRoh = "Roh ";
constexpr size_t kGroessteDatei = 16 * 1024 * 1024;  // anything larger is not ours
constexpr int kBeiseiteVersuche = 100;                // "-2" ... suffixes for the damaged copy
constexpr char kHexZiffern[] = "0123456789ABCDEF";
constexpr size_t kKeiner = static_cast<size_t>(-1);

// --- Text form -----------------------------------------------------------------------

bool MussMaskiert(unsigned char c) { return c < 0x20 || c >= 0x7F || c == '"' || c == '%'; }

void Quotieren(std::string_view roh, std::string& aus) {
  aus += '"';
  for (const char z : roh) {
    const auto c = static_cast<unsigned char>(z);
    if (MussMaskiert(c)) {
      aus += '%';
      aus += kHexZiffern[c >> 4];
      aus += kHexZiffern[c & 15];
    } else {
      aus += z;
    }
  }
  aus += '"';
}

int HexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A quoted field at pos; pos moves past the closing quote.
bool QuotiertLesen(std::string_view zeile, size_t& pos, std::string& aus) {
  if (pos >= zeile.size() || zeile[pos] != '"') return false;
  aus.clear();
  for (++pos; pos < zeile.size(); ++pos) {
    const char z = zeile[pos];
    if (z == '"') {
      ++pos;
      return true;
    }
    if (z == '%') {
      if (pos + 2 >= zeile.size()) return false;
      const int hoch = HexWert(zeile[pos + 1]);
      const int tief = HexWert(zeile[pos + 2]);
      if (hoch < 0 || tief < 0) return false;
      aus += static_cast<char>(hoch * 16 + tief);
      pos += 2;
    } else if (MussMaskiert(static_cast<unsigned char>(z))) {
      return false;
    } else {
      aus += z;
    }
  }
  return false;
}

bool LeerzeichenLesen(std::string_view zeile, size_t& pos) {
  if (pos >= zeile.size() || zeile[pos] != ' ') return false;
  ++pos;
  return true;
}

// An unsigned 32-bit decimal number up to the next space or the end of the line.
bool ZahlLesen(std::string_view zeile, size_t& pos, uint32_t& wert) {
  size_t ende = zeile.find(' ', pos);
  if (ende == std::string_view::npos) ende = zeile.size();
  if (ende == pos) return false;
  const auto [p, fehler] = std::from_chars(zeile.data() + pos, zeile.data() + ende, wert, 10);
  if (fehler != std::errc() || p != zeile.data() + ende) return false;
  pos = ende;
  return true;
}

std::string ZahlDaten(uint32_t wert) {
  std::string daten(4, '\0');
  for (int i = 0; i < 4; ++i) daten[i] = static_cast<char>((wert >> (8 * i)) & 0xFF);
  return daten;
}

uint32_t DatenZahl(std::string_view daten) {
  uint32_t wert = 0;
  for (int i = 0; i < 4; ++i) wert |= uint32_t{static_cast<unsigned char>(daten[i])} << (8 * i);
  return wert;
}

// --- Keys ------------------------------------------------------------------------------

size_t SchluesselFinden(const std::vector<TSchluessel>& schluessel, std::string_view pfad) {
  for (size_t i = 0; i < schluessel.size(); ++i) {
    if (schluessel[i].pfad == pfad) return i;
  }
  return kKeiner;
}

// Index of the key of a normalised path, appended with its missing parents first.
size_t SchluesselEinfuegen(std::vector<TSchluessel>& schluessel, const std::string& pfad) {
  size_t trenner = 0;
  while ((trenner = pfad.find('\\', trenner)) != std::string::npos) {
    const std::string_view eltern(pfad.data(), trenner);
    if (SchluesselFinden(schluessel, eltern) == kKeiner) schluessel.push_back({std::string(eltern), {}});
    ++trenner;
  }
  size_t index = SchluesselFinden(schluessel, pfad);
  if (index == kKeiner) {
    index = schluessel.size();
    schluessel.push_back({pfad, {}});
  }
  return index;
}

const TEinstellungsWert* WertFinden(const TSchluessel& schluessel, const std::string& name) {
  for (const TEinstellungsWert& wert : schluessel.werte) {
    if (wert.name == name) return &wert;
  }
  return nullptr;
}

// --- Files -----------------------------------------------------------------------------

std::string Zeitstempel() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm zeit{};
  char text[32] = "0";
  if (localtime_r(&jetzt, &zeit) != nullptr) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &zeit);
  return text;
}

}  // namespace

// --- Folder ------------------------------------------------------------------------------

std::filesystem::path TEinstellungsHive::OrdnerNachRegel() {
  const char* eigener = std::getenv("ORVANDEL_SETTINGS_DIR");
  if (eigener != nullptr && *eigener != '\0') return eigener;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "Orvandel";
  }
  const char* heim = std::getenv("HOME");
  if (heim != nullptr && *heim != '\0') return std::filesystem::path(heim) / ".config" / "Orvandel";
  char puffer[4096];
  passwd eintrag{};
  passwd* gefunden = nullptr;
  if (getpwuid_r(getuid(), &eintrag, puffer, sizeof puffer, &gefunden) == 0 && gefunden != nullptr &&
      gefunden->pw_dir != nullptr && *gefunden->pw_dir != '\0') {
    return std::filesystem::path(gefunden->pw_dir) / ".config" / "Orvandel";
  }
  return {};
}

TEinstellungsHive::TEinstellungsHive(std::filesystem::path ordner) : ordner_(std::move(ordner)) {}

std::filesystem::path TEinstellungsHive::Datei() const {
  if (ordner_.empty()) return {};
  return ordner_ / kDateiName;
}

// --- Text form ---------------------------------------------------------------------------

std::string TEinstellungsHive::PfadNormalisieren(const std::string& pfad) {
  std::string ergebnis;
  size_t anfang = 0;
  while (anfang <= pfad.size()) {
    size_t ende = pfad.find('\\', anfang);
    if (ende == std::string::npos) ende = pfad.size();
    if (ende > anfang) {
      if (!ergebnis.empty()) ergebnis += '\\';
      ergebnis.append(pfad, anfang, ende - anfang);
    }
    anfang = ende + 1;
  }
  return ergebnis;
}

std::string TEinstellungsHive::Formatieren(const std::vector<TSchluessel>& schluessel) {
  std::string text;
  text += kMagie;
  text += '\n';
  for (const TSchluessel& s : schluessel) {
    text += kZeileSchluessel;
    Quotieren(s.pfad, text);
    text += '\n';
    for (const TEinstellungsWert& wert : s.werte) {
      if (wert.typ == kTypText && !wert.daten.empty() && wert.daten.back() == '\0') {
        text += kZeileText;
        Quotieren(wert.name, text);
        text += ' ';
        Quotieren(std::string_view(wert.daten).substr(0, wert.daten.size() - 1), text);
      } else if (wert.typ == kTypZahl && wert.daten.size() == 4) {
        text += kZeileZahl;
        Quotieren(wert.name, text);
        text += ' ';
        text += std::to_string(DatenZahl(wert.daten));
      } else {
        text += kZeileRoh;
        text += std::to_string(wert.typ);
        text += ' ';
        Quotieren(wert.name, text);
        text += ' ';
        Quotieren(wert.daten, text);
      }
      text += '\n';
    }
  }
  text += kEnde;
  text += '\n';
  return text;
}

bool TEinstellungsHive::Parsen(const std::string& text, std::vector<TSchluessel>& schluessel) {
  schluessel.clear();
  std::vector<std::string> genannt;  // keys with a line of their own; a second one is damage
  size_t aktuell = kKeiner;
  bool kopfGelesen = false;
  bool endeGelesen = false;
  size_t anfang = 0;
  while (anfang < text.size()) {
    const size_t zeilenEnde = text.find('\n', anfang);
    if (zeilenEnde == std::string::npos || endeGelesen) return false;
    const std::string_view zeile(text.data() + anfang, zeilenEnde - anfang);
    anfang = zeilenEnde + 1;

    if (!kopfGelesen) {
      if (zeile != kMagie) return false;
      kopfGelesen = true;
      continue;
    }
    if (zeile.empty()) continue;
    if (zeile == kEnde) {
      endeGelesen = true;
      continue;
    }

    size_t pos = 0;
    if (zeile.starts_with(kZeileSchluessel)) {
      pos = kZeileSchluessel.size();
      std::string pfad;
      if (!QuotiertLesen(zeile, pos, pfad) || pos != zeile.size()) return false;
      if (pfad.empty() || PfadNormalisieren(pfad) != pfad) return false;
      for (const std::string& g : genannt) {
        if (g == pfad) return false;
      }
      genannt.push_back(pfad);
      aktuell = SchluesselEinfuegen(schluessel, pfad);
      continue;
    }

    if (aktuell == kKeiner) return false;
    TEinstellungsWert wert;
    if (zeile.starts_with(kZeileText)) {
      pos = kZeileText.size();
      if (!QuotiertLesen(zeile, pos, wert.name) || !LeerzeichenLesen(zeile, pos) ||
          !QuotiertLesen(zeile, pos, wert.daten)) {
        return false;
      }
      wert.typ = kTypText;
      wert.daten += '\0';
    } else if (zeile.starts_with(kZeileZahl)) {
      pos = kZeileZahl.size();
      uint32_t zahl = 0;
      if (!QuotiertLesen(zeile, pos, wert.name) || !LeerzeichenLesen(zeile, pos) || !ZahlLesen(zeile, pos, zahl)) {
        return false;
      }
      wert.typ = kTypZahl;
      wert.daten = ZahlDaten(zahl);
    } else if (zeile.starts_with(kZeileRoh)) {
      pos = kZeileRoh.size();
      if (!ZahlLesen(zeile, pos, wert.typ) || !LeerzeichenLesen(zeile, pos) ||
          !QuotiertLesen(zeile, pos, wert.name) || !LeerzeichenLesen(zeile, pos) ||
          !QuotiertLesen(zeile, pos, wert.daten)) {
        return false;
      }
    } else {
      return false;
    }
    if (pos != zeile.size()) return false;
    schluessel[aktuell].werte.push_back(std::move(wert));
  }
  return endeGelesen;
}

// --- Loading and saving ----------------------------------------------------------------------

TEinstellungsHive::TInhalt TEinstellungsHive::Laden() const {
  TInhalt inhalt;
  if (ordner_.empty()) {
    inhalt.zustand = TZustand::Unlesbar;
    return inhalt;
  }
  // Non-blocking: a pipe in place of the file must not hang the program.
  const int fd = ::open(Datei().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    inhalt.zustand = errno == ENOENT || errno == ENOTDIR ? TZustand::Fehlt : TZustand::Unlesbar;
    return inhalt;
  }
  struct stat info {};
  std::string text;
  inhalt.zustand = TZustand::Gelesen;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    inhalt.zustand = TZustand::Unlesbar;
  } else {
    char puffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, puffer, sizeof puffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        inhalt.zustand = TZustand::Unlesbar;
        break;
      }
      if (n == 0) break;
      if (text.size() + static_cast<size_t>(n) > kGroessteDatei) {
        inhalt.zustand = TZustand::Beschaedigt;
        break;
      }
      text.append(puffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (inhalt.zustand == TZustand::Gelesen && !Parsen(text, inhalt.schluessel)) {
    inhalt.zustand = TZustand::Beschaedigt;
  }
  if (inhalt.zustand != TZustand::Gelesen) inhalt.schluessel.clear();
  return inhalt;
}

bool TEinstellungsHive::BeiseiteLegen() const {
  const std::string basis = Datei().string() + ".damaged-" + Zeitstempel();
  for (int versuch = 1; versuch <= kBeiseiteVersuche; ++versuch) {
    const std::string ziel = versuch == 1 ? basis : basis + "-" + std::to_string(versuch);
    struct stat info {};
    if (::lstat(ziel.c_str(), &info) == 0 || errno != ENOENT) continue;
    return ::rename(Datei().c_str(), ziel.c_str()) == 0;
  }
  return false;
}

void TEinstellungsHive::TemporaereEntfernen() const {
  const std::string vorsilbe = std::string(kDateiName) + kTemporaerZusatz;
  std::error_code fehler;
  for (std::filesystem::directory_iterator i(ordner_, fehler), ende; !fehler && i != ende; i.increment(fehler)) {
    if (i->path().filename().string().starts_with(vorsilbe)) ::unlink(i->path().c_str());
  }
}

bool TEinstellungsHive::Speichern(const std::vector<TSchluessel>& schluessel) const {
  return AtomarSchreiben(Datei().string(), Formatieren(schluessel), 0600) == TSchreibErgebnis::Geschrieben;
}

template <typename FAenderung>
bool TEinstellungsHive::Aendern(FAenderung aenderung) {
  if (ordner_.empty()) return false;
  std::error_code fehler;
  std::filesystem::create_directories(ordner_, fehler);
  const int ordnerFd = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ordnerFd < 0) return false;
  // Other processes of the program change the file under the same lock; where the file
  // system offers no locks the change goes ahead without.
  const bool gesperrt = ::flock(ordnerFd, LOCK_EX) == 0;
  // Under the lock no one else is writing, so temporary files left are from a crash.
  if (gesperrt) TemporaereEntfernen();
  TInhalt inhalt = Laden();
  bool gut = false;
  if (inhalt.zustand != TZustand::Unlesbar) {
    switch (aenderung(inhalt.schluessel)) {
      case TAenderung::Ungueltig:
        break;
      case TAenderung::Keine:
        gut = true;
        break;
      case TAenderung::Geaendert:
        gut = (inhalt.zustand != TZustand::Beschaedigt || BeiseiteLegen()) &&
              Speichern(inhalt.schluessel);
        break;
    }
  }
  ::close(ordnerFd);  // also releases the lock
  return gut;
}

// --- Keys and values ---------------------------------------------------------------------

bool TEinstellungsHive::SchluesselAnlegen(const std::string& pfad) {
  std::lock_guard<std::mutex> sperre(mutex_);
  return SchluesselAnlegenGesperrt(pfad);
}

bool TEinstellungsHive::SchluesselAnlegenGesperrt(const std::string& pfad) {
  const std::string normal = PfadNormalisieren(pfad);
  if (normal.empty()) return false;
  if (SchluesselFinden(Laden().schluessel, normal) != kKeiner) return true;
  return Aendern([&](std::vector<TSchluessel>& schluessel) {
    const size_t vorher = schluessel.size();
    SchluesselEinfuegen(schluessel, normal);
    return schluessel.size() == vorher ? TAenderung::Keine : TAenderung::Geaendert;
  });
}

bool TEinstellungsHive::SchluesselVorhanden(const std::string& pfad) {
  std::lock_guard<std::mutex> sperre(mutex_);
  const std::string normal = PfadNormalisieren(pfad);
  return !normal.empty() && SchluesselFinden(Laden().schluessel, normal) != kKeiner;
}

std::vector<std::string> TEinstellungsHive::SchluesselListe() {
  std::lock_guard<std::mutex> sperre(mutex_);
  std::vector<std::string> liste;
  for (const TSchluessel& s : Laden().schluessel) liste.push_back(s.pfad);
  return liste;
}

std::optional<TEinstellungsWert> TEinstellungsHive::WertLesen(const std::string& pfad, const std::string& name) {
  std::lock_guard<std::mutex> sperre(mutex_);
  const std::string normal = PfadNormalisieren(pfad);
  if (normal.empty()) return std::nullopt;
  const TInhalt inhalt = Laden();
  const size_t index = SchluesselFinden(inhalt.schluessel, normal);
  if (index != kKeiner) {
    if (const TEinstellungsWert* wert = WertFinden(inhalt.schluessel[index], name)) return *wert;
    return std::nullopt;
  }
  if (inhalt.zustand != TZustand::Unlesbar) SchluesselAnlegenGesperrt(normal);
  return std::nullopt;
}

std::vector<TEinstellungsWert> TEinstellungsHive::Werte(const std::string& pfad) {
  std::lock_guard<std::mutex> sperre(mutex_);
  const std::string normal = PfadNormalisieren(pfad);
  const TInhalt inhalt = Laden();
  const size_t index = normal.empty() ? kKeiner : SchluesselFinden(inhalt.schluessel, normal);
  if (index == kKeiner) return {};
  return inhalt.schluessel[index].werte;
}

bool TEinstellungsHive::WertSchreiben(const std::string& pfad, const std::string& name, uint32_t typ,
                                      const std::string& daten) {
  const TEinstellungsWert wert{name, typ, daten};
  return WerteSchreiben(pfad, std::span<const TEinstellungsWert>(&wert, 1));
}

bool TEinstellungsHive::WerteSchreiben(const std::string& pfad, std::span<const TEinstellungsWert> werte) {
  std::lock_guard<std::mutex> sperre(mutex_);
  const std::string normal = PfadNormalisieren(pfad);
  if (normal.empty()) return false;
  return Aendern([&](std::vector<TSchluessel>& schluessel) {
    const size_t vorher = schluessel.size();
    TSchluessel& ziel = schluessel[SchluesselEinfuegen(schluessel, normal)];
    bool geaendert = schluessel.size() != vorher;
    for (const TEinstellungsWert& neu : werte) {
      auto alt = ziel.werte.begin();
      while (alt != ziel.werte.end() && alt->name != neu.name) ++alt;
      if (alt == ziel.werte.end()) {
        ziel.werte.push_back(neu);
        geaendert = true;
      } else if (*alt != neu) {
        *alt = neu;
        geaendert = true;
      }
    }
    return geaendert ? TAenderung::Geaendert : TAenderung::Keine;
  });
}
