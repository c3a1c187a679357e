// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fake_files.hpp"

#include <algorithm>
#include <string>

#include "common/files/errors.hpp"

namespace {

// Keeps files as names and bytes in memory and logs the calls that open, use, close or delete
// them. open_file ties a new handle to a name and a position; reads, writes, seeks and cuts then
// work at that position on the contents stored under the name. Names first pass through file_of,
// so several spellings can mean one file. Tests script failures through refusals, read and write
// results and free_space.
const char* access_name(file_access access) {
  switch (access) {
    case file_access::read:
      return "read";
    case file_access::write:
      return "write";
    case file_access::read_write:
      return "read_write";
  }
  return "?";
}

}  // namespace

void fake_files::start() { ++starts; }

file_open_result fake_files::open_file(const text& spelled, file_access access,
                                       file_creation creation) {
  // Logged before the checks and as spelled, so refused opens appear too.
  log.push_back("open " + spelled + " " + access_name(access) +
                (creation == file_creation::existing_only ? " existing" : " create"));
  const text name = file_of(spelled);
  // The scripted refusal goes first, then the folder and already-open checks, so a refused open
  // creates no file.
  const int refused = refusal ? refusal(name, access, creation) : 0;
  if (refused != 0) return {no_system_file, refused};
  if (folders.count(name) != 0) return {no_system_file, error_access};
  if (is_open(name)) return {no_system_file, error_permission_denied};  // shared with nobody
  if (contents.count(name) == 0) {
    if (creation == file_creation::existing_only) return {no_system_file, error_file_not_found};
    // Reached only for a missing name; opening an existing file keeps its bytes until cut_file
    // shortens it.
    contents[name] = text();
  }
  const system_file handle = next_handle_++;
  handles_[handle] = open_handle{name, 0};
  return {handle, 0};
}

text fake_files::file_of(const text& name) const { return same_file ? same_file(name) : name; }

bool fake_files::is_open(const text& name) const {
  return std::any_of(handles_.begin(), handles_.end(),
                     [&](const auto& open) { return open.second.name == name; });
}

// Each call uses up one entry, and an empty script grants the size asked. A negative entry is
// returned as a failure; others are capped at the size asked, so for 10 bytes an entry of 3 gives
// a short transfer of 3, and 20 gives 10.
int32_t fake_files::next_result(std::deque<int32_t>& script, int32_t asked) {
  if (script.empty()) return asked;
  const int32_t next = script.front();
  script.pop_front();
  return next < 0 ? next : std::min(next, asked);
}

int32_t fake_files::read_file(system_file file, char* buffer, int32_t size) {
  log.push_back("read " + std::to_string(size));
  const int32_t result = next_result(read_results, size);
  if (result < 0) return result;
  // at() throws for a handle that is not open, so use after close_file does not pass unnoticed.
  open_handle& open = handles_.at(file);
  const text& bytes = contents[open.name];
  // Without the min, a position past the end would wrap the unsigned subtraction to a huge count.
  const size_t left = bytes.size() - std::min(open.position, bytes.size());
  const size_t count = std::min(static_cast<size_t>(result), left);
  std::copy_n(bytes.data() + open.position, count, buffer);
  open.position += count;
  return static_cast<int32_t>(count);
}

int32_t fake_files::write_file(system_file file, const char* bytes, int32_t size) {
  log.push_back("write " + std::to_string(size));
  int32_t result = next_result(write_results, size);
  if (result < 0) return result;
  // A negative free_space means no limit. Otherwise the write takes what fits, overwritten bytes
  // included: 10 bytes with 4 free writes 4 and leaves 0.
  if (free_space >= 0) {
    result = static_cast<int32_t>(std::min<int64_t>(result, free_space));
    free_space -= result;
  }
  open_handle& open = handles_.at(file);
  text& content = contents[open.name];
  // Growing first keeps position within the content for replace, and bytes behind the written
  // range stay as they were.
  if (content.size() < open.position + static_cast<size_t>(result)) {
    content.resize(open.position + static_cast<size_t>(result));
  }
  content.replace(open.position, static_cast<size_t>(result), bytes, static_cast<size_t>(result));
  open.position += static_cast<size_t>(result);
  return result;
}

void fake_files::seek_to_start(system_file file) {
  log.push_back("seek start");
  handles_.at(file).position = 0;
}

void fake_files::seek_to_end(system_file file) {
  log.push_back("seek end");
  open_handle& open = handles_.at(file);
  open.position = contents[open.name].size();
}

void fake_files::cut_file(system_file file) {
  log.push_back("cut");
  open_handle& open = handles_.at(file);
  text& content = contents[open.name];
  // Only ever shortens; a position at or past the end changes nothing.
  if (content.size() > open.position) content.resize(open.position);
}

void fake_files::close_file(system_file file) {
  log.push_back("close");
  handles_.erase(file);
}

file_attributes fake_files::attributes_of(const text& spelled) {
  const text name = file_of(spelled);
  const bool folder = folders.count(name) != 0;
  return {folder || contents.count(name) != 0, folder, hidden_or_system.count(name) != 0,
          read_only.count(name) != 0};
}

int fake_files::delete_file(const text& spelled) {
  log.push_back("delete " + spelled);
  const text name = file_of(spelled);
  // A scripted refusal wins over the open check. Deleting a name that has no contents still
  // returns 0.
  const auto refused = delete_refusals.find(name);
  if (refused != delete_refusals.end()) return refused->second;
  if (is_open(name)) return error_permission_denied;
  contents.erase(name);
  return 0;
}
