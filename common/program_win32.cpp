// Process end on Windows.
#include <windows.h>

#include "common/program.hpp"

void platform_exit(int exit_code) { ExitProcess(static_cast<UINT>(exit_code)); }
