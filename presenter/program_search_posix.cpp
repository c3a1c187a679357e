// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "common/files/posix_path.hpp"
#include "presenter/command_arguments.hpp"
#include "presenter/program_search.hpp"
#include "presenter/program_search_posix.hpp"

namespace {

bool runnable(const text& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace

text program_on_the_path(const text& name) {
  if (name.empty()) return text();
  if (name.find('/') != text::npos) return runnable(name) ? name : text();
  const char* const path = std::getenv("PATH");
  const text folders = path != nullptr ? text(path) : text("/bin:/usr/bin");
  size_t start = 0;
  for (;;) {
    const size_t end = folders.find(':', start);
    text folder = folders.substr(start, end == text::npos ? text::npos : end - start);
    if (folder.empty()) folder = ".";
    const text candidate = folder + "/" + name;
    if (runnable(candidate)) return candidate;
    if (end == text::npos) return text();
    start = end + 1;
  }
}

namespace {

// The file as aplay would open it: a file it can read (a folder is none).
bool readable_file(const text& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  close(fd);
  return regular;
}

class posix_program_search final : public program_search_device {
 public:
  text program_file_for(const text& command_line) override {
    const std::vector<text> words = split_into_arguments(command_line);
    if (words.empty()) return text();
    return program_on_the_path(words[0]);
  }

  sound_search sound_file_for(const text& name) override {
    sound_search search;
    // The desktop starts "aplay -q -- NAME", the name made a path.
    search.player_program = "aplay";
    search.player_file = program_on_the_path(search.player_program);
    search.player_found = !search.player_file.empty();
    const text path = posix_path(name);
    if (search.player_found && readable_file(path)) search.file = path;
    return search;
  }
};

}  // namespace

program_search_device& platform_program_search_device() {
  static posix_program_search search;
  return search;
}
