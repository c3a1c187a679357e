// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/settings.hpp"

#include "common/files/errors.hpp"
#include "common/files/files.hpp"

namespace {

const text temporary_file_name = "temptemp.cnf";

// Opening for append and closing at once creates a missing file, empty, and changes nothing else.
void create_if_missing(const text& file_name) {
  int number = free_file_number();
  open_file(file_name, file_mode::append, number);
  close_file(number);
}

// A CR would end the line early (the rest becoming a line of its own) and a Ctrl-Z would end the
// file's data, dropping every line after it when the file is copied back.
bool fits_in_one_line(const text& s) { return s.find_first_of("\r\x1a") == text::npos; }

bool is_entry_for(const text& line, const text& key_and_equals) {
  return text_lower(text_left(line, static_cast<int32_t>(key_and_equals.size()))) == key_and_equals;
}

// Reads the file for the first entry for key; a missing file stays missing.
settings_search settings_find(const text& file_name, const text& key) {
  const text wanted = text_lower(key) + "=";
  const input_file file = open_for_input(file_name);
  settings_search search;
  search.opened = file.opened;
  search.open_error = file.error;
  search.open_reason = file.system_reason;
  if (!file.opened) return search;
  int32_t line_number = 0;
  while (!at_end(file.number)) {
    text line = text_trim(read_line(file.number));
    ++line_number;
    if (search.line_with_lf == 0 && line.find('\n') != text::npos)
      search.line_with_lf = line_number;
    if (is_entry_for(line, wanted)) {
      search.line = line_number;
      search.value = text_mid(line, static_cast<int32_t>(wanted.size()) + 1);
      break;
    }
  }
  close_file(file.number);
  return search;
}

}  // namespace

text settings_lookup(const text& file_name, const text& key, settings_search& search) {
  create_if_missing(file_name);
  search = settings_find(file_name, key);
  return search.value;
}

text settings_lookup(const text& file_name, const text& key) {
  settings_search search;
  return settings_lookup(file_name, key, search);
}

void settings_update(const text& file_name, const text& key, const text& value) {
  const text stripped_value = text_trim(value);
  const text wanted = text_lower(key) + "=";
  const int32_t wanted_length = static_cast<int32_t>(wanted.size());
  // An entry that cannot be written as one line is not written at all: the file stays as it was.
  if (!fits_in_one_line(key) || !fits_in_one_line(stripped_value)) return;
  create_if_missing(file_name);

  const input_file opened_source = open_for_input(file_name);
  if (!opened_source.opened) return;
  const int source = opened_source.number;
  procedure_errors errors;
  int temporary = free_file_number();
  open_file(temporary_file_name, file_mode::output, temporary);
  if (errors.value() != 0) {
    close_file(source);
    return;
  }
  bool found = false;
  while (!at_end(source)) {
    text line = text_trim(read_line(source));
    if (is_entry_for(line, wanted)) {
      line = text_left(line, wanted_length) + stripped_value;
      found = true;
    }
    write_line(temporary, line);
  }
  if (!found) write_line(temporary, key + "=" + stripped_value);
  close_file(source);
  close_file(temporary);
  // The settings file is emptied only once the new lines are safely in the temporary file and
  // it can be read back.
  if (errors.value() == 0) {
    const input_file copy = open_for_input(temporary_file_name);
    if (copy.opened) {
      int target = free_file_number();
      open_file(file_name, file_mode::output, target);
      while (!at_end(copy.number)) write_line(target, read_line(copy.number));
      close_file(copy.number);
      close_file(target);
    }
  }
  // Made by this call, so gone again on every path.
  delete_file(temporary_file_name);
}

int32_t is_on(const text& value) {
  const text lower = text_lower(value);
  return lower == "on" || lower == "yes" ? 1 : 0;
}

int32_t file_exists(const text& file_name) {
  const input_file file = open_for_input(file_name);
  close_file(file.number);
  return file.opened ? 1 : 0;
}
