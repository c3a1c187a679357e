#include "presenter/players.hpp"

const text default_player_command = "mplayer /play /close ";

media_kind media_kind_of(const text& low) {
  media_kind kind;
  if (text_contains(low, ".wav")) {
    kind.wave = true;
  } else if (text_contains(low, ".ra") || text_contains(low, ".rm") || text_contains(low, ".swf")) {
    kind.settings_key = "RealPlayerPath";
    kind.player_label = "RealPlayer:";
  } else if (text_contains(low, ".mp3")) {
    kind.settings_key = "WinAmpPath";
    kind.player_label = "Winamp";
    kind.quoted_tail = true;
  }
  return kind;
}

int show_mode_for(const text& low) { return text_contains(low, ".avi") ? show_default : show_minimize; }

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
  if (command.empty()) command = default_player_command;

  player_start start;
  start.command_line = command + tail + (quote ? char_text({34}) : text());
  start.show_mode = show_mode_for(text_lower(tail));
  start.wait_for_window = !text_contains(command, "mplayer");
  return start;
}
