// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/program/program.hpp"
#include "fetcher/webfetch.hpp"

int main(int argc, char** argv) {
  run_program(argc, argv, webfetch_main);
}
