// The settings store: single string and number values by key and value name below the
// program's root key "Software\Orvandel", each read with a default, and the placement of a
// window as ten number values. Every call goes to the process-wide settings hive at once;
// failures are silent (a read gives its default, a write has no effect). Reading creates
// the key when it is missing; the default is not written back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/TextEinstellungen.h"
#include "platform/EinstellungsHive.h"
#include "platform/ZahlEinstellungen.h"

// Root key of all settings.
inline constexpr const char* kWurzelSchluessel = "Software\\Orvandel";

// Show commands of a window placement.
inline constexpr int32_t kStatusMaximiert = 3;
inline constexpr int32_t kStatusNormal = 5;

struct TPunkt {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const TPunkt&) const = default;
};

struct TRechteck {
  int32_t links = 0;
  int32_t oben = 0;
  int32_t rechts = 0;
  int32_t unten = 0;

  bool operator==(const TRechteck&) const = default;
};

// A window's placement: flags, show command, minimised and maximised positions and the
// rectangle of the normal state.
struct TPlatzierung {
  uint32_t flags = 0;
  int32_t status = kStatusNormal;
  TPunkt minPosition;
  TPunkt maxPosition;
  TRechteck normal;

  bool operator==(const TPlatzierung&) const = default;
};

// Strings. The buffer receives the stored text when it is shorter than groesse characters,
// else the empty string; without a value it receives the default, cut to groesse - 1
// characters. A stored string without terminating zero is read up to its stored length.
void LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe, char* puffer,
              size_t groesse);
std::string LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe,
                     size_t groesse = 256);
void SchreibeText(const std::string& schluessel, const std::string& name, const std::string& text);

// Numbers: the first four bytes of the stored data, little-endian, whatever its type; data
// shorter than four bytes is filled up with zero bytes.
void LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe, int32_t& ergebnis);
int32_t LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe);
void SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert);

// Several values of one key in one change of the store, in their order, each stored as
// SchreibeText or SchreibeZahl would store it: a reader sees all of them or none.
TEinstellungsWert TextWert(const std::string& name, const std::string& text);
TEinstellungsWert ZahlWert(const std::string& name, int32_t wert);
void SchreibeWerte(const std::string& schluessel, const std::vector<TEinstellungsWert>& werte);

// Placements: the values "Flags", "Status", "MinLinks", "MinOben", "MaxLinks", "MaxOben",
// "Links", "Oben", "Rechts", "Unten". Reading defaults the rectangle to the given one and
// every other value to 0, and turns any show command other than maximised into normal.
void SchreibePlatzierung(const std::string& schluessel, const TPlatzierung& platzierung);
void LesePlatzierung(const std::string& schluessel, const TRechteck& vorgabe, TPlatzierung& platzierung);

// The process-wide hive, opened by the folder rule on first use.
std::shared_ptr<TEinstellungsHive> EinstellungsHive();
// Opens the process-wide hive again by the folder rule, which reads the environment anew.
void HiveNeuLaden();

// Number values of the store for the opening book.
class TRegistryEinstellungen : public TZahlEinstellungen {
 public:
  int32_t LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe) override;
  void SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert) override;
};

// String values of the store for the file dialogs.
class TRegistryTextEinstellungen : public TTextEinstellungen {
 public:
  std::string LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe,
                       int groesse) override;
  void SchreibeText(const std::string& schluessel, const std::string& name, const std::string& text) override;
};
