// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// `jobcheck showstop MEDIA-NAME`: the presenter's own plan for the tail, carried out on the dry
// devices. Why comes from the plan (the kind's extension, the settings search, the media plan,
// the job file as read); what, from what the devices recorded while the plan was carried out.
#include "common/files/errors.hpp"
#include "common/text/number.hpp"
#include "jobcheck/dry_run.hpp"
#include "jobcheck/effect_lines.hpp"
#include "jobcheck/jobcheck.hpp"
#include "jobcheck/numbers.hpp"
#include "jobcheck/quoting.hpp"
#include "jobcheck/rule_wording.hpp"
#include "presenter/showstop.hpp"
#include "presenter/typewriter.hpp"

namespace {

// Rehearses a presenter run and tells it as report lines, ending in an exit code. check_showstop
// sets up the dry_run, calls run_showstop, then passes the plan, the outcome and the recordings to
// one function per topic, in the order the lines are to appear. Functions that find a part of the
// run failing append a reason to one shared why_not list, and whether that list is empty at the
// end decides the result. The pause lines share one speed measurement, handed by reference from
// call to call.
const text utf8_byte_order_mark = "\xEF\xBB\xBF";

// The length of the word whose pause is told.
constexpr int32_t told_word_length = 5;

// The joint goes before the last word and a comma before the others: three words with " or " read
// "a", "b" or "c". One word stands alone, and an empty list gives an empty text.
text quoted_list(const std::vector<text>& words, const text& joint) {
  text list;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 == words.size() ? joint : text(", ");
    list += shown(words[i]);
  }
  return list;
}

// The kinds as the lines name them.
text kind_name(media_player goes_to) {
  // There is no default case, so a compiler can warn when a new media_player value is left out.
  // The return after the switch covers a value outside the enumerators.
  switch (goes_to) {
    case media_player::sound_service: return "wave file";
    case media_player::realplayer: return "RealPlayer file";
    case media_player::winamp: return "Winamp file";
    case media_player::system: return "other file";
  }
  return "other file";
}

// found is the extension that matched in the tail. When it is empty the line lists the extensions
// that were tried, so the reader sees why the kind is the catch-all one.
void kind_line(const media_kind& kind, report& out) {
  if (kind.found.empty()) {
    out.line("kind: " + kind_name(kind.goes_to) + ": none of " + quoted_list(media_extensions(), " or ") +
             " in the tail (letter case not counting)");
  } else {
    out.line("kind: " + kind_name(kind.goes_to) + ": " + shown(kind.found) +
             " in the tail (letter case not counting)");
  }
}

// The settings search of the plan; whether the file was there before the run made it, from
// what the file device recorded of it.
void settings_lines(const showstop_plan& plan, const dry_run& run, report& out) {
  const media_kind& kind = plan.kind;
  // Without a search the fields of plan.settings tell nothing, so the function ends here with the
  // reason, which depends on whether the tail is a wave file.
  if (!plan.settings_looked_up) {
    out.line(kind.wave
                 ? "settings file: not looked at: a wave file is played without a player"
                 : "settings file: not looked at: an other file goes to the system media player");
    return;
  }
  const settings_search& search = plan.settings;
  const file_fate* fate = run.files.fate_of(settings_file_name);
  // A file with no recorded fate counts as having existed. This is asked before search.opened, so
  // that a file absent at the start is told as missing whatever the search itself came to.
  const bool existed = fate == nullptr || fate->existed;
  const text key = shown(kind.settings_key);
  if (!existed) {
    out.line("settings file: " + settings_file_name + " does not exist");
    out.line("settings entry: none for " + key + ": no settings file");
    return;
  }
  if (!search.opened) {
    out.line("settings file: " + settings_file_name + " exists but cannot be read: " +
             file_error_words(search.open_error, search.open_reason));
    out.line("settings entry: none for " + key + ": the file cannot be read");
    return;
  }
  out.line("settings file: " + settings_file_name + ", exists");
  // Line numbers count from 1 here, and 0 stands for no such line; the same holds for search.line
  // below.
  if (search.line_with_lf != 0) {
    out.line("settings file: line " + integer_text(search.line_with_lf) +
             " holds an LF: " + lf_rule);
  }
  // An entry that is missing and one that is there with nothing after the equals sign are told
  // apart, since the reader mends them in different places.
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

// Nothing is added to why_not here, even for a missing file or a folder. For a wave file
// sound_lines has already judged that, and a player is handed the name as it is. An empty tail
// gets no line, as check_showstop has reported it by then.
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
  return machine.columns_from_console ? "the size of the console in use"
                                      : integer_text(assumed_console_size.columns) + " by " +
                                            integer_text(assumed_console_size.rows) +
                                            " assumed, as standard output is no console";
}

