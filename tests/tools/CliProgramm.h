// Where the command-line tests find the program: $ORVANDEL_CLI, else the one next to the
// test program's folder, <build>/tools/orvandel-cli.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

inline std::string Programm() {
  if (const char* pfad = std::getenv("ORVANDEL_CLI")) return pfad;
  char puffer[4096];
  const ssize_t n = readlink("/proc/self/exe", puffer, sizeof puffer - 1);
  if (n <= 0) return "orvandel-cli";
  std::string selbst(puffer, static_cast<size_t>(n));
  const std::string ordner = selbst.substr(0, selbst.rfind('/'));
  return ordner.substr(0, ordner.rfind('/')) + "/tools/orvandel-cli";
}
