// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// An in-memory file system under the file layer: files by name, open handles with positions,
// and scripted refusals and failures; what the layer asked is logged.
//
//   fake_files files;
//   scoped_install use(files_seam, files);
//   files.contents["job.txt"] = "12\r\n";
//   files.refusal = [](const text& name, file_access access, file_creation) { return ...; };
//   files.write_results = {3, file_transfer_interrupted};  // the next writes: 3 bytes at
//                                                          // most, then a signal; later
//                                                          // writes as asked
//   files.free_space = 10;                     // a write beyond the disk's room moves fewer bytes
//   files.log                                  // "open job.txt read", "write 4", "cut", ...
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "common/files/files.hpp"
#include "common/seam/seam.hpp"

class fake_files : public files_device {
 public:
  // Script.
  std::map<text, text> contents;      // the files there are
  std::set<text> folders;             // names that are folders
  std::set<text> hidden_or_system;    // files with the hidden or system attribute
  std::set<text> read_only;           // files and folders with the read-only attribute
  // The error number with which an open is refused, 0 to let it through; by default every open
  // goes through, but for those the platforms refuse too: an existing_only open of a missing
  // file (53), and any open or delete of a file that is open (70).
  std::function<int(const text& name, file_access access, file_creation creation)> refusal;
  std::map<text, int> delete_refusals;  // name -> the error number of the refused delete
  // Results for the next calls, one each: file_transfer_failed, file_transfer_interrupted, or a
  // count that caps the bytes the call moves. When empty, calls move what they are asked to.
  std::deque<int32_t> read_results;
  std::deque<int32_t> write_results;
  int64_t free_space = -1;  // bytes that still fit on the disk; -1 for no limit
  // The file a name reaches, as the scripts above know it; by default the name itself. A test
  // whose run may spell one file two ways (".\job.txt" beside "job.txt") folds them here.
  std::function<text(const text& name)> same_file;

  // Record.
  std::vector<text> log;
  int starts = 0;

  // The files open now, by handle.
  int open_count() const { return static_cast<int>(handles_.size()); }

  void start() override;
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
  struct open_handle {
    text name;
    size_t position = 0;
  };
  text file_of(const text& name) const;
  bool is_open(const text& name) const;
  // The scripted result of the next call, or the count asked for.
  int32_t next_result(std::deque<int32_t>& script, int32_t asked);

  std::map<system_file, open_handle> handles_;
  system_file next_handle_ = 100;
};
