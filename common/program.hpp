// Start and end of a program: the start-up (console, error mode, command line), the main
// procedure, and the process exit with the procedure's result as the exit code.
#pragma once

int run_program(int argc, char** argv, int (*main_procedure)());
