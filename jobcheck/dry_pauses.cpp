/*
 * Gives a clock's time as its start time moved on by the milliseconds slept, wrapping at midnight.
 */
#include "jobcheck/dry_pauses.hpp"

namespace {

constexpr int64_t ms_per_day = 86400000;

}  // namespace

local_time dry_clock::now() {
  const int64_t start = start_.hour * 3600000LL + start_.minute * 60000LL + start_.second * 1000LL +
                        start_.millisecond;
  // 23:59:59.500 with 700 slept wraps to 00:00:00.200.
  const int64_t at = (start + slept_ms_) % ms_per_day;
  return local_time{static_cast<int>(at / 3600000), static_cast<int>(at / 60000 % 60),
                    static_cast<int>(at / 1000 % 60), static_cast<int>(at % 1000)};
}
