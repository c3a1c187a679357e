// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// A reason with no name in the table is told by its number; no reason, no name.
#include <gtest/gtest.h>

#include "jobcheck/system_error_name.hpp"

TEST(SystemErrorName, NoReasonHasNoNameAndAnUnknownOneIsNumbered) {
  EXPECT_EQ(system_error_name(0), "");
  EXPECT_EQ(system_error_name(98765), "system error 98765");
}