// The job file as the typing step read it, and the text as it was typed.
void job_lines(const job_typing& job, report& out, std::vector<text>& why_not) {
  const text& name = showstop_job_file_name;
  if (!job.opened) {
    // Both the line and the entry in why_not come from this call. The return then skips the
    // numbers and counts below, which would describe a file that was not read.
    unopened_job_file_line(out, name, job.open_error, job.open_reason,
                           "showstop would type nothing", why_not);
    return;
  }
  out.line("job file: " + name + ", exists");
  // The label carries the number in use and the quoted text the line it came from, so a line that
  // reads as an unexpected number shows up at once. The note in brackets tells a missing line from
  // an empty one.
  text_lines(out, "char_pause: " + integer_text(job.char_pause) + ", rounded from line 1",
             job.first, job.has_first ? text() : text(" (no such line)"));
  // Comparing from position 0 is valid for a text of any length: a line shorter than the three
  // bytes is just unequal.
  if (job.first.compare(0, utf8_byte_order_mark.size(), utf8_byte_order_mark) == 0) {
    out.line("char_pause: line 1 begins with a UTF-8 byte-order mark (ef bb bf), which is no "
             "part of a number: the number is read from the line's first byte");
  }
  text_lines(out, "delay scale: " + plain_number(job.delay_scale, 7) + ", read from line 2",
             job.second, job.has_second ? text() : text(" (no such line)"));
  out.line("text lines: " + integer_text(job.lines) + ", from line 3 on");
  if (job.lines == 0) {
    text why = "there is no text to type: " + name + " has no line from line 3 on";
    if (job.line_with_lf == 1) why += ": line 1 holds an LF: " + lf_rule;
    why_not.push_back(why);
    return;
  }
  out.line("longest line: line " + integer_text(job.longest_line) + ", " +
           integer_text(job.longest_bytes) + " bytes");
}

void pause_lines(const job_typing& job, const dry_run& run, const machine_facts& machine,
                 report& out) {
  // The first two counts are worked out from the job's scale for one word and one line; all_passes
  // is the total the delay device recorded over the whole run.
  const int32_t word_passes =
      busy_delay_passes_with(job.delay_scale, word_pause_count(told_word_length, job.char_pause));
  const int32_t line_passes = busy_delay_passes_with(job.delay_scale, pause_after_line);
  const int64_t all_passes = run.delay.passes();
  // These two travel through the three pause_text calls below, so the machine's speed is measured
  // once at most and the three times rest on the same figure.
  delay_measurement speed;
  bool measured = false;
  // When no count reaches one pass the function returns before any measurement, as there is no
  // time to tell.
  if (word_passes < 1 && line_passes < 1 && all_passes < 1) {
    out.line(job.delay_scale == 0.0f ? "pauses: none, as the delay scale is 0"
                                     : "pauses: none, as no pause comes to a single pass");
    return;
  }
  out.line("pause after a word of five letters: " +
           pause_text(word_passes, machine, speed, measured));
  out.line("pause after each line: " + pause_text(line_passes, machine, speed, measured));
  out.line("pauses of the whole text: " + pause_text(all_passes, machine, speed, measured) +
           ", in " + integer_text(run.delay.pauses()) + " pauses");
  // measured becomes true even on a machine without a measure_delay function, so the speed itself
  // is tested as well before it is told.
  if (measured && speed.passes_per_ms > 0) {
    out.line("delay loop: " + integer_text(round_to_int64(speed.passes_per_ms)) +
             " passes per ms, measured on this machine just now (in " +
             duration_text(speed.spent_ms) + ")");
  }
}

