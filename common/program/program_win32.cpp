// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Process start and end on Windows.
#include <float.h>
#include <windows.h>

#include "common/program/program.hpp"

void platform_start() {
  // The 32-bit build computes on the x87 unit, whose start-up state keeps 64-bit mantissas: a
  // double computation would then be rounded once at its end instead of after every step. With
  // 53-bit mantissas every step rounds as double precision does (the exponent range stays wider,
  // which the programs' values never reach), the state Windows programs commonly run in.
  _controlfp(_PC_53, _MCW_PC);
}

void platform_exit(int exit_code) { ExitProcess(static_cast<UINT>(exit_code)); }
