// The built program as an NBoard engine in a child process, as a GUI runs it: lines to
// its standard input, lines from its standard output, each exchange optionally kept in
// a log ("> " what was sent, "< " what came back) under a name for the engine.
// Reading waits with poll() so that a silent engine fails the test instead of hanging it.
// The pipes close on exec, so that a second engine does not hold the first one's input open.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tools/CliProgramm.h"

class TEngineProzess {
 public:
  TEngineProzess() = default;
  ~TEngineProzess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Beenden();
    }
  }
  TEngineProzess(const TEngineProzess&) = delete;
  TEngineProzess& operator=(const TEngineProzess&) = delete;

  // Starts "orvandel-cli nboard ARGS..." (stderr stays the test's).
  bool Starten(const std::vector<std::string>& argumente, std::vector<std::string>* log = nullptr,
               const std::string& name = "") {
    log_ = log;
    name_ = name;
    int ein[2], aus[2];
    if (::pipe2(ein, O_CLOEXEC) != 0) return false;
    if (::pipe2(aus, O_CLOEXEC) != 0) return false;
    const std::string programm = Programm();
    std::vector<std::string> alle = {programm, "nboard"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    for (std::string& a : alle) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      ::dup2(ein[0], 0);
      ::dup2(aus[1], 1);
      ::close(ein[0]);
      ::close(ein[1]);
      ::close(aus[0]);
      ::close(aus[1]);
      ::execv(programm.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(ein[0]);
    ::close(aus[1]);
    schreiben_ = ein[1];
    lesen_ = aus[0];
    ::signal(SIGPIPE, SIG_IGN);
    return true;
  }

  void Senden(const std::string& zeile) {
    if (log_ != nullptr) log_->push_back(name_ + "> " + zeile);
    const std::string mitEnde = zeile + "\n";
    size_t geschrieben = 0;
    while (geschrieben < mitEnde.size()) {
      const ssize_t n = ::write(schreiben_, mitEnde.data() + geschrieben, mitEnde.size() - geschrieben);
      if (n <= 0) return;
      geschrieben += static_cast<size_t>(n);
    }
  }

  // The next line; false when the engine closed its output or said nothing for `sekunden`.
  bool ZeileLesen(std::string& zeile, int sekunden = 120) {
    for (;;) {
      const size_t ende = puffer_.find('\n');
      if (ende != std::string::npos) {
        zeile = puffer_.substr(0, ende);
        puffer_.erase(0, ende + 1);
        if (log_ != nullptr) log_->push_back(name_ + "< " + zeile);
        return true;
      }
      pollfd p{lesen_, POLLIN, 0};
      if (::poll(&p, 1, sekunden * 1000) <= 0) return false;
      char block[4096];
      const ssize_t n = ::read(lesen_, block, sizeof block);
      if (n <= 0) return false;
      puffer_.append(block, static_cast<size_t>(n));
    }
  }

  // Lines up to and including the first that starts with `anfang`; false if none came.
  bool LesenBis(const std::string& anfang, std::vector<std::string>& zeilen, int sekunden = 120) {
    for (std::string z; ZeileLesen(z, sekunden);) {
      zeilen.push_back(z);
      if (z.rfind(anfang, 0) == 0) return true;
    }
    return false;
  }

  // Lines that came after the input was closed.
  const std::vector<std::string>& Rest() const { return rest_; }

  // Closes the engine's input (its end of the session), takes the rest of its output
  // (kept for Rest) and returns its exit code.
  int Beenden() {
    if (schreiben_ >= 0) ::close(schreiben_);
    schreiben_ = -1;
    for (std::string z; lesen_ >= 0 && ZeileLesen(z);) rest_.push_back(z);
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) {
      pid_ = -1;
      if (lesen_ >= 0) ::close(lesen_);
      lesen_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int schreiben_ = -1;
  int lesen_ = -1;
  std::string puffer_;
  std::vector<std::string> rest_;
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};
