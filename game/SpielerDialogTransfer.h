// The transfer buffer of the levels dialog: one field per control in the order the dialog
// creates its controls, nine per player, the three first-move buttons, then the Expert
// group. Check boxes
// and radio buttons are states (1 checked, 0 unchecked); each choice list is a combo box
// record of strings, their item data and the selection.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kNichtAngekreuzt = 0;
constexpr int32_t kAngekreuzt = 1;

struct TComboBoxDaten {
  // Entries: text and item data, parallel.
  std::vector<std::string> texte;
  std::vector<int32_t> daten;
  // The selection: its text and index, empty and -1 when none.
  std::string auswahlText;
  int32_t auswahlIndex = -1;

  void Hinzufuegen(const std::string& text, int32_t wert);
  // Selects the entry of that index; any other index clears the selection.
  void Auswaehlen(int32_t index);
  // Selects the first entry whose item data is `wert`; false (selection unchanged) if none.
  bool AuswaehlenNachDaten(int32_t wert);
  // The item data of the selected entry; false when nothing valid is selected.
  bool AusgewaehlteDaten(int32_t& wert) const;

  bool operator==(const TComboBoxDaten&) const = default;
};

// Controls of one player, in control order.
struct TSpielerDialogFelder {
  int32_t mensch = kNichtAngekreuzt;    // "Human" radio button
  int32_t maus = kNichtAngekreuzt;      // "Enable mouse"
  int32_t tastatur = kNichtAngekreuzt;  // "Enable keyboard"
  int32_t computer = kNichtAngekreuzt;  // "Orvandel" radio button
  TComboBoxDaten stufe;                 // "Level"
  TComboBoxDaten hash;                  // "Hash table"
  TComboBoxDaten variation;             // "Variation"
  int32_t permanentBrain = kNichtAngekreuzt;  // "Permanent brain"
  int32_t buch = kNichtAngekreuzt;            // "Opening Book"

  bool operator==(const TSpielerDialogFelder&) const = default;
};

struct TSpielerDialogTransfer {
  // Fields 1-9 player 1, 10-18 player 2.
  std::array<TSpielerDialogFelder, 2> spieler;
  // Fields 19-21: who moves first.
  int32_t anzugSpieler1 = kNichtAngekreuzt;  // "Player &1"
  int32_t anzugWechselnd = kNichtAngekreuzt;  // "&Alternating"
  int32_t anzugSpieler2 = kNichtAngekreuzt;  // "Player &2"
  // Then the Expert group: each player's Expert level ("Off" or one of the Expert levels)
  // and the threads of the Expert search.
  std::array<TComboBoxDaten, 2> expertStufe;
  TComboBoxDaten expertThreads;

  // Colour 1 -> player 1, any other -> player 2.
  TSpielerDialogFelder& Spieler(int farbe) { return spieler[farbe == 1 ? 0 : 1]; }
  const TSpielerDialogFelder& Spieler(int farbe) const { return spieler[farbe == 1 ? 0 : 1]; }

  bool operator==(const TSpielerDialogTransfer&) const = default;
};
