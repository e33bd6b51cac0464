// Writing a whole file so that it holds either its old contents or all of the new ones: the
// bytes go to a temporary file in the same folder ("<file>.tmp-<process>-<number>"), which
// is synced and renamed over the file, and the folder is synced after the rename. On any
// failure the temporary file is removed and the old file stays as it was. A file that
// exists keeps its permissions; a symbolic link is followed, so that the file it names is
// replaced and the link stays.
#pragma once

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