// The sound of a wave file, as the sound call would find it.
void sound_lines(const showstop_run& ran, const dry_run& run, report& out,
                 std::vector<text>& why_not) {
  // Looked up once for the wording of the reason: a folder's name fails like a missing file, but
  // the reader needs to know which it was.
  const bool folder = current_files().attributes_of(ran.plan.tail).directory;
  for (const dry_sound& sound : run.desktop.sounds()) {
    // The lines below all tell of a name, so a recorded call without one is passed over.
    if (sound.name.empty()) continue;
    const sound_search& found = sound.found;
    // Both conditions are needed: the presenter counts the sound as started, and the search found
    // a file to play. A started sound without a file goes on to the failure cases.
    if (ran.outcome.media.sound_started && !found.file.empty()) {
      text_lines(out, "sound", sound.name,
                 " goes to the sound service, the tail unchanged, and plays while the text is "
                 "typed");
      text_lines(out, "sound file", found.file, ", as " + sound_player_words(found) + " finds it");
      if (!found.player_file.empty()) text_lines(out, "sound player", found.player_file);
      continue;
    }
    // Asked before the file is blamed: with the playing program missing from the PATH, no file
    // name would help, and the reason has to say so.
    if (!found.player_found) {
      text_lines(out, "sound", sound.name,
                 " goes to the sound service, but " + shown(sound_player_words(found)) +
                     ", which plays it, is not on the PATH: nothing would play");
      why_not.push_back("the wave file would not be played: " + shown(sound_player_words(found)) +
                        " is not on the PATH");
      continue;
    }
    text_lines(out, "sound", sound.name,
               " goes to the sound service, but " + sound_player_words(found) +
                   " finds no file of this name that it can open: " +
                   (found.default_sound_instead ? "the system's default sound would play instead"
                                                : "nothing would play"));
    why_not.push_back(folder ? "the wave file would not be played: the name is a folder's, and "
                               "a folder is no sound"
                             : "the wave file would not be played: no file of its name can be "
                               "opened");
  }
  // A wave file has no player, yet the headings that player_lines would fill are still told, so
  // that neither kind of run leaves them open.
  out.line("player: none");
  out.line("window wait: none: no player");
  out.line("close target: none: no player");
  out.line("sound: any sound still playing is stopped at the end");
}

