// Writing a whole file so that it holds either its old contents or all of the new ones: the
// bytes go to a temporary file in the same folder ("<file>.tmp-<process>-<number>"), which
// is synced and renamed over the file, and the folder is synced after the rename. On any
// failure the temporary file is removed and the old file stays as it was. A file that
// exists keeps its permissions; a symbolic link is followed, so that the file it names is
// replaced and the link stays. Temporary files of the same file that a process left when
// it was killed are removed by the next write to that file, once that process is gone.
// A set of files is written the same way, all of them or none.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

enum class TSchreibErgebnis {
  Geschrieben,
  // The name is taken by something other than a regular file (a folder, a device, a pipe),
  // or no file can be created in its folder (missing, not writable).
  NichtGeoeffnet,
  // Writing, syncing or renaming failed, as on a full disk; nothing was changed.
  Schreibfehler,
};

// What the temporary files of a file start with: its own name, then this.
inline constexpr const char* kTemporaerZusatz = ".tmp-";

// Writes `daten` as the whole contents of `datei`. A new file gets `rechte` less the
// process's umask.
TSchreibErgebnis AtomarSchreiben(const std::string& datei, std::string_view daten, mode_t rechte = 0666);

// One file of a set.
struct TSchreibAuftrag {
  std::string datei;
  std::string_view daten;
  mode_t rechte = 0666;
};

struct TSatzErgebnis {
  TSchreibErgebnis ergebnis = TSchreibErgebnis::Geschrieben;
  size_t fehlerhaft = 0;  // the file that failed, when not Geschrieben
  size_t ersetzt = 0;     // files 0 .. ersetzt - 1 are already the new ones (see below)
};

// Writes every file of the set (distinct names) or none: all of them go to temporary files,
// which are synced, and only then is each renamed over its file, in order. A failure
// before the renames removes every temporary file and changes nothing (ersetzt 0). A
// rename that fails after others succeeded, which the checks before make as unlikely as
// for a single file, leaves the files before it new and the rest as they were; `ersetzt`
// says how many.
TSatzErgebnis AtomarSchreiben(std::span<const TSchreibAuftrag> dateien);
