// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Start and end of a program. A program with a console (showstop, webfetch) runs through
// run_program; one that writes plain lines and leaves the console alone (jobcheck) calls
// program_start and program_exit itself.
#pragma once

// The start-up that every program makes, before anything else: the platform's own (on Windows,
// floating point in double precision), the command line, the files (no system dialog box for a
// failing file call). The console is left as it is.
void program_start(int argc, char** argv);

// The end that every program makes: the files' device stopped, then the process exit with the
// given code.
[[noreturn]] void program_exit(int exit_code);

// A console program: program_start, the console started (raw keys, colours 7 on 0), the main
// procedure, the console stopped, and program_exit with the procedure's result.
[[noreturn]] void run_program(int argc, char** argv, int (*main_procedure)());

// The platform's own start-up (program_win32.cpp / program_posix.cpp).
void platform_start();

// The process exit with the given code (ExitProcess on Windows, exit on POSIX).
[[noreturn]] void platform_exit(int exit_code);