// The player's start as recorded, told with the plan's reasons and the run's outcome.
void player_lines(const showstop_run& ran, const dry_run& run, report& out,
                  std::vector<text>& why_not) {
  const showstop_plan& plan = ran.plan;
  const media_outcome& done = ran.outcome.media;
  const media_kind& kind = plan.kind;
  const media_plan& media = plan.media;
  const player_start& start = media.start;
  // Nothing really starts in a dry run: this says whether the start would have reached a program.
  // The wait and close lines below take their wording from it.
  const bool started = done.program_reached;
  for (const dry_start& recorded : run.desktop.starts()) {
    text_lines(out, "player command line", recorded.command_line);
    // The words the player is handed, cut as Windows programs cut their command lines.
    for (size_t i = 1; i < recorded.words.size(); ++i) {
      text_lines(out, "player argument " + integer_text(static_cast<int64_t>(i)),
                 recorded.words[i]);
    }
    // show_found is the extension in the tail that chose the player's default show mode; when it
    // is empty the start was minimized.
    out.line(start.show_found.empty()
                 ? "show mode: " + integer_text(recorded.show_mode) + ", minimized (no " +
                       shown(default_show_extension) + " in the tail)"
                 : "show mode: " + integer_text(recorded.show_mode) + ", the player's default (" +
                       shown(start.show_found) + " in the tail)");
    if (recorded.program_file.empty()) {
      out.line(
          "program file: none found: the system's start of this command line would find "
          "no program, so nothing would play");
      text why = "no program would be found to play the media file";
      // An LF somewhere in the settings file is not enough to blame. The command must come from
      // the settings value, and that value must itself hold the LF.
      if (!start.default_command && plan.settings.line_with_lf != 0 &&
          plan.settings.value.find('\n') != text::npos) {
        why += ": the " + kind.settings_key + " value holds an LF, which is part of the "
               "program's name: " + lf_rule;
      }
      why_not.push_back(why);
    } else {
      text_lines(out, "program file", recorded.program_file,
                 ", as the system's start of this command line finds it");
    }
  }
  // Three cases: a command from the settings, the default command as the normal choice for this
  // kind, and the default command because the settings gave none that could be used. Just the last
  // is called a fallback.
  if (!start.default_command) {
    out.line("player: the command of the " + kind.settings_key + " value");
  } else if (!media.fallback) {
    out.line("player: the system media player, the default command");
  } else {
    out.line("player: the system media player, the default command, as no usable " +
             kind.settings_key + " value was found" +
             (started ? " (a fallback that still plays)" : ""));
  }

  // A suffix for the wait and console lines, which are told even if no program was found. It is
  // empty when a player would start.
  const text no_player = started ? text() : text(", though no player would start");
  if (!done.window_waited) {
    out.line("window wait: none: the command holds " + shown(start.no_wait_found));
  } else if (done.wait_end == window_wait_end::no_windows) {
    out.line("window wait: none: this system has no windows");
  } else {
    // The limit is the longest wait allowed; the second figure is what the run's clock recorded,
    // cut to whole seconds, so 1900 ms is told as 1 s.
    out.line("window wait: until a top-level window's title holds " + shown(media.wait_label) +
             " (letter case not counting), at most " +
             integer_text(static_cast<int64_t>(player_window_wait_seconds)) + " s" + no_player +
             "; with the windows there are now, " + integer_text(run.clock.slept_ms() / 1000) +
             " s go by" +
             (done.wait_end == window_wait_end::found ? text(" until one shows")
                                                      : text(", and none shows")));
  }
  // The end of the wait cannot settle this alone, because a command may skip the wait; the desktop
  // is therefore asked too.
  const bool windows = done.wait_end != window_wait_end::no_windows &&
                       current_desktop().has_windows();
  if (windows && done.console_asked) {
    // A console_window of 0 means that the request was made but no window matched.
    out.line(done.console_window != 0
                 ? "console window: brought to the front after the start" + no_player +
                       " (window " + integer_text(done.console_window) + ")"
                 : "console window: asked to the front after the start" + no_player +
                       ", but no window holds the console's title");
  }

  const close_outcome& close = ran.outcome.close;
  if (!close.taken) {
    out.line("close target: none: the system media player's window is left alone");
  } else if (!windows) {
    // Without windows there is no title to look for, so the step is told as a signal to the
    // started player. It needs both that an end was asked for and that there was a player to
    // reach.
    out.line("close target: " + shown(media.close_target) + ", but this system has no windows");
    if (!close.end_asked) {
      out.line("close step: none: the player is left to play to its end");
    } else if (!close.end_reached) {
      out.line("close step: none: no player would have started, so none is sent SIGTERM");
    } else {
      out.line("close step: after the key wait the started player is sent SIGTERM, once");
    }
  } else {
    const close_rule& rule = plan.close;
    // The widened rule accepts a second form of title: the left part together with either the
    // right part or the media title word. The left part alone is not enough.
    text which = "the first top-level window whose title holds " + shown(rule.whole);
    if (rule.widened) {
      which += ", or holds " + shown(rule.left) + " and also " + shown(rule.right) + " or " +
               shown(media_title_word);
    }
    out.line("close target: " + shown(media.close_target) + ": after the key wait " + which +
             " (letter case not counting) is asked to close");
    out.line("excluded: a window whose title holds " +
             quoted_list({own_title_words[0], own_title_words[1]}, " or ") + " is never closed");
    // The close goes by window title and not by the program started, so a window that was open
    // beforehand can match even when no player would start.
    if (!started) {
      out.line(
          "close step: no player of this run would have started: only a window that is "
          "open already could be asked to close");
    }
    if (close.window == 0) {
      out.line("close: with the windows there are now, none would be asked to close");
    }
    // These are the requests the desktop recorded, told with each window's title so that the
    // reader can see which window the rule picked.
    for (const dry_close& asked : run.desktop.close_requests()) {
      text_lines(
          out,
          "close: window " + integer_text(asked.window) + " would be asked to close, its title",
          asked.title);
    }
  }
}

}  // namespace

