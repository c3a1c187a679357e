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

namespace {

// The kind, and for a kind with a settings key its entry, decide how the media is played.
void plan_media(const text& tail, showstop_plan& plan) {
  plan.tail = tail;
  plan.kind = media_kind_of(text_lower(tail));
  plan.settings_looked_up = !plan.kind.settings_key.empty();
  if (plan.settings_looked_up) {
    settings_lookup(settings_file_name, plan.kind.settings_key, plan.settings);
  }
  plan.media = media_plan_for(tail, plan.kind, plan.settings.value);
  plan.close = close_rule_for(plan.media.close_target);
}

// Plays the wave file, or starts its player, waits for its window and brings the console back.
media_outcome play_media(const media_plan& media) {
  media_outcome done;
  if (!media.starts_player) {
    done.sound_started = current_desktop().play_sound(media.sound_name, sound_async);
    return done;
  }
  done.program_reached =
      current_desktop().start_program(media.start.command_line, media.start.show_mode);
  if (media.start.wait_for_window) {
    done.window_waited = true;
    done.wait_end = wait_for_player_window(media.wait_label);
  }
  done.console_asked = true;
  done.console_window = bring_console_to_front();
  return done;
}

bool more_job_lines(const input_file& file) { return file.opened && !at_end(file.number); }

// Reads one line of the job file, noting the first that holds an LF.
text read_job_line(const input_file& file, int64_t number, job_typing& job) {
  text line = read_line(file.number);
  if (job.line_with_lf == 0 && line.find('\n') != text::npos) job.line_with_lf = number;
  return line;
}

// Reads the job file's typing values and types its text lines, the file held open meanwhile.
job_typing type_job_file() {
  procedure_errors errors;  // the reads' failures stay inside too
  job_typing job;
  const input_file file = open_for_input(showstop_job_file_name);
  job.opened = file.opened;
  job.open_error = file.error;
  job.open_reason = file.system_reason;
  job.has_first = more_job_lines(file);
  job.first = read_job_line(file, 1, job);
  job.has_second = more_job_lines(file);
  job.second = read_job_line(file, 2, job);
  job.char_pause = char_pause_of(job.first);
  job.delay_scale = delay_scale_of(job.second);
  delay_scale = job.delay_scale;
  while (more_job_lines(file)) {
    const text line = read_job_line(file, job.lines + 3, job);
    ++job.lines;
    if (static_cast<int64_t>(line.size()) > job.longest_bytes || job.longest_line == 0) {
      job.longest_line = job.lines + 2;
      job.longest_bytes = static_cast<int64_t>(line.size());
    }
    if (typewriter_line(line, job.char_pause) != 0) job.skipped = true;
    console_newline();
    busy_delay(pause_after_line);
  }
  close_file(file.number);
  // The text is on the screen before the job file says where it ended.
  console_before_pause();
  return job;
}

// Replaces the job file by the row where the next console output would begin.
file_written hand_back_cursor_row(int row) {
  procedure_errors errors;
  const int number = free_file_number();
  open_file(showstop_job_file_name, file_mode::output, number);
  file_written file;
  file.error = errors.value();
  write_number(number, row, 15);
  write_line(number, text());
  if (file.error == 0) file.error = errors.value();
  close_file(number);
  file.written = file.error == 0;
  return file;
}

close_outcome close_player(const showstop_plan& plan) {
  close_outcome done;
  done.taken = !plan.media.close_target.empty();
  if (done.taken) done.window = close_player_windows(plan.close);
  done.end_asked = plan.media.end_player;
  if (done.end_asked) done.end_reached = current_desktop().end_started_program();
  return done;
}

}  // namespace

showstop_run run_showstop(const text& tail) {
  showstop_run run;
  showstop_outcome& outcome = run.outcome;
  console_colour(14, 1);
  plan_media(tail, run.plan);
  outcome.media = play_media(run.plan.media);
  outcome.job = type_job_file();
  outcome.row_handed_back = cursor_row();
  outcome.hand_back = hand_back_cursor_row(outcome.row_handed_back);
  if (!outcome.job.skipped) {
    wait_key();
    outcome.key_waited = true;
  }
  outcome.close = close_player(run.plan);
  current_desktop().play_sound(text(), sound_async);
  return run;
}

int showstop_main() {
  run_showstop(command_tail());
  return 0;
}
