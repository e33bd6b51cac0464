// A scratch settings store for one test: points ORVANDEL_SETTINGS_DIR at a folder of the
// test's own and opens the process-wide hive there; on destruction puts the variable back
// as it was, opens the hive again and removes the folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "game/Einstellungen.h"

class TScratchEinstellungen {
 public:
  // The folder is <temp>/<praefix><pid>-<test name>; any leftover of it is removed, and with
  // `anlegen` it is created empty.
  explicit TScratchEinstellungen(const std::string& praefix, bool anlegen = false) : anlegen_(anlegen) {
    const char* alt = std::getenv("ORVANDEL_SETTINGS_DIR");
    if (alt != nullptr) altOrdner_ = alt;
    std::string name = praefix;
    name += std::to_string(::getpid());
    name += '-';
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ordner_ = std::filesystem::temp_directory_path() / name;
    Leeren();
  }
  ~TScratchEinstellungen() {
    if (altOrdner_) {
      ::setenv("ORVANDEL_SETTINGS_DIR", altOrdner_->c_str(), 1);
    } else {
      ::unsetenv("ORVANDEL_SETTINGS_DIR");
    }
    HiveNeuLaden();
    std::error_code fehler;
    std::filesystem::remove_all(ordner_, fehler);
  }
  TScratchEinstellungen(const TScratchEinstellungen&) = delete;
  TScratchEinstellungen& operator=(const TScratchEinstellungen&) = delete;

  const std::filesystem::path& Ordner() const { return ordner_; }

  // Starts over with an empty store in the folder.
  void Leeren() {
    std::filesystem::remove_all(ordner_);
    if (anlegen_) std::filesystem::create_directories(ordner_);
    ::setenv("ORVANDEL_SETTINGS_DIR", ordner_.c_str(), 1);
    HiveNeuLaden();
  }

 private:
  std::filesystem::path ordner_;
  std::optional<std::string> altOrdner_;
  bool anlegen_;
};
