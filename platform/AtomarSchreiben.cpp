// The atomic whole-file write: temporary file, fsync, rename, fsync of the folder.
#include "platform/AtomarSchreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>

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

}  // namespace

TSchreibErgebnis AtomarSchreiben(const std::string& datei, std::string_view daten, mode_t rechte) {
  const std::string ziel = Ziel(datei);
  // Only a regular file is replaced: renaming over a device or a pipe would remove it.
  struct stat alt {};
  const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
  if (vorhanden && !S_ISREG(alt.st_mode)) return TSchreibErgebnis::NichtGeoeffnet;

  std::string temporaer;
  const int fd = TemporaereAnlegen(ziel, rechte, temporaer);
  if (fd < 0) return TSchreibErgebnis::NichtGeoeffnet;
  if (vorhanden) ::fchmod(fd, alt.st_mode & 07777);  // a failure only costs the old permissions
  bool gut = AllesSchreiben(fd, daten) && ::fsync(fd) == 0;
  gut = ::close(fd) == 0 && gut;
  gut = gut && ::rename(temporaer.c_str(), ziel.c_str()) == 0;
  if (!gut) {
    ::unlink(temporaer.c_str());
    return TSchreibErgebnis::Schreibfehler;
  }
  // The rename must reach the disk too. The new file is in place already, so a failure here
  // is not reported: the old contents are gone either way.
  const int ordnerFd = ::open(Ordner(ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ordnerFd >= 0) {
    ::fsync(ordnerFd);
    ::close(ordnerFd);
  }
  return TSchreibErgebnis::Geschrieben;
}
