// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The console's width on Windows: the screen buffer of the stream, when it is a console.
#include <windows.h>

#include "jobcheck/output_width.hpp"

int console_columns_of(output_stream stream) {
  const DWORD handle =
      stream == output_stream::standard_output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(handle), &info)) return 0;
  return info.dwSize.X > 0 ? info.dwSize.X : 0;
}
