// The settings hive: a tree of keys, each with string and number values kept in stored
// order, in one text file. Every operation reads the file afresh, and every change goes to
// disk at once through a temporary file that is synced and renamed over the old one, so the
// file is always either the old or the new state. Failures are silent: a read finds nothing,
// a change has no effect (and is not kept in memory either). A change that alters nothing
// does not rewrite the file. Changes run under an exclusive lock on the folder, so that
// processes of the program do not lose each other's changes; temporary files found there
// under the lock are left from a crash and removed. One mutex serialises the threads.
//
// File format, version 1 (lines end with LF; names and data in quotes, where '"', '%',
// bytes below 0x20 and bytes from 0x7F up are written as %XX in hex):
//   Orvandel-Einstellungen 1          magic and version, the first line
//   Schluessel "Software\Orvandel"    a key by its full path; the values below belong to it
//   Text "Spieler 1" "Mensch"         a string value: the quoted bytes plus one zero byte
//   Zahl "Anzug" 1                    a 32-bit number value, unsigned decimal
//   Roh 1 "Name" "abc"                any other value: type code, name, exact data bytes
//   Ende                              the last line; a file without it is truncated
// Blank lines are allowed. A file that does not follow this exactly is damaged: it reads as
// empty and is renamed to "<file>.damaged-<date>-<time>" before the next change writes a
// fresh one. A file that exists but cannot be read is left alone, and changes then fail.
//
// Keys: a path whose parts are separated by backslashes; empty parts are dropped, so
// "A\\B\" is "A\B". Creating a key creates its parents. Key paths and value names
// compare exactly, letter case included. Among values of the same name the first wins.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Type codes of the values, as the registry numbers them.
inline constexpr uint32_t kTypText = 1;  // a string with its terminating zero
inline constexpr uint32_t kTypZahl = 4;  // a 32-bit little-endian number

struct TEinstellungsWert {
  std::string name;
  uint32_t typ = kTypText;
  std::string daten;  // the raw bytes as stored

  bool operator==(const TEinstellungsWert&) const = default;
};

class TEinstellungsHive {
 public:
  // Name of the hive file inside its folder.
  static constexpr const char* kDateiName = "Einstellungen.hive";

  // The folder of the hive file: $ORVANDEL_SETTINGS_DIR if set, else $XDG_CONFIG_HOME/Orvandel
  // (an absolute path only), else $HOME/.config/Orvandel, else the same below the home folder
  // of the user database. Empty when there is none; such a hive has no values and takes none.
  static std::filesystem::path OrdnerNachRegel();

  explicit TEinstellungsHive(std::filesystem::path ordner);

  const std::filesystem::path& Ordner() const { return ordner_; }
  std::filesystem::path Datei() const;

  // Keys.
  // Opens the key, creating it and its parents if missing; true when it exists afterwards.
  bool SchluesselAnlegen(const std::string& pfad);
  bool SchluesselVorhanden(const std::string& pfad);
  // All keys in stored order, parents before their children.
  std::vector<std::string> SchluesselListe();

  // Values.
  // The first value of exactly this name; creates the key when it is missing, as opening a
  // key for reading does.
  std::optional<TEinstellungsWert> WertLesen(const std::string& pfad, const std::string& name);
  // All values of the key in stored order; empty when the key is missing (not created).
  std::vector<TEinstellungsWert> Werte(const std::string& pfad);
  // Replaces the first value of that name in place, or appends a new one. Creates the key.
  bool WertSchreiben(const std::string& pfad, const std::string& name, uint32_t typ, const std::string& daten);
  // Several values of one key in one change of the file, each as WertSchreiben.
  bool WerteSchreiben(const std::string& pfad, std::span<const TEinstellungsWert> werte);

  // The contents of a hive file and its text form, open for tests.
  struct TSchluessel {
    std::string pfad;
    std::vector<TEinstellungsWert> werte;

    bool operator==(const TSchluessel&) const = default;
  };
  static std::string Formatieren(const std::vector<TSchluessel>& schluessel);
  static bool Parsen(const std::string& text, std::vector<TSchluessel>& schluessel);
  // The normal form of a key path; empty when the path names no key.
  static std::string PfadNormalisieren(const std::string& pfad);

 private:
  enum class TZustand { Fehlt, Gelesen, Beschaedigt, Unlesbar };
  enum class TAenderung { Ungueltig, Keine, Geaendert };
  struct TInhalt {
    TZustand zustand = TZustand::Fehlt;
    std::vector<TSchluessel> schluessel;
  };

  TInhalt Laden() const;
  bool Speichern(const std::vector<TSchluessel>& schluessel) const;
  bool BeiseiteLegen() const;
  void TemporaereEntfernen() const;
  // Under the folder lock: loads, applies the change and saves when it changed anything.
  // The caller holds mutex_.
  // FAenderung: TAenderung(std::vector<TSchluessel>&).
  template <typename FAenderung>
  bool Aendern(FAenderung aenderung);
  bool SchluesselAnlegenGesperrt(const std::string& pfad);

  std::filesystem::path ordner_;
  std::mutex mutex_;
};