// speed and measured belong to the caller and are both read and written, which lets several calls
// share one measurement. Start with measured false. A count below 1 returns before they are
// touched.
text pause_text(int64_t passes, const machine_facts& machine, delay_measurement& speed,
                bool& measured) {
  if (passes < 1) return "0 passes, no pause";
  if (!measured && machine.measure_delay != nullptr) speed = machine.measure_delay();
  // Set even when there is no function to measure with. The conversion then works on the speed as
  // the caller made it, and a negative result is told as not measured.
  measured = true;
  const double ms = delay_milliseconds(passes, speed);
  if (ms < 0) return integer_text(passes) + " passes, not measured in milliseconds";
  const text time = duration_text(ms);
  // duration_text begins with a digit except for "less than 0.01 ms", and the first letter tells
  // the two apart to avoid "about less than". A new wording there that begins otherwise has to be
  // matched here.
  return integer_text(passes) + " passes, " + (time[0] == 'l' ? time : "about " + time) +
         " on this machine";
}

int check_showstop(const text& tail, const machine_facts& machine, report& out) {
  std::vector<text> why_not;
  out.line("jobcheck: what showstop would do in this folder; nothing here is changed");
  text_lines(out, "command tail", tail, tail.empty() ? text(" (empty)") : text());
  // An empty tail is noted as a reason, but the rehearsal goes on, so the reader still gets the
  // lines on the settings, the job file and the pauses.
  if (tail.empty()) why_not.push_back("there is no media name: the player would get no file");

  // The presenter's own plan for this tail, and its carrying out, from the first step to the
  // last.
  dry_run run(machine.console_columns, machine.console_rows);
  // The call is given the tail and no devices, so the dry_run has to be set up before it. It also
  // has to outlive the line functions below, which read its recordings.
  const showstop_run ran = run_showstop(tail);
  const showstop_plan& plan = ran.plan;

  kind_line(plan.kind, out);
  settings_lines(plan, run, out);
  if (!plan.media.starts_player) {
    sound_lines(ran, run, out, why_not);
  } else {
    player_lines(ran, run, out, why_not);
  }
  media_file_line(tail, out);
  const job_typing& job = ran.outcome.job;
  job_lines(job, out, why_not);
  if (job.lines > 0) {
    const int64_t rows = run.console.rows_moved();
    // The cursor starts at row 1, so without scrolling the row handed back is rows + 1 and this
    // comes to 0. With 30 rows moved and row 25 handed back it is 30 - 24 = 6 rows scrolled.
    const int64_t scrolled = rows - (ran.outcome.row_handed_back - 1);
    out.line("rows the text takes: " + integer_text(rows) + " from the top left of a " +
             "console of " + integer_text(machine.console_columns) + " columns and " +
             integer_text(machine.console_rows) + " rows (" + width_note(machine) + ")" +
             (scrolled > 0 ? ": the console scrolls up by " + integer_text(scrolled) +
                                 ", and the row handed back is " +
                                 integer_text(ran.outcome.row_handed_back)
                           : text()));
  }
  pause_lines(job, run, machine, out);
  file_fate_lines(out, run.files.fates());
  // The cursor row is the run's last result, written back to the job file. A failure to write it
  // counts against the run even when the text was typed in full.
  if (!ran.outcome.hand_back.written) {
    why_not.push_back(unwritten_why("the cursor row", showstop_job_file_name,
                                    run.files.fate_of(showstop_job_file_name),
                                    ran.outcome.hand_back.error, 0));
  }
  out.line(ran.outcome.key_waited
               ? "key wait: showstop then waits for a key, unless \"s\" was pressed while the "
                 "text was typed"
               : "key wait: none");

  // A fallback to the system media player adds nothing to why_not, so such a run still ends as
  // planned, with its own wording.
  if (why_not.empty()) {
    out.line(!plan.media.starts_player
                 ? "result: the sound would play and the text be typed (exit code 0)"
             : plan.media.fallback ? "result: the system media player would be started and the text typed "
                          "(exit code 0)"
                        : "result: a player would be started and the text typed (exit code 0)");
    return run_as_planned;
  }
  out.line("result: the run would miss part of its job (exit code 1):");
  // The reasons stand in the order they were found, which is the order of the lines above: the
  // tail, the sound or player, the job file, the cursor row.
  for (const text& why : why_not) out.line("why: " + why);
  return run_misses_part;
}
