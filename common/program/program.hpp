// Start and end of a program: the start-up (console, error mode, command line), the main
// procedure, and the process exit with the procedure's result as the exit code.
#pragma once

// The process ends with the main procedure's result as its exit code.
[[noreturn]] void run_program(int argc, char** argv, int (*main_procedure)());

// The platform's own start-up, before anything else runs: on Windows, floating point in double
// precision.
void platform_start();

// The process exit with the given code (ExitProcess on Windows, exit on POSIX).
[[noreturn]] void platform_exit(int exit_code);
