// A test of the built command-line program with a folder of its own, made afresh before
// each test (named after the suite, the process and the test) and removed after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "eval/TabellenAufbau.h"
#include "tools/CliProgramm.h"

class TCliOrdnerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TabellenAufbauen(); }

  void SetUp() override {
    if (!std::ifstream(Programm()).good()) FAIL() << "orvandel-cli not found at " << Programm() << " (build it first)";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = std::filesystem::temp_directory_path() /
             ("orvandel-" + std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
  }
  void TearDown() override {
    std::error_code fehler;
    std::filesystem::remove_all(ordner, fehler);
  }

  std::string Pfad(const std::string& name) const { return (ordner / name).string(); }

  std::filesystem::path ordner;
};
