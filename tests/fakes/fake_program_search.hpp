// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// A program search for tests: one answer for every start and one for every sound, from the
// script; every question is noted. No real file is looked at.
//
//   fake_program_search search;
//   scoped_install use(program_search_seam, search);
//   search.program_file = "/usr/bin/winamp";   // every start finds it ("": none is found)
//   search.sound = {"aplay", "/usr/bin/aplay", true, "intro.wav", false};
//   search.programs_asked, search.sounds_asked
#pragma once

#include <vector>

#include "presenter/program_search.hpp"

class fake_program_search final : public program_search_device {
 public:
  text program_file;
  sound_search sound;

  std::vector<text> programs_asked;  // the command lines, in order
  std::vector<text> sounds_asked;    // the sound names, in order

  text program_file_for(const text& command_line) override {
    programs_asked.push_back(command_line);
    return program_file;
  }
  sound_search sound_file_for(const text& name) override {
    sounds_asked.push_back(name);
    return sound;
  }
};
