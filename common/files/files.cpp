// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The open-file table and the rules of the four modes, above the platform's file calls.
#include "common/files/files.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "common/text/number.hpp"

seam<files_device> files_seam{platform_files_device};

namespace {

constexpr int32_t read_block_size = 128;
// The longest name that fits the name buffer of the open and delete calls.
constexpr text::size_type longest_name = 255;
constexpr int end_of_data = -1;
constexpr char carriage_return = 0x0D;
constexpr char line_feed = 0x0A;
constexpr char ctrl_z = 0x1A;

struct open_file_entry {
  system_file handle = no_system_file;
  file_mode mode = file_mode::input;
  // Input only: the current block of the file and the position of its next byte.
  char buffer[read_block_size] = {};
  int32_t count = 0;
  int32_t next = 0;
};

std::map<int, open_file_entry>& open_files() {
  static std::map<int, open_file_entry> table;
  return table;
}

open_file_entry* entry_of(int number) {
  auto found = open_files().find(number);
  return found == open_files().end() ? nullptr : &found->second;
}

// A read cut short by a signal is made again; a failed read counts as the end of the data.
void read_block(open_file_entry& file) {
  int32_t got;
  do {
    got = current_files().read_file(file.handle, file.buffer, read_block_size);
  } while (got == file_transfer_interrupted);
  file.count = got > 0 ? got : 0;
  file.next = 0;
}

// The next byte of an input file without taking it, or end_of_data.
int peek_byte(open_file_entry& file) {
  if (file.next >= file.count) read_block(file);
  if (file.count == 0) return end_of_data;
  return static_cast<unsigned char>(file.buffer[file.next]);
}

bool ends_data(int byte) { return byte == end_of_data || byte == ctrl_z; }

// A line as it is read. A text that grows by doubling holds its old and its new storage at
// once when it moves, so a long line would need up to twice its length: past the first piece
// the bytes go into pieces of a fixed size instead, joined once the line's length is known,
// into storage of that length, each piece freed as soon as it is copied. A line then needs its
// length and one piece.
constexpr size_t line_piece_size = size_t{1} << 20;

class line_pieces {
 public:
  void add(const char* bytes, size_t count) {
    while (count > 0) {
      if (last_.size() == line_piece_size) {
        full_.push_back(std::move(last_));
        last_ = text();
        last_.reserve(line_piece_size);
      }
      const size_t taken = std::min(count, line_piece_size - last_.size());
      last_.append(bytes, taken);
      bytes += taken;
      count -= taken;
    }
  }

  bool empty() const { return full_.empty() && last_.empty(); }

  text joined() {
    if (full_.empty()) return std::move(last_);
    text line;
    line.reserve(full_.size() * line_piece_size + last_.size());
    for (text& piece : full_) {
      line += piece;
      text().swap(piece);
    }
    line += last_;
    return line;
  }

 private:
  std::vector<text> full_;
  text last_;
};

// Read and write; when that is refused, read only.
file_open_result open_binary(const text& name) {
  files_device& os = current_files();
  const file_open_result both =
      os.open_file(name, file_access::read_write, file_creation::create_if_missing);
  if (both.error == 0) return both;
  return os.open_file(name, file_access::read, file_creation::create_if_missing);
}

file_open_result open_for(const text& name, file_mode mode) {
  files_device& os = current_files();
  switch (mode) {
    case file_mode::input:
      return os.open_file(name, file_access::read, file_creation::existing_only);
    case file_mode::output:
      return os.open_file(name, file_access::write, file_creation::create_if_missing);
    case file_mode::append:
      return os.open_file(name, file_access::read_write, file_creation::create_if_missing);
    case file_mode::binary:
      return open_binary(name);
  }
  return {no_system_file, error_bad_mode};
}

// The file under number when the mode allows the operation; otherwise null and error 52 or 54.
open_file_entry* file_for(int number, bool (*allows)(file_mode)) {
  open_file_entry* file = entry_of(number);
  if (file == nullptr) {
    set_error_number(error_not_open);
  } else if (!allows(file->mode)) {
    set_error_number(error_bad_mode);
    file = nullptr;
  }
  return file;
}

bool allows_lines(file_mode mode) { return mode == file_mode::input; }
bool allows_text(file_mode mode) { return mode == file_mode::output || mode == file_mode::append; }
bool allows_bytes(file_mode mode) { return mode == file_mode::binary; }

// Every write goes to the file at once, as one write of all the bytes: a call that wrote a part
// is followed by one for the rest, and one cut short by a signal is made again. A write that
// stops short of the end (a full disk, a refusal) means the disk is full.
void write_through(const open_file_entry& file, const text& bytes) {
  if (bytes.empty()) return;
  const auto size = static_cast<int32_t>(bytes.size());
  int32_t done = 0;
  while (done < size) {
    const int32_t written =
        current_files().write_file(file.handle, bytes.data() + done, size - done);
    if (written == file_transfer_interrupted) continue;
    if (written <= 0) break;
    done += written;
  }
  if (done < size) set_error_number(error_disk_full);
}

}  // namespace

