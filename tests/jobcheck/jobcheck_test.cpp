// jobcheck's command line, its usage text and exit codes, and the pieces it is built of: the
// read-only file device, the row count, the delay loop's measurement and the way texts and
// numbers are shown.
#include "jobcheck/jobcheck.hpp"

#include <gtest/gtest.h>

#include "common/files/files.hpp"
#include "fake_files.hpp"
#include "fake_stopwatch.hpp"
#include "jobcheck/delay_measure.hpp"
#include "jobcheck/read_only_files.hpp"
#include "jobcheck/text_rows.hpp"
#include "jobcheck_folder.hpp"

namespace {

const char* const usage = R"t(usage: jobcheck showstop MEDIA-NAME
       jobcheck webfetch
       jobcheck --help
Run in a job folder, jobcheck says what a run of showstop (with MEDIA-NAME as its
command line) or of webfetch would do there, and why, without doing it: no file is
created, written or deleted, no program is started, no window is touched and no
connection is made.
Exit code: 0 the run would go as planned, 1 it would do nothing useful, 2 a wrong
command line.)t";

TEST(JobcheckCommandLine, HelpGoesToStandardOutputWithExitCode0) {
  for (const char* tail : {"--help", "-h", "/?", "--help  "}) {
    jobcheck_folder run;
    EXPECT_EQ(run.run(tail), run_as_planned) << tail;
    EXPECT_EQ(run.out.lines, lines_of(usage)) << tail;
    EXPECT_TRUE(run.err.lines.empty()) << tail;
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
      {"SHOWSTOP x.mp3", "jobcheck: unknown program \"SHOWSTOP\": showstop or webfetch"},
      {"\"showstop\" x.mp3", "jobcheck: unknown program \"\"showstop\"\": showstop or webfetch"},
      {"webfetch now", "jobcheck: webfetch reads no command line: nothing may follow webfetch"},
      {"--help showstop", "jobcheck: nothing may follow --help"},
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
  machine.columns_from_console = true;
  run.run("showstop movie.avi", machine);
  const text expected =
      "rows the text needs: 2 at 40 columns, from the left edge (the width of the console on "
      "standard output)";
  EXPECT_NE(std::find(run.out.lines.begin(), run.out.lines.end(), expected), run.out.lines.end())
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
    const std::vector<text> tail(run.out.lines.end() - 6, run.out.lines.end() - 2);
    EXPECT_EQ(tail,
              (std::vector<text>{
                  "pause after a word of five letters: 20 passes, about 0.01 ms on this machine",
                  "pause after each line: 100000 passes, about 50.0 ms on this machine",
                  "pauses of the whole text: 100016 passes, about 50.0 ms on this machine",
                  "delay loop: 2000 passes per ms, measured on this machine just now (in "
                  "60.0 ms)"}))
        << block_of(run.out.lines);
  }
}

// A device underneath that records every request: the read-only device lets reads through and
// refuses, and counts, everything else.
TEST(ReadOnlyFiles, ReadsGoThroughAndEveryChangeIsRefused) {
  fake_files disk;
  disk.contents["a.txt"] = "line\r\n";
  read_only_files files(disk);
  scoped_device<os_files_device> use(os_files_seam, files);

  const input_file in = open_for_input("a.txt");
  EXPECT_TRUE(in.opened);
  EXPECT_EQ(read_line(in.number), "line");
  close_file(in.number);
  EXPECT_EQ(files.refused(), 0);

  procedure_errors errors;
  for (file_mode mode : {file_mode::output, file_mode::append, file_mode::binary}) {
    const int number = free_file_number();
    open_file("a.txt", mode, number);
    write_text(number, "x");
    close_file(number);
  }
  open_file("new.txt", file_mode::output, 1);
  delete_file("a.txt");
  EXPECT_EQ(errors.value(), error_access);
  // output, append, binary (read and write, then read only), new.txt, and the delete
  EXPECT_EQ(files.refused(), 6);
  EXPECT_EQ(disk.contents, (std::map<text, text>{{"a.txt", "line\r\n"}}));
  for (const text& step : disk.log) {
    EXPECT_TRUE(step.rfind("open a.txt read existing", 0) == 0 || step.rfind("read", 0) == 0 ||
                step == "close")
        << step;
  }
}

TEST(ReadOnlyFiles, ADeviceRequestToWriteCutOrDeleteIsRefused) {
  fake_files disk;
  disk.contents["a.txt"] = "abc";
  read_only_files files(disk);
  const os_open_result opened =
      files.open_file("a.txt", os_access::read, os_creation::existing_only);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(files.write_file(opened.file, "x", 1), os_transfer_failed);
  files.cut_file(opened.file);
  files.close_file(opened.file);
  EXPECT_EQ(files.delete_file("a.txt"), error_access);
  EXPECT_EQ(files.open_file("b.txt", os_access::read, os_creation::create_if_missing).error,
            error_access);
  EXPECT_EQ(files.refused(), 4);
  EXPECT_EQ(disk.contents, (std::map<text, text>{{"a.txt", "abc"}}));
}

// The rows come from the console's own wrapping: a line of exactly the width ends its row,
// and the new line after it takes one more.
TEST(TextRows, CountedByTheConsolesOwnWrapping) {
  EXPECT_EQ(text_rows({}, 80), 0);
  EXPECT_EQ(text_rows({""}, 80), 1);
  EXPECT_EQ(text_rows({"abc", "def", "ghi"}, 80), 3);
  EXPECT_EQ(text_rows({std::string(79, 'x')}, 80), 1);
  EXPECT_EQ(text_rows({std::string(80, 'x')}, 80), 2);
  EXPECT_EQ(text_rows({std::string(81, 'x')}, 80), 2);
  EXPECT_EQ(text_rows({std::string(160, 'x'), "a"}, 80), 4);
  EXPECT_EQ(text_rows({std::string(100, 'x')}, 40), 3);
}

// The console in use before the count is the one in use after it, and it saw nothing.
TEST(TextRows, TheConsoleInUseStaysAndIsNotTouched) {
  fake_console screen(80, 25);
  scoped_console_device use(screen);
  text_rows({"some text", "more"}, 80);
  EXPECT_EQ(console_seam.installed(), &screen);
  EXPECT_EQ(screen.steps, 0);
  EXPECT_EQ(screen.row_text(0), std::string(80, ' '));
}

TEST(DelayMeasure, BatchesGrowUntilOneIsLongEnoughAndTheMedianOfThreeCounts) {
  // 65536 passes in 1 ms (too short: 16 times as many next), then 1048576 passes in 20, 26 and
  // 30 ms: the median, 26 ms, gives 40329.8 passes per ms.
  fake_stopwatch stopwatch({0, 1, 1, 21, 21, 47, 47, 77});
  scoped_device<stopwatch_device> use(stopwatch_seam, stopwatch);
  const delay_measurement measured = measure_delay_loop();
  EXPECT_EQ(stopwatch.readings_taken, 8);
  EXPECT_DOUBLE_EQ(measured.passes_per_ms, 1048576.0 / 26.0);
  EXPECT_DOUBLE_EQ(measured.spent_ms, 77.0);
  EXPECT_NEAR(delay_milliseconds(1048576, measured), 26.0, 1e-9);
}

TEST(DelayMeasure, AStopwatchThatDoesNotMoveMeasuresNothingAndEndsAtTheBound) {
  fake_stopwatch stopwatch({5});
  scoped_device<stopwatch_device> use(stopwatch_seam, stopwatch);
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

}  // namespace
