// The POSIX console device. For now the program runs without a console.
#include "common/console_device.hpp"

namespace {

class no_console : public console_device {
 public:
  bool present() override { return false; }
  console_size size() override { return {0, 0}; }
  console_position cursor() override { return {0, 0}; }
  void set_cursor(console_position) override {}
  void set_attribute(uint8_t) override {}
  void write_cells(console_position, const text&, uint8_t) override {}
  void scroll_up(uint8_t) override {}
  bool peek_event(console_event&) override { return false; }
  void take_event() override {}
};

}  // namespace

console_device& platform_console_device() {
  static no_console device;
  return device;
}
