#include "jobcheck/text_rows.hpp"

#include "common/console/console.hpp"
#include "common/console/console_device.hpp"

namespace {

// A console of the given width and so many rows that nothing scrolls: it holds no cells and
// moves only its cursor, and takes no input.
class counting_console : public console_device {
 public:
  explicit counting_console(int columns) : columns_(columns) {}
  bool present() override { return true; }
  console_size size() override { return {columns_, rows}; }
  console_position cursor() override { return cursor_; }
  void set_cursor(console_position at) override { cursor_ = at; }
  void set_attribute(uint8_t) override {}
  void write_cells(console_position, const text&, uint8_t) override {}
  void scroll_up(uint8_t) override { ++scrolls; }
  bool peek_event(console_event&) override { return false; }
  void take_event() override {}

  static constexpr int rows = 1 << 30;
  int64_t scrolls = 0;

 private:
  int columns_;
  console_position cursor_{0, 0};
};

}  // namespace

int64_t text_rows(const std::vector<text>& lines, int columns) {
  counting_console counter(columns);
  console_device* const before = console_seam.installed();
  console_seam.install(&counter);
  console_start();
  for (const text& line : lines) {
    console_write(line);
    console_newline();
  }
  const int64_t rows = counter.cursor().row + counter.scrolls;
  console_seam.install(before);
  return rows;
}
