// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/text.hpp"

// Gives a test a real directory that lives as long as the object, while the free functions below
// write, read and look for files by the full names it hands out.
class temp_folder {
 public:
  temp_folder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps names apart when two folders of one process get the same clock reading.
    path_ = std::filesystem::temp_directory_path() /
            ("fetcher-test-" + std::to_string(stamp) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path_);
  }
  ~temp_folder() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  text file(const std::string& name) const { return (path_ / name).string(); }

 private:
  static int& counter() {
    static int count = 0;
    return count;
  }
  std::filesystem::path path_;
};

// A file that cannot be opened also reads as empty text; file_present tells the two apart.
inline text file_bytes(const text& name) {
  std::ifstream in(name, std::ios::binary);
  return text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put_file_bytes(const text& name, const text& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool file_present(const text& name) {
  return std::filesystem::exists(name);
}
