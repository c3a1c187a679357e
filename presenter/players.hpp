// The external players: which one a media file goes to, and the command line that starts it.
#pragma once

#include <cstdint>

#include "common/text.hpp"

// Show modes of a started player (WinExec).
constexpr int show_default = 10;
constexpr int show_minimize = 6;
// sndPlaySoundA: play asynchronously, no other flag.
constexpr uint32_t sound_async = 1;

// The system media player, started when no other player is configured.
extern const text default_player_command;

// What the lower-cased command tail makes of a file, the first row that matches deciding:
// ".wav" a wave file; ".ra", ".rm", ".swf" RealPlayer; ".mp3" Winamp; anything else the
// system media player, with no key and no label.
struct media_kind {
  bool wave = false;
  text settings_key;  // "RealPlayerPath", "WinAmpPath" or empty
  text player_label;  // "RealPlayer:", "Winamp" or empty: the title looked for and closed
  bool quoted_tail = false;  // Winamp: the tail goes to the configured player in double quotes
};
media_kind media_kind_of(const text& low);

// show_default when the lower-cased tail holds ".avi", else show_minimize.
int show_mode_for(const text& low);

struct player_start {
  text command_line;
  int show_mode = show_minimize;
  bool wait_for_window = false;  // false for a command holding "mplayer"
};
// The start of the player for kind with the settings value (empty: none or unusable):
// the value, a space and the tail (in double quotes for a kind with quoted_tail); without a value
// "mplayer /play /close " and the tail.
player_start player_start_for(const text& tail, const media_kind& kind, const text& settings_value);
