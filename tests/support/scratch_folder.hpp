// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A fresh folder of its own for a test, under the system's temporary folder ($TMPDIR on Linux),
// removed with everything in it at the end; and whole-file reads and writes for the checks.
//
//   scratch_folder folder;                           // stays aside: name files by folder.file()
//   scratch_folder folder{scratch_folder::entered};  // the current directory while it lives
//   scratch_folder folder{scratch_folder::entered_work};  // <folder>/work is the current
//                                                          // directory, so "..\x" lands in it
//   folder.write("../zol.cnf", "a=1\r\n");  folder.read(...), folder.exists(...)
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

// The file's bytes; empty when it cannot be read.
inline std::string file_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's content; true when every byte was written.
inline bool put_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return !out.fail();
}

inline bool file_present(const std::string& name) { return std::filesystem::exists(name); }

class scratch_folder {
 public:
  enum placement { aside, entered, entered_work };

  explicit scratch_folder(placement where = aside) {
    // Tests of several programs run at once: a name no other process picks.
    static std::atomic<int> made{0};
    std::random_device seed;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    do {
      root_ = std::filesystem::temp_directory_path() /
              ("showstop-test-" + std::to_string(stamp) + "-" + std::to_string(seed()) + "-" +
               std::to_string(made++));
    } while (!std::filesystem::create_directory(root_));
    working_ = where == entered_work ? root_ / "work" : root_;
    std::filesystem::create_directories(working_);
    if (where != aside) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(working_);
    }
  }
  ~scratch_folder() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  // A name relative to the folder (the work folder when entered_work: "../x" for the folder's).
  std::filesystem::path path(const std::string& relative = std::string()) const {
    return relative.empty() ? working_ : working_ / relative;
  }
  std::string file(const std::string& relative) const { return path(relative).string(); }

  bool exists(const std::string& relative) const { return file_present(file(relative)); }
  void write(const std::string& relative, const std::string& bytes) const { put_file(file(relative), bytes); }
  std::string read(const std::string& relative) const { return file_bytes(file(relative)); }

 private:
  std::filesystem::path root_;
  std::filesystem::path working_;
  std::filesystem::path previous_;
};
