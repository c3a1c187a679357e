// Notes every busy_delay call (count and passes) for the life of the scope.
#pragma once

#include <vector>

#include "presenter/typewriter.hpp"

// Points the global busy_delay_calls at its own list while it lives and sets it to null at the
// end, so use one at a time.
class busy_delay_recorder {
 public:
  busy_delay_recorder() { busy_delay_calls = &calls; }
  ~busy_delay_recorder() { busy_delay_calls = nullptr; }
  // No copies: the global pointer names this object's list.
  busy_delay_recorder(const busy_delay_recorder&) = delete;
  busy_delay_recorder& operator=(const busy_delay_recorder&) = delete;

  // One entry for each call, in list order.
  std::vector<int32_t> counts() const {
    std::vector<int32_t> result;
    for (const busy_delay_call& call : calls) result.push_back(call.count);
    return result;
  }
  std::vector<int32_t> passes() const {
    std::vector<int32_t> result;
    for (const busy_delay_call& call : calls) result.push_back(call.passes);
    return result;
  }

  std::vector<busy_delay_call> calls;
};
