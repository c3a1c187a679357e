// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// `jobcheck showstop`: a table of job folders and the lines printed for each, with the exit
// code; after every row the folder is byte for byte as it was (a missing settings file stays
// missing), and nothing was asked of the desktop, the network, the console or the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "fake_files.hpp"
#include "jobcheck_folder.hpp"

namespace {

// Each row describes a job folder before a run and what the run must report, and one parameterised
// test body plays every row. The body builds a fresh folder, writes the row's files and programs,
// sets the desktop, opens the files to be held, runs the command tail, closes the held files and
// compares lines and exit code. That order matters, because the run must meet the finished folder
// with the held files still open. A separate test puts an in-memory disk in place of the files
// device, for a job file that reads well but refuses writing.
struct showstop_row {
  // Becomes the last part of the gtest name and is handed to the outcome check as well, so it has
  // to be a valid and unique test name.
  const char* name;
  // Written in the order given. The part after a folder's name is not used, as in {"match.tmp/",
  // ""}. A name may not be empty, since the test looks at its last character.
  std::vector<std::pair<std::string, std::string>> files;  // relative to the job folder; "NAME/" a folder
  // Spaces before the media name are dropped, while blanks after it stay: "showstop   my clip.rm
  // \t" is told as the 12 bytes of "my clip.rm", a space and a tab. The kind comes from a piece of
  // text found in the tail, not from a whole extension: "clip.rmvb" matches ".rm", "talk.ram"
  // matches ".ra", and "song.mp3.wav" is a wave file because ".wav" wins over ".mp3".
  const char* tail;                                        // jobcheck's command tail
  // With false the expected lines have no window wait, and the close step becomes a SIGTERM to the
  // started player, or nothing if no player was found. With true and a player command without
  // "mplayer", the wait line tells of up to 20 s.
  bool windows;                                            // the desktop has top-level windows
  // The same number stands inside the "result:" line of the text where a row has one, so a change
  // of outcome has to be made in both places. The rows with 1 also carry at least one "why:" line.
  int exit_code;
  // A row need not list the whole output: "equally_long_lines_and_no_word_pause" has no "result:"
  // line, though its exit code is 0. Figures in the text follow from the job file. With char_pause
  // 3 and scale 1 the word pause is 3 * 1 * 6.25 = 18.75, told as 19 passes; with 2 and 0.5 it is
  // 6.25, told as 6. The line pause is 125000 times the scale, and at 1000 passes per ms 125000
  // passes read as 125 ms.
  const char* lines;
  // These two last fields have defaults, so most rows leave them out. Values are matched by
  // position, so a row that names its programs must first write {} here. A list of programs
  // replaces the default and does not add to it: a row with {"winamp.exe"} has no "mplayer" in its
  // folder.
  std::vector<std::string> held = {};  // files held open by another program during the run
  // Program files in the job folder, where the system's search finds them.
  std::vector<std::string> programs = {"mplayer"};
};

const char* const settings = "../zol.cnf";
const char* const job = "match.tmp";

const showstop_row rows[] = {
    {"winamp_from_the_settings_file",
     {{settings, "  winampPATH=winamp.exe  \r\nWinAmpPath=D:\\other.exe\r\n"},
      {job, "3\r\n1\r\nHello world-wide web\r\nA second line\r\n"}},
     "showstop song.mp3",
     true,
     0,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings entry: "WinAmpPath" at line 1, value: "winamp.exe"
player command line: "winamp.exe "song.mp3""
player: the command of the WinAmpPath value
window wait: until a top-level window's title holds "Winamp" (letter case not counting), at most 20 s; with the windows there are now, 20 s go by, and none shows
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
char_pause: 3, rounded from line 1: "3"
delay scale: 1, read from line 2: "1"
text lines: 2, from line 3 on
longest line: line 3, 20 bytes
rows the text takes: 2 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
pause after a word of five letters: 19 passes, about 0.02 ms on this machine
pause after each line: 125000 passes, about 125 ms on this machine
delay loop: 1000 passes per ms, measured on this machine just now (in 75.0 ms)
afterwards: match.tmp is replaced, holding: " 3 ^M^J"
result: a player would be started and the text typed (exit code 0))t",
     {},
     {"winamp.exe"}},
    {"winamp_without_windows",
     {{settings, "x=1\r\nWinAmpPath=/opt/winamp/winamp\r\n"},
      {job, "0\r\n0\r\nline\r\n"},
      {"song.mp3", "ID3"}},
     "showstop song.mp3",
     false,
     1,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings entry: "WinAmpPath" at line 2, value: "/opt/winamp/winamp"
player command line: "/opt/winamp/winamp "song.mp3""
player: the command of the WinAmpPath value
window wait: none: this system has no windows
close target: "Winamp", but this system has no windows
close step: none: no player would have started, so none is sent SIGTERM
media file: exists
text lines: 1, from line 3 on
longest line: line 3, 4 bytes
rows the text takes: 1 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
program file: none found: the system's start of this command line would find no program, so nothing would play
result: the run would miss part of its job (exit code 1):
why: no program would be found to play the media file)t"},
    {"winamp_found_without_windows",
     {{settings, "WinAmpPath=winamp.exe\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     false,
     0,
     R"t(window wait: none: this system has no windows
close target: "Winamp", but this system has no windows
close step: after the key wait the started player is sent SIGTERM, once
result: a player would be started and the text typed (exit code 0))t",
     {},
     {"winamp.exe"}},
    {"player_not_found_with_windows",
     {{settings, "WinAmpPath=C:\\nowhere\\winamp.exe\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(program file: none found: the system's start of this command line would find no program, so nothing would play
window wait: until a top-level window's title holds "Winamp" (letter case not counting), at most 20 s, though no player would start; with the windows there are now, 20 s go by, and none shows
close step: no player of this run would have started: only a window that is open already could be asked to close
result: the run would miss part of its job (exit code 1):
why: no program would be found to play the media file)t",
     {},
     {}},
    {"realplayer_without_an_entry",
     {{settings, "RealPlayerPath =C:\\R\\realplay.exe\r\n\r\n; comment\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop clip.rmvb",
     true,
     0,
     R"t(command tail: "clip.rmvb"
kind: RealPlayer file: ".rm" in the tail (letter case not counting)
settings entry: none for "RealPlayerPath": no line starts with "RealPlayerPath=" (letter case not counting, spaces at the line's ends stripped)
player command line: "mplayer /play /close clip.rmvb"
player: the system media player, the default command, as no usable RealPlayerPath value was found (a fallback that still plays)
close target: "RealPlayer:": after the key wait the first top-level window whose title holds "realplayer:" (letter case not counting) is asked to close
result: the system media player would be started and the text typed (exit code 0))t"},
    {"settings_file_absent",
     {{job, "0\r\n0\r\nline\r\n"}},
     "showstop talk.ram",
     true,
     0,
     R"t(command tail: "talk.ram"
kind: RealPlayer file: ".ra" in the tail (letter case not counting)
settings file: ..\zol.cnf does not exist
settings entry: none for "RealPlayerPath": no settings file
player command line: "mplayer /play /close talk.ram"
player: the system media player, the default command, as no usable RealPlayerPath value was found (a fallback that still plays)
close target: "RealPlayer:": after the key wait the first top-level window whose title holds "realplayer:" (letter case not counting) is asked to close
text lines: 1, from line 3 on
longest line: line 3, 4 bytes
rows the text takes: 1 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
afterwards: ..\zol.cnf is made, holding: ""
result: the system media player would be started and the text typed (exit code 0))t"},
    {"winamp_entry_with_an_empty_value",
     {{settings, "WinAmpPath=\r\nWinAmpPath=C:\\W\\winamp.exe\r\n"}, {job, "0\r\n0\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings entry: "WinAmpPath" at line 1, with an empty value
player command line: "mplayer /play /close song.mp3"
player: the system media player, the default command, as no usable WinAmpPath value was found (a fallback that still plays)
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
result: the run would miss part of its job (exit code 1):
why: there is no text to type: match.tmp has no line from line 3 on)t"},
    {"settings_value_holding_mplayer",
     {{settings, "WinAmpPath= /usr/bin/mplayer -q\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings entry: "WinAmpPath" at line 1, value: " /usr/bin/mplayer -q"
  its 20 bytes: 20 2f 75 73 72 2f 62 69 6e 2f 6d 70 6c 61 79 65 72 20 2d 71
player command line: " /usr/bin/mplayer -q "song.mp3""
  its 31 bytes: 20 2f 75 73 72 2f 62 69 6e 2f 6d 70 6c 61 79 65 72 20 2d 71 20 22 73 6f 6e 67 2e 6d 70 33 22
player: the command of the WinAmpPath value
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
window wait: none: the command holds "mplayer"
result: the run would miss part of its job (exit code 1):
why: no program would be found to play the media file)t"},
    {"settings_file_held_open",
     {{settings, "WinAmpPath=C:\\W\\winamp.exe\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     0,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings file: ..\zol.cnf exists but cannot be read: error 70, held open by another program ({held})
settings entry: none for "WinAmpPath": the file cannot be read
player command line: "mplayer /play /close song.mp3"
player: the system media player, the default command, as no usable WinAmpPath value was found (a fallback that still plays)
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
result: the system media player would be started and the text typed (exit code 0))t",
     {settings}},
    {"fallback_with_no_player_found",
     {{job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(player command line: "mplayer /play /close song.mp3"
program file: none found: the system's start of this command line would find no program, so nothing would play
player: the system media player, the default command, as no usable WinAmpPath value was found
result: the run would miss part of its job (exit code 1):
why: no program would be found to play the media file)t",
     {},
     {}},
    {"wave_file",
     {{job, "2\r\n0\r\nline one\r\n"}, {"Intro.WAV", "RIFF"}},
     "showstop Intro.WAV",
     true,
     0,
     R"t(command tail: "Intro.WAV"
kind: wave file: ".wav" in the tail (letter case not counting)
settings file: not looked at: a wave file is played without a player
sound: "Intro.WAV" goes to the sound service, the tail unchanged, and plays while the text is typed
player: none
window wait: none: no player
close target: none: no player
sound: any sound still playing is stopped at the end
media file: exists
char_pause: 2, rounded from line 1: "2"
text lines: 1, from line 3 on
longest line: line 3, 8 bytes
rows the text takes: 1 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
result: the sound would play and the text be typed (exit code 0))t",
     {},
     {"aplay"}},
    {"wave_before_winamp",
     {{settings, "WinAmpPath=C:\\W\\winamp.exe\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3.wav",
     true,
     1,
     R"t(command tail: "song.mp3.wav"
kind: wave file: ".wav" in the tail (letter case not counting)
settings file: not looked at: a wave file is played without a player
player: none
window wait: none: no player
close target: none: no player
result: the run would miss part of its job (exit code 1):
why: the wave file would not be played: no file of its name can be opened)t",
     {},
     {"aplay"}},
    {"other_file_with_avi",
     {{settings, "RealPlayerPath=C:\\R\\realplay.exe\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(command tail: "movie.avi"
kind: other file: none of ".wav", ".ra", ".rm", ".swf" or ".mp3" in the tail (letter case not counting)
settings file: not looked at: an other file goes to the system media player
player command line: "mplayer /play /close movie.avi"
player: the system media player, the default command
show mode: 10, the player's default (".avi" in the tail)
close target: none: the system media player's window is left alone
result: a player would be started and the text typed (exit code 0))t"},
    {"no_media_name",
     {{job, "0\r\n0\r\n"}},
     "showstop",
     true,
     1,
     R"t(command tail: "" (empty)
kind: other file: none of ".wav", ".ra", ".rm", ".swf" or ".mp3" in the tail (letter case not counting)
settings file: not looked at: an other file goes to the system media player
player command line: "mplayer /play /close "
  its 21 bytes: 6d 70 6c 61 79 65 72 20 2f 70 6c 61 79 20 2f 63 6c 6f 73 65 20
player: the system media player, the default command
close target: none: the system media player's window is left alone
result: the run would miss part of its job (exit code 1):
why: there is no media name: the player would get no file)t"},
    {"name_with_spaces_and_a_tab",
     {{settings, "RealPlayerPath=realplay.exe\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop   my clip.rm \t",
     true,
     0,
     R"t(command tail: "my clip.rm ^I"
  its 12 bytes: 6d 79 20 63 6c 69 70 2e 72 6d 20 09
kind: RealPlayer file: ".rm" in the tail (letter case not counting)
settings entry: "RealPlayerPath" at line 1, value: "realplay.exe"
player command line: "realplay.exe my clip.rm ^I"
  its 25 bytes: 72 65 61 6c 70 6c 61 79 2e 65 78 65 20 6d 79 20 63 6c 69 70 2e 72 6d 20 09
player: the command of the RealPlayerPath value
window wait: until a top-level window's title holds "RealPlayer:" (letter case not counting), at most 20 s; with the windows there are now, 20 s go by, and none shows
close target: "RealPlayer:": after the key wait the first top-level window whose title holds "realplayer:" (letter case not counting) is asked to close
result: a player would be started and the text typed (exit code 0))t",
     {},
     {"realplay.exe"}},
    {"job_file_absent",
     {{settings, "WinAmpPath=winamp.exe\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings entry: "WinAmpPath" at line 1, value: "winamp.exe"
player command line: "winamp.exe "song.mp3""
player: the command of the WinAmpPath value
window wait: until a top-level window's title holds "Winamp" (letter case not counting), at most 20 s; with the windows there are now, 20 s go by, and none shows
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
job file: match.tmp does not exist: showstop would type nothing
afterwards: match.tmp is made, holding: " 1 ^M^J"
result: the run would miss part of its job (exit code 1):
why: there is no job file match.tmp)t",
     {},
     {"winamp.exe"}},
    {"job_file_held_open",
     {{settings, "WinAmpPath=winamp.exe\r\n"}, {job, "1\r\n1\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(command tail: "song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings entry: "WinAmpPath" at line 1, value: "winamp.exe"
player command line: "winamp.exe "song.mp3""
player: the command of the WinAmpPath value
window wait: until a top-level window's title holds "Winamp" (letter case not counting), at most 20 s; with the windows there are now, 20 s go by, and none shows
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
job file: match.tmp cannot be read: error 70, held open by another program ({held}): showstop would type nothing
afterwards: match.tmp is left as it was: open for writing refused with error 70, held open by another program ({held})
result: the run would miss part of its job (exit code 1):
why: the job file match.tmp cannot be read)t",
     {job},
     {"winamp.exe"}},
    {"job_file_of_one_line",
     {{job, "2.5\r\n"}},
     "showstop movie.avi",
     true,
     1,
     R"t(char_pause: 2, rounded from line 1: "2.5"
delay scale: 0, read from line 2: "" (no such line)
text lines: 0, from line 3 on
result: the run would miss part of its job (exit code 1):
why: there is no text to type: match.tmp has no line from line 3 on)t"},
    {"job_file_with_long_lines_a_lone_lf_and_ctrl_z",
     {{job, "1.5\r\n0.5\r\n" + std::string(85, 'x') + "\r\n" + std::string(80, 'y') +
                "\r\n\r\na\nb\r\n\x1a" + "after\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(char_pause: 2, rounded from line 1: "1.5"
delay scale: 0.5, read from line 2: "0.5"
text lines: 4, from line 3 on
longest line: line 3, 85 bytes
rows the text takes: 6 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
pause after a word of five letters: 6 passes, about 0.01 ms on this machine
pause after each line: 62500 passes, about 62.5 ms on this machine
delay loop: 1000 passes per ms, measured on this machine just now (in 75.0 ms)
result: a player would be started and the text typed (exit code 0))t"},
    {"large_and_negative_numbers",
     {{job, "100000\r\n1E3\r\nab cd\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(char_pause: 100000, rounded from line 1: "100000"
delay scale: 1000, read from line 2: "1E3"
text lines: 1, from line 3 on
longest line: line 3, 5 bytes
rows the text takes: 1 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
pause after a word of five letters: 625000000 passes, about 625 s on this machine
pause after each line: 125000000 passes, about 125 s on this machine
delay loop: 1000 passes per ms, measured on this machine just now (in 75.0 ms)
result: a player would be started and the text typed (exit code 0))t"},
    {"negative_delay_scale",
     {{job, "&H10\r\n-0.5\r\nab cd\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(char_pause: 16, rounded from line 1: "&H10"
delay scale: -0.5, read from line 2: "-0.5"
text lines: 1, from line 3 on
longest line: line 3, 5 bytes
rows the text takes: 1 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
pauses: none, as no pause comes to a single pass
result: a player would be started and the text typed (exit code 0))t"},
    {"equally_long_lines_and_no_word_pause",
     {{job, "0\r\n1\r\nab\r\ncd\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(text lines: 2, from line 3 on
longest line: line 3, 2 bytes
pause after a word of five letters: 0 passes, no pause
pause after each line: 125000 passes, about 125 ms on this machine
pauses of the whole text: 250000 passes, about 250 ms on this machine, in 2 pauses)t"},
    {"job_file_with_lf_line_ends",
     {{job, "3\n1\nHello\n"}},
     "showstop movie.avi",
     true,
     1,
     R"t(text lines: 0, from line 3 on
result: the run would miss part of its job (exit code 1):
why: there is no text to type: match.tmp has no line from line 3 on: line 1 holds an LF: lines end at CR (or CR LF), so a file whose lines end at LF alone reads as one line)t"},
    {"settings_file_with_lf_line_ends",
     {{settings, "x=1\nWinAmpPath=winamp.exe\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     0,
     R"t(settings file: ..\zol.cnf, exists
settings file: line 1 holds an LF: lines end at CR (or CR LF), so a file whose lines end at LF alone reads as one line
settings entry: none for "WinAmpPath": no line starts with "WinAmpPath=" (letter case not counting, spaces at the line's ends stripped)
player command line: "mplayer /play /close song.mp3")t"},
    {"job_file_that_is_a_folder",
     {{"match.tmp/", ""}},
     "showstop movie.avi",
     true,
     1,
     R"t(job file: match.tmp cannot be read: error 75, access refused ({folder}): showstop would type nothing
afterwards: match.tmp is left as it was: open for writing refused with error 75, access refused ({folder})
result: the run would miss part of its job (exit code 1):
why: the job file match.tmp cannot be read
why: the cursor row could not be written to match.tmp: open for writing refused with error 75, access refused ({folder}))t"},
    // A byte-order mark is no part of a number: line 1 reads as 0.
    {"job_file_beginning_with_a_byte_order_mark",
     {{job, "\xEF\xBB\xBF" "3\r\n0\r\nline\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(char_pause: line 1 begins with a UTF-8 byte-order mark (ef bb bf), which is no part of a number: the number is read from the line's first byte)t"},
    {"text_that_scrolls",
     {{job, "0\r\n0\r\nline 01\r\nline 02\r\nline 03\r\nline 04\r\nline 05\r\nline 06\r\nline 07\r\nline 08\r\nline 09\r\nline 10\r\nline 11\r\nline 12\r\nline 13\r\nline 14\r\nline 15\r\nline 16\r\nline 17\r\nline 18\r\nline 19\r\nline 20\r\nline 21\r\nline 22\r\nline 23\r\nline 24\r\nline 25\r\nline 26\r\nline 27\r\nline 28\r\nline 29\r\nline 30\r\n"}},
     "showstop movie.avi",
     true,
     0,
     R"t(text lines: 30, from line 3 on
rows the text takes: 30 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console): the console scrolls up by 6, and the row handed back is 25
afterwards: match.tmp is replaced, holding: " 25 ^M^J")t"},
    {"wave_name_that_is_a_folder",
     {{"intro.wav/", ""}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop intro.wav",
     true,
     1,
     R"t(media file: the name is a folder's
why: the wave file would not be played: the name is a folder's, and a folder is no sound)t",
     {},
     {"aplay"}},
    // The LF before the CR stays in the line, and so in the program's name.
    {"settings_value_ending_in_an_lf",
     {{settings, "WinAmpPath=winamp.exe\n\r\n"}, {job, "0\r\n0\r\nline\r\n"}},
     "showstop song.mp3",
     true,
     1,
     R"t(why: no program would be found to play the media file: the WinAmpPath value holds an LF, which is part of the program's name: lines end at CR (or CR LF), so a file whose lines end at LF alone reads as one line)t",
     {},
     {"winamp.exe"}},
};

// Holds no state of its own. The base class gives GetParam(), and the folder is a local of the
// test body, so nothing carries over from one row to the next.
class ShowstopTable : public testing::TestWithParam<showstop_row> {};

// Runs once per row. Nothing here branches on the row's meaning: a new case needs only a new entry
// in the table, as long as its set-up can be told by files, programs, windows and held files.
TEST_P(ShowstopTable, LinesExitCodeAndAnUnchangedFolder) {
  const showstop_row& row = GetParam();
  // Comes first because the steps below write into its folder, set its desktop and open files by
  // names relative to the job folder. As the first object built it is also the last destroyed.
  jobcheck_folder run;
  for (const auto& file : row.files) {
    // A name that ends in "/" is a folder's.
    if (file.first.back() == '/') {
      // Makes one level only, so the parent must be there already. A failure throws and so fails
      // the test. A folder in the place of match.tmp is how the table gets a job file that exists
      // but can be neither read nor written, told as error 75 for both.
      std::filesystem::create_directory(run.folder.path(file.first));
    } else {
      // The row's text is passed on as it stands: line ends are spelled out in each row, because
      // CR LF, a lone LF and no line at all lead to different results.
      run.folder.write(file.first, file.second);
    }
  }
  // Must be set before the run, which takes its window wait and close step from it.
  run.desktop.windows_exist = row.windows;
  // An empty list leaves the folder without a player, and the rows with {} expect "program file:
  // none found" and exit code 1. A program in the folder does not help a command that names
  // another place: with " /usr/bin/mplayer -q" in the settings the default "mplayer" is there, yet
  // none is found.
  for (const std::string& program : row.programs) run.program(program);
  // Keeps the opened files past the loop, since their numbers are needed to close them after the
  // run.
  std::vector<input_file> held;
  // Opened after the files are written and kept open across the run, which then meets error 70.
  // The effect depends on the file: a held settings file only leads to the default player and exit
  // code 0, while a held match.tmp means nothing can be typed and gives exit code 1.
  for (const std::string& name : row.held) held.push_back(open_for_input(name));
  // The code is stored and not checked at once, so that the held files can be closed first.
  const int code = run.run(row.tail);
  // Closed before the outcome is checked, so this test no longer holds any file of the folder at
  // that point.
  for (const input_file& file : held) close_file(file.number);

  // Takes the whole run and not just its code, because the printed lines are kept in it, in
  // run.out.lines.
  expect_row_outcome(run, code, row.lines, row.exit_code, row.name);
}

// The row in match.tmp is the result a host reads back: a job file that can be read but not
// rewritten (read-only, on a fake file system, as root would write it anyway) is a run that
// misses part of its job.
TEST(ShowstopReadOnly, AJobFileThatCannotBeRewrittenIsARunThatMissesPartOfItsJob) {
  jobcheck_folder run;
  // Without a player the run would give a second reason, "no program would be found", and the
  // count of one "why: " line at the end would fail.
  run.program("mplayer");
  // Stands in for the disk through the files device, so the refusal does not depend on the rights
  // of the user who runs the tests.
  fake_files disk;
  // No settings file is listed, and none is needed: "movie.avi" is an other file, for which the
  // settings are not looked at.
  disk.contents["match.tmp"] = "0\r\n0\r\nline\r\n";
  disk.folders = {".", ".."};
  // Only a list of names. It has an effect here through the refusal function below, which looks
  // names up in it.
  disk.read_only = {"match.tmp"};
  // Gives 0 to let an open go ahead and an error number to refuse it. Reading match.tmp gives 0,
  // so its one text line is still counted; opening it with any other access gives error_access,
  // told as error 75. Names outside read_only are never refused. The function refers to disk
  // itself, so disk has to stay in place as long as it is in use.
  disk.refusal = [&disk](const text& name, file_access access, file_creation) {
    return access != file_access::read && disk.read_only.count(name) != 0 ? int{error_access} : 0;
  };
  // Has to stand before the run, or the run would use the real folder, which has no match.tmp.
  // Being declared after disk, it is destroyed before it, so the installed device does not outlive
  // its object.
  scoped_install<files_device> use_files(files_seam, disk);
  const int code = run.run("showstop movie.avi");
  // The first expected line shows that reading worked, and the second that only the rewrite was
  // refused. Together they set this case apart from a job file that cannot be read at all.
  expect_row_outcome(run, code, R"t(text lines: 1, from line 3 on
afterwards: match.tmp is left as it was: open for writing refused with error 75, access refused
result: the run would miss part of its job (exit code 1):
why: the cursor row could not be written to match.tmp: open for writing refused with error 75, access refused)t",
                     run_misses_part, "read-only match.tmp");
  // rfind with start 0 can match only at the beginning of a line, so "why: " further inside a line
  // does not count. Exactly one reason is wanted: the row with a folder as match.tmp has two, one
  // for reading and one for writing, and here the reading one must not appear. All lines are
  // printed if the count is wrong.
  EXPECT_EQ(std::count_if(run.out.lines.begin(), run.out.lines.end(),
                          [](const text& line) { return line.rfind("why: ", 0) == 0; }),
            1)
      << block_of(run.out.lines);
}

// Makes one test of each entry, so a failing row is reported alone and the others still run. New
// rows are picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Folders, ShowstopTable, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<showstop_row>& param) {
                           // Gives names such as
                           // Folders/ShowstopTable.LinesExitCodeAndAnUnchangedFolder/wave_file in
                           // place of plain indexes, so a single row can be chosen with a filter.
                           // gtest accepts only letters, digits and underscores here, and no name
                           // twice.
                           return std::string(param.param.name);
                         });

}  // namespace
