#include "fake_clock.hpp"

#include <cstdlib>

namespace {
constexpr int64_t day_milliseconds = 86400000;
}

fake_clock::fake_clock(local_time start) { set(start); }

void fake_clock::set(local_time time) {
  milliseconds_ = ((static_cast<int64_t>(time.hour) * 60 + time.minute) * 60 + time.second) * 1000 +
                  time.millisecond;
  milliseconds_ %= day_milliseconds;
}

local_time fake_clock::now() {
  const int64_t ms = milliseconds_;
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
          static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

void fake_clock::sleep(uint32_t milliseconds) {
  sleeps.push_back(milliseconds);
  total_slept_ += milliseconds;
  milliseconds_ = (milliseconds_ + milliseconds) % day_milliseconds;
  if (total_slept() > sleep_limit) std::abort();
  if (on_sleep) on_sleep(milliseconds);
}
