// `jobcheck showstop MEDIA-NAME`: the presenter's own run (showstop_main) on the dry devices.
// What it would do is read from what the devices recorded; why, from the decisions the run
// itself takes (players.cpp, settings.cpp, typewriter.cpp, player_windows.cpp).
#include "common/files/files.hpp"
#include "common/program/command_line.hpp"
#include "common/text/number.hpp"
#include "jobcheck/dry_run.hpp"
#include "jobcheck/effect_lines.hpp"
#include "jobcheck/jobcheck.hpp"
#include "presenter/player_windows.hpp"
#include "presenter/players.hpp"
#include "presenter/settings.hpp"
#include "presenter/showstop.hpp"
#include "presenter/typewriter.hpp"

namespace {

// The length of the word whose pause is told.
constexpr int32_t told_word_length = 5;

text quoted_list(const std::vector<text>& words, const text& joint) {
  text list;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 == words.size() ? joint : text(", ");
    list += shown(words[i]);
  }
  return list;
}

// The settings value the run would look up, read as the lookup reads it.
text settings_value_lines(const media_kind& kind, report& out) {
  if (kind.settings_key.empty()) {
    out.line(kind.wave
                 ? "settings file: not looked at: a wave file is played without a player"
                 : "settings file: not looked at: an other file goes to the system media player");
    return text();
  }
  const file_attributes file = current_files().attributes_of(settings_file_name);
  const settings_search search = settings_find(settings_file_name, kind.settings_key);
  const text key = shown(kind.settings_key);
  if (!file.exists) {
    out.line("settings file: " + settings_file_name + " does not exist");
    out.line("settings entry: none for " + key + ": no settings file");
  } else if (!search.opened) {
    out.line("settings file: " + settings_file_name + " exists but cannot be read: error " +
             integer_text(search.open_error) + ", " + file_error_text(search.open_error));
    out.line("settings entry: none for " + key + ": the file cannot be read");
  } else {
    out.line("settings file: " + settings_file_name + ", exists");
    if (search.line == 0) {
      out.line("settings entry: none for " + key + ": no line starts with " +
               shown(kind.settings_key + "=") +
               " (letter case not counting, spaces at the line's ends stripped)");
    } else if (search.value.empty()) {
      out.line("settings entry: " + key + " at line " + integer_text(search.line) +
               ", with an empty value");
    } else {
      text_lines(out, "settings entry: " + key + " at line " + integer_text(search.line) + ", value",
                 search.value);
    }
  }
  return search.value;
}

void media_file_line(const text& tail, report& out) {
  if (tail.empty()) return;
  const file_attributes media = current_files().attributes_of(tail);
  if (!media.exists) {
    out.line(
        "media file: no file of this name from this folder (showstop hands the name on as it is)");
  } else if (media.directory) {
    out.line("media file: the name is a folder's");
  } else {
    out.line("media file: exists");
  }
}

text width_note(const machine_facts& machine) {
  return machine.columns_from_console
             ? "the size of the console on standard output"
             : integer_text(assumed_console_columns) + " by " + integer_text(assumed_console_rows) +
                   " assumed, as standard output is no console";
}

// The job file as the run reads it: its typing values' lines (empty when it does not open) and
// the count of its text lines.
struct job_file_reading {
  text first;
  text second;
  int64_t text_lines = 0;
};

job_file_reading job_file_lines(report& out, std::vector<text>& why_not) {
  job_file_reading reading;
  const text& name = showstop_job_file_name;
  const file_attributes attributes = current_files().attributes_of(name);
  const input_file file = open_for_input(name);
  if (!file.opened) {
    unopened_job_file_line(out, name, attributes.exists, file.error, "showstop would type nothing",
                           why_not);
    return reading;
  }
  out.line("job file: " + name + ", exists");
  const bool has_first = !at_end(file.number);
  reading.first = read_line(file.number);
  const bool has_second = !at_end(file.number);
  reading.second = read_line(file.number);
  std::vector<text> lines;
  while (more_job_lines(file)) lines.push_back(read_line(file.number));
  close_file(file.number);

  const int32_t char_pause = char_pause_of(reading.first);
  const float scale = delay_scale_of(reading.second);
  text_lines(out, "char_pause: " + integer_text(char_pause) + ", rounded from line 1", reading.first,
             has_first ? text() : text(" (no such line)"));
  text_lines(out, "delay scale: " + plain_number(scale, 7) + ", read from line 2", reading.second,
             has_second ? text() : text(" (no such line)"));
  out.line("text lines: " + integer_text(static_cast<int64_t>(lines.size())) + ", from line 3 on");
  if (lines.empty()) {
    why_not.push_back("there is no text to type: " + name + " has no line from line 3 on");
    return reading;
  }
  size_t longest = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() > lines[longest].size()) longest = i;
  }
  out.line("longest line: line " + integer_text(static_cast<int64_t>(longest) + 3) + ", " +
           integer_text(static_cast<int64_t>(lines[longest].size())) + " bytes");
  reading.text_lines = static_cast<int64_t>(lines.size());
  return reading;
}

