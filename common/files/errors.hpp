// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The per-procedure error number. Every procedure that wants to know whether the primitives it
// called failed opens a procedure_errors at its start: from then on the failing primitives set
// that procedure's number, which is 0 at the start, and the caller's number is untouched.
#pragma once

// Error numbers set by the file primitives.
enum : int {
  error_not_open = 52,
  error_file_not_found = 53,
  error_bad_mode = 54,
  error_already_open = 55,
  error_disk_full = 61,
  error_past_end = 62,
  error_bad_file_name = 64,
  error_permission_denied = 70,
  error_access = 75,
  error_path_not_found = 76,
};

// Sets the error number of the innermost open procedure (a primitive's failure), and beside it
// the system's own reason that the number was mapped from (errno, GetLastError()), 0 when no
// system call gave the refusal.
void set_error_number(int number, int system_reason = 0);
// The error number of the innermost open procedure.
int error_number();

class procedure_errors {
 public:
  procedure_errors();
  ~procedure_errors();
  procedure_errors(const procedure_errors&) = delete;
  procedure_errors& operator=(const procedure_errors&) = delete;
  int value() const;
  // The system's reason behind value(), 0 for none.
  int system_reason() const;

 private:
  int saved_;
  int saved_reason_;
};