bool unusable_file_name(const text& name) {
  return name.empty() || name.find_first_of("*?") != text::npos || name.size() > longest_name;
}

void files_start() { current_files().start(); }

void files_stop() { current_files().stop(); }

void open_file(const text& name, file_mode mode, int number) {
  if (unusable_file_name(name)) {
    set_error_number(error_bad_file_name);
    return;
  }
  if (number < 1) {
    set_error_number(error_not_open);
    return;
  }
  if (entry_of(number) != nullptr) {
    set_error_number(error_already_open);
    return;
  }
  const file_open_result opened = open_for(name, mode);
  if (opened.error != 0) {
    set_error_number(opened.error, opened.system_reason);
    return;
  }
  open_file_entry& file = open_files()[number];
  file.handle = opened.file;
  file.mode = mode;
  files_device& os = current_files();
  switch (mode) {
    case file_mode::output:
      // Emptied only now that the file is held, so a refused open leaves its content alone.
      os.seek_to_start(file.handle);
      os.cut_file(file.handle);
      break;
    case file_mode::append:
      os.seek_to_end(file.handle);
      break;
    case file_mode::input:
      read_block(file);
      break;
    case file_mode::binary:
      break;
  }
}

void close_file(int number) {
  open_file_entry* file = entry_of(number);
  if (file == nullptr) return;
  files_device& os = current_files();
  if (file->mode == file_mode::output) os.cut_file(file->handle);
  os.close_file(file->handle);
  open_files().erase(number);
}

int free_file_number() {
  int number = 1;
  for (const auto& open : open_files()) {
    if (open.first > number) break;
    if (open.first == number) ++number;
  }
  return number;
}

input_file open_for_input(const text& name) {
  procedure_errors errors;
  input_file file;
  file.number = free_file_number();
  open_file(name, file_mode::input, file.number);
  file.opened = errors.value() == 0;
  file.error = errors.value();
  file.system_reason = errors.system_reason();
  return file;
}

text read_line(int number) {
  open_file_entry* file = file_for(number, allows_lines);
  if (file == nullptr) return text();
  line_pieces line;
  while (!ends_data(peek_byte(*file))) {
    // The bytes of the block up to a line end or a Ctrl-Z belong to the line.
    const char* const from = file->buffer + file->next;
    const char* const to = file->buffer + file->count;
    const char* stop = from;
    while (stop != to && *stop != carriage_return && *stop != ctrl_z) ++stop;
    line.add(from, static_cast<size_t>(stop - from));
    file->next += static_cast<int32_t>(stop - from);
    if (stop != to && *stop == carriage_return) {
      ++file->next;
      if (peek_byte(*file) == line_feed) ++file->next;
      return line.joined();
    }
  }
  if (line.empty()) set_error_number(error_past_end);
  return line.joined();
}

bool at_end(int number) {
  open_file_entry* file = entry_of(number);
  if (file == nullptr) {
    set_error_number(error_file_not_found);
    return false;
  }
  return file->mode == file_mode::input && ends_data(peek_byte(*file));
}

void write_text(int number, const text& bytes) {
  if (const open_file_entry* file = file_for(number, allows_text)) write_through(*file, bytes);
}

void write_line(int number, const text& bytes) {
  if (const open_file_entry* file = file_for(number, allows_text)) {
    write_through(*file, bytes);
    write_through(*file, text{carriage_return, line_feed});
  }
}

void write_number(int number, double value, int digits) {
  write_text(number, number_to_text(value, digits));
}

void write_bytes(int number, const text& bytes) {
  if (const open_file_entry* file = file_for(number, allows_bytes)) write_through(*file, bytes);
}

void delete_file(const text& name) {
  if (name.empty()) return;
  if (name.size() > longest_name) {
    set_error_number(error_bad_file_name);
    return;
  }
  // The name stands for one file: wildcards match nothing, and no file can bear them.
  if (name.find_first_of("*?") != text::npos) {
    set_error_number(error_file_not_found);
    return;
  }
  const file_attributes attributes = current_files().attributes_of(name);
  if (!attributes.exists) {
    set_error_number(error_file_not_found);
    return;
  }
  if (attributes.directory || attributes.hidden_or_system) return;
  const int refusal = current_files().delete_file(name);
  if (refusal != 0) set_error_number(refusal);
}
