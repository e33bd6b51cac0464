// Forked jobs.
#include "tools/Prozesse.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

bool ProzesseAusfuehren(int jobs, const std::function<int(int)>& arbeit) {
  if (jobs <= 1) return arbeit(0) == 0;
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> kinder;
  bool gut = true;
  for (int j = 0; j < jobs; ++j) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int code = arbeit(j);
      std::fflush(stdout);
      std::fflush(stderr);
      _exit(code);
    }
    if (pid < 0) {
      gut = false;
      break;
    }
    kinder.push_back(pid);
  }
  for (pid_t pid : kinder) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) gut = false;
  }
  return gut;
}

std::string TeilDatei(const std::string& datei, int j) { return datei + ".teil" + std::to_string(j); }
