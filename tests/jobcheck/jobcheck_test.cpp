// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's command line, its usage text and exit codes, and the pieces it is built of: the
// delay loop's measurement, the way texts and numbers are shown and lines are kept within a
// width.
#include "jobcheck/jobcheck.hpp"

#include <gtest/gtest.h>

#include "common/files/files.hpp"
#include "fake_files.hpp"
#include "fake_stopwatch.hpp"
#include "jobcheck/build_facts.hpp"
#include "jobcheck/delay_measure.hpp"
#include "jobcheck/numbers.hpp"
#include "jobcheck/quoting.hpp"
#include "jobcheck/rule_wording.hpp"
#include "jobcheck_folder.hpp"

namespace {

const char* const usage = R"t(usage: jobcheck showstop MEDIA-NAME
       jobcheck webfetch
       jobcheck --help | -h | /?
       jobcheck --version | -V
Run in a job folder, jobcheck tells what a run of showstop (with MEDIA-NAME as
its command line) or of webfetch would do there, and why, without doing it: no
file is created, written or deleted, no program is started, no window is
touched and no connection is made. The program's name may be given in any
letter case, with or without .exe.
showstop and webfetch have no options and print nothing. Every word after
showstop is the media name (showstop --help starts a player for "--help"), and
webfetch ignores its words. A run of either makes or rewrites its job file and
other files in its folder and the one above, and starts a player or connects:
try them in a scratch folder, or ask jobcheck first.
--version: the version of the programs, the build (Windows or Linux) and the
commit it was built from.
Exit code: 0 the run would go as planned, 1 it would miss part of its job, 2 a
wrong command line.)t";

TEST(JobcheckCommandLine, HelpGoesToStandardOutputWithExitCode0) {
  for (const char* tail : {"--help", "-h", "/?", "--help  "}) {
    jobcheck_folder run;
    EXPECT_EQ(run.run(tail), run_as_planned) << tail;
    EXPECT_EQ(run.out.lines, lines_of(usage)) << tail;
    EXPECT_TRUE(run.err.lines.empty()) << tail;
  }
}

// An 80-column console wraps a line of 80 characters, and the line end then makes a blank row.
TEST(JobcheckCommandLine, UsageLinesAreNarrowerThanAnEightyColumnConsole) {
  report out;
  usage_lines(out);
  for (const text& line : out.lines) EXPECT_LT(line.size(), 80u) << line;
}

TEST(JobcheckCommandLine, VersionGoesToStandardOutputWithExitCode0) {
  for (const char* tail : {"--version", "-V", "--version  "}) {
    jobcheck_folder run;
    EXPECT_EQ(run.run(tail), run_as_planned) << tail;
    ASSERT_EQ(run.out.lines.size(), 3u) << tail;
    EXPECT_EQ(run.out.lines[0], text("jobcheck, of showstop and webfetch ") + programs_version);
    EXPECT_EQ(run.out.lines[1], text("build: ") + build_name);
    EXPECT_EQ(run.out.lines[2], text("commit: ") + build_commit);
    EXPECT_TRUE(run.err.lines.empty()) << tail;
    EXPECT_TRUE(run.folder_unchanged()) << tail;
  }
}

TEST(JobcheckCommandLine, AWrongCommandLineGivesTheUsageOnStandardErrorWithExitCode2) {
  struct wrong_case {
    const char* tail;
    const char* first_line;
  };
  const wrong_case cases[] = {
      {"", "jobcheck: no program named: showstop or webfetch"},
      {"presenter x.mp3", "jobcheck: unknown program \"presenter\": showstop or webfetch"},
      {"showstop.com x.mp3", "jobcheck: unknown program \"showstop.com\": showstop or webfetch"},
      {".exe x.mp3", "jobcheck: unknown program \".exe\": showstop or webfetch"},
      {"WEBFETCH.EXE now", "jobcheck: webfetch reads no command line: nothing may follow webfetch"},
      {"webfetch now", "jobcheck: webfetch reads no command line: nothing may follow webfetch"},
      {"--help showstop", "jobcheck: nothing may follow --help"},
      {"--version showstop", "jobcheck: nothing may follow --version"},
      {"-V -V", "jobcheck: nothing may follow -V"},
      {"-v", "jobcheck: unknown program \"-v\": showstop or webfetch"},
  };
  for (const wrong_case& c : cases) {
    jobcheck_folder run;
    run.folder.write("webfetch.dat", "http://example.com/\r\nout\r\n");
    EXPECT_EQ(run.run(c.tail), wrong_command_line) << c.tail;
    EXPECT_TRUE(run.out.lines.empty()) << c.tail;
    std::vector<text> expected{c.first_line};
    for (const text& line : lines_of(usage)) expected.push_back(line);
    EXPECT_EQ(run.err.lines, expected) << c.tail;
    EXPECT_TRUE(run.folder_unchanged()) << c.tail;
    EXPECT_TRUE(run.net.log.empty()) << c.tail;
  }
}

