// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A file test: the file layer started afresh in a scratch folder of its own that is the current
// directory for the test's length, so that the tests use short relative names as the programs
// do; every handle is closed again before the folder goes.
#pragma once

#include <gtest/gtest.h>

#include "common/files/files.hpp"
#include "tests/support/scratch_folder.hpp"

class file_test : public ::testing::Test {
 protected:
  void SetUp() override { files_start(); }
  void TearDown() override {
    for (int number = 1; number <= 16; ++number) close_file(number);
  }

  scratch_folder folder_{scratch_folder::entered};
};
