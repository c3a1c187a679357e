// Process start and end on Windows.
#include <windows.h>

#include "common/program.hpp"

// Failing file operations report errors to the program; Windows shows no dialog box for them.
void platform_program_start() { SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX); }

void platform_exit(int exit_code) { ExitProcess(static_cast<UINT>(exit_code)); }
