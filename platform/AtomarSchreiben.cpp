// The atomic whole-file write: temporary files, fsync, renames, fsync of the folders; and
// the removal of what killed writers left.
#include "platform/AtomarSchreiben.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "platform/Prozess.h"

namespace {

constexpr int kNamensVersuche = 100;  // fresh temporary names tried before giving up

bool AllesSchreiben(int fd, std::string_view daten) {
  while (!daten.empty()) {
    const ssize_t n = ::write(fd, daten.data(), daten.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    daten.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a name stands for: the one a symbolic link names, else the name itself.
std::string Ziel(const std::string& datei) {
  struct stat info {};
  if (::lstat(datei.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return datei;
  char aufgeloest[PATH_MAX];
  if (::realpath(datei.c_str(), aufgeloest) == nullptr) return datei;  // a dangling link is replaced
  return aufgeloest;
}

std::string Ordner(const std::string& datei) {
  const size_t trenner = datei.rfind('/');
  if (trenner == std::string::npos) return ".";
  return trenner == 0 ? "/" : datei.substr(0, trenner);
}

std::string Name(const std::string& datei) {
  const size_t trenner = datei.rfind('/');
  return trenner == std::string::npos ? datei : datei.substr(trenner + 1);
}

// Creates a temporary file next to `ziel`; -1 when none can be made. The number comes from
// the clock; O_EXCL makes a name that is taken try the next one.
int TemporaereAnlegen(const std::string& ziel, mode_t rechte, std::string& name) {
  const auto zeit = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int versuch = 0; versuch < kNamensVersuche; ++versuch) {
    const uint64_t nummer = (zeit + static_cast<uint64_t>(versuch) * 0x9E3779B97F4A7C15ull) % 1000000007ull;
    name = ziel + kTemporaerZusatz + std::to_string(::getpid()) + "-" + std::to_string(nummer);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, rechte);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// A whole number of digits only, and where it ends.
bool Zahl(std::string_view text, long& zahl, size_t& ende) {
  const auto [zeiger, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  if (fehler != std::errc() || zeiger == text.data() || text.front() == '-' || text.front() == '+') return false;
  ende = static_cast<size_t>(zeiger - text.data());
  return true;
}

// "<name>.tmp-<process>-<number>": the file's name and the writer's process number.
bool TemporaerName(std::string_view eintrag, std::string_view& name, long& prozess) {
  const size_t zusatz = eintrag.rfind(kTemporaerZusatz);
  if (zusatz == std::string_view::npos || zusatz == 0) return false;
  std::string_view rest = eintrag.substr(zusatz + std::string_view(kTemporaerZusatz).size());
  size_t ende = 0;
  long nummer = 0;
  if (!Zahl(rest, prozess, ende) || ende >= rest.size() || rest[ende] != '-') return false;
  rest.remove_prefix(ende + 1);
  if (!Zahl(rest, nummer, ende) || ende != rest.size()) return false;
  name = eintrag.substr(0, zusatz);
  return true;
}

// Removes the temporary files of the named files in `ordner` that processes left which
// no longer run (killed while they wrote). Those of this process, of a process that runs
// and of one the system cannot tell about stay.
void UeberresteEntfernen(const std::string& ordner, const std::set<std::string, std::less<>>& namen) {
  DIR* verzeichnis = ::opendir(ordner.c_str());
  if (verzeichnis == nullptr) return;
  const long selbst = static_cast<long>(::getpid());
  while (const dirent* e = ::readdir(verzeichnis)) {
    std::string_view name;
    long prozess = 0;
    if (!TemporaerName(e->d_name, name, prozess) || !namen.contains(name)) continue;
    if (prozess == selbst || !ProzessBeendet(prozess)) continue;
    const std::string pfad = ordner + "/" + e->d_name;
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(pfad.c_str());
  }
  ::closedir(verzeichnis);
}

// One file of a set on its way: its target and its temporary file.
struct TUnterwegs {
  std::string ziel;
  std::string temporaer;
};

void Aufgeben(const std::vector<TUnterwegs>& unterwegs, size_t ab) {
  for (size_t i = ab; i < unterwegs.size(); ++i) ::unlink(unterwegs[i].temporaer.c_str());
}

}  // namespace

TSatzErgebnis AtomarSchreiben(std::span<const TSchreibAuftrag> dateien) {
  // 1. The targets, and what killed writers left beside them, one pass per folder.
  std::vector<TUnterwegs> unterwegs;
  std::map<std::string, std::set<std::string, std::less<>>> ordner;
  for (const TSchreibAuftrag& auftrag : dateien) {
    const std::string ziel = Ziel(auftrag.datei);
    ordner[Ordner(ziel)].insert(Name(ziel));
    unterwegs.push_back(TUnterwegs{ziel, ""});
  }
  for (const auto& [pfad, namen] : ordner) UeberresteEntfernen(pfad, namen);

  // 2. Every file into its temporary file, synced.
  for (size_t i = 0; i < dateien.size(); ++i) {
    TUnterwegs& u = unterwegs[i];
    // Only a regular file is replaced: renaming over a device or a pipe would remove it.
    struct stat alt {};
    const bool vorhanden = ::stat(u.ziel.c_str(), &alt) == 0;
    int fd = -1;
    if (!vorhanden || S_ISREG(alt.st_mode)) fd = TemporaereAnlegen(u.ziel, dateien[i].rechte, u.temporaer);
    if (fd < 0) {
      unterwegs.resize(i);
      Aufgeben(unterwegs, 0);
      return TSatzErgebnis{TSchreibErgebnis::NichtGeoeffnet, i, 0};
    }
    if (vorhanden) ::fchmod(fd, alt.st_mode & 07777);  // a failure only costs the old permissions
    bool gut = AllesSchreiben(fd, dateien[i].daten) && ::fsync(fd) == 0;
    gut = ::close(fd) == 0 && gut;
    if (!gut) {
      unterwegs.resize(i + 1);
      Aufgeben(unterwegs, 0);
      return TSatzErgebnis{TSchreibErgebnis::Schreibfehler, i, 0};
    }
  }

  // 3. The renames, in order.
  for (size_t i = 0; i < unterwegs.size(); ++i) {
    if (::rename(unterwegs[i].temporaer.c_str(), unterwegs[i].ziel.c_str()) != 0) {
      Aufgeben(unterwegs, i);
      return TSatzErgebnis{TSchreibErgebnis::Schreibfehler, i, i};
    }
  }

  // 4. The renames must reach the disk too. The new files are in place already, so a
  //    failure here is not reported: the old contents are gone either way.
  for (const auto& [pfad, namen] : ordner) {
    const int ordnerFd = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
      ::fsync(ordnerFd);
      ::close(ordnerFd);
    }
  }
  return TSatzErgebnis{TSchreibErgebnis::Geschrieben, dateien.size(), dateien.size()};
}

TSchreibErgebnis AtomarSchreiben(const std::string& datei, std::string_view daten, mode_t rechte) {
  const TSchreibAuftrag auftrag{datei, daten, rechte};
  return AtomarSchreiben(std::span<const TSchreibAuftrag>(&auftrag, 1)).ergebnis;
}
