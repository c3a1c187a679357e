// The terminal's width on POSIX: TIOCGWINSZ of standard output, when it is a terminal.
#include <sys/ioctl.h>
#include <unistd.h>

#include "jobcheck/output_width.hpp"

int standard_output_columns() {
  if (isatty(STDOUT_FILENO) == 0) return 0;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}
