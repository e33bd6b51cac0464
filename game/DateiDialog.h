// The open and save dialogs for game files. The desktop program supplies the system
// dialog; this side builds the request (filter, start folder, default extension "rev",
// flags) and, once the caller has loaded or saved the chosen file, remembers its folder
// under "Pfade"/"Partien".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/TextEinstellungen.h"

// Flags of a file dialog.
enum TDateiDialogFlag : uint32_t {
  kDialogNurLesenVerbergen = 1u << 0,     // no read-only box
  kDialogPfadMussExistieren = 1u << 1,
  kDialogDateiMussExistieren = 1u << 2,
  kDialogUeberschreibenFragen = 1u << 3,  // ask before overwriting
  kDialogExplorer = 1u << 4,              // explorer style
};

constexpr uint32_t kLadeDialogFlags =
    kDialogNurLesenVerbergen | kDialogPfadMussExistieren | kDialogDateiMussExistieren | kDialogExplorer;
constexpr uint32_t kSpeicherDialogFlags =
    kDialogNurLesenVerbergen | kDialogPfadMussExistieren | kDialogUeberschreibenFragen | kDialogExplorer;

// What the system dialog is asked to show.
struct TDateiDialogAnfrage {
  bool speichern = false;
  // Pairs of label and pattern, each part ended by '|'.
  std::string filter;
  int32_t filterNummer = 1;  // the selected filter, counted from 1
  std::string startOrdner;   // empty: the dialog's own default folder
  std::string standardEndung;
  uint32_t flags = 0;
};

// The system's file dialog, owned by the main window's client.
class TDateiDialogSystem {
 public:
  virtual ~TDateiDialogSystem() = default;
  // Shows the dialog; true with the chosen path on OK, false on Cancel.
  virtual bool Ausfuehren(const TDateiDialogAnfrage& anfrage, std::string& pfad) = 0;
};

// One filter of the dialog: the label shown and the pattern it matches.
struct TDateiFilter {
  std::string bezeichnung;
  std::string muster;
  bool operator==(const TDateiFilter&) const = default;
};

// "label|pattern|label|pattern|" split into its filters.
std::vector<TDateiFilter> FilterZerlegen(const std::string& filter);

// The filter of the game-file dialogs.
std::string SpielDateiFilter();

// Drive and folder part of a path, with its closing separator ('\\' or '/'); empty
// when the path names no folder.
std::string OrdnerTeil(const std::string& pfad);

// Runs the open (speichern false) or the save dialog, starting in the remembered folder. On
// OK the chosen path is in `pfad`; on Cancel `pfad` is empty and false is returned.
bool DateiDialog(TDateiDialogSystem& system, TTextEinstellungen& einstellungen, bool speichern, uint32_t flags,
                 std::string& pfad);
// The same with the flags of loading or of saving.
inline bool DateiDialog(TDateiDialogSystem& system, TTextEinstellungen& einstellungen, bool speichern,
                        std::string& pfad) {
  return DateiDialog(system, einstellungen, speichern, speichern ? kSpeicherDialogFlags : kLadeDialogFlags, pfad);
}

// Remembers the folder of a file that was loaded or saved, for the next dialog. A failed
// load or save remembers nothing: the folder may be one no dialog should start in.
void OrdnerMerken(TTextEinstellungen& einstellungen, const std::string& pfad);
