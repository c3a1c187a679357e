// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The program's command line without the program's own name.
#pragma once

#include "common/text/text.hpp"

// The tail worked out at start-up from the platform's command line.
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

// The whole command line as the platform gives it: GetCommandLineA on Windows; on POSIX the
// program's name (quoted when it holds a space) and its arguments joined by single spaces.
text platform_command_line();

// The POSIX form of the command line: argv[0], in double quotes when it holds a space, and the
// arguments as given, all joined by single spaces.
text join_command_line(int argc, const char* const* argv);
// Start-up of the platform's part: the POSIX build keeps argv for platform_command_line.
void platform_command_line_start(int argc, char** argv);

// Start-up: remembers argv for the POSIX command line and works out the tail once.
void command_line_start(int argc, char** argv);
// The command line that the tail is cut from, in place of the one the program was started with:
// for jobcheck's run of showstop's flow, and for tests.
void set_command_line(const text& line);
