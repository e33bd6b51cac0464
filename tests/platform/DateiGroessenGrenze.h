// A full disk for one test, without privileges: while it lives, this process may write no
// file beyond `bytes` (the soft RLIMIT_FSIZE) and ignores SIGXFSZ, so that such a write fails
// with EFBIG as one on a full disk fails with ENOSPC. Pipes and terminals are not limited.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

class TDateiGroessenGrenze {
 public:
  explicit TDateiGroessenGrenze(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &alt_);
    rlimit neu = alt_;
    neu.rlim_cur = alt_.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, alt_.rlim_max);
    altesSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &neu);
  }
  ~TDateiGroessenGrenze() {
    ::setrlimit(RLIMIT_FSIZE, &alt_);
    ::signal(SIGXFSZ, altesSignal_);
  }
  TDateiGroessenGrenze(const TDateiGroessenGrenze&) = delete;
  TDateiGroessenGrenze& operator=(const TDateiGroessenGrenze&) = delete;

 private:
  rlimit alt_{};
  sighandler_t altesSignal_ = SIG_DFL;
};
