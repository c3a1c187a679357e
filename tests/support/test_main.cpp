// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The unit test programs' entry: the platform's start-up first, as in the shipped programs, so
// that every case computes in the floating-point mode the programs run in.
#include <gtest/gtest.h>

#include "common/program/program.hpp"

int main(int argc, char** argv) {
  platform_start();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
