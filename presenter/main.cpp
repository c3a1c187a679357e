// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// showstop, the intro presenter: the media file's name is the whole command line.
#include "common/program/program.hpp"
#include "presenter/showstop.hpp"

int main(int argc, char** argv) { run_program(argc, argv, showstop_main); }
