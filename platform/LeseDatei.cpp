// Reading regular files: a non-blocking open checked with fstat, then plain reads.
#include "platform/LeseDatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kBlock = 65536;

}  // namespace

TLeseDatei::~TLeseDatei() {
  if (fd_ >= 0) ::close(fd_);
}

TOeffnenErgebnis TLeseDatei::Oeffnen(const std::string& pfad) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  puffer_.clear();
  pufferPos_ = 0;
  ende_ = false;
  // A device is not even opened (opening some has effects of its own); the check after the
  // open covers a name that changed in between.
  struct stat vorher {};
  if (::stat(pfad.c_str(), &vorher) == 0 && !S_ISREG(vorher.st_mode)) return TOeffnenErgebnis::KeineDatei;
  // Non-blocking, so that a pipe without a writer does not hold the open.
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return TOeffnenErgebnis::Fehlt;
    return TOeffnenErgebnis::Unlesbar;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return TOeffnenErgebnis::Unlesbar;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return TOeffnenErgebnis::KeineDatei;
  }
  // A regular file never blocks; the flag only matters for what was refused above.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  groesse_ = info.st_size;
  return TOeffnenErgebnis::Geoeffnet;
}

int64_t TLeseDatei::Lesen(void* ziel, size_t anzahl) {
  auto* p = static_cast<char*>(ziel);
  size_t gelesen = 0;
  // Bytes that ZeileLesen read ahead come first.
  if (pufferPos_ < puffer_.size()) {
    const size_t n = std::min(anzahl, puffer_.size() - pufferPos_);
    std::memcpy(p, puffer_.data() + pufferPos_, n);
    pufferPos_ += n;
    gelesen = n;
  }
  while (gelesen < anzahl && fd_ >= 0) {
    const ssize_t n = ::read(fd_, p + gelesen, anzahl - gelesen);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    gelesen += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(gelesen);
}

TZeilenErgebnis TLeseDatei::ZeileLesen(std::string& zeile, size_t grenze) {
  zeile.clear();
  for (;;) {
    const size_t umbruch = puffer_.find('\n', pufferPos_);
    const size_t ende = umbruch == std::string::npos ? puffer_.size() : umbruch;
    if (ende - pufferPos_ > grenze) return TZeilenErgebnis::ZuLang;
    if (umbruch != std::string::npos) {
      zeile.assign(puffer_, pufferPos_, umbruch - pufferPos_);
      pufferPos_ = umbruch + 1;
      return TZeilenErgebnis::Zeile;
    }
    if (ende_ || fd_ < 0) {
      if (pufferPos_ == puffer_.size()) return TZeilenErgebnis::Ende;
      zeile.assign(puffer_, pufferPos_);
      pufferPos_ = puffer_.size();
      return TZeilenErgebnis::Zeile;
    }
    // More of the file: keep the unfinished line, read the next block behind it.
    puffer_.erase(0, pufferPos_);
    pufferPos_ = 0;
    const size_t alt = puffer_.size();
    puffer_.resize(alt + kBlock);
    ssize_t n;
    do {
      n = ::read(fd_, puffer_.data() + alt, kBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      puffer_.resize(alt);
      return TZeilenErgebnis::Fehler;
    }
    puffer_.resize(alt + static_cast<size_t>(n));
    if (n == 0) ende_ = true;
  }
}
