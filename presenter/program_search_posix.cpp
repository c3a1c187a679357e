#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "presenter/program_search.hpp"
#include "presenter/command_arguments.hpp"

namespace {

bool runnable(const text& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace

text program_file_for(const text& command_line) {
  const std::vector<text> words = split_into_arguments(command_line);
  if (words.empty() || words[0].empty()) return text();
  const text& name = words[0];
  if (name.find('/') != text::npos) return runnable(name) ? name : text();
  // execvp's search: the PATH, or its default when there is none.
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
