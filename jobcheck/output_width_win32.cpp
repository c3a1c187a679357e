// The console's size on Windows: the screen buffer of standard output, when it is a console.
#include <windows.h>

#include "jobcheck/output_width.hpp"

output_size standard_output_size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return {};
  if (info.dwSize.X <= 0 || info.dwSize.Y <= 0) return {};
  return {info.dwSize.X, info.dwSize.Y};
}
