// The combo box record of the levels dialog's transfer buffer.
#include "game/SpielerDialogTransfer.h"

void TComboBoxDaten::Hinzufuegen(const std::string& text, int32_t wert) {
  texte.push_back(text);
  daten.push_back(wert);
}

void TComboBoxDaten::Auswaehlen(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= texte.size()) {
    auswahlIndex = -1;
    auswahlText.clear();
    return;
  }
  auswahlIndex = index;
  auswahlText = texte[static_cast<size_t>(index)];
}

bool TComboBoxDaten::AuswaehlenNachDaten(int32_t wert) {
  for (size_t i = 0; i < daten.size() && i < texte.size(); ++i) {
    if (daten[i] == wert) {
      Auswaehlen(static_cast<int32_t>(i));
      return true;
    }
  }
  return false;
}

bool TComboBoxDaten::AusgewaehlteDaten(int32_t& wert) const {
  if (auswahlIndex < 0 || static_cast<size_t>(auswahlIndex) >= daten.size()) return false;
  wert = daten[static_cast<size_t>(auswahlIndex)];
  return true;
}