// Windows users type program names in any case and with ".exe"; a quoted name is the name
// inside the quotes, as the command line's own cut takes it.
TEST(JobcheckCommandLine, ProgramNamesInAnyCaseAndWithExe) {
  for (const char* tail : {"ShowStop song.mp3", "SHOWSTOP.EXE song.mp3", "showstop.exe song.mp3",
                           "\"showstop\" song.mp3", "\"ShowStop.exe\"   song.mp3"}) {
    jobcheck_folder run;
    run.run(tail);
    ASSERT_GE(run.out.lines.size(), 2u) << tail;
    EXPECT_EQ(run.out.lines[1], "command tail: \"song.mp3\"") << tail;
    EXPECT_TRUE(run.err.lines.empty()) << tail;
  }
  for (const char* tail : {"WebFetch", "WEBFETCH.exe", "\"webfetch.EXE\""}) {
    jobcheck_folder run;
    run.run(tail);
    ASSERT_FALSE(run.out.lines.empty()) << tail;
    EXPECT_EQ(run.out.lines[0],
              "jobcheck: what webfetch would do in this folder; nothing here is changed")
        << tail;
  }
}

// showstop's command tail is cut from jobcheck's as showstop's own would be from its command
// line: the spaces after "showstop" go, every other byte stays.
TEST(JobcheckCommandLine, ShowstopsTailIsCutAsThePresenterCutsIt) {
  struct tail_case {
    const char* tail;
    const char* line;
  };
  const tail_case cases[] = {
      {"showstop song.mp3", "command tail: \"song.mp3\""},
      {"showstop    my song.mp3", "command tail: \"my song.mp3\""},
      {"showstop \"my song.mp3\"", "command tail: \"\"my song.mp3\"\""},
      {"showstop\tsong.mp3", "command tail: \"^Isong.mp3\""},
      {"showstop", "command tail: \"\" (empty)"},
      {"showstop   ", "command tail: \"\" (empty)"},
  };
  for (const tail_case& c : cases) {
    jobcheck_folder run;
    run.run(c.tail);
    ASSERT_GE(run.out.lines.size(), 2u) << c.tail;
    EXPECT_EQ(run.out.lines[1], c.line) << c.tail;
  }
}

// The width of the console on standard output, where there is one, counts the rows.
TEST(JobcheckShowstop, RowsAtTheConsolesWidth) {
  jobcheck_folder run;
  run.folder.write("match.tmp", "0\r\n0\r\n" + std::string(50, 'x') + "\r\n");
  machine_facts machine;
  machine.console_columns = 40;
  machine.console_rows = 30;
  machine.columns_from_console = true;
  run.run("showstop movie.avi", machine);
  EXPECT_TRUE(
      run.said("rows the text takes: 2 from the top left of a console of 40 columns and "
               "30 rows (the size of the console in use)"))
      << block_of(run.out.lines);
  // The row handed back is the one the console model ends on: row 3, counted from 1.
  EXPECT_TRUE(run.said("afterwards: match.tmp is replaced, holding: \" 3 ^M^J\""))
      << block_of(run.out.lines);
}

