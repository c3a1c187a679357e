#include "presenter/delay.hpp"

#include "presenter/typewriter.hpp"

namespace {

class running_delay final : public delay_device {
 public:
  void run_passes(int32_t passes) override { run_delay_passes(passes); }
};

}  // namespace

delay_device& platform_delay_device() {
  static running_delay device;
  return device;
}

seam<delay_device> delay_seam{platform_delay_device};
