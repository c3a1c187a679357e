// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/dry_desktop.hpp"

#include "presenter/command_arguments.hpp"

// Turns close, start and sound requests into records, looking up the window's title or the file at
// the moment of the request, since either may have changed by the time the records are read.
void dry_desktop::request_close(window_handle window, uint32_t) {
  closes_.push_back(dry_close{window, under_.window_title(window)});
}

bool dry_desktop::start_program(const text& command_line, int show_mode) {
  const text program_file = current_program_search().program_file_for(command_line);
  starts_.push_back(
      dry_start{command_line, split_into_arguments(command_line), show_mode, program_file});
  return !program_file.empty();
}

bool dry_desktop::play_sound(const text& name, uint32_t) {
  dry_sound sound;
  sound.name = name;
  if (!name.empty()) sound.found = current_program_search().sound_file_for(name);
  sounds_.push_back(sound);
  return !sound.found.file.empty() || sound.found.default_sound_instead;
}
