// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The codes that the file device maps to file error numbers, by their names in the Windows
// headers; the system keeps no table of names to ask.
#include "jobcheck/system_error_name.hpp"

#include <windows.h>

#include "common/text/number.hpp"

namespace {

struct named_code {
  DWORD code;
  const char* name;
};

#define NAMED(code) {code, #code}
const named_code names[] = {
    NAMED(ERROR_FILE_NOT_FOUND),      NAMED(ERROR_PATH_NOT_FOUND),
    NAMED(ERROR_ACCESS_DENIED),       NAMED(ERROR_INVALID_DRIVE),
    NAMED(ERROR_WRITE_PROTECT),       NAMED(ERROR_SHARING_VIOLATION),
    NAMED(ERROR_LOCK_VIOLATION),      NAMED(ERROR_DISK_FULL),
    NAMED(ERROR_INVALID_NAME),        NAMED(ERROR_BAD_PATHNAME),
    NAMED(ERROR_FILENAME_EXCED_RANGE), NAMED(ERROR_DIRECTORY),
    NAMED(ERROR_HANDLE_DISK_FULL),    NAMED(ERROR_INVALID_PARAMETER),
};
#undef NAMED

}  // namespace

text system_error_name(int reason) {
  if (reason == 0) return text();
  for (const named_code& known : names) {
    if (known.code == static_cast<DWORD>(reason)) return known.name;
  }
  return "system error " + integer_text(reason);
}
