// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The speed of the presenter's delay loop on this machine, measured: a few runs of the loop
// itself (run_delay_passes), timed with the stopwatch, in well under a second.
#pragma once

#include <cstdint>

struct delay_measurement {
  double passes_per_ms = 0;  // 0: it could not be measured
  double spent_ms = 0;       // the time the measuring took
};

// Runs the loop in batches that grow until one takes at least 10 ms, then twice more with that
// batch, and takes the median of the three runs. A batch aims at 25 ms, grows at most 16 times
// over the one before and holds at most 2^28 passes, so the measuring ends in well under a
// second (about 0.1 s on a machine of today).
delay_measurement measure_delay_loop();

// The milliseconds that the passes take at the measured speed; negative when not measured.
double delay_milliseconds(int64_t passes, const delay_measurement& speed);
