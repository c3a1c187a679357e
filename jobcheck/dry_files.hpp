// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// jobcheck's file device: the real files read, every change put to the system as a question
// and kept in memory. A read of a file the run has not changed reads the real file through the
// device below, held open (shared with nobody) from the run's open to its close, as the
// programs hold it: no file is copied for a read. A create, a write
// open, a write, a cut or a delete is first asked of the device below without being done:
// opening an existing file with the access wanted and closing it at once (no byte written, no
// time stamp moved), or, for a file to be made or deleted, reading the attributes of it and of
// its folder. The answer is recorded, done or refused with the error number the real call
// gives, and a change that would be done is kept in an overlay that the run's later reads and
// attribute looks see. A file opened for writing is read into the overlay only when the run
// needs its old bytes (a write or a cut after its start, its end sought): the job files are
// emptied at their start first, so their old bytes are never copied.
//
// One record per file, whatever spelling each request uses (file_identity.hpp). A record is
// named by the first name the run used for the file, and once the run makes the file anew, by
// the name that made it: on Windows a new file's entry in its folder takes that spelling.
#pragma once

#include <map>
#include <vector>

#include "common/files/files.hpp"

// A request the system would refuse: "open for writing", "create", "delete", ...
struct file_refusal {
  text request;
  int error = 0;
  // The system's reason behind the error number, as the device below gave it; 0 when this
  // device answered from the attributes or its own records.
  int system_reason = 0;
  bool operator==(const file_refusal& other) const {
    return request == other.request && error == other.error &&
           system_reason == other.system_reason;
  }
};

// What the run did to one file, in the order of the first request that would change it.
struct file_fate {
  text name;      // the spelling the lines use
  text identity;  // the file, whatever its spelling (file_identity)
  bool existed = false;       // the real file existed (as a file or a folder)
  bool exists_after = false;
  text after;                          // the content the run leaves, when exists_after
  bool changed = false;                // a change of content, a creation or a delete was done
  std::vector<file_refusal> refusals;  // each refusal once, in order
};

class dry_files final : public files_device {
 public:
  explicit dry_files(files_device& under) : under_(under) {}

  // Every file a change was asked for, in order.
  const std::vector<file_fate>& fates() const { return fates_; }
  const file_fate* fate_of(const text& name) const;

  void start() override { under_.start(); }
  file_open_result open_file(const text& name, file_access access, file_creation creation) override;
  int32_t read_file(system_file file, char* buffer, int32_t size) override;
  int32_t write_file(system_file file, const char* bytes, int32_t size) override;
  void seek_to_start(system_file file) override;
  void seek_to_end(system_file file) override;
  void cut_file(system_file file) override;
  void close_file(system_file file) override;
  file_attributes attributes_of(const text& name) override;
  int delete_file(const text& name) override;

 private:
  struct overlay_file {
    bool exists = false;
    bool loaded = true;  // false: the content is still the real file's, not read
    text content;
  };
  struct open_entry {
    text name;
    text identity;
    bool writable = false;
    system_file real = no_system_file;  // a file read as it is: the real file, held open
    size_t position = 0;
  };

  file_fate& fate_for(const text& name);
  void refuse(const text& name, const text& request, int error, int system_reason = 0);
  file_open_result ask_to_create(const text& name);
  file_open_result open_entry_for(const text& name, bool writable, system_file real);
  bool held_open(const text& identity) const;
  // The overlay's content of the entry's file, read from the real file first when it is still
  // the real file's; null when the file is not in the overlay.
  text* overlay_content(const open_entry& entry);

  files_device& under_;
  std::map<text, overlay_file> overlay_;  // by identity
  std::map<system_file, open_entry> open_;
  system_file next_handle_ = 1000;
  std::vector<file_fate> fates_;
};

// The folder part of a file name: up to its last "\" or "/", "." for none.
text folder_of(const text& name);
