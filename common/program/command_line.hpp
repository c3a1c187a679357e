// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The program's command line without the program's own name, and the seam of the command line
// device: the whole line as the platform gives it (command_line_win32.cpp: GetCommandLineA;
// command_line_posix.cpp: the arguments the program was started with); tests install a fake.
#pragma once

#include "common/seam/seam.hpp"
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

// The POSIX form of the command line: argv[0], in double quotes when it holds a space, and the
// arguments as given, all joined by single spaces.
text join_command_line(int argc, const char* const* argv);

class command_line_device {
 protected:
  // A device lives in a static or a scope and is never deleted through its seam.
  ~command_line_device() = default;

 public:
  // The whole command line as the platform gives it: GetCommandLineA on Windows; on POSIX the
  // program's name (quoted when it holds a space) and its arguments joined by single spaces.
  virtual text line() = 0;
};

extern seam<command_line_device> command_line_seam;
inline command_line_device& current_command_line() { return command_line_seam.device(); }
// The platform's device (command_line_win32.cpp / command_line_posix.cpp).
command_line_device& platform_command_line_device();

// Start-up: the arguments main was given, which the POSIX device joins into its line (main's
// argv is the only place a POSIX program finds them); Windows asks the system instead.
void command_line_start(int argc, char** argv);
