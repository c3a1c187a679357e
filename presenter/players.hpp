// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The external players: which one a media file goes to, the command line that starts it, and
// what the close step does with it. The presenter's run and jobcheck both take these decisions
// from here.
#pragma once

#include <cstdint>
#include <vector>

#include "common/text/text.hpp"

// Show modes of a started player (WinExec).
constexpr int show_default = 10;
constexpr int show_minimize = 6;
// sndPlaySoundA: play asynchronously, no other flag.
constexpr uint32_t sound_async = 1;

// The system media player, started when no other player is configured.
extern const text default_player_command;
// The word of a command that marks the system media player: no window wait for it.
extern const text system_player_word;
// The extension that selects the default show mode.
extern const text default_show_extension;

// What the lower-cased command tail makes of a file, the first row that matches deciding:
// ".wav" a wave file; ".ra", ".rm", ".swf" RealPlayer; ".mp3" Winamp; anything else the
// system media player, with no key and no label. Besides, whatever the kind, the show mode a
// started player gets (show_mode_for).
enum class media_player { sound_service, realplayer, winamp, system };
struct media_kind {
  media_player goes_to = media_player::system;
  bool wave = false;
  text settings_key;         // "RealPlayerPath", "WinAmpPath" or empty
  text player_label;         // "RealPlayer:", "Winamp" or empty: the title looked for and closed
  bool quoted_tail = false;  // Winamp: the tail goes to the configured player in double quotes
  text found;                // the extension of the row that matched; empty when none did
  int show_mode = show_minimize;
};
media_kind media_kind_of(const text& low);
// The extensions of the kind table in the order they are tested.
std::vector<text> media_extensions();

// show_default when the lower-cased tail holds ".avi", else show_minimize.
int show_mode_for(const text& low);

struct player_start {
  text command_line;
  int show_mode = show_minimize;
  text show_found;               // the extension that chose show_default; empty for none
  bool wait_for_window = false;  // false for a command holding "mplayer"
  text no_wait_found;            // the word of the command that rules the wait out, if any
  bool default_command = false;  // true when no settings value was usable
};
// The start of the player for kind with the settings value (empty: none or unusable):
// the value, a space and the tail (in double quotes for a kind with quoted_tail); without a value
// "mplayer /play /close " and the tail.
player_start player_start_for(const text& tail, const media_kind& kind, const text& settings_value);

// What a run does with its media file, once the kind is known and, for a kind with a settings
// key, the key's value was looked up.
struct media_plan {
  bool starts_player = false;  // false: a wave file, played by the sound service
  text sound_name;             // a wave file: the name the sound service gets, the tail unchanged
  player_start start;          // the player's start, when starts_player
  text wait_label;             // the title waited for when start.wait_for_window
  text close_target;           // empty: no close step
  // The player was waited for: where it has no window to be closed by, the close step asks
  // the started program itself to end.
  bool end_player = false;
  // A kind with a settings key got no usable value: the system media player starts instead.
  bool fallback = false;
};
media_plan media_plan_for(const text& tail, const media_kind& kind, const text& settings_value);