// Without pauses the delay loop is not measured; with them it is measured once.
TEST(JobcheckShowstop, TheDelayLoopIsMeasuredOnlyForPausesAndOnce) {
  static int measured = 0;
  machine_facts machine;
  machine.measure_delay = [] {
    ++measured;
    return delay_measurement{2000.0, 60.0};
  };
  {
    jobcheck_folder run;
    run.folder.write("match.tmp", "9\r\n0\r\nline\r\n");
    measured = 0;
    run.run("showstop movie.avi", machine);
    EXPECT_EQ(measured, 0);
  }
  {
    jobcheck_folder run;
    run.folder.write("match.tmp", "4\r\n0.8\r\nline\r\n");
    measured = 0;
    run.run("showstop movie.avi", machine);
    EXPECT_EQ(measured, 1);
    const auto first = std::find(run.out.lines.begin(), run.out.lines.end(),
                                 "pause after a word of five letters: 20 passes, about 0.01 ms on "
                                 "this machine");
    ASSERT_NE(first, run.out.lines.end()) << block_of(run.out.lines);
    EXPECT_EQ(std::vector<text>(first + 1, first + 4),
              (std::vector<text>{
                  "pause after each line: 100000 passes, about 50.0 ms on this machine",
                  "pauses of the whole text: 100016 passes, about 50.0 ms on this machine, in 2 "
                  "pauses",
                  "delay loop: 2000 passes per ms, measured on this machine just now (in "
                  "60.0 ms)"}))
        << block_of(run.out.lines);
  }
}

TEST(DelayMeasure, BatchesGrowUntilOneIsLongEnoughAndTheMedianOfThreeCounts) {
  // 65536 passes in 1 ms (too short: 16 times as many next), then 1048576 passes in 20, 26 and
  // 30 ms: the median, 26 ms, gives 40329.8 passes per ms.
  fake_stopwatch stopwatch({0, 1, 1, 21, 21, 47, 47, 77});
  scoped_install<stopwatch_device> use(stopwatch_seam, stopwatch);
  const delay_measurement measured = measure_delay_loop();
  EXPECT_EQ(stopwatch.readings_taken, 8);
  EXPECT_DOUBLE_EQ(measured.passes_per_ms, 1048576.0 / 26.0);
  EXPECT_DOUBLE_EQ(measured.spent_ms, 77.0);
  EXPECT_NEAR(delay_milliseconds(1048576, measured), 26.0, 1e-9);
}

// The median is taken of all three runs sorted: the runs of 30, 20 and 26 ms give 26.
TEST(DelayMeasure, TheMedianOfTheThreeRunsSorted) {
  fake_stopwatch stopwatch({0, 30, 30, 50, 50, 76});
  scoped_install<stopwatch_device> use(stopwatch_seam, stopwatch);
  const delay_measurement measured = measure_delay_loop();
  EXPECT_DOUBLE_EQ(measured.passes_per_ms, 65536.0 / 26.0);
}

// A batch grows by what the aim of 25 ms asks for, not by the largest factor at once: 65536
// passes in 5 ms give a batch of 5 times as many, which in 12 ms is long enough.
TEST(DelayMeasure, EachBatchGrowsTowardsTheAim) {
  fake_stopwatch stopwatch({0, 5, 5, 17, 17, 29, 29, 41});
  scoped_install<stopwatch_device> use(stopwatch_seam, stopwatch);
  const delay_measurement measured = measure_delay_loop();
  EXPECT_DOUBLE_EQ(measured.passes_per_ms, 327680.0 / 12.0);
  EXPECT_EQ(stopwatch.readings_taken, 8);
}

TEST(DelayMeasure, AStopwatchThatDoesNotMoveMeasuresNothingAndEndsAtTheBound) {
  fake_stopwatch stopwatch({5});
  scoped_install<stopwatch_device> use(stopwatch_seam, stopwatch);
  const delay_measurement measured = measure_delay_loop();
  EXPECT_EQ(measured.passes_per_ms, 0.0);
  EXPECT_LT(delay_milliseconds(100, measured), 0);
}

// On the platform's stopwatch the real loop gives a speed.
TEST(DelayMeasure, TheRealLoopIsMeasured) {
  const delay_measurement measured = measure_delay_loop();
  EXPECT_GT(measured.passes_per_ms, 0.0);
  EXPECT_GT(measured.spent_ms, 0.0);
}

