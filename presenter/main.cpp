// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// showstop, the intro presenter: the media file's name is the whole command line.
#include "common/program/program.hpp"
#include "presenter/showstop.hpp"
#include "presenter/showstop_devices.hpp"

int main() { run_program(showstop_main, showstop_devices()); }
