// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The program's command line without the program's own name, and the seam of the command line
// device: the whole line as the platform gives it (command_line_win32.cpp: GetCommandLineA;
// command_line_posix.cpp: the arguments the program was started with); tests install a fake.
#pragma once

#include "common/seam/seam.hpp"
#include "common/seam/system_calls.hpp"
#include "common/text/text.hpp"

// The tail of the command line of the device in use.
text command_tail();

// One command line cut by the rules of the tail: a program name in double quotes (to the
// closing quote; none, and the tail is empty), a line that starts with spaces (no name), or
// a name ended by a byte of 0x20 or below; the spaces after the name are not the tail's. (A
// player's command line is split into its arguments by another rule, that of Windows programs:
// split_into_arguments, presenter/command_arguments.hpp.)
struct command_parts {
  text name;
  text tail;
};
command_parts split_program_and_tail(const text& line);
// The tail of one command line by those rules.
text cut_command_tail(const text& line);

// The POSIX form of the command line: the program's name, in double quotes when it holds a
// space, and the arguments as given, all joined by single spaces.
text join_command_line(int argc, const char* const* argv);

class command_line_device : public device_lifecycle {
 protected:
  ~command_line_device() = default;

 public:
  // The whole command line as the platform gives it: GetCommandLineA on Windows; on POSIX the
  // program's name (quoted when it holds a space) and its arguments joined by single spaces, as
  // the start read them.
  virtual text line() = 0;
};

extern seam<command_line_device> command_line_seam;
inline command_line_device& current_command_line() { return command_line_seam.device(); }
// The platform's device (command_line_win32.cpp / command_line_posix.cpp).
command_line_device& platform_command_line_device();

// The system calls of the platform's device (system_calls.hpp), for a test to swap one.
system_call_table& command_line_system_calls();
