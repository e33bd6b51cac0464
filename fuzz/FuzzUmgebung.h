// What the fuzz targets share: a scratch folder per process (in memory where the system
// offers one, since the hive syncs every change), whole-file reading and writing, a message
// box that records, and the check that stops a run with a message when a property fails.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/MeldungsBox.h"

// Stops the run, so that the fuzzer keeps the input as a crash.
#define FUZZ_PRUEFEN(bedingung)                                                           \
  do {                                                                                    \
    if (!(bedingung)) {                                                                   \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #bedingung); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (false)

namespace fuzz {

inline std::filesystem::path gScratchOrdner;

inline void ScratchOrdnerEntfernen() {
  std::error_code fehler;
  std::filesystem::remove_all(gScratchOrdner, fehler);
}

// A fresh folder of this process for target `ziel`, removed again when the process ends
// normally. The first call decides the name.
inline const std::filesystem::path& ScratchOrdner(const char* ziel) {
  if (gScratchOrdner.empty()) {
    std::error_code fehler;
    std::filesystem::path basis = "/dev/shm";
    if (!std::filesystem::is_directory(basis, fehler) || ::access(basis.c_str(), W_OK) != 0) {
      basis = std::filesystem::temp_directory_path(fehler);
    }
    gScratchOrdner = basis / ("orvandel-fuzz-" + std::string(ziel) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(gScratchOrdner, fehler);
    std::filesystem::create_directories(gScratchOrdner, fehler);
    FUZZ_PRUEFEN(!fehler);
    std::atexit(ScratchOrdnerEntfernen);
  }
  return gScratchOrdner;
}

inline void DateiSchreiben(const std::filesystem::path& datei, const uint8_t* daten, size_t groesse) {
  std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
  aus.write(reinterpret_cast<const char*>(daten), static_cast<std::streamsize>(groesse));
  FUZZ_PRUEFEN(aus.good());
}

inline std::string DateiLesen(const std::filesystem::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Little-endian 32-bit field at p.
inline int32_t Lese32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

inline void Schreibe32(std::string& aus, int32_t wert) {
  const auto u = static_cast<uint32_t>(wert);
  for (int i = 0; i < 4; ++i) aus += static_cast<char>((u >> (8 * i)) & 0xFF);
}

class TAufzeichnendeBox : public TMeldungsBox {
 public:
  TBoxAntwort Zeigen(const std::string& text, TBoxKnoepfe knoepfe, TBoxSymbol symbol) override {
    meldungen.push_back({text, knoepfe, symbol});
    return TBoxAntwort::Ok;
  }

  struct TMeldung {
    std::string text;
    TBoxKnoepfe knoepfe;
    TBoxSymbol symbol;
  };
  std::vector<TMeldung> meldungen;
};

}  // namespace fuzz
