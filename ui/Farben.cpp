#include "ui/Farben.h"

#include <array>

#include "game/Einstellungen.h"
#include "game/ZugText.h"

namespace {

constexpr const char* kFarbNamen[kAnzahlFarben] = {"Spieler 1", "Spieler 2", "Feld", "Feldrand", "Kreuz"};
constexpr std::array<uint32_t, kAnzahlFarben> kVorgabeFarben = {0x000000, 0xFFFFFF, 0x008000, 0x000000, 0xC0C0C0};
constexpr std::array<uint32_t, 16> kVorgabeEigeneFarben = {
    0x000000, 0xFFFFFF, 0x808080, 0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF, 0x00FF80,
    0xFF0080, 0x8000FF, 0x80FF00, 0xFF8000, 0x8080FF, 0x80FF80, 0xFF8080, 0x404040};

std::array<uint32_t, kAnzahlFarben> gFarben = kVorgabeFarben;
TAnzeigeOptionen gOptionen;
std::array<uint32_t, 16> gEigeneFarben = kVorgabeEigeneFarben;

}  // namespace

uint32_t Farbe(int index) { return index >= 0 && index < kAnzahlFarben ? gFarben[index] : 0; }

void SetzeFarbe(int index, uint32_t farbe) {
  if (index >= 0 && index < kAnzahlFarben) gFarben[index] = farbe;
}

int FarbIndexVonInhalt(int inhalt) { return inhalt == 1 ? 0 : inhalt == 2 ? 1 : 2; }

QColor AlsQColor(uint32_t farbe) { return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF); }

uint32_t AlsFarbwert(const QColor& farbe) {
  return static_cast<uint32_t>(farbe.red()) | static_cast<uint32_t>(farbe.green()) << 8 |
         static_cast<uint32_t>(farbe.blue()) << 16;
}

TAnzeigeOptionen AnzeigeOptionen() {
  TAnzeigeOptionen o = gOptionen;
  o.schachNotation = gSchachNotation;
  return o;
}

void SetzeAnzeigeOptionen(const TAnzeigeOptionen& optionen) {
  gOptionen = optionen;
  gSchachNotation = optionen.schachNotation;
}

void AnzeigeEinstellungenLaden() {
  for (int i = 0; i < kAnzahlFarben; ++i) {
    gFarben[i] = static_cast<uint32_t>(LeseZahl(kFarbenSchluessel, kFarbNamen[i], static_cast<int32_t>(kVorgabeFarben[i])));
  }
  TAnzeigeOptionen o;
  o.koordinaten = LeseZahl(kFarbenSchluessel, "Koordinaten", 0) != 0;
  o.zuegeZeigen = LeseZahl(kFarbenSchluessel, "Zuege zeigen", 1) != 0;
  o.dreiD = LeseZahl(kFarbenSchluessel, "3D-Effekte", 1) != 0;
  o.schachNotation = LeseZahl(kFarbenSchluessel, "SchachNotation", 0) != 0;
  SetzeAnzeigeOptionen(o);
}

void AnzeigeEinstellungenSpeichern() {
  std::vector<TEinstellungsWert> werte;
  for (int i = 0; i < kAnzahlFarben; ++i) werte.push_back(ZahlWert(kFarbNamen[i], static_cast<int32_t>(gFarben[i])));
  const TAnzeigeOptionen o = AnzeigeOptionen();
  werte.push_back(ZahlWert("Koordinaten", o.koordinaten ? 1 : 0));
  werte.push_back(ZahlWert("Zuege zeigen", o.zuegeZeigen ? 1 : 0));
  werte.push_back(ZahlWert("3D-Effekte", o.dreiD ? 1 : 0));
  werte.push_back(ZahlWert("SchachNotation", o.schachNotation ? 1 : 0));
  SchreibeWerte(kFarbenSchluessel, werte);
}

void AnzeigeEinstellungenZuruecksetzen() {
  gFarben = kVorgabeFarben;
  SetzeAnzeigeOptionen(TAnzeigeOptionen{});
  gEigeneFarben = kVorgabeEigeneFarben;
}

uint32_t EigeneFarbe(int i) { return i >= 0 && i < 16 ? gEigeneFarben[i] : 0; }

void SetzeEigeneFarbe(int i, uint32_t farbe) {
  if (i >= 0 && i < 16) gEigeneFarben[i] = farbe;
}
