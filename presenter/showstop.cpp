#include "presenter/showstop.hpp"

#include "common/program/command_line.hpp"
#include "common/console/console.hpp"
#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "presenter/desktop.hpp"
#include "presenter/player_windows.hpp"
#include "presenter/players.hpp"
#include "presenter/settings.hpp"
#include "presenter/typewriter.hpp"

const text settings_file_name = "..\\zol.cnf";
const text showstop_job_file_name = "match.tmp";

bool more_job_lines(const input_file& file) { return file.opened && !at_end(file.number); }

namespace {

struct started_media {
  text close_target;  // empty: no close step
  bool end_player = false;
};

// Plays a wave file, or starts its player.
started_media play_media(const text& tail) {
  const media_kind kind = media_kind_of(text_lower(tail));
  const text value = kind.settings_key.empty() ? text() : settings_lookup(settings_file_name, kind.settings_key);
  const media_plan plan = media_plan_for(tail, kind, value);
  if (!plan.starts_player) {
    current_desktop().play_sound(plan.sound_name, sound_async);
    return started_media{};
  }
  current_desktop().start_program(plan.start.command_line, plan.start.show_mode);
  if (plan.start.wait_for_window) wait_for_player_window(plan.wait_label);
  bring_console_to_front();
  return started_media{plan.close_target, plan.end_player};
}

// Types the job file's text lines; 1 when the skip key was seen.
int32_t type_job_file() {
  procedure_errors errors;  // the reads' failures stay inside too
  const input_file file = open_for_input(showstop_job_file_name);
  const int32_t char_pause = read_typing_values(file.number);
  int32_t skipped = 0;
  while (more_job_lines(file)) {
    const int32_t seen = typewriter_line(read_line(file.number), char_pause);
    if (seen > skipped) skipped = seen;
    console_newline();
    busy_delay(pause_after_line);
  }
  close_file(file.number);
  return skipped;
}

// Replaces the job file by the row where the next console output would begin.
void hand_back_cursor_row() {
  const int number = free_file_number();
  open_file(showstop_job_file_name, file_mode::output, number);
  write_number(number, cursor_row(), 15);
  write_line(number, text());
  close_file(number);
}

}  // namespace

int showstop_main() {
  console_colour(14, 1);
  const started_media media = play_media(command_tail());
  const int32_t skipped = type_job_file();
  hand_back_cursor_row();
  if (skipped == 0) wait_key();
  if (!media.close_target.empty()) close_player_windows(media.close_target);
  if (media.end_player) current_desktop().end_started_program();
  current_desktop().play_sound(text(), sound_async);
  return 0;
}
