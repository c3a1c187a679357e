#include "presenter/players.hpp"

const text default_player_command = "mplayer /play /close ";

namespace {

bool contains(const text& haystack, const text& needle) { return text_find(1, haystack, needle) != 0; }

}  // namespace

media_kind media_kind_of(const text& low) {
  media_kind kind;
  if (contains(low, ".wav")) {
    kind.wave = true;
  } else if (contains(low, ".ra") || contains(low, ".rm") || contains(low, ".swf")) {
    kind.settings_key = "RealPlayerPath";
    kind.player_label = "RealPlayer:";
  } else if (contains(low, ".mp3")) {
    kind.settings_key = "WinAmpPath";
    kind.player_label = "Winamp";
  }
  return kind;
}

int show_mode_for(const text& low) { return contains(low, ".avi") ? show_default : show_minimize; }

player_start player_start_for(const text& tail, const media_kind& kind, const text& settings_value) {
  text command;
  bool quote = false;
  if (!settings_value.empty()) {
    command = settings_value + " ";
    if (kind.player_label == "Winamp") {
      command += char_text({34});
      quote = true;
    }
  }
  if (command.empty()) command = default_player_command;

  player_start start;
  start.command_line = command + tail + (quote ? char_text({34}) : text());
  start.show_mode = show_mode_for(text_lower(tail));
  start.wait_for_window = !contains(command, "mplayer");
  return start;
}
