// Running the command-line program in the tests (or another one, such as the desktop
// program). The program is $ORVANDEL_CLI, else the one next to the test program's folder,
// <build>/tools/orvandel-cli. CliStarten runs it without
// a shell, with its standard output and error read apart (or together), changes to its
// environment and, where a test needs a full disk, a limit on the size of the files it
// writes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

inline std::string Programm() {
  if (const char* pfad = std::getenv("ORVANDEL_CLI")) return pfad;
  char puffer[4096];
  const ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
  if (n <= 0) return "orvandel-cli";
  std::string selbst(puffer, static_cast<size_t>(n));
  const std::string ordner = selbst.substr(0, selbst.rfind('/'));
  return ordner.substr(0, ordner.rfind('/')) + "/tools/orvandel-cli";
}

struct TCliLauf {
  int code = -1;         // the exit status; -1 when the program did not exit normally
  std::string ausgabe;   // standard output (with the errors when they were asked for there)
  std::string fehler;    // standard error
};

struct TCliOptionen {
  // "NAME=value" sets a variable, a bare "NAME" removes it; the rest is the test's own.
  std::vector<std::string> umgebung;
  // Standard error into `ausgabe`, interleaved as written.
  bool fehlerInAusgabe = false;
  // The largest file the program may write, in bytes (SIGXFSZ ignored, so a write beyond
  // it fails as on a full disk); -1: no limit.
  long dateiGrenze = -1;
  // Seconds after which a program that has not ended is killed (its code is then -1); 0:
  // no limit. For runs that must not wait for ever.
  int fristSekunden = 0;
  // Another program to run (the desktop program); empty: orvandel-cli.
  std::string programm;
};

namespace cliprogramm {

// The environment of the child: the test's own with the changes applied.
inline std::vector<std::string> Umgebung(const std::vector<std::string>& aenderungen) {
  std::vector<std::string> umgebung;
  for (char** e = environ; *e != nullptr; ++e) umgebung.emplace_back(*e);
  for (const std::string& a : aenderungen) {
    const std::string name = a.substr(0, a.find('='));
    std::erase_if(umgebung, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (a.find('=') != std::string::npos) umgebung.push_back(a);
  }
  return umgebung;
}

inline std::vector<char*> Zeiger(std::vector<std::string>& texte) {
  std::vector<char*> zeiger;
  for (std::string& t : texte) zeiger.push_back(t.data());
  zeiger.push_back(nullptr);
  return zeiger;
}

}  // namespace cliprogramm

// Runs the program with these arguments and waits for its end.
inline TCliLauf CliStarten(const std::vector<std::string>& argumente, const TCliOptionen& optionen = {}) {
  TCliLauf lauf;
  // Everything the child needs is made before the fork: after it only async-signal-safe calls.
  std::vector<std::string> argv = {optionen.programm.empty() ? Programm() : optionen.programm};
  argv.insert(argv.end(), argumente.begin(), argumente.end());
  std::vector<std::string> envp = cliprogramm::Umgebung(optionen.umgebung);
  std::vector<char*> argZeiger = cliprogramm::Zeiger(argv);
  std::vector<char*> envZeiger = cliprogramm::Zeiger(envp);
  int aus[2], fehl[2];
  if (pipe2(aus, O_CLOEXEC) != 0) return lauf;
  if (pipe2(fehl, O_CLOEXEC) != 0) {
    close(aus[0]);
    close(aus[1]);
    return lauf;
  }
  const pid_t kind = fork();
  if (kind == 0) {
    dup2(aus[1], STDOUT_FILENO);
    dup2(optionen.fehlerInAusgabe ? aus[1] : fehl[1], STDERR_FILENO);
    if (optionen.dateiGrenze >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit grenze{static_cast<rlim_t>(optionen.dateiGrenze), static_cast<rlim_t>(optionen.dateiGrenze)};
      setrlimit(RLIMIT_FSIZE, &grenze);
    }
    execve(argZeiger[0], argZeiger.data(), envZeiger.data());
    _exit(127);
  }
  close(aus[1]);
  close(fehl[1]);
  if (kind < 0) {
    close(aus[0]);
    close(fehl[0]);
    return lauf;
  }
  // Both pipes are read as they fill, so that neither blocks the program.
  pollfd offen[2] = {{aus[0], POLLIN, 0}, {fehl[0], POLLIN, 0}};
  std::string* ziele[2] = {&lauf.ausgabe, &lauf.fehler};
  int laufend = 2;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(optionen.fristSekunden);
  while (laufend > 0) {
    int warten = -1;
    if (optionen.fristSekunden > 0) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
      if (rest.count() <= 0) {
        kill(kind, SIGKILL);
        break;
      }
      warten = static_cast<int>(rest.count());
    }
    const int bereit = poll(offen, 2, warten);
    if (bereit < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (offen[i].fd < 0 || offen[i].revents == 0) continue;
      char puffer[4096];
      const ssize_t n = read(offen[i].fd, puffer, sizeof puffer);
      if (n > 0) {
        ziele[i]->append(puffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(offen[i].fd);
        offen[i].fd = -1;
        --laufend;
      }
    }
  }
  for (const pollfd& p : offen)
    if (p.fd >= 0) close(p.fd);
  int status = 0;
  while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  lauf.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return lauf;
}
