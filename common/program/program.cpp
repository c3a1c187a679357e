// Start and end of both programs.
#include "common/program/program.hpp"

#include "common/process/command_line.hpp"
#include "common/console/console_device.hpp"
#include "common/files/files.hpp"

[[noreturn]] void run_program(int argc, char** argv, int (*main_procedure)()) {
  platform_start();
  console_start();
  command_line_start(argc, argv);
  files_start();
  const int result = main_procedure();
  console_finish();
  platform_exit(result);
}
