// Replacing files through a temporary file and a rename.
#include "platform/DateiErsatz.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

std::atomic<unsigned> gTempZaehler{0};

// Writes all of `n` bytes, retrying after interruptions.
bool AllesSchreiben(int fd, const char* daten, size_t n) {
  while (n > 0) {
    const ssize_t geschrieben = ::write(fd, daten, n);
    if (geschrieben < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    daten += geschrieben;
    n -= static_cast<size_t>(geschrieben);
  }
  return true;
}

}  // namespace

TDateiErsatz::TDateiErsatz(std::string z) : ziel(std::move(z)) {}

TDateiErsatz::~TDateiErsatz() {
  if (!temp.empty() && !uebernommen) ::unlink(temp.c_str());
}

bool TDateiErsatz::Fehler(int nummer, std::string& fehler) const {
  fehler = "cannot write '" + ziel + "': " + std::strerror(nummer);
  return false;
}

bool TDateiErsatz::Anlegen(std::string& fehler) {
  const std::filesystem::path z(ziel);
  std::error_code fs;
  if (std::filesystem::is_directory(z, fs)) return Fehler(EISDIR, fehler);
  const std::string ordner = z.has_parent_path() ? z.parent_path().string() + "/" : std::string();
  for (int versuch = 0; versuch < 100; ++versuch) {
    const std::string name = ordner + "." + z.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(gTempZaehler++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      temp = name;
      return true;
    }
    if (errno != EEXIST) return Fehler(errno, fehler);
  }
  return Fehler(EEXIST, fehler);
}

bool TDateiErsatz::Schreiben(const std::string& inhalt, std::string& fehler) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Fehler(errno, fehler);
  if (!AllesSchreiben(fd, inhalt.data(), inhalt.size()) || ::fsync(fd) != 0) {
    const int nummer = errno;
    ::close(fd);
    return Fehler(nummer, fehler);
  }
  if (::close(fd) != 0) return Fehler(errno, fehler);
  return true;
}

bool TDateiErsatz::Pruefen(size_t groesse, std::string& fehler) {
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fehler(errno, fehler);
  struct stat info {};
  if (::fsync(fd) != 0 || ::fstat(fd, &info) != 0) {
    const int nummer = errno;
    ::close(fd);
    return Fehler(nummer, fehler);
  }
  ::close(fd);
  if (static_cast<size_t>(info.st_size) != groesse) return Fehler(ENOSPC, fehler);
  return true;
}

bool TDateiErsatz::Uebernehmen(std::string& fehler) {
  if (::rename(temp.c_str(), ziel.c_str()) != 0) return Fehler(errno, fehler);
  uebernommen = true;
  return true;
}

bool DateiLesen(const std::string& pfad, std::string& inhalt, std::string& fehler) {
  std::error_code fs;
  if (std::filesystem::is_directory(pfad, fs)) {
    fehler = "cannot read '" + pfad + "': " + std::strerror(EISDIR);
    return false;
  }
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fehler = "cannot read '" + pfad + "': " + std::strerror(errno);
    return false;
  }
  std::string text;
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fehler = "cannot read '" + pfad + "': " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(puffer, static_cast<size_t>(n));
  }
  ::close(fd);
  inhalt = std::move(text);
  return true;
}