TEST(Report, TextsAreQuotedWithControlBytesInCaretFormAndTheirBytesListed) {
  EXPECT_EQ(shown("C:\\W\\a.exe"), "\"C:\\W\\a.exe\"");
  EXPECT_EQ(shown(std::string("a\r\n\t\x1b\x7f", 6) + std::string(1, '\0')), "\"a^M^J^I^[^?^@\"");
  // A name is shown as it is unless it holds a control byte: then all of it in caret form.
  EXPECT_EQ(shown_name("intro song.mp3"), "intro song.mp3");
  EXPECT_EQ(shown_name("a\x1b"), "\"a^[\"");
  EXPECT_EQ(shown_name("a\tb"), "\"a^Ib\"");
  EXPECT_EQ(shown_name("a\x7f"), "\"a^?\"");
  EXPECT_FALSE(needs_byte_list("plain text"));
  EXPECT_FALSE(needs_byte_list(""));
  EXPECT_TRUE(needs_byte_list("trailing "));
  EXPECT_TRUE(needs_byte_list(" leading"));
  EXPECT_TRUE(needs_byte_list("a\nb"));
  EXPECT_TRUE(needs_byte_list("caret^M"));
  EXPECT_TRUE(needs_byte_list("\xe9t\xe9"));
  EXPECT_EQ(byte_list("GET \r\n\xff"), "47 45 54 20 0d 0a ff");
  report out;
  text_lines(out, "URL", "ab ", " (x)");
  EXPECT_EQ(out.lines, (std::vector<text>{"URL: \"ab \" (x)", "  its 3 bytes: 61 62 20"}));
}

TEST(Report, NumbersForReading) {
  EXPECT_EQ(plain_number(1, 7), "1");
  EXPECT_EQ(plain_number(0.5, 7), "0.5");
  EXPECT_EQ(plain_number(-0.25, 7), "-0.25");
  EXPECT_EQ(plain_number(static_cast<float>(0.1), 7), "0.1");
  EXPECT_EQ(plain_number(1e10, 7), "1E+10");
  EXPECT_EQ(duration_text(0), "0.00 ms");
  EXPECT_EQ(duration_text(0.004), "less than 0.01 ms");
  EXPECT_EQ(duration_text(0.125), "0.12 ms");  // 12.5 hundredths, rounded half to even
  EXPECT_EQ(duration_text(0.135), "0.14 ms");
  EXPECT_EQ(duration_text(62.5), "62.5 ms");
  EXPECT_EQ(duration_text(999.4), "999 ms");
  EXPECT_EQ(duration_text(1250), "1.25 s");
  EXPECT_EQ(duration_text(625000), "625 s");
}

// Lines are kept within the width, cut before spaces; every piece after the first is indented
// and begins with the wrap mark, after which the line goes on byte for byte.
TEST(Report, LinesWrappedWithAMarkThatIsNeverTakenForASpace) {
  EXPECT_EQ(wrapped("short line", 40), (std::vector<text>{"short line"}));
  EXPECT_EQ(wrapped("exactly ten", 11), (std::vector<text>{"exactly ten"}));
  EXPECT_EQ(wrapped("one two three four", 9),
            (std::vector<text>{"one two", "  + three", "  + four"}));
  EXPECT_EQ(wrapped("  its 3 bytes: 61 62 63", 16),
            (std::vector<text>{"  its 3 bytes:", "    + 61 62 63"}));
  EXPECT_EQ(wrapped("a longwordwithoutspaces", 10),
            (std::vector<text>{"a", "  + longwo", "  +rdwitho", "  +utspace", "  +s"}));
  // A space in a value and a cut there read differently: the space follows the mark.
  const text value =
      "settings entry: \"RealPlayerPath\" at line 1, value: \"C:\\Program "
      "Files\\Real\\realplay.exe\"";
  EXPECT_EQ(wrapped(value, 70),
            (std::vector<text>{"settings entry: \"RealPlayerPath\" at line 1, value: \"C:\\Program",
                               "  + Files\\Real\\realplay.exe\""}));
  EXPECT_EQ(wrapped("two  spaces here", 8),
            (std::vector<text>{"two", "  +  spa", "  +ces", "  + here"}));
  EXPECT_EQ(wrapped("whatever the width", 0), (std::vector<text>{"whatever the width"}));
  // Every piece within the width, and every byte of the line kept: the pieces joined again
  // without their leads are the line.
  const text line =
      "close target: \"Winamp\": after the key wait the first top-level window "
      "whose title holds \"winamp\"  (letter case not counting) is asked to close";
  for (int width : {12, 20, 39, 79}) {
    text joined;
    for (const text& piece : wrapped(line, width)) {
      EXPECT_LE(static_cast<int>(piece.size()), width) << piece;
      joined += joined.empty() ? piece : piece.substr(3);
    }
    EXPECT_EQ(joined, line) << width;
  }
}

