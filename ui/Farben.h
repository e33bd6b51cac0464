// The board's look: five display colours (0x00BBGGRR values, as stored) and four display
// options, loaded from the settings store under "Farben Spielfeld" when the board view is
// created and saved when it is destroyed; the colours dialog changes them in between.
// The chess-like notation option is the move text's gSchachNotation.
#pragma once

#include <QColor>
#include <cstdint>

enum TFarbIndex : int {
  kFarbeSpieler1 = 0,  // "Spieler 1": discs of colour 1
  kFarbeSpieler2 = 1,  // "Spieler 2": discs of colour 2
  kFarbeFeld = 2,      // "Feld": board and plaque background
  kFarbeFeldrand = 3,  // "Feldrand": grid lines and frame
  kFarbeKreuz = 4,     // "Kreuz": cross on an occupied square
  kAnzahlFarben = 5,
};

inline constexpr const char* kFarbenSchluessel = "Farben Spielfeld";

uint32_t Farbe(int index);
void SetzeFarbe(int index, uint32_t farbe);
// The colour index of a square's content: 1 -> 0, 2 -> 1, anything else -> 2.
int FarbIndexVonInhalt(int inhalt);

// 0x00BBGGRR as a Qt colour and back.
QColor AlsQColor(uint32_t farbe);
uint32_t AlsFarbwert(const QColor& farbe);

struct TAnzeigeOptionen {
  bool koordinaten = false;      // "Koordinaten"
  bool zuegeZeigen = true;       // "Zuege zeigen"
  bool dreiD = true;             // "3D-Effekte"
  bool schachNotation = false;   // "SchachNotation"
};

TAnzeigeOptionen AnzeigeOptionen();
void SetzeAnzeigeOptionen(const TAnzeigeOptionen& optionen);

// Reads the five colours and four options, in that order, with their defaults.
void AnzeigeEinstellungenLaden();
// Writes the same nine values in the same order.
void AnzeigeEinstellungenSpeichern();
// Back to the defaults (tests).
void AnzeigeEinstellungenZuruecksetzen();

// The 16 custom colours of the colour chooser, kept for the run.
uint32_t EigeneFarbe(int i);
void SetzeEigeneFarbe(int i, uint32_t farbe);
