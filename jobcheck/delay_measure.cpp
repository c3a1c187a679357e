// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "jobcheck/delay_measure.hpp"

#include <algorithm>

#include "common/time/stopwatch.hpp"
#include "presenter/delay.hpp"

namespace {

// Measures how many delay passes run in a millisecond and turns pass counts into time with that
// speed. Batches grow until one is long enough to time well; that run and two more of the same
// size give the speed. A speed of 0 stands for not measured and makes delay_milliseconds answer
// -1.
constexpr int32_t first_batch = 1 << 16;
constexpr int32_t largest_batch = 1 << 28;
constexpr double long_enough_ms = 10.0;
constexpr double batch_aim_ms = 25.0;
constexpr double largest_growth = 16.0;
constexpr double budget_ms = 400.0;

double timed_run(int32_t passes) {
  const double start = current_stopwatch().milliseconds();
  run_delay_passes(passes);
  return current_stopwatch().milliseconds() - start;
}

}  // namespace

delay_measurement measure_delay_loop() {
  delay_measurement measured;
  int32_t passes = first_batch;
  double took = 0;
  for (;;) {
    took = timed_run(passes);
    measured.spent_ms += std::max(took, 0.0);
    if (took >= long_enough_ms || passes >= largest_batch || measured.spent_ms >= budget_ms) break;
    // If 65536 passes take 0.5 ms, 25 / 0.5 asks for 50 times more and is held to 16: 1048576
    // passes, about 8 ms. Then 25 / 8 gives 3276800 passes, about 25 ms, and the loop ends.
    const double growth =
        took > 0 ? std::clamp(batch_aim_ms / took, 2.0, largest_growth) : largest_growth;
    // The limit is applied in double, before the cast, since passes * growth can exceed what
    // int32_t holds.
    passes = static_cast<int32_t>(std::min<double>(largest_batch, passes * growth));
  }
  // A stopwatch that did not move over the largest batch measures nothing.
  if (took <= 0) return measured;
  double runs[3] = {took, 0, 0};
  for (int i = 1; i < 3; ++i) {
    runs[i] = timed_run(passes);
    measured.spent_ms += std::max(runs[i], 0.0);
  }
  // Runs of 25, 25 and 40 ms give 25, so one disturbed run does not change the speed.
  std::sort(runs, runs + 3);
  if (runs[1] > 0) measured.passes_per_ms = passes / runs[1];
  return measured;
}

double delay_milliseconds(int64_t passes, const delay_measurement& speed) {
  if (speed.passes_per_ms <= 0) return -1;
  return static_cast<double>(passes) / speed.passes_per_ms;
}