void pause_lines(const text& job_first, const text& job_second, const dry_run& run,
                 const machine_facts& machine, report& out) {
  const int32_t char_pause = char_pause_of(job_first);
  const float scale = delay_scale_of(job_second);
  const int32_t word_passes =
      busy_delay_passes_with(scale, word_pause_count(told_word_length, char_pause));
  const int32_t line_passes = busy_delay_passes_with(scale, pause_after_line);
  const int64_t all_passes = run.delay.passes();
  delay_measurement speed;
  bool measured = false;
  if (word_passes < 1 && line_passes < 1 && all_passes < 1) {
    out.line(scale == 0.0f ? "pauses: none, as the delay scale is 0"
                           : "pauses: none, as no pause comes to a single pass");
    return;
  }
  out.line("pause after a word of five letters: " +
           pause_text(word_passes, machine, speed, measured));
  out.line("pause after each line: " + pause_text(line_passes, machine, speed, measured));
  out.line("pauses of the whole text: " + pause_text(all_passes, machine, speed, measured) +
           ", in " + integer_text(run.delay.pauses()) + " pauses");
  if (measured && speed.passes_per_ms > 0) {
    out.line("delay loop: " + integer_text(round_to_int64(speed.passes_per_ms)) +
             " passes per ms, measured on this machine just now (in " +
             duration_text(speed.spent_ms) + ")");
  }
}

void player_lines(const media_kind& kind, const media_plan& plan, const dry_run& run, report& out,
                  std::vector<text>& why_not) {
  const player_start& start = plan.start;
  bool plays = !run.desktop.starts().empty();
  for (const dry_start& started : run.desktop.starts()) {
    text_lines(out, "player command line", started.command_line);
    out.line(started.show_mode == show_default
                 ? "show mode: " + integer_text(started.show_mode) + ", the player's default (" +
                       shown(default_show_extension) + " in the tail)"
                 : "show mode: " + integer_text(started.show_mode) + ", minimized (no " +
                       shown(default_show_extension) + " in the tail)");
    if (started.program_file.empty()) {
      out.line(
          "program file: none found: the system's start of this command line would find "
          "no program, so nothing would play");
      why_not.push_back("no program would be found to play the media file");
      plays = false;
    } else {
      text_lines(out, "program file", started.program_file,
                 ", as the system's start of this command line finds it");
    }
  }
  if (!start.default_command) {
    out.line("player: the command of the " + kind.settings_key + " value");
  } else if (kind.settings_key.empty()) {
    out.line("player: the system media player, the default command");
  } else {
    out.line("player: the system media player, the default command, as no usable " +
             kind.settings_key + " value was found" +
             (plays ? " (a fallback that still plays)" : ""));
  }

  const bool windows = current_desktop().has_windows();
  if (!start.wait_for_window) {
    out.line("window wait: none: the command holds " + shown(system_player_word));
  } else if (!windows) {
    out.line("window wait: none: this system has no windows");
  } else {
    out.line("window wait: until a top-level window's title holds " + shown(plan.wait_label) +
             " (letter case not counting), at most " +
             integer_text(static_cast<int64_t>(player_window_wait_seconds)) + " s; with the windows " +
             "there are now, " + integer_text(run.clock.slept_ms() / 1000) + " s go by");
  }
  if (windows && !run.desktop.foreground_requests().empty()) {
    const window_handle console = run.desktop.foreground_requests().back();
    out.line(console != 0 ? "console window: brought to the front after the start (window " +
                                integer_text(console) + ")"
                          : "console window: asked to the front after the start, but no window "
                            "holds the console's title");
  }

  if (plan.close_target.empty()) {
    out.line("close target: none: the system media player's window is left alone");
  } else if (!windows) {
    out.line("close target: " + shown(plan.close_target) + ", but this system has no windows");
    out.line(run.desktop.end_requests() > 0
                 ? "close step: after the key wait the started player is sent SIGTERM, once"
                 : "close step: none: the player is left to play to its end");
  } else {
    const close_rule rule = close_rule_for(plan.close_target);
    text which = "the first top-level window whose title holds " + shown(rule.whole);
    if (rule.left != rule.whole) {
      which += ", or holds " + shown(rule.left) + " and also " + shown(rule.right) + " or " +
               shown(media_title_word);
    }
    out.line("close target: " + shown(plan.close_target) + ": after the key wait " + which +
             " (letter case not counting) is asked to close");
    out.line("excluded: a window whose title holds " +
             quoted_list({own_title_words[0], own_title_words[1]}, " or ") + " is never closed");
    if (run.desktop.close_requests().empty()) {
      out.line("close: with the windows there are now, none would be asked to close");
    }
    for (const dry_close& close : run.desktop.close_requests()) {
      text_lines(out,
                 "close: window " + integer_text(close.window) + " would be asked to close, its title",
                 close.title);
    }
  }
}

}  // namespace

