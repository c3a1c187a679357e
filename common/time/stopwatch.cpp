// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/time/stopwatch.hpp"

seam<stopwatch_device> stopwatch_seam{platform_stopwatch_device};
