// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The presenter's decisions: the close rule, the player's start and the settings lookup.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "presenter/player_windows.hpp"
#include "presenter/players.hpp"
#include "presenter/settings.hpp"
#include "probe_support.hpp"

namespace {

// The text in a mixed letter case: each byte upper- or lower-cased at random (ASCII only).
text mixed_case(probe_random& random, const text& s) {
  text out = s;
  for (char& c : out) {
    // One draw is made for every byte, letter or not, so the number of draws depends only on the
    // length of s. An even draw keeps the byte.
    if (random.chance(2)) continue;
    // 0x20 is the distance between the two ASCII cases; digits, punctuation and bytes above 0x7F
    // pass through as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  }
  return out;
}

text file_bytes(const char* name) {
  // Binary mode keeps "\r\n" and 0x1A as stored on Windows too. A file that can't be opened reads
  // as empty text.
  std::ifstream in(name, std::ios::binary);
  return text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void probe_close_rule(probe_random& random, probe_output& out) {
  static const std::vector<text> targets = {"RealPlayer:", "Winamp", "- Media", "Clip1.avi", "LongName.mp3",
                                            ".mp3", "a.b.c", "X", "song.MP3", "\x8e\x99name.wav", "abcdefgh.ij"};
  // mixed_case leaves bytes above 0x7F alone, so variants of those come only from this list.
  static const std::vector<text> extras = {" - Media", " - MEDIA", " -media", "showstop", "SHOWSTOP", "intros ",
                                           "Intros", "~1", " ", ".", "\x84\x94", "\x8e\x99", "1. ", "Player", ""};
  for (int i = 0; i < 3000; ++i) {
    const text target = random.pick(targets);
    // Titles made of the target's own pieces (its start, its end, all of it) and the rule's words.
    text title;
    // One to four pieces; the count is drawn once, before the pieces.
    for (uint32_t n = random.below(4) + 1; n > 0; --n) {
      switch (random.below(4)) {
        case 0: title += mixed_case(random, target); break;
        // Asks for the first 0 to 8 bytes: 8 of "LongName.mp3" gives "LongName", the name without
        // its ending.
        case 1: title += mixed_case(random, text_left(target, static_cast<int32_t>(random.below(9)))); break;
        case 2: title += mixed_case(random, text_right(target, static_cast<int32_t>(random.below(6)))); break;
        default: title += random.pick(extras); break;
      }
    }
    // The rule is built from the target as listed, while the title may spell it in another case.
    out.line({"close", printable(target), printable(title), window_is_chosen(close_rule_for(target), title) ? "1" : "0"});
  }
}

void probe_players(probe_random& random, probe_output& out) {
  static const std::vector<text> names = {"song", "Intro", "my clip", "x", "", "\"q\"", "C:\\m\\"};
  static const std::vector<text> endings = {".wav", ".WAV", ".ra", ".rm", ".swf", ".mp3", ".MP3", ".avi", ".Avi",
                                            ".rmvb", ".ram", ".mid", ".Mp3.wav", ".avi.mp3", " ", ""};
  static const std::vector<text> values = {"", "C:\\W\\winamp.exe", "mplayer", "C:\\mplayer\\x.exe", "MPLAYER",
                                           "rp /x", " ", "\"C:\\Program Files\\Real\\rp.exe\""};
  for (int i = 0; i < 2000; ++i) {
    const text tail = random.pick(names) + random.pieces(endings, random.below(3) + 1);
    const text low = text_lower(tail);
    // The kind and the show mode come from the lower-cased text, but player_start_for gets the
    // original spelling.
    const media_kind kind = media_kind_of(low);
    // A kind without a settings key draws nothing, so a change in media_kind_of also shifts the
    // random sequence for all later cases.
    const text value = kind.settings_key.empty() ? text() : random.pick(values);
    const player_start start = player_start_for(tail, kind, value);
    out.line({"player", printable(tail), printable(value), kind.wave ? "wave" : "-", printable(kind.settings_key),
              printable(kind.player_label), printable(start.command_line), integer_text(start.show_mode),
              start.wait_for_window ? "wait" : "-", integer_text(show_mode_for(low))});
  }
}

void probe_settings_lookup(probe_random& random, probe_output& out) {
  static const std::vector<text> keys = {"WinAmpPath", "RealPlayerPath", "\x8eKey", ""};
  // Besides other letter cases, these hold near misses: a space after the key, a tab before it,
  // the last letter missing.
  static const std::vector<text> file_keys = {"WinAmpPath", "winampPATH", "WINAMPPATH", "RealPlayerPath",
                                              "realplayerpath", "x", "WinAmpPath ", "WinAmpPat", "\tWinAmpPath",
                                              "\x84key", "\x8eKEY", "\x8e" "Key", ""};
  static const std::vector<text> values = {"C:\\W\\winamp.exe", " v", "a=b", "", "  ", "x\ny", "end "};
  // The empty entry runs a line into the next one, or leaves the last line without an end.
  static const std::vector<text> line_ends = {"\r\n", "\r\n", "\r", "\n", "\x1a", "", "\r\r\n"};
  static const std::vector<text> spaces = {"", "", " ", "  ", "\t"};
  const char* const name = "probe.cnf";
  for (int i = 0; i < 800; ++i) {
    text content;
    // Zero to four lines; zero makes an empty file.
    for (uint32_t n = random.below(5); n > 0; --n) {
      content += random.pick(spaces) + random.pick(file_keys) + (random.chance(6) ? "" : "=") +
                 random.pick(values) + random.pick(spaces) + random.pick(line_ends);
    }
    const text key = random.pick(keys);
    {
      // The inner block closes the stream, so the content is written out before settings_lookup
      // opens the file by name.
      std::ofstream file(name, std::ios::binary | std::ios::trunc);
      file << content;
    }
    const text value = settings_lookup(name, key);
    // Compared before the file is removed: this records whether the lookup left every byte as it
    // was.
    const bool unchanged = file_bytes(name) == content;
    std::remove(name);
    out.line({"settings", printable(key), printable(content), printable(value), unchanged ? "kept" : "changed"});
  }
}
