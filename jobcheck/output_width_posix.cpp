// The terminal's size on POSIX: TIOCGWINSZ of standard output, when it is a terminal.
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/console/console.hpp"
#include "jobcheck/output_width.hpp"

output_size standard_output_size() {
  if (isatty(STDOUT_FILENO) == 0) return {};
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return {};
  return {size.ws_col, size.ws_row > 0 ? size.ws_row : assumed_console_size.rows};
}
