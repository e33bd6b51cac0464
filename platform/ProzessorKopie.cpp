// The copy's choice: the processor's features from the compiler's run-time check, the
// program's own folder from /proc/self/exe, the hand-over by execv.
#include "platform/ProzessorKopie.h"

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

bool ProzessorHatV3() {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
  return __builtin_cpu_supports("x86-64-v3");
#elif defined(__x86_64__) && defined(__GNUC__)
  // Older compilers know no "x86-64-v3" and some no "movbe": that one from CPUID leaf 1.
  unsigned int a = 0, b = 0, c = 0, d = 0;
  const bool movbe = __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_MOVBE) != 0;
  return movbe && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("fma") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

void ProzessorKopieStarten(const char* relativ, char** argv) {
#if defined(__linux__)
  const char* wahl = std::getenv("ORVANDEL_KOPIE");
  if ((wahl != nullptr && std::strcmp(wahl, "basis") == 0) || !ProzessorHatV3()) return;
  char selbst[4096];
  const ssize_t laenge = ::readlink("/proc/self/exe", selbst, sizeof selbst - 1);
  if (laenge <= 0) return;
  std::string pfad(selbst, static_cast<size_t>(laenge));
  pfad = pfad.substr(0, pfad.rfind('/') + 1) + relativ;
  if (::access(pfad.c_str(), X_OK) != 0) return;
  ::execv(pfad.c_str(), argv);
  // A copy that cannot be started leaves the run to the program itself.
#else
  (void)relativ;
  (void)argv;
#endif
}
