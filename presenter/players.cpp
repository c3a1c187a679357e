// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/players.hpp"

// Decides how a media file is played without starting anything itself. The lower-cased tail goes
// to media_kind_of, whose settings key tells the caller which value to look up. media_plan_for
// then takes the kind, that value and the tail, and either names a sound or has player_start_for
// build the command line. The results depend on the arguments and the constants alone. The default
// command ends in a space because the tail is joined straight onto it.
const text default_player_command = "mplayer /play /close ";
const text system_player_word = "mplayer";
const text default_show_extension = ".avi";

namespace {

struct kind_row {
  const char* extension;
  media_player goes_to;
};

// Tested in this order; the first row whose extension the tail holds decides.
const kind_row kind_rows[] = {
    {".wav", media_player::sound_service}, {".ra", media_player::realplayer},
    {".rm", media_player::realplayer},     {".swf", media_player::realplayer},
    {".mp3", media_player::winamp},
};

}  // namespace

media_kind media_kind_of(const text& low) {
  media_kind kind;
  kind.show_mode = show_mode_for(low);
  for (const kind_row& row : kind_rows) {
    if (!text_contains(low, row.extension)) continue;
    kind.found = row.extension;
    kind.goes_to = row.goes_to;
    switch (row.goes_to) {
      case media_player::sound_service:
        kind.wave = true;
        break;
      case media_player::realplayer:
        kind.settings_key = "RealPlayerPath";
        kind.player_label = "RealPlayer:";
        break;
      case media_player::winamp:
        kind.settings_key = "WinAmpPath";
        kind.player_label = "Winamp";
        kind.quoted_tail = true;
        break;
      case media_player::system:
        break;
    }
    break;
  }
  return kind;
}

std::vector<text> media_extensions() {
  std::vector<text> extensions;
  for (const kind_row& row : kind_rows) extensions.push_back(row.extension);
  return extensions;
}

int show_mode_for(const text& low) {
  return text_contains(low, default_show_extension) ? show_default : show_minimize;
}

player_start player_start_for(const text& tail, const media_kind& kind, const text& settings_value) {
  text command;
  bool quote = false;
  if (!settings_value.empty()) {
    command = settings_value + " ";
    if (kind.quoted_tail) {
      command += char_text({34});
      quote = true;
    }
  }
  player_start start;
  if (command.empty()) {
    command = default_player_command;
    start.default_command = true;
  }

  start.command_line = command + tail + (quote ? char_text({34}) : text());
  start.show_mode = kind.show_mode;
  if (start.show_mode == show_default) start.show_found = default_show_extension;
  start.wait_for_window = !text_contains(command, system_player_word);
  if (!start.wait_for_window) start.no_wait_found = system_player_word;
  return start;
}

media_plan media_plan_for(const text& tail, const media_kind& kind, const text& settings_value) {
  media_plan plan;
  if (kind.wave) {
    plan.sound_name = tail;
    return plan;
  }
  plan.starts_player = true;
  plan.start = player_start_for(tail, kind, settings_value);
  plan.wait_label = kind.player_label;
  // The system media player's window is left alone: it closes itself at the end (/close), and
  // its title gives no hold on which media window is ours.
  plan.close_target = kind.player_label;
  plan.end_player = plan.start.wait_for_window;
  plan.fallback = plan.start.default_command && !kind.settings_key.empty();
  return plan;
}
