// Start and end of both programs.
#include "common/program.hpp"

#include "common/command_line.hpp"
#include "common/console_device.hpp"
#include "common/files.hpp"

// files_start precedes main_procedure because it must come before the first file operation; the
// result waits until console_finish has run.
int run_program(int argc, char** argv, int (*main_procedure)()) {
  platform_start();
  console_start();
  command_line_start(argc, argv);
  files_start();
  const int result = main_procedure();
  console_finish();
  platform_exit(result);
}
