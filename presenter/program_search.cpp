// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/program_search.hpp"

seam<program_search_device> program_search_seam{platform_program_search_device};
