// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// One error number for the innermost open procedure; each procedure_errors keeps its caller's
// number aside for as long as it lives, so a procedure sees only what its own primitives set.
#include "common/files/errors.hpp"

namespace {
int current_error_number = 0;
}

void set_error_number(int number) { current_error_number = number; }

int error_number() { return current_error_number; }

procedure_errors::procedure_errors() : saved_(current_error_number) { current_error_number = 0; }

procedure_errors::~procedure_errors() { current_error_number = saved_; }

int procedure_errors::value() const { return current_error_number; }
