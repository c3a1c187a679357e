// jobcheck: says what showstop or webfetch would do in the current folder, without doing it.
// Its own start-up: no console start (no raw keys, no colours, no cursor request), files read
// only, plain lines on standard output.
#include <cstdio>

#include "common/process/command_line.hpp"
#include "common/files/files.hpp"
#include "common/program/program.hpp"
#include "jobcheck/absent_console.hpp"
#include "jobcheck/jobcheck.hpp"
#include "jobcheck/output_width.hpp"
#include "jobcheck/read_only_files.hpp"

namespace {

void print(std::FILE* stream, const report& lines) {
  for (const text& line : lines.lines) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform_start();
  static absent_console no_console;
  console_seam.install(&no_console);
  static read_only_files files(platform_os_files_device());
  os_files_seam.install(&files);
  command_line_start(argc, argv);
  files_start();

  machine_facts machine;
  const int columns = standard_output_columns();
  if (columns > 0) {
    machine.console_columns = columns;
    machine.columns_from_console = true;
  }
  machine.measure_delay = measure_delay_loop;

  report out;
  report err;
  const int code = jobcheck_run(command_tail(), machine, out, err);
  print(stdout, out);
  print(stderr, err);
  if (files.refused() > 0) {
    std::fprintf(stderr, "jobcheck: %d requests to change a file were refused\n", files.refused());
  }
  std::fflush(stdout);
  std::fflush(stderr);
  platform_exit(code);
}
