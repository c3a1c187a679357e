// The file primitives against real files in a folder of their own.
#include "common/files.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "file_test_folder.hpp"

namespace {

using files = file_test_folder;
using lines = std::vector<std::string>;

// A negative n is not allowed, because the cast to an unsigned size would make it enormous.
std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Reads a file open under number 1 the way the programs do: lines while not at the end.
lines read_until_end() {
  // A number without an open file keeps at_end false, so the guard gives up after 100 lines and
  // lets the comparison fail instead of hanging the test.
  lines read;
  for (int guard = 0; guard < 100 && !at_end(1); ++guard) read.push_back(read_line(1));
  return read;
}

// what serves as the last part of the test's name, where GoogleTest takes letters, digits and
// underscores and allows no duplicates.
struct line_case {
  const char* what;
  std::string bytes;
  lines expected;
};

// Shows a failing case by its name instead of as the bytes of the struct.
void PrintTo(const line_case& c, std::ostream* out) { *out << c.what; }

class line_reading : public file_test_folder, public ::testing::WithParamInterface<line_case> {};

TEST_P(line_reading, ReadsTheLinesAndThenStopsWithError62) {
  put_file("lines.txt", GetParam().bytes);
  // One number watches the open and all the reads; it must stay 0 until the first read past the
  // end.
  procedure_errors errors;
  open_file("lines.txt", file_mode::input, 1);
  EXPECT_EQ(read_until_end(), GetParam().expected);
  EXPECT_EQ(errors.value(), 0);
  // The end is a lasting state: asking again neither moves on nor clears the number.
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(read_line(1), "");
    EXPECT_EQ(errors.value(), error_past_end);
    EXPECT_TRUE(at_end(1));
  }
}

// With 127 letters in front, CR and LF are bytes 128 and 129, on two sides of a block's edge; with
// 128 letters both lie behind it.
const std::string block_less_one = repeat('a', 127);
const std::string block = repeat('a', 128);

// In a, CR, CR, b the second CR is not an LF, so it ends an empty line of its own. LF, CR, LF
// gives one line that holds the first LF, the other two being its end. x, CR, LF, CR, LF gives x
// and one empty line, not two, as nothing follows the last line end. The line of 300 letters
// covers two whole blocks and 44 bytes of a third.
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
        line_case{"zero_bytes_kept", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}}),
    [](const ::testing::TestParamInfo<line_case>& param_info) { return std::string(param_info.param.what); });

// The mark stays where it is, so cd behind it is out of reach for every later read.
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

