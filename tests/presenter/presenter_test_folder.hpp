// A scratch folder for one test: <temp>/<unique>/work is the current directory while the test
// runs, so that "..\name" files land in <temp>/<unique>. Removed again at the end.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class presenter_test_folder {
 public:
  presenter_test_folder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    root_ = std::filesystem::temp_directory_path() / ("presenter-test-" + std::to_string(stamp));
    std::filesystem::create_directories(root_ / "work");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
  }
  ~presenter_test_folder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  presenter_test_folder(const presenter_test_folder&) = delete;
  presenter_test_folder& operator=(const presenter_test_folder&) = delete;

  // Paths relative to the work folder ("../zol.cnf" for the parent's file).
  std::filesystem::path path(const std::string& relative) const { return root_ / "work" / relative; }
  bool exists(const std::string& relative) const { return std::filesystem::exists(path(relative)); }

  void write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(path(relative), std::ios::binary);
    out << bytes;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};
