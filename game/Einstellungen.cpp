// The settings store over the process-wide settings hive.
#include "game/Einstellungen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

std::mutex gHiveMutex;
std::shared_ptr<TEinstellungsHive> gHive;

// The value names of a placement in their writing order.
constexpr std::array<const char*, 10> kPlatzierungsNamen = {
    "Flags", "Status", "MinLinks", "MinOben", "MaxLinks", "MaxOben", "Links", "Oben", "Rechts", "Unten"};

std::string VollerPfad(const std::string& schluessel) { return std::string(kWurzelSchluessel) + "\\" + schluessel; }

// The text of stored data when it fits a buffer of groesse bytes with its terminating zero.
std::optional<std::string> TextAusDaten(const std::string& daten, size_t groesse) {
  const bool mitNull = !daten.empty() && daten.back() == '\0';
  const size_t benoetigt = mitNull ? daten.size() : daten.size() + 1;
  if (benoetigt > groesse) return std::nullopt;
  return daten.substr(0, std::min(daten.find('\0'), daten.size()));
}

int32_t ZahlAusDaten(const std::string& daten) {
  uint32_t wert = 0;
  for (size_t i = 0; i < 4 && i < daten.size(); ++i) wert |= uint32_t{static_cast<unsigned char>(daten[i])} << (8 * i);
  return static_cast<int32_t>(wert);
}

std::string ZahlDaten(int32_t wert) {
  const auto u = static_cast<uint32_t>(wert);
  std::string daten(4, '\0');
  for (int i = 0; i < 4; ++i) daten[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return daten;
}

// The first value of that name in a snapshot of a key's values.
const TEinstellungsWert* WertFinden(const std::vector<TEinstellungsWert>& werte, const char* name) {
  for (const TEinstellungsWert& wert : werte) {
    if (wert.name == name) return &wert;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<TEinstellungsHive> EinstellungsHive() {
  std::lock_guard<std::mutex> sperre(gHiveMutex);
  if (!gHive) gHive = std::make_shared<TEinstellungsHive>(TEinstellungsHive::OrdnerNachRegel());
  return gHive;
}

void HiveNeuLaden() {
  std::lock_guard<std::mutex> sperre(gHiveMutex);
  gHive = std::make_shared<TEinstellungsHive>(TEinstellungsHive::OrdnerNachRegel());
}

void LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe, char* puffer,
              size_t groesse) {
  if (puffer == nullptr || groesse == 0) {
    EinstellungsHive()->WertLesen(VollerPfad(schluessel), name);
    return;
  }
  const std::string text = LeseText(schluessel, name, vorgabe, groesse);
  const size_t laenge = std::min(text.size(), groesse - 1);
  std::memcpy(puffer, text.data(), laenge);
  puffer[laenge] = '\0';
}

std::string LeseText(const std::string& schluessel, const std::string& name, const std::string& vorgabe,
                     size_t groesse) {
  const std::optional<TEinstellungsWert> wert = EinstellungsHive()->WertLesen(VollerPfad(schluessel), name);
  if (!wert) return vorgabe.substr(0, groesse == 0 ? 0 : groesse - 1);
  return TextAusDaten(wert->daten, groesse).value_or(std::string());
}

void SchreibeText(const std::string& schluessel, const std::string& name, const std::string& text) {
  const TEinstellungsWert wert = TextWert(name, text);
  EinstellungsHive()->WertSchreiben(VollerPfad(schluessel), wert.name, wert.typ, wert.daten);
}

void LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe, int32_t& ergebnis) {
  const std::optional<TEinstellungsWert> wert = EinstellungsHive()->WertLesen(VollerPfad(schluessel), name);
  ergebnis = wert ? ZahlAusDaten(wert->daten) : vorgabe;
}

int32_t LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe) {
  int32_t ergebnis = vorgabe;
  LeseZahl(schluessel, name, vorgabe, ergebnis);
  return ergebnis;
}

void SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert) {
  EinstellungsHive()->WertSchreiben(VollerPfad(schluessel), name, kTypZahl, ZahlDaten(wert));
}

TEinstellungsWert TextWert(const std::string& name, const std::string& text) {
  std::string daten = text;
  daten += '\0';
  return {name, kTypText, daten};
}

TEinstellungsWert ZahlWert(const std::string& name, int32_t wert) { return {name, kTypZahl, ZahlDaten(wert)}; }

void SchreibeWerte(const std::string& schluessel, const std::vector<TEinstellungsWert>& werte) {
  EinstellungsHive()->WerteSchreiben(VollerPfad(schluessel), werte);
}

void SchreibePlatzierung(const std::string& schluessel, const TPlatzierung& p) {
  const std::array<int32_t, 10> zahlen = {static_cast<int32_t>(p.flags), p.status,         p.minPosition.x,
                                          p.minPosition.y,               p.maxPosition.x,  p.maxPosition.y,
                                          p.normal.links,                p.normal.oben,    p.normal.rechts,
                                          p.normal.unten};
  std::vector<TEinstellungsWert> werte;
  for (size_t i = 0; i < zahlen.size(); ++i) werte.push_back(ZahlWert(kPlatzierungsNamen[i], zahlen[i]));
  // One change of the hive for all ten, so a placement is never half written.
  SchreibeWerte(schluessel, werte);
}

void LesePlatzierung(const std::string& schluessel, const TRechteck& vorgabe, TPlatzierung& p) {
  const std::array<int32_t, 10> vorgaben = {0, kStatusNormal, 0, 0, 0, 0, vorgabe.links, vorgabe.oben,
                                            vorgabe.rechts, vorgabe.unten};
  const std::shared_ptr<TEinstellungsHive> hive = EinstellungsHive();
  const std::string pfad = VollerPfad(schluessel);
  hive->SchluesselAnlegen(pfad);
  const std::vector<TEinstellungsWert> werte = hive->Werte(pfad);
  std::array<int32_t, 10> zahlen{};
  for (size_t i = 0; i < zahlen.size(); ++i) {
    const TEinstellungsWert* wert = WertFinden(werte, kPlatzierungsNamen[i]);
    zahlen[i] = wert ? ZahlAusDaten(wert->daten) : vorgaben[i];
  }
  p.flags = static_cast<uint32_t>(zahlen[0]);
  p.status = zahlen[1] == kStatusMaximiert ? kStatusMaximiert : kStatusNormal;
  p.minPosition = {zahlen[2], zahlen[3]};
  p.maxPosition = {zahlen[4], zahlen[5]};
  p.normal = {zahlen[6], zahlen[7], zahlen[8], zahlen[9]};
}

int32_t TRegistryEinstellungen::LeseZahl(const std::string& schluessel, const std::string& name, int32_t vorgabe) {
  return ::LeseZahl(schluessel, name, vorgabe);
}

void TRegistryEinstellungen::SchreibeZahl(const std::string& schluessel, const std::string& name, int32_t wert) {
  ::SchreibeZahl(schluessel, name, wert);
}

std::string TRegistryTextEinstellungen::LeseText(const std::string& schluessel, const std::string& name,
                                                 const std::string& vorgabe, int groesse) {
  return ::LeseText(schluessel, name, vorgabe, groesse > 0 ? static_cast<size_t>(groesse) : 0);
}

void TRegistryTextEinstellungen::SchreibeText(const std::string& schluessel, const std::string& name,
                                              const std::string& text) {
  ::SchreibeText(schluessel, name, text);
}