// The failed open enters nothing under number 1. at_end then answers false, so a loop that only
// waits for the end must check the error number too.
TEST_F(files, MissingInputFile) {
  procedure_errors errors;
  open_file("missing.txt", file_mode::input, 1);
  EXPECT_EQ(errors.value(), error_file_not_found);
  EXPECT_EQ(free_file_number(), 1);
  EXPECT_FALSE(exists("missing.txt"));
  {
    procedure_errors read;
    EXPECT_EQ(read_line(1), "");
    EXPECT_EQ(read.value(), error_not_open);
  }
  {
    // at_end reports error_file_not_found here, where read_line on the same number reports
    // error_not_open.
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

// The modes that create files do not create the folders in front of them.
TEST_F(files, MissingFolderIsPathNotFoundInEveryMode) {
  for (file_mode mode : {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
    procedure_errors errors;
    open_file("nowhere\\x.txt", mode, 1);
    EXPECT_EQ(errors.value(), error_path_not_found) << static_cast<int>(mode);
    EXPECT_EQ(free_file_number(), 1);
  }
  EXPECT_FALSE(exists("nowhere"));
}

// A folder is something that exists, so the answer is error_access in input mode too, and the
// number is not used up.
TEST_F(files, AFolderIsNotOpenedAsAFile) {
  std::filesystem::create_directory("folder");
  for (file_mode mode : {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
    procedure_errors errors;
    open_file("folder", mode, 1);
    EXPECT_EQ(errors.value(), error_access) << static_cast<int>(mode);
    EXPECT_EQ(free_file_number(), 1);
  }
}

// 256 characters is too long for a name, and the wildcards are not allowed in an open. The number
// must be free again after each refusal, or the next round would meet error_already_open.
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
  // Shows that no output or binary open made a file before its name was refused.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// The number is found taken without second.txt being made, and the first file stays writable.
TEST_F(files, ANumberAlreadyOpenIsLeftAsItWas) {
  open_file("first.txt", file_mode::output, 1);
  procedure_errors errors;
  open_file("second.txt", file_mode::output, 1);
  EXPECT_EQ(errors.value(), error_already_open);
  EXPECT_FALSE(exists("second.txt"));
  write_line(1, "still first");
  // Still the old refusal: success leaves the number alone, so it cannot tell whether the last
  // call worked.
  EXPECT_EQ(errors.value(), error_already_open);
  close_file(1);
  EXPECT_EQ(file_bytes("first.txt"), "still first\r\n");
}

// Emptying belongs to the open, not to the first write, which is why the first pair writes nothing
// at all.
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
    // The mode's value in the name keeps the rounds apart, so each one really starts with a
    // missing file.
    const std::string name = "new" + std::to_string(static_cast<int>(mode)) + ".txt";
    procedure_errors errors;
    open_file(name, mode, 1);
    EXPECT_EQ(errors.value(), 0);
    close_file(1);
    EXPECT_TRUE(exists(name));
    EXPECT_EQ(file_bytes(name), "");
  }
}

// Each line has its own open and close, so every round must look up the end of the file anew.
TEST_F(files, AppendKeepsTheBytesAndWritesAtTheEnd) {
  put_file("log.txt", "one\r\n");
  for (const char* line : {"two", "three"}) {
    open_file("log.txt", file_mode::append, 1);
    write_line(1, line);
    close_file(1);
  }
  EXPECT_EQ(file_bytes("log.txt"), "one\r\ntwo\r\nthree\r\n");
}

// 12 comes out with a space on both sides, -5 with the minus in front and a space behind. The
// missing line end after h=-5 shows that write_number adds none.
TEST_F(files, WriteNumberWritesThePrintForm) {
  open_file("row.tmp", file_mode::output, 1);
  write_number(1, 12, 15);
  write_line(1, "");
  write_text(1, "h=");
  write_number(1, -5, 7);
  close_file(1);
  EXPECT_EQ(file_bytes("row.tmp"), " 12 \r\nh=-5 ");
}

// The name is resolved from sub, so zol.cnf must appear one folder up, beside sub. The current
// folder is set back before the bytes are read by the bare name.
TEST_F(files, NamesWithBackslashesReachTheParentFolder) {
  std::filesystem::create_directory("sub");
  std::filesystem::current_path("sub");
  open_file("..\\zol.cnf", file_mode::append, 1);
  write_line(1, "WinAmpPath=x");
  close_file(1);
  std::filesystem::current_path("..");
  EXPECT_EQ(file_bytes("zol.cnf"), "WinAmpPath=x\r\n");
}

// mode is ignored when opened is false; expected is the number that each refused operation must
// set.
struct mode_error_case {
  const char* what;
  bool opened;
  file_mode mode;
  int expected;
};

void PrintTo(const mode_error_case& c, std::ostream* out) { *out << c.what; }

class write_mode_rules : public file_test_folder,
                         public ::testing::WithParamInterface<mode_error_case> {};

// Each operation on a number that is not open, or open in a mode that does not allow it,
// writes or reads nothing and sets 52 or 54.
TEST_P(write_mode_rules, RefusedOperationsTouchNothing) {
  const mode_error_case& c = GetParam();
  put_file("f.txt", "kept\r\n");
  if (c.opened) open_file("f.txt", c.mode, 1);
  // These flags pick out what the open mode permits. With no file open none is set, so each of the
  // five operations has to be refused.
  const bool text_allowed = c.opened && (c.mode == file_mode::output || c.mode == file_mode::append);
  const bool bytes_allowed = c.opened && c.mode == file_mode::binary;
  const bool lines_allowed = c.opened && c.mode == file_mode::input;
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
    if (op.allowed) continue;
    // New for each operation, so that a call that sets no number is seen as 0 and not hidden by
    // the one before.
    procedure_errors errors;
    op.run();
    EXPECT_EQ(errors.value(), c.expected) << op.name;
  }
  close_file(1);
  // Output has lost the old bytes at its open. In the other states an unchanged file proves that
  // the refused writes moved nothing.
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

// Even the empty file just made by output mode does not count as being at its end, and the
// question sets no error.
TEST_F(files, AtEndIsFalseWithoutErrorInTheWritingModes) {
  for (file_mode mode : {file_mode::output, file_mode::append, file_mode::binary}) {
    open_file("w.txt", mode, 1);
    procedure_errors errors;
    EXPECT_FALSE(at_end(1));
    EXPECT_EQ(errors.value(), 0);
    close_file(1);
  }
}

// Bytes 0 and 1 become HE, bytes 2 and 3 a zero byte and a CR, and the seven after them stay. The
// CR gets no LF, as bytes are written unchanged.
TEST_F(files, BinaryKeepsTheFileAndWritesFromTheStart) {
  put_file("body.bin", "hello world");
  open_file("body.bin", file_mode::binary, 1);
  write_bytes(1, "HE");
  write_bytes(1, std::string("\0\r", 2));
  close_file(1);
  EXPECT_EQ(file_bytes("body.bin"), std::string("HE\0\ro world", 11));
}

// Opening 3 before 2 leaves a gap, and the gap is offered before 4 is. A closed number is offered
// again at once.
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

// Output would create a.txt, so its absence shows that the number was refused without touching the
// disk.
TEST_F(files, NumbersBelowOneAreNeverOpened) {
  for (int number : {0, -1}) {
    procedure_errors errors;
    open_file("a.txt", file_mode::output, number);
    EXPECT_EQ(errors.value(), error_not_open);
  }
  EXPECT_FALSE(exists("a.txt"));
}

TEST_F(files, AFileHeldOpenCannotBeOpenedAgainNorEmptied) {
  put_file("held.txt", "content\r\n");
  for (file_mode held : {file_mode::input, file_mode::output, file_mode::binary}) {
    // Only the binary round needs this, since the output round before it left the file empty.
    if (held != file_mode::output) put_file("held.txt", "content\r\n");
    open_file("held.txt", held, 1);
    // What the holder's own open left must still be there after the four refused opens and the
    // refused deletion.
    const std::string content = held == file_mode::output ? "" : "content\r\n";
    for (file_mode second : {file_mode::input, file_mode::output, file_mode::append, file_mode::binary}) {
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
  // With the holder closed, the open that failed above now succeeds.
  procedure_errors errors;
  open_file("held.txt", file_mode::input, 2);
  EXPECT_EQ(errors.value(), 0);
}

// old.bin is deleted and then missing. The empty name and the folder set no error, so 0 does not
// prove a deletion. *.txt would match keep.txt, but no pattern is applied and the file stays.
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
  EXPECT_FALSE(exists("old.bin"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.bin"));
  EXPECT_EQ(file_bytes("keep.txt"), "y");
}

// Each procedure has its own number: 0 at its start, untouched by what the procedures it
// calls set, and left as it was by primitives that succeed.
int inner_procedure_reading_past_the_end() {
  // The result carries two values: the number at the start in the thousands, and the one at the
  // end below them, so a clean start gives just error_past_end.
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
  EXPECT_EQ(inner_procedure_reading_past_the_end(), error_past_end);
  EXPECT_EQ(outer.value(), error_file_not_found);
  // error_number looks at the procedure that is running, which is outer again after the inner one
  // has returned.
  EXPECT_EQ(error_number(), error_file_not_found);
  open_file("empty.txt", file_mode::input, 1);
  close_file(1);
  // The successful open and close since then have not cleared the number.
  EXPECT_EQ(outer.value(), error_file_not_found);
}

}  // namespace
