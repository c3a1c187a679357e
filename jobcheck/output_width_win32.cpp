// The console's width on Windows: the screen buffer of standard output, when it is a console.
#include <windows.h>

#include "jobcheck/output_width.hpp"

int standard_output_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
  return info.dwSize.X > 0 ? info.dwSize.X : 0;
}
