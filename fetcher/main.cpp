// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// webfetch, the web fetcher: the job is its job file's.
#include "common/program/program.hpp"
#include "fetcher/webfetch.hpp"
#include "fetcher/webfetch_devices.hpp"

int main() { run_program(webfetch_main, webfetch_devices()); }