// A line as wide as a Windows console is followed by a blank line there: the lines keep one
// column free; where standard output is no console they are not wrapped at all.
TEST(Report, LinesKeepOneColumnOfTheConsoleFree) {
  EXPECT_EQ(output_line_width(80), 79);
  EXPECT_EQ(output_line_width(100), 99);
  EXPECT_EQ(output_line_width(0), 0);
  for (const text& piece : wrapped(text(200, 'x'), output_line_width(80))) {
    EXPECT_LT(piece.size(), 80u);
  }
}

// The whole report of a showstop run, in its order and wording; the tables look at single lines.
TEST(JobcheckReport, TheWholeWordingOfAShowstopRun) {
  jobcheck_folder run;
  run.folder.write("../zol.cnf", "WinAmpPath=winamp.exe\r\n");
  run.folder.write("match.tmp", "4\r\n0.8\r\nHello world\r\n");
  run.program("winamp.exe");
  run.desktop.windows = {{100, "Program Manager"}, {200, "1. Song - Winamp"}};
  machine_facts machine;
  machine.measure_delay = table_speed;
  EXPECT_EQ(run.run("showstop intro song.mp3", machine), run_as_planned);
  std::vector<text> printed = run.out.lines;
  // The program file is where the system's search finds it: its folder differs from run to run.
  ASSERT_GT(printed.size(), 8u);
  EXPECT_EQ(printed[8].rfind("program file: \"", 0), 0u) << printed[8];
  EXPECT_NE(printed[8].find("winamp.exe\", as the system's start of this command line finds it"),
            text::npos)
      << printed[8];
  printed[8] = "program file: ...";
  EXPECT_EQ(block_of(printed),
            R"t(jobcheck: what showstop would do in this folder; nothing here is changed
command tail: "intro song.mp3"
kind: Winamp file: ".mp3" in the tail (letter case not counting)
settings file: ..\zol.cnf, exists
settings entry: "WinAmpPath" at line 1, value: "winamp.exe"
player command line: "winamp.exe "intro song.mp3""
player argument 1: "intro song.mp3"
show mode: 6, minimized (no ".avi" in the tail)
program file: ...
player: the command of the WinAmpPath value
window wait: until a top-level window's title holds "Winamp" (letter case not counting), at most 20 s; with the windows there are now, 0 s go by until one shows
console window: asked to the front after the start, but no window holds the console's title
close target: "Winamp": after the key wait the first top-level window whose title holds "winamp" (letter case not counting) is asked to close
excluded: a window whose title holds "showstop" or "intros " is never closed
close: window 200 would be asked to close, its title: "1. Song - Winamp"
media file: no file of this name from this folder (showstop hands the name on as it is)
job file: match.tmp, exists
char_pause: 4, rounded from line 1: "4"
delay scale: 0.8, read from line 2: "0.8"
text lines: 1, from line 3 on
longest line: line 3, 11 bytes
rows the text takes: 1 from the top left of a console of 80 columns and 25 rows (80 by 25 assumed, as standard output is no console)
pause after a word of five letters: 20 passes, about 0.02 ms on this machine
pause after each line: 100000 passes, about 100 ms on this machine
pauses of the whole text: 100040 passes, about 100 ms on this machine, in 3 pauses
delay loop: 1000 passes per ms, measured on this machine just now (in 75.0 ms)
afterwards: match.tmp is replaced, holding: " 2 ^M^J"
  its 5 bytes: 20 32 20 0d 0a
afterwards: ..\showstop.log is made, holding: "Found window 'Program Manager' with handle  100 ^M^JFound window '1. Song - Winamp' with handle  200 ^M^JClosing window '1. Song - Winamp' with handle  200 ^M^J"
  its 154 bytes: 46 6f 75 6e 64 20 77 69 6e 64 6f 77 20 27 50 72 6f 67 72 61 6d 20 4d 61 6e 61 67 65 72 27 20 77 69 74 68 20 68 61 6e 64 6c 65 20 20 31 30 30 20 0d 0a 46 6f 75 6e 64 20 77 69 6e 64 6f 77 20 27 31 2e 20 53 6f 6e 67 20 2d 20 57 69 6e 61 6d 70 27 20 77 69 74 68 20 68 61 6e 64 6c 65 20 20 32 30 30 20 0d 0a 43 6c 6f 73 69 6e 67 20 77 69 6e 64 6f 77 20 27 31 2e 20 53 6f 6e 67 20 2d 20 57 69 6e 61 6d 70 27 20 77 69 74 68 20 68 61 6e 64 6c 65 20 20 32 30 30 20 0d 0a
key wait: showstop then waits for a key, unless "s" was pressed while the text was typed
result: a player would be started and the text typed (exit code 0)
)t");
  EXPECT_TRUE(run.folder_unchanged());
  EXPECT_EQ(run.requests_made(), std::vector<std::string>{});
}

