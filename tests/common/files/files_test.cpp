// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The file primitives against real files in a folder of their own; at the end, what they do
// with each answer of the system's file calls, on a fake file device.
#include "common/files/files.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "fake_files.hpp"
#include "tests/common/files/file_test.hpp"

namespace {

using files = file_test;
using lines = std::vector<std::string>;

// n must be zero or more: the cast to an unsigned size would turn a negative count into a huge
// length.
std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Reads a file open under number 1 the way the programs do: lines while not at the end.
lines read_until_end() {
  // The guard ends the loop after 100 lines. at_end answers false for a number that is not open,
  // so after a failed open the loop would otherwise go on without end.
  lines read;
  for (int guard = 0; guard < 100 && !at_end(1); ++guard) read.push_back(read_line(1));
  return read;
}

// One file content and the lines it must give, without their line ends. what also becomes part of
// the test's name, so it must be unique and may hold letters, digits and underscores only.
struct line_case {
  const char* what;
  std::string bytes;
  lines expected;
};

// GoogleTest finds this overload through the argument's type and prints the short name in a
// failure message; without it the raw bytes of the struct would be shown.
void PrintTo(const line_case& c, std::ostream* out) { *out << c.what; }

class line_reading : public file_test, public ::testing::WithParamInterface<line_case> {};

TEST_P(line_reading, ReadsTheLinesAndThenStopsWithError62) {
  put_file("lines.txt", GetParam().bytes);
  // Stands before the open, so that the check for 0 below covers the open as well as the reads.
  procedure_errors errors;
  open_file("lines.txt", file_mode::input, 1);
  EXPECT_EQ(read_until_end(), GetParam().expected);
  EXPECT_EQ(errors.value(), 0);
  // Two rounds show that a read past the end changes nothing: the second gives the same empty
  // text, the same number and the same answer from at_end.
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(read_line(1), "");
    EXPECT_EQ(errors.value(), error_past_end);
    EXPECT_TRUE(at_end(1));
  }
}

// The lengths are set around the 128-byte blocks in which input is read. After 127 letters a CR is
// the last byte of the first block and its LF the first byte of the second, so the pair is split
// over two reads. After 128 letters the CR itself opens the second block.
const std::string block_less_one = repeat('a', 127);
const std::string block = repeat('a', 128);