text pause_text(int64_t passes, const machine_facts& machine, delay_measurement& speed,
                bool& measured) {
  if (passes < 1) return "0 passes, no pause";
  if (!measured && machine.measure_delay != nullptr) speed = machine.measure_delay();
  measured = true;
  const double ms = delay_milliseconds(passes, speed);
  if (ms < 0) return integer_text(passes) + " passes, not measured in milliseconds";
  const text time = duration_text(ms);
  return integer_text(passes) + " passes, " + (time[0] == 'l' ? time : "about " + time) +
         " on this machine";
}

int check_showstop(const text& tail, const machine_facts& machine, report& out) {
  std::vector<text> why_not;
  out.line("jobcheck: what showstop would do in this folder; nothing here is changed");
  text_lines(out, "command tail", tail, tail.empty() ? text(" (empty)") : text());
  if (tail.empty()) why_not.push_back("there is no media name: the player would get no file");

  const media_kind kind = media_kind_of(text_lower(tail));
  if (kind.found.empty()) {
    out.line("kind: " + kind.name + ": none of " + quoted_list(media_extensions(), " or ") +
             " in the tail (letter case not counting)");
  } else {
    out.line("kind: " + kind.name + ": " + shown(kind.found) +
             " in the tail (letter case not counting)");
  }

  dry_run run(machine.console_columns, machine.console_rows);
  const text value = settings_value_lines(kind, out);
  const media_plan plan = media_plan_for(tail, kind, value);
  // The job file as the run finds it, read before the run rewrites it.
  report job;
  const job_file_reading reading = job_file_lines(job, why_not);

  // The presenter's own run, from its first step to its last.
  set_command_line("showstop " + tail);
  showstop_main();

  if (!plan.starts_player) {
    for (const text& sound : run.desktop.sounds()) {
      if (sound.empty()) continue;
      text_lines(out, "sound", sound,
                 " goes to the sound service, the tail unchanged, and plays while the text is "
                 "typed");
    }
    out.line("player: none");
    out.line("window wait: none: no player");
    out.line("close target: none: no player");
  } else {
    player_lines(kind, plan, run, out, why_not);
  }
  if (!run.desktop.sounds().empty() && run.desktop.sounds().back().empty()) {
    out.line("sound: any sound still playing is stopped at the end");
  }
  media_file_line(tail, out);
  for (const text& line : job.lines) out.line(line);
  if (reading.text_lines > 0) {
    out.line("rows the text takes: " + integer_text(run.console.rows_moved()) +
             " from the top left of a " + "console of " + integer_text(machine.console_columns) +
             " columns and " + integer_text(machine.console_rows) + " rows (" + width_note(machine) +
             ")");
  }
  pause_lines(reading.first, reading.second, run, machine, out);
  file_fate_lines(out, run.files.fates());
  out.line(run.console.key_waits() > 0
               ? "key wait: showstop then waits for a key, unless \"s\" was pressed while the "
                 "text was typed"
               : "key wait: none");

  if (why_not.empty()) {
    const bool fallback =
        plan.starts_player && plan.start.default_command && !kind.settings_key.empty();
    out.line(!plan.starts_player
                 ? "result: the sound would play and the text be typed (exit code 0)"
             : fallback ? "result: the system media player would be started and the text typed "
                          "(exit code 0)"
                        : "result: a player would be started and the text typed (exit code 0)");
    return run_as_planned;
  }
  out.line("result: the run would miss part of its job (exit code 1):");
  for (const text& why : why_not) out.line("why: " + why);
  return run_misses_part;
}
