// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Linux build's search for a program by its name, which the desktop starts by and the
// program search tells.
#pragma once

#include "common/text/text.hpp"

// execvp's search for a name: as it is when it holds "/", else on the PATH (or its default
// when there is none), an empty entry standing for the current folder; empty when no
// executable file is found.
text program_on_the_path(const text& name);