INSTANTIATE_TEST_SUITE_P(
    files, line_reading,
    ::testing::Values(
        line_case{"crlf_lf_cr", "a\r\nb\nc\rd", {"a", "b\nc", "d"}},
        line_case{"empty_last_line", "x\r\n\r\n", {"x", ""}},
        line_case{"ctrl_z_ends_data", "ab\x1a" "cd\r\n", {"ab"}},
        line_case{"ctrl_z_at_line_start", "ab\r\n\x1a" "cd", {"ab"}},
        line_case{"empty_file", "", {}},
        line_case{"lone_lf_stays", "\n\n", {"\n\n"}},
        line_case{"cr_cr", "a\r\rb", {"a", "", "b"}},
        line_case{"lf_cr_lf", "\n\r\n", {"\n"}},
        line_case{"cr_last_of_block_lf_first_of_next", block_less_one + "\r\nb", {block_less_one, "b"}},
        line_case{"cr_last_of_block_no_lf", block_less_one + "\rb", {block_less_one, "b"}},
        line_case{"cr_first_of_second_block", block + "\r\nb", {block, "b"}},
        line_case{"crlf_fills_the_block", repeat('a', 126) + "\r\n", {repeat('a', 126)}},
        line_case{"long_line_over_blocks", repeat('q', 300) + "\r\n" + repeat('r', 129),
                  {repeat('q', 300), repeat('r', 129)}},
        line_case{"ctrl_z_first_of_second_block", block + "\x1a" "zz", {block}},
        line_case{"zero_bytes_kept", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
        // Lines of more than a mebibyte are kept in pieces of one while they are read.
        line_case{"line_of_whole_mebibytes", repeat('m', 2 << 20) + "\r\nb", {repeat('m', 2 << 20), "b"}},
        line_case{"line_over_mebibytes_then_ctrl_z", repeat('n', (2 << 20) + 129) + "\x1a" "x",
                  {repeat('n', (2 << 20) + 129)}}),
    [](const ::testing::TestParamInfo<line_case>& param_info) { return std::string(param_info.param.what); });

// Reading stops in front of the Ctrl-Z without moving past it. If a read consumed it, the next one
// would return cd, which lies behind it.
TEST_F(files, CtrlZIsNotTakenSoEveryLaterReadStopsAtIt) {
  put_file("z.txt", "ab\x1a" "cd");
  open_file("z.txt", file_mode::input, 1);
  EXPECT_EQ(read_line(1), "ab");
  EXPECT_TRUE(at_end(1));
  procedure_errors errors;
  EXPECT_EQ(read_line(1), "");
  EXPECT_EQ(errors.value(), error_past_end);
  EXPECT_TRUE(at_end(1));
}

// After a failed open the number stays free, yet the calls on it differ: read_line sets
// error_not_open, at_end returns false with error_file_not_found, and close_file sets nothing.
TEST_F(files, MissingInputFile) {
  procedure_errors errors;
  open_file("missing.txt", file_mode::input, 1);
  EXPECT_EQ(errors.value(), error_file_not_found);
  EXPECT_EQ(free_file_number(), 1);
  EXPECT_FALSE(file_present("missing.txt"));
  {
    // A procedure_errors of its own starts at 0, so the number checked here comes from this read
    // and not from the failed open above.
    procedure_errors read;
    EXPECT_EQ(read_line(1), "");
    EXPECT_EQ(read.value(), error_not_open);
  }
  {
    procedure_errors end;
    EXPECT_FALSE(at_end(1));
    EXPECT_EQ(end.value(), error_file_not_found);
  }
  {
    procedure_errors close;
    close_file(1);
    EXPECT_EQ(close.value(), 0);
  }
}

// Output, append and binary create a missing file but not a missing folder, so the last check
// finds no nowhere on the disk.
TEST_F(files, MissingFolderIsPathNotFoundInEveryMode) {
  for (file_mode mode :
       {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
    procedure_errors errors;
    open_file("nowhere\\x.txt", mode, 1);
    EXPECT_EQ(errors.value(), error_path_not_found) << static_cast<int>(mode);
    EXPECT_EQ(free_file_number(), 1);
  }
  EXPECT_FALSE(file_present("nowhere"));
}

// The name exists, so even input mode sets error_access and not error_file_not_found. The refused
// open leaves number 1 free for the next round.
TEST_F(files, AFolderIsNotOpenedAsAFile) {
  std::filesystem::create_directory("folder");
  for (file_mode mode :
       {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
    procedure_errors errors;
    open_file("folder", mode, 1);
    EXPECT_EQ(errors.value(), error_access) << static_cast<int>(mode);
    EXPECT_EQ(free_file_number(), 1);
  }
}

// An empty name, wildcards and a name of 256 characters are refused for their form alone, without
// looking for a file that a pattern might match.
TEST_F(files, BadNamesAreRefusedWithError64AndCreateNothing) {
  for (const std::string& name : {std::string(), std::string("*"), std::string("a?.txt"),
                                  std::string("*.txt"), repeat('n', 256)}) {
    for (file_mode mode : {file_mode::input, file_mode::output, file_mode::binary}) {
      procedure_errors errors;
      open_file(name, mode, 1);
      EXPECT_EQ(errors.value(), error_bad_file_name) << name.size() << " " << name;
      EXPECT_EQ(free_file_number(), 1);
    }
  }
  // Output and binary create missing files, so a name that got through would have left an entry
  // here.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// The refusal leaves both sides alone: second.txt is not created, and number 1 goes on writing to
// first.txt.
TEST_F(files, ANumberAlreadyOpenIsLeftAsItWas) {
  open_file("first.txt", file_mode::output, 1);
  procedure_errors errors;
  open_file("second.txt", file_mode::output, 1);
  EXPECT_EQ(errors.value(), error_already_open);
  EXPECT_FALSE(file_present("second.txt"));
  write_line(1, "still first");
  // A write that succeeds does not reset the number, so the earlier refusal is still seen.
  EXPECT_EQ(errors.value(), error_already_open);
  close_file(1);
  EXPECT_EQ(file_bytes("first.txt"), "still first\r\n");
}

// The first open and close write nothing, so the 13 old bytes can only go through the opening
// itself. The second pair shows that write_text adds no line end and that write_line with an empty
// text adds just CR and LF.
TEST_F(files, OutputEmptiesAnExistingFileEvenWithNothingWritten) {
  put_file("job.tmp", "old content\r\n");
  procedure_errors errors;
  open_file("job.tmp", file_mode::output, 1);
  close_file(1);
  EXPECT_EQ(file_bytes("job.tmp"), "");
  open_file("job.tmp", file_mode::output, 1);
  write_text(1, "new");
  write_line(1, "");
  close_file(1);
  EXPECT_EQ(file_bytes("job.tmp"), "new\r\n");
  EXPECT_EQ(errors.value(), 0);
}

TEST_F(files, OutputAndAppendCreateAMissingFile) {
  for (file_mode mode : {file_mode::output, file_mode::append, file_mode::binary}) {
    // Each mode gets its own name, so that every round starts without the file; a shared name
    // would exist from the second round on.
    const std::string name = "new" + std::to_string(static_cast<int>(mode)) + ".txt";
    procedure_errors errors;
    open_file(name, mode, 1);
    EXPECT_EQ(errors.value(), 0);
    close_file(1);
    EXPECT_TRUE(file_present(name));
    EXPECT_EQ(file_bytes(name), "");
  }
}

// The file is closed and opened again for each line, so the second round must find the end that
// the first one moved.
TEST_F(files, AppendKeepsTheBytesAndWritesAtTheEnd) {
  put_file("log.txt", "one\r\n");
  for (const char* line : {"two", "three"}) {
    open_file("log.txt", file_mode::append, 1);
    write_line(1, line);
    close_file(1);
  }
  EXPECT_EQ(file_bytes("log.txt"), "one\r\ntwo\r\nthree\r\n");
}

// A number is written with a place for its sign in front and one space behind: 12 gives space, 12,
// space, and -5 gives -5, space, the minus taking the place of the sign. No line end is added,
// which is why write_line follows the first number.
TEST_F(files, WriteNumberWritesThePrintForm) {
  open_file("row.tmp", file_mode::output, 1);
  write_number(1, 12, 15);
  write_line(1, "");
  write_text(1, "h=");
  write_number(1, -5, 7);
  close_file(1);
  EXPECT_EQ(file_bytes("row.tmp"), " 12 \r\nh=-5 ");
}

// The backslash must act as a folder separator. Taken as an ordinary character it would give a
// file inside sub whose name begins with two dots, and zol.cnf would be missing from the parent.
TEST_F(files, NamesWithBackslashesReachTheParentFolder) {
  std::filesystem::create_directory("sub");
  std::filesystem::current_path("sub");
  open_file("..\\zol.cnf", file_mode::append, 1);
  write_line(1, "WinAmpPath=x");
  close_file(1);
  // The current folder belongs to the whole process, so it is set back before the file is looked
  // up by its bare name.
  std::filesystem::current_path("..");
  EXPECT_EQ(file_bytes("zol.cnf"), "WinAmpPath=x\r\n");
}

// The state of number 1 and the error number that its refused operations must set. With opened
// false no file is opened and mode plays no part.
struct mode_error_case {
  const char* what;
  bool opened;
  file_mode mode;
  int expected;
};

void PrintTo(const mode_error_case& c, std::ostream* out) { *out << c.what; }

class write_mode_rules : public file_test,
                         public ::testing::WithParamInterface<mode_error_case> {};

// Each operation on a number that is not open, or open in a mode that does not allow it,
// writes or reads nothing and sets 52 or 54.
TEST_P(write_mode_rules, RefusedOperationsTouchNothing) {
  const mode_error_case& c = GetParam();
  put_file("f.txt", "kept\r\n");
  if (c.opened) open_file("f.txt", c.mode, 1);
  // The three flags say what the state allows: text in output and append, bytes in binary, lines
  // in input. With opened false all of them are false, so all five operations are tried.
  const bool text_allowed =
      c.opened && (c.mode == file_mode::output || c.mode == file_mode::append);
  const bool bytes_allowed = c.opened && c.mode == file_mode::binary;
  const bool lines_allowed = c.opened && c.mode == file_mode::input;
  // run can be a plain function pointer because the lambdas capture nothing; they reach the file
  // through the fixed number 1.
  struct operation {
    const char* name;
    bool allowed;
    void (*run)();
  };
  const operation operations[] = {
      {"write_text", text_allowed, [] { write_text(1, "x"); }},
      {"write_line", text_allowed, [] { write_line(1, "x"); }},
      {"write_number", text_allowed, [] { write_number(1, 1, 7); }},
      {"write_bytes", bytes_allowed, [] { write_bytes(1, "x"); }},
      {"read_line", lines_allowed, [] { EXPECT_EQ(read_line(1), ""); }},
  };
  for (const operation& op : operations) {
    // An allowed operation would change the file and set no refusal, so it is left out of this
    // state's round.
    if (op.allowed) continue;
    // Each operation gets a new number. With a shared one, an operation that set nothing would
    // pass on the value left by the one before it.
    procedure_errors errors;
    op.run();
    EXPECT_EQ(errors.value(), c.expected) << op.name;
  }
  close_file(1);
  // Opening for output has already emptied the file. In the other states the six bytes must
  // survive, so a refused write that moved even one byte would be seen.
  const std::string expected = c.opened && c.mode == file_mode::output ? "" : "kept\r\n";
  EXPECT_EQ(file_bytes("f.txt"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    files, write_mode_rules,
    ::testing::Values(mode_error_case{"not_open", false, file_mode::input, error_not_open},
                      mode_error_case{"input", true, file_mode::input, error_bad_mode},
                      mode_error_case{"output", true, file_mode::output, error_bad_mode},
                      mode_error_case{"append", true, file_mode::append, error_bad_mode},
                      mode_error_case{"binary", true, file_mode::binary, error_bad_mode}),
    [](const ::testing::TestParamInfo<mode_error_case>& param_info) { return std::string(param_info.param.what); });

// at_end is an input question, but asking it here is no error, unlike on a number that is not
// open. In binary mode the answer is false even though the file is empty.
TEST_F(files, AtEndIsFalseWithoutErrorInTheWritingModes) {
  for (file_mode mode : {file_mode::output, file_mode::append, file_mode::binary}) {
    open_file("w.txt", mode, 1);
    procedure_errors errors;
    EXPECT_FALSE(at_end(1));
    EXPECT_EQ(errors.value(), 0);
    close_file(1);
  }
}

// The writes follow each other from byte 0: HE replaces he, then a zero byte and a CR replace ll,
// and the rest stays. The lengths 2 and 11 are given because both texts hold a zero byte.
TEST_F(files, BinaryKeepsTheFileAndWritesFromTheStart) {
  put_file("body.bin", "hello world");
  open_file("body.bin", file_mode::binary, 1);
  write_bytes(1, "HE");
  write_bytes(1, std::string("\0\r", 2));
  close_file(1);
  EXPECT_EQ(file_bytes("body.bin"), std::string("HE\0\ro world", 11));
}

// Gaps are filled first: with 1 and 3 open the answer is 2, with 1, 2 and 3 open it is 4, and
// closing 1 brings back 1. Asking reserves nothing, so 2 is given twice before it is opened.
TEST_F(files, FreeFileNumberIsTheLowestNumberNotOpen) {
  EXPECT_EQ(free_file_number(), 1);
  open_file("a.txt", file_mode::output, 1);
  EXPECT_EQ(free_file_number(), 2);
  open_file("c.txt", file_mode::output, 3);
  EXPECT_EQ(free_file_number(), 2);
  open_file("b.txt", file_mode::output, 2);
  EXPECT_EQ(free_file_number(), 4);
  close_file(1);
  EXPECT_EQ(free_file_number(), 1);
}

// The refused number must be noticed without creating the file, although output mode would
// otherwise make a.txt.
TEST_F(files, NumbersBelowOneAreNeverOpened) {
  for (int number : {0, -1}) {
    procedure_errors errors;
    open_file("a.txt", file_mode::output, number);
    EXPECT_EQ(errors.value(), error_not_open);
  }
  EXPECT_FALSE(file_present("a.txt"));
}

// A file held in input, output or binary mode is closed to a second open in each of the four modes
// and to deletion. The second number stays free after each refusal.
TEST_F(files, AFileHeldOpenCannotBeOpenedAgainNorEmptied) {
  put_file("held.txt", "content\r\n");
  for (file_mode held : {file_mode::input, file_mode::output, file_mode::binary}) {
    if (held != file_mode::output) put_file("held.txt", "content\r\n");
    open_file("held.txt", held, 1);
    // Just the holder's own open may empty the file. When input or binary holds it, the refused
    // second open for output must leave the nine bytes as they are.
    const std::string content = held == file_mode::output ? "" : "content\r\n";
    for (file_mode second :
         {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
      procedure_errors errors;
      open_file("held.txt", second, 2);
      EXPECT_EQ(errors.value(), error_permission_denied)
          << static_cast<int>(held) << " " << static_cast<int>(second);
      EXPECT_EQ(free_file_number(), 2);
    }
    {
      procedure_errors errors;
      delete_file("held.txt");
      EXPECT_EQ(errors.value(), error_permission_denied);
    }
    close_file(1);
    EXPECT_EQ(file_bytes("held.txt"), content);
  }
  // The hold ends with close_file: the same name now opens, under the number that was refused
  // before.
  procedure_errors errors;
  open_file("held.txt", file_mode::input, 2);
  EXPECT_EQ(errors.value(), 0);
}

// The order matters, since the second old.bin must find the first deletion done. An empty name and
// a folder set no number, and the folder stays. Wildcards are not expanded: *.txt would match
// keep.txt but is treated as a missing file, where open_file refuses such a name with
// error_bad_file_name.
TEST_F(files, DeleteFile) {
  put_file("old.bin", "x");
  std::filesystem::create_directory("folder.bin");
  put_file("keep.txt", "y");
  struct deletion {
    std::string name;
    int expected;
  };
  for (const deletion& d : {deletion{"", 0}, deletion{"missing.bin", error_file_not_found},
                            deletion{"old.bin", 0}, deletion{"old.bin", error_file_not_found},
                            deletion{"folder.bin", 0}, deletion{"*.txt", error_file_not_found},
                            deletion{"k?ep.txt", error_file_not_found},
                            deletion{repeat('n', 256), error_bad_file_name}}) {
    procedure_errors errors;
    delete_file(d.name);
    EXPECT_EQ(errors.value(), d.expected) << d.name;
  }
  EXPECT_FALSE(file_present("old.bin"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.bin"));
  EXPECT_EQ(file_bytes("keep.txt"), "y");
}

// Each procedure has its own number: 0 at its start, untouched by what the procedures it
// calls set, and left as it was by primitives that succeed.
int inner_procedure_reading_past_the_end() {
  // A start other than 0 would show in the thousands: a start of 1 gives 1062 instead of 62. The
  // last close_file succeeds and must leave the 62 in place.
  procedure_errors errors;
  const int at_start = errors.value();
  open_file("empty.txt", file_mode::input, 2);
  read_line(2);
  close_file(2);
  return at_start * 1000 + errors.value();
}

TEST_F(files, EveryProcedureSeesOnlyItsOwnErrors) {
  put_file("empty.txt", "");
  procedure_errors outer;
  open_file("missing.txt", file_mode::input, 1);
  EXPECT_EQ(outer.value(), error_file_not_found);
  // outer holds a number at this point, so a start value passed on to the inner procedure would
  // change the result.
  EXPECT_EQ(inner_procedure_reading_past_the_end(), error_past_end);
  EXPECT_EQ(outer.value(), error_file_not_found);
  // error_number gives the number of the procedure now running; once the inner one has returned,
  // that is outer's again.
  EXPECT_EQ(error_number(), error_file_not_found);
  open_file("empty.txt", file_mode::input, 1);
  close_file(1);
  EXPECT_EQ(outer.value(), error_file_not_found);
}

// The file layer on a fake device: every answer the system's calls can give.
struct files_on_fake : ::testing::Test {
  // Declared before use on purpose: members are destroyed in reverse order, so the device outlives
  // the install that refers to it.
  fake_files os;
  scoped_install<files_device> use{files_seam, os};

  // Runs before the members are destroyed, so files that a test left open are closed while the
  // fake is still in place. Closing a number that is not open sets nothing, so the range may
  // include unused ones.
  void TearDown() override {
    for (int number = 1; number <= 4; ++number) close_file(number);
  }
};

const file_mode every_mode[] = {file_mode::input, file_mode::output, file_mode::append,
                                file_mode::binary};

// Three refusals in four modes: the device's number reaches the caller unchanged. Output mode
// keeps the content too, because the file is emptied only after a successful open.
TEST_F(files_on_fake, ARefusedOpenSetsTheRefusalsNumberAndKeepsTheFile) {
  for (const int refusal : {error_permission_denied, error_access, error_path_not_found}) {
    for (const file_mode mode : every_mode) {
      os.contents["held.txt"] = "kept";
      os.refusal = [refusal](const text&, file_access, file_creation) { return refusal; };
      procedure_errors errors;
      open_file("held.txt", mode, 1);
      EXPECT_EQ(errors.value(), refusal) << static_cast<int>(mode);
      EXPECT_EQ(os.open_count(), 0);
      EXPECT_EQ(os.contents["held.txt"], "kept");
      // Nothing was entered under the number.
      write_text(1, "x");
      // error_not_open and not error_bad_mode, in input mode as well, shows that the number holds
      // no file. It replaces the refusal's number, because a later failure overwrites an earlier
      // one.
      EXPECT_EQ(errors.value(), error_not_open);
    }
  }
  // The last round refuses with error_path_not_found, so the second try of binary mode is not
  // limited to refused access.
  EXPECT_EQ(os.log.back(), "open held.txt read create");  // binary tried reading alone too
}

// Only the open for reading and writing is refused. The try that follows succeeds, and the caller
// must not see the first refusal.
TEST_F(files_on_fake, BinaryFallsBackToReadingWhenReadAndWriteIsRefused) {
  os.contents["song.bin"] = "ab";
  os.refusal = [](const text&, file_access access, file_creation) {
    return access == file_access::read_write ? error_access : 0;
  };
  procedure_errors errors;
  open_file("song.bin", file_mode::binary, 1);
  EXPECT_EQ(errors.value(), 0);
  EXPECT_EQ(os.log, (std::vector<text>{"open song.bin read_write create", "open song.bin read create"}));
  // The handle may only be read: the system refuses the write.
  os.write_results = {file_transfer_failed};
  write_bytes(1, "cd");
  // A failed write sets error_disk_full whatever its cause, here a handle without the right to
  // write.
  EXPECT_EQ(errors.value(), error_disk_full);
  EXPECT_EQ(os.contents["song.bin"], "ab");
}

TEST_F(files_on_fake, EachModeOpensAsItMustAndOutputIsEmptiedOnlyOnceOpen) {
  // log lists the expected device calls in order, and after_close the content at the end, starting
  // from old.
  struct mode_case {
    file_mode mode;
    std::vector<text> log;
    text after_close;
  };
  // Both kinds of write are tried in each mode, and the one that does not fit reaches no device
  // call, so each log has at most one write. Input reads its first block before a line is asked
  // for. Output cuts once after the open, to empty the file, and again before it closes, which
  // keeps the two bytes written. Binary puts ab over ol and keeps the d.
  const std::vector<mode_case> cases = {
      {file_mode::input, {"open f read existing", "read 128", "close"}, "old"},
      {file_mode::output,
       {"open f write create", "seek start", "cut", "write 2", "cut", "close"},
       "ab"},
      {file_mode::append, {"open f read_write create", "seek end", "write 2", "close"}, "oldab"},
      {file_mode::binary, {"open f read_write create", "write 2", "close"}, "abd"},
  };
  for (const mode_case& c : cases) {
    os.contents["f"] = "old";
    os.log.clear();
    procedure_errors errors;
    open_file("f", c.mode, 1);
    write_text(1, "ab");
    write_bytes(1, "ab");
    close_file(1);
    EXPECT_EQ(os.log, c.log) << static_cast<int>(c.mode);
    EXPECT_EQ(os.contents["f"], c.after_close) << static_cast<int>(c.mode);
  }
}

TEST_F(files_on_fake, AWriteGoesOnUntilEveryByteIsInOrACallMovesNone) {
  // results scripts the device, one entry for each write call: a positive entry is the count of
  // bytes taken, and with no entries left a call takes all it is given. writes lists the sizes
  // asked for.
  struct write_case {
    const char* what;
    std::deque<int32_t> results;
    std::vector<text> writes;
    text stored;
    int error;
  };
  // After a partial write just the rest is asked for: 3 of 10 taken leaves 7. An interrupted call
  // moved nothing, so the same size is asked for again. A result of 0 counts as a full disk, since
  // repeating it might never end. Bytes already taken stay in the file: 4 and then a failure
  // leaves 0123.
  const std::vector<write_case> cases = {
      {"all at once", {}, {"write 10"}, "0123456789", 0},
      {"a part, then the rest", {3}, {"write 10", "write 7"}, "0123456789", 0},
      {"byte by byte",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {"write 10", "write 9", "write 8", "write 7", "write 6", "write 5", "write 4", "write 3",
        "write 2", "write 1"},
       "0123456789",
       0},
      {"cut short by signals",
       {file_transfer_interrupted, file_transfer_interrupted},
       {"write 10", "write 10", "write 10"},
       "0123456789",
       0},
      {"a part, a signal, the rest",
       {4, file_transfer_interrupted},
       {"write 10", "write 6", "write 6"},
       "0123456789",
       0},
      {"refused", {file_transfer_failed}, {"write 10"}, "", error_disk_full},
      {"a part, then refused",
       {4, file_transfer_failed},
       {"write 10", "write 6"},
       "0123",
       error_disk_full},
      {"a part, then nothing", {4, 0}, {"write 10", "write 6"}, "0123", error_disk_full},
  };
  for (const write_case& c : cases) {
    os.contents["out.txt"] = "";
    open_file("out.txt", file_mode::output, 1);
    // Cleared after the open, so that the log begins with the first write call.
    os.log.clear();
    os.write_results = c.results;
    procedure_errors errors;
    write_text(1, "0123456789");
    close_file(1);
    std::vector<text> writes(os.log.begin(), os.log.end() - 2);  // without the cut and the close
    EXPECT_EQ(writes, c.writes) << c.what;
    EXPECT_EQ(os.contents["out.txt"], c.stored) << c.what;
    EXPECT_EQ(errors.value(), c.error) << c.what;
  }
}

TEST_F(files_on_fake, AFullDiskGivesError61InEveryWritingMode) {
  // write is the primitive that fits the mode. write_text, write_line and write_bytes share one
  // signature, so a single pointer type serves them all.
  struct full_case {
    file_mode mode;
    void (*write)(int, const text&);
    text stored;
  };
  const std::vector<full_case> cases = {
      {file_mode::output, write_text, "abcd"},
      {file_mode::output, write_line, "abcd"},  // the line end finds no room either
      {file_mode::append, write_line, "abcd"},
      {file_mode::binary, write_bytes, "abcd"},
  };
  for (const full_case& c : cases) {
    os.contents["out.txt"] = "";
    // Room for four of the six bytes: the part that fits is stored and stays, and the rest sets
    // the number.
    os.free_space = 4;
    procedure_errors errors;
    open_file("out.txt", c.mode, 1);
    c.write(1, "abcdef");
    EXPECT_EQ(errors.value(), error_disk_full) << static_cast<int>(c.mode);
    close_file(1);
    EXPECT_EQ(os.contents["out.txt"], c.stored) << static_cast<int>(c.mode);
  }
  // A later write with room again succeeds; the number set stays until the procedure ends.
  os.free_space = -1;
  procedure_errors errors;
  open_file("out.txt", file_mode::append, 1);
  write_line(1, "ef");
  EXPECT_EQ(errors.value(), 0);
  close_file(1);
  // The last full round left abcd, and append puts ef and the line end behind it.
  EXPECT_EQ(os.contents["out.txt"], "abcdef\r\n");
}

// The given results, then reads that fail.
std::deque<int32_t> then_failing(std::deque<int32_t> results) {
  // Eight failures are more than a case uses up. If they ran out, later reads would deliver data
  // again, as they do with an empty script.
  results.insert(results.end(), 8, file_transfer_failed);
  return results;
}

TEST_F(files_on_fake, ReadsGoOnAfterSignalsAndShortReadsAndEndAtAFailure) {
  struct read_case {
    const char* what;
    std::deque<int32_t> results;
    lines read;
  };
  // A line of 130 letters cannot fit in one block of 128. The whole file has 5 + 132 + 5 = 142
  // bytes, so it takes a second block.
  const std::string long_line = repeat('x', 130);
  // The eight bytes before the failures are one, CR, LF and xxx, so the line that was cut off
  // still comes out as a line. With the small reads, the counts 1 to 16 add up to 136, so the 142
  // bytes need at least 17 calls. An interrupted call is not an end; reading goes on after it.
  const std::vector<read_case> cases = {
      {"whole blocks", {}, {"one", long_line, "two"}},
      {"cut short by signals",
       {file_transfer_interrupted, file_transfer_interrupted, 5, file_transfer_interrupted},
       {"one", long_line, "two"}},
      {"a few bytes each",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       {"one", long_line, "two"}},
      // A failing read is the end of the data for as long as the reads fail.
      {"failing from the start", then_failing({}), {}},
      {"failing after a few bytes", then_failing({8}), {"one", "xxx"}},
  };
  for (const read_case& c : cases) {
    os.contents["job.txt"] = "one\r\n" + long_line + "\r\ntwo\r\n";
    os.read_results = c.results;
    procedure_errors errors;
    open_file("job.txt", file_mode::input, 1);
    EXPECT_EQ(read_until_end(), c.read) << c.what;
    // A failed read sets no number of its own, neither during the open nor in the loop. The
    // read_line after it reports error_past_end, just as at a true end.
    EXPECT_EQ(errors.value(), 0) << c.what;
    EXPECT_EQ(read_line(1), "") << c.what;
    EXPECT_EQ(errors.value(), error_past_end) << c.what;
    close_file(1);
  }
}

TEST_F(files_on_fake, DeleteAsksTheSystemOnlyForAnOrdinaryFile) {
  os.contents["plain.txt"] = "x";
  os.contents["hidden.txt"] = "x";
  os.hidden_or_system.insert("hidden.txt");
  os.folders.insert("folder");
  os.contents["held.txt"] = "x";
  os.delete_refusals["held.txt"] = error_permission_denied;
  struct delete_case {
    text name;
    bool asked;
    int error;
  };
  // The name is looked at first: a missing file sets error_file_not_found, a folder or hidden file
  // sets nothing, and none of them reaches the system's delete. For the last two the system's
  // answer becomes the number.
  const std::vector<delete_case> cases = {
      {"missing.txt", false, error_file_not_found}, {"folder", false, 0}, {"hidden.txt", false, 0},
      {"held.txt", true, error_permission_denied}, {"plain.txt", true, 0},
  };
  for (const delete_case& c : cases) {
    os.log.clear();
    procedure_errors errors;
    delete_file(c.name);
    EXPECT_EQ(os.log, c.asked ? std::vector<text>{"delete " + c.name} : std::vector<text>{}) << c.name;
    EXPECT_EQ(errors.value(), c.error) << c.name;
  }
  // hidden.txt is still there although its deletion set no error, so a caller cannot take 0 as
  // proof that the file is gone.
  EXPECT_EQ(os.contents.count("plain.txt"), 0u);
  EXPECT_EQ(os.contents.count("hidden.txt"), 1u);
  EXPECT_EQ(os.contents.count("held.txt"), 1u);
}

TEST_F(files_on_fake, StartTurnsOffTheSystemsDialogBoxesOnce) {
  // The fake counts its starts, so a second one within this single call would give 2.
  files_start();
  EXPECT_EQ(os.starts, 1);
}

}  // namespace
