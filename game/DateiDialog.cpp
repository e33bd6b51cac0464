// The game-file dialogs and their folder memory.
#include "game/DateiDialog.h"

#include <cstdio>

namespace {

constexpr const char* kTextSpielDateien = "Orvandel files";
constexpr const char* kTextAlleDateien = "All files";
constexpr const char* kFilterFormat = "%s (*.rev)|*.rev;|%s (*.*)|*.*|";
constexpr const char* kStandardEndung = "rev";

constexpr const char* kSchluesselPfade = "Pfade";
constexpr const char* kNamePartien = "Partien";
constexpr int kOrdnerPuffer = 256;  // at most 255 characters

}  // namespace

std::vector<TDateiFilter> FilterZerlegen(const std::string& filter) {
  std::vector<std::string> teile;
  size_t anfang = 0;
  for (size_t ende; (ende = filter.find('|', anfang)) != std::string::npos; anfang = ende + 1) {
    teile.push_back(filter.substr(anfang, ende - anfang));
  }
  std::vector<TDateiFilter> filterListe;
  for (size_t i = 0; i + 1 < teile.size(); i += 2) filterListe.push_back({teile[i], teile[i + 1]});
  return filterListe;
}

std::string SpielDateiFilter() {
  char text[256];
  std::snprintf(text, sizeof text, kFilterFormat, kTextSpielDateien, kTextAlleDateien);
  return text;
}

std::string OrdnerTeil(const std::string& pfad) {
  const size_t trenner = pfad.find_last_of("\\/:");
  return trenner == std::string::npos ? std::string() : pfad.substr(0, trenner + 1);
}

bool DateiDialog(TDateiDialogSystem& system, TTextEinstellungen& einstellungen, bool speichern, uint32_t flags,
                 std::string& pfad) {
  // 1. No file chosen yet.
  pfad.clear();
  // 2. - 3. Filter with the first entry selected; the folder of the last chosen file.
  TDateiDialogAnfrage anfrage;
  anfrage.speichern = speichern;
  anfrage.filter = SpielDateiFilter();
  anfrage.filterNummer = 1;
  anfrage.startOrdner = einstellungen.LeseText(kSchluesselPfade, kNamePartien, "", kOrdnerPuffer);
  anfrage.standardEndung = kStandardEndung;
  anfrage.flags = flags;
  // 4. - 5. The folder is remembered by the caller once the file was loaded or saved.
  std::string gewaehlt;
  if (!system.Ausfuehren(anfrage, gewaehlt)) return false;
  pfad = gewaehlt;
  return true;
}

void OrdnerMerken(TTextEinstellungen& einstellungen, const std::string& pfad) {
  einstellungen.SchreibeText(kSchluesselPfade, kNamePartien, OrdnerTeil(pfad));
}
