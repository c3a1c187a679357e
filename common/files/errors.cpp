// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// One error number for the innermost open procedure; each procedure_errors keeps its caller's
// number aside for as long as it lives, so a procedure sees only what its own primitives set.
#include "common/files/errors.hpp"

namespace {
int current_error_number = 0;
int current_system_reason = 0;
}

void set_error_number(int number, int system_reason) {
  current_error_number = number;
  current_system_reason = system_reason;
}

int error_number() { return current_error_number; }

procedure_errors::procedure_errors()
    : saved_(current_error_number), saved_reason_(current_system_reason) {
  set_error_number(0);
}

procedure_errors::~procedure_errors() { set_error_number(saved_, saved_reason_); }

int procedure_errors::value() const { return current_error_number; }

int procedure_errors::system_reason() const { return current_system_reason; }
