// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/showstop.hpp"

#include "common/console/console.hpp"
#include "common/files/errors.hpp"
#include "common/program/command_line.hpp"
#include "presenter/desktop.hpp"
#include "presenter/typewriter.hpp"

const text settings_file_name = "..\\zol.cnf";
const text showstop_job_file_name = "match.tmp";

bool more_job_lines(const input_file& file) { return file.opened && !at_end(file.number); }

showstop_job read_showstop_job() {
  procedure_errors errors;  // the reads' failures stay inside too
  const input_file file = open_for_input(showstop_job_file_name);
  showstop_job job;
  job.opened = file.opened;
  job.open_error = file.error;
  job.has_first = more_job_lines(file);
  job.first = read_line(file.number);
  job.has_second = more_job_lines(file);
  job.second = read_line(file.number);
  job.char_pause = char_pause_of(job.first);
  job.delay_scale = delay_scale_of(job.second);
  close_file(file.number);
  return job;
}

showstop_plan plan_showstop(const text& tail) {
  showstop_plan plan;
  plan.tail = tail;
  plan.kind = media_kind_of(text_lower(tail));
  plan.settings_looked_up = !plan.kind.settings_key.empty();
  if (plan.settings_looked_up) {
    plan.settings = settings_lookup_search(settings_file_name, plan.kind.settings_key);
  }
  plan.media = media_plan_for(tail, plan.kind, plan.settings.value);
  plan.close = close_rule_for(plan.media.close_target);
  plan.job = read_showstop_job();
  return plan;
}

namespace {

// Plays the wave file, or starts its player, waits for its window and brings the console back.
void play_media(const media_plan& media) {
  if (!media.starts_player) {
    current_desktop().play_sound(media.sound_name, sound_async);
    return;
  }
  current_desktop().start_program(media.start.command_line, media.start.show_mode);
  if (media.start.wait_for_window) wait_for_player_window(media.wait_label);
  bring_console_to_front();
}

// Types the job file's text lines and closes the file.
typed_text type_job_text(const showstop_job& job) {
  procedure_errors errors;  // the reads' failures stay inside too
  delay_scale = job.delay_scale;
  typed_text typed;
  // Only a job file that opened for the plan is typed; its typing values are the plan's.
  const input_file file = job.opened ? open_for_input(showstop_job_file_name) : input_file{};
  read_line(file.number);
  read_line(file.number);
  while (more_job_lines(file)) {
    const text line = read_line(file.number);
    ++typed.lines;
    if (static_cast<int64_t>(line.size()) > typed.longest_bytes || typed.longest_line == 0) {
      typed.longest_line = typed.lines + 2;
      typed.longest_bytes = static_cast<int64_t>(line.size());
    }
    if (typewriter_line(line, job.char_pause) != 0) typed.skipped = true;
    console_newline();
    busy_delay(pause_after_line);
  }
  close_file(file.number);
  return typed;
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

typed_text carry_out_showstop(const showstop_plan& plan) {
  console_colour(14, 1);
  play_media(plan.media);
  const typed_text typed = type_job_text(plan.job);
  hand_back_cursor_row();
  if (!typed.skipped) wait_key();
  if (!plan.media.close_target.empty()) close_player_windows(plan.close);
  if (plan.media.end_player) current_desktop().end_started_program();
  current_desktop().play_sound(text(), sound_async);
  return typed;
}

showstop_run run_showstop(const text& tail) {
  showstop_run run;
  run.plan = plan_showstop(tail);
  run.typed = carry_out_showstop(run.plan);
  return run;
}

int showstop_main() {
  run_showstop(command_tail());
  return 0;
}
