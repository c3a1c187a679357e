// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// A command line for tests: the line given, as the platform would give it.
//
//   fake_command_line given("showstop.exe Intro.wav");
//   scoped_install use(command_line_seam, given);
//   command_tail()                         // "Intro.wav"
#pragma once

#include <utility>

#include "common/program/command_line.hpp"
#include "common/seam/seam.hpp"

class fake_command_line final : public command_line_device {
 public:
  explicit fake_command_line(text given = text()) : given_line(std::move(given)) {}
  text given_line;
  text line() override { return given_line; }
};
