// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Which program file a start of a command line would run, and which file a sound request would
// play, found by the system's own search and without starting or playing anything.
#pragma once

#include "common/seam/seam.hpp"
#include "common/text/text.hpp"

// What the desktop's sound call would do with a name.
struct sound_search {
  // The program the desktop starts to play it ("aplay", POSIX); empty where the system plays
  // it itself (Windows: the sound service).
  text player_program;
  text player_file;  // the program file of a player the desktop starts (POSIX), found
  bool player_found = false;
  text file;  // the file it would open and play; empty when it finds none it can open
  // Windows: with no such file the system's default sound plays instead (SND_ASYNC alone).
  bool default_sound_instead = false;
};

// The two searches behind a seam, as the devices are: the dry desktop asks the one in use, and
// a test or a fuzz target may answer from a fake and touch no real file. The platform's device
// runs the system's own searches (program_search_win32.cpp / program_search_posix.cpp).
class program_search_device : public device_lifecycle {
 protected:
  ~program_search_device() = default;

 public:
  // The program file that the presenter's start of the command line would run; empty when none
  // would be found. Windows: WinExec's search (a quoted name, else the shortest run of words up
  // to a space that names a file; ".exe" added to a name without an extension; the program's
  // folder, the current folder, the system folders and the PATH). POSIX: the first word by the
  // Windows rules, a name with "/" as it is, else the first executable file of that name on the
  // PATH, an empty entry of the PATH standing for the current folder.
  virtual text program_file_for(const text& command_line) = 0;
  virtual sound_search sound_file_for(const text& name) = 0;
};

extern seam<program_search_device> program_search_seam;
inline program_search_device& current_program_search() { return program_search_seam.device(); }
program_search_device& platform_program_search_device();