// The whole report of a webfetch run, in its order and wording.
TEST(JobcheckReport, TheWholeWordingOfAWebfetchRun) {
  jobcheck_folder run;
  run.folder.write("webfetch.dat", "http://example.com/index.html \r\npage.html\r\n");
  run.net.own_name = "vm";
  run.net.hosts["vm"] = {address_bytes(192, 0, 2, 2)};
  run.net.hosts["example.com"] = {address_bytes(93, 184, 216, 34)};
  run.net.services["http/tcp"] = 0x5000;
  EXPECT_EQ(run.run("webfetch"), run_as_planned);
  EXPECT_EQ(block_of(run.out.lines),
            R"t(jobcheck: what webfetch would do in this folder; nothing here is changed
job file: webfetch.dat, exists
URL, line 1: "http://example.com/index.html "
  its 30 bytes: 68 74 74 70 3a 2f 2f 65 78 61 6d 70 6c 65 2e 63 6f 6d 2f 69 6e 64 65 78 2e 68 74 6d 6c 20
output file name, line 2: "page.html"
machine address: 192.0.2.2, the first address of the machine's own name "vm"
fetch: yes: the machine's address is not 127.0.0.1
scheme: "http" (it plays no part)
host: "example.com"
path: "/index.html "
  its 12 bytes: 2f 69 6e 64 65 78 2e 68 74 6d 6c 20
host address: 93.184.216.34, the first address of "example.com"
port: 80, the services list's port of "http" over "tcp" (a port in the URL plays no part)
connection: to 93.184.216.34 port 80, taken as made; jobcheck made none
sent: "GET /index.html  HTTP/1.0^M^J^M^J", 29 bytes
  its 29 bytes: 47 45 54 20 2f 69 6e 64 65 78 2e 68 74 6d 6c 20 20 48 54 54 50 2f 31 2e 30 0d 0a 0d 0a
answer: jobcheck asks the server nothing, and what is stored depends on its answer: an HTTP/1.0 or HTTP/1.1 404 stores nothing, any other answer its body (a 301's too, not followed); a server that closes at once (as jobcheck's connection does below), or says nothing for 30 s, leaves page.html empty; its old bytes are gone whatever comes
afterwards: webfetch.dat is replaced, holding: "192.0.2.2^M^J"
  its 11 bytes: 31 39 32 2e 30 2e 32 2e 32 0d 0a
afterwards: page.html is made, holding: ""
result: the request would be sent, and what is stored depends on the server's answer (exit code 0)
)t");
  EXPECT_TRUE(run.folder_unchanged());
  EXPECT_EQ(run.requests_made(), std::vector<std::string>{});
}

}  // namespace
