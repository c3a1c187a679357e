// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/dry_files.hpp"

#include <algorithm>

#include "common/files/errors.hpp"
#include "jobcheck/file_identity.hpp"

namespace {

// Reads the whole real file through the device below: false when it cannot be opened.
bool read_real(files_device& device, const text& name, text& content, int& error) {
  // existing_only keeps this look at the disk from making a file.
  const file_open_result opened =
      device.open_file(name, file_access::read, file_creation::existing_only);
  error = opened.error;
  if (opened.error != 0) return false;
  content.clear();
  char buffer[4096];
  for (;;) {
    const int32_t got = device.read_file(opened.file, buffer, sizeof buffer);
    // An interrupted read is tried again; taking it for the end would cut the content short.
    if (got == file_transfer_interrupted) continue;
    if (got <= 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  device.close_file(opened.file);
  return true;
}

const char* access_words(file_access access) {
  switch (access) {
    case file_access::read: return "open for reading";
    case file_access::write: return "open for writing";
    case file_access::read_write: return "open for reading and writing";
  }
  return "open";
}

}  // namespace

// "jobs\a.txt" gives "jobs" and "a.txt" gives ".". For "\a.txt" the separator itself is kept,
// since an empty name would not mean the root.
text folder_of(const text& name) {
  const size_t separator = name.find_last_of("\\/");
  if (separator == text::npos) return ".";
  if (separator == 0) return name.substr(0, 1);
  return name.substr(0, separator);
}

const file_fate* dry_files::fate_of(const text& name) const {
  const text identity = file_identity(name);
  for (const file_fate& fate : fates_) {
    if (fate.identity == identity) return &fate;
  }
  return nullptr;
}

file_fate& dry_files::fate_for(const text& name) {
  const text identity = file_identity(name);
  for (file_fate& fate : fates_) {
    if (fate.identity == identity) return fate;
  }
  file_fate fate;
  fate.name = name;
  fate.identity = identity;
  const file_attributes real = under_.attributes_of(name);
  fate.existed = real.exists;
  fate.exists_after = real.exists;
  fates_.push_back(fate);
  return fates_.back();
}

void dry_files::refuse(const text& name, const text& request, int error, int system_reason) {
  file_fate& fate = fate_for(name);
  // The same refusal again (the binary open's second try, say) is told once.
  const file_refusal refusal{request, error, system_reason};
  for (const file_refusal& earlier : fate.refusals) {
    if (earlier == refusal) return;
  }
  fate.refusals.push_back(refusal);
}

bool dry_files::held_open(const text& identity) const {
  for (const auto& open : open_) {
    if (open.second.identity == identity) return true;
  }
  return false;
}

text* dry_files::overlay_content(const open_entry& entry) {
  const auto found = overlay_.find(entry.identity);
  if (found == overlay_.end()) return nullptr;
  overlay_file& file = found->second;
  if (!file.loaded) {
    int error = 0;
    read_real(under_, entry.name, file.content, error);
    file.loaded = true;
  }
  return &file.content;
}

file_open_result dry_files::open_entry_for(const text& name, bool writable, system_file real) {
  const system_file handle = next_handle_++;
  open_entry entry;
  entry.name = name;
  entry.identity = file_identity(name);
  entry.writable = writable;
  entry.real = real;
  open_.emplace(handle, entry);
  return {handle, 0};
}

// A file to be made: its folder must exist and take files (the system's own answers, read
// from the attributes: a missing folder is error 76, one that takes no file 75). For a missing
// folder, an open of the existing file alone, which makes nothing, gives the system's reason.
file_open_result dry_files::ask_to_create(const text& name) {
  const file_attributes folder = attributes_of(folder_of(name));
  if (!folder.exists || !folder.directory) {
    const file_open_result asked =
        under_.open_file(name, file_access::read, file_creation::existing_only);
    if (asked.error == 0) under_.close_file(asked.file);
    return {no_system_file, error_path_not_found,
            asked.error == error_path_not_found ? asked.system_reason : 0};
  }
  if (folder.read_only) return {no_system_file, error_access};
  return {no_system_file, 0};
}

file_open_result dry_files::open_file(const text& name, file_access access,
                                      file_creation creation) {
  // Shared with nobody: the run's own open of a file is held as the system would hold it.
  const text identity = file_identity(name);
  if (held_open(identity)) return {no_system_file, error_permission_denied};
  // A file the run has changed lives in memory only.
  const auto overlaid = overlay_.find(identity);
  const bool in_memory = overlaid != overlay_.end();
  const bool exists = in_memory ? overlaid->second.exists : under_.attributes_of(name).exists;
  if (!exists) {
    if (creation == file_creation::existing_only) {
      // The real call answers with its own error, and changes nothing.
      if (!in_memory) return under_.open_file(name, access, creation);
      return {no_system_file, error_file_not_found};
    }
    const file_open_result asked = ask_to_create(name);
    if (asked.error != 0) {
      refuse(name, "create", asked.error, asked.system_reason);
      return asked;
    }
    file_fate& fate = fate_for(name);
    fate.changed = true;
    fate.name = name;
    overlay_[identity] = overlay_file{true, true, text()};
    return open_entry_for(name, access != file_access::read, no_system_file);
  }
  // A file the run has not changed is read where it is.
  if (access == file_access::read && (!in_memory || !overlaid->second.loaded)) {
    const file_open_result real = under_.open_file(name, access, file_creation::existing_only);
    if (real.error != 0) return {no_system_file, real.error, real.system_reason};
    return open_entry_for(name, false, real.file);
  }
  if (in_memory) return open_entry_for(name, access != file_access::read, no_system_file);
  // The question: the open itself, of the existing file only, closed again at once.
  const file_open_result asked = under_.open_file(name, access, file_creation::existing_only);
  if (asked.error != 0) {
    refuse(name, access_words(access), asked.error, asked.system_reason);
    return {no_system_file, asked.error, asked.system_reason};
  }
  under_.close_file(asked.file);
  fate_for(name);
  overlay_[identity] = overlay_file{true, false, text()};
  return open_entry_for(name, true, no_system_file);
}

int32_t dry_files::read_file(system_file file, char* buffer, int32_t size) {
  const auto found = open_.find(file);
  if (found == open_.end()) return file_transfer_failed;
  open_entry& entry = found->second;
  if (entry.real != no_system_file) return under_.read_file(entry.real, buffer, size);
  const text* overlaid = overlay_content(entry);
  if (overlaid == nullptr) return file_transfer_failed;
  const text& content = *overlaid;
  if (entry.position >= content.size() || size <= 0) return 0;
  const size_t count = std::min(static_cast<size_t>(size), content.size() - entry.position);
  content.copy(buffer, count, entry.position);
  entry.position += count;
  return static_cast<int32_t>(count);
}

int32_t dry_files::write_file(system_file file, const char* bytes, int32_t size) {
  const auto found = open_.find(file);
  if (found == open_.end()) return file_transfer_failed;
  open_entry& entry = found->second;
  text* content = overlay_content(entry);
  // Both tests are needed: a file in the overlay may be open for reading only, and a real file
  // open for reading has no overlay content to write into.
  if (!entry.writable || content == nullptr) {
    refuse(entry.name, "write to a file open for reading only", error_access);
    return file_transfer_failed;
  }
  if (size <= 0) return 0;
  // replace throws when the position lies past the end, so the content is first made long enough.
  if (content->size() < entry.position) content->resize(entry.position);
  // replace takes out no more than is left, so one call both overwrites and appends: "XYZ" at
  // position 4 of "abcdef" gives "abcdXYZ", with the position then at 7.
  content->replace(entry.position, static_cast<size_t>(size), bytes, static_cast<size_t>(size));
  entry.position += static_cast<size_t>(size);
  file_fate& fate = fate_for(entry.name);
  fate.changed = true;
  // Copied at each write, so the fate is up to date even if the file is never closed.
  fate.after = *content;
  return size;
}

void dry_files::seek_to_start(system_file file) {
  const auto found = open_.find(file);
  if (found == open_.end()) return;
  if (found->second.real != no_system_file) under_.seek_to_start(found->second.real);
  found->second.position = 0;
}

void dry_files::seek_to_end(system_file file) {
  const auto found = open_.find(file);
  if (found == open_.end()) return;
  if (found->second.real != no_system_file) {
    under_.seek_to_end(found->second.real);
    return;
  }
  const text* overlaid = overlay_content(found->second);
  if (overlaid != nullptr) found->second.position = overlaid->size();
}

void dry_files::cut_file(system_file file) {
  const auto found = open_.find(file);
  if (found == open_.end()) return;
  open_entry& entry = found->second;
  // A file open for reading only is not cut, as the system refuses it.
  if (!entry.writable) return;
  // Cut at its start, a file's old bytes are not needed.
  const auto overlaid = overlay_.find(entry.identity);
  if (entry.position == 0 && overlaid != overlay_.end() && !overlaid->second.loaded) {
    overlaid->second.loaded = true;
    overlaid->second.content.clear();
    file_fate& fate = fate_for(entry.name);
    fate.changed = true;
    fate.after.clear();
    return;
  }
  text* content = overlay_content(entry);
  if (content == nullptr || content->size() <= entry.position) return;
  content->resize(entry.position);
  file_fate& fate = fate_for(entry.name);
  fate.changed = true;
  fate.after = *content;
}

void dry_files::close_file(system_file file) {
  const auto found = open_.find(file);
  if (found == open_.end()) return;
  const text name = found->second.name;
  const text identity = found->second.identity;
  const bool writable = found->second.writable;
  if (found->second.real != no_system_file) under_.close_file(found->second.real);
  open_.erase(found);
  if (!writable) return;
  const auto overlaid = overlay_.find(identity);
  if (overlaid == overlay_.end()) return;
  file_fate& fate = fate_for(name);
  fate.exists_after = overlaid->second.exists;
  // A file still holding its old bytes unread is unchanged: its fate tells no content.
  if (overlaid->second.loaded) fate.after = overlaid->second.content;
}

file_attributes dry_files::attributes_of(const text& name) {
  const auto overlaid = overlay_.find(file_identity(name));
  if (overlaid == overlay_.end()) return under_.attributes_of(name);
  if (!overlaid->second.exists) return {false, false, false, false};
  const file_attributes real = under_.attributes_of(name);
  return {true, false, real.exists && real.hidden_or_system, real.exists && real.read_only};
}

int dry_files::delete_file(const text& name) {
  const text identity = file_identity(name);
  if (held_open(identity)) return error_permission_denied;
  const file_attributes file = attributes_of(name);
  if (!file.exists) return error_file_not_found;
  const auto overlaid = overlay_.find(identity);
  const bool real = under_.attributes_of(name).exists;
  int error = 0;
  if (real) {
    // The questions a delete puts to the system: a read-only file, a file held open by
    // another program, a folder that lets no file go.
    if (file.read_only) {
      error = error_access;
    } else {
      const file_open_result held =
          under_.open_file(name, file_access::read, file_creation::existing_only);
      if (held.error == 0) under_.close_file(held.file);
      if (held.error == error_permission_denied) error = error_permission_denied;
      if (error == 0 && under_.attributes_of(folder_of(name)).read_only) error = error_access;
    }
  }
  if (error != 0) {
    refuse(name, "delete", error);
    return error;
  }
  file_fate& fate = fate_for(name);
  if (overlaid != overlay_.end()) {
    overlaid->second = overlay_file{};
  } else {
    overlay_[identity] = overlay_file{};
  }
  fate.changed = true;
  fate.exists_after = false;
  fate.after.clear();
  return 0;
}
