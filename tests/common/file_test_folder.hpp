// A fresh folder of its own for each file test, made the current directory for the test's
// length, so that the tests use short relative names as the programs do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "common/files.hpp"

class file_test_folder : public ::testing::Test {
 protected:
  void SetUp() override {
    files_start();
    previous_ = std::filesystem::current_path();
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() /
              ("files_test_" + std::to_string(seed()) + "_" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }

  void TearDown() override {
    for (int number = 1; number <= 16; ++number) close_file(number);
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void put_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  static std::string file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};
