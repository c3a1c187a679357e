// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The terminal's width on POSIX: TIOCGWINSZ of the stream, when it is a terminal.
#include <sys/ioctl.h>
#include <unistd.h>

#include "jobcheck/output_width.hpp"

int console_columns_of(output_stream stream) {
  const int fd = stream == output_stream::standard_output ? STDOUT_FILENO : STDERR_FILENO;
  if (isatty(fd) == 0) return 0;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}
