// Asking the system about a process number.
#include "platform/Prozess.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>

bool ProzessBeendet(long nummer) {
  if (nummer <= 0 || nummer != static_cast<pid_t>(nummer)) return false;
  // Signal 0 only checks: EPERM means a process of another user.
  return ::kill(static_cast<pid_t>(nummer), 0) != 0 && errno == ESRCH;
}
