#include "jobcheck/dry_desktop.hpp"

#include "presenter/program_search.hpp"

void dry_desktop::request_close(window_handle window, uint32_t) {
  closes_.push_back(dry_close{window, under_.window_title(window)});
}

void dry_desktop::start_program(const text& command_line, int show_mode) {
  starts_.push_back(dry_start{command_line, show_mode, program_file_for(command_line)});
}
