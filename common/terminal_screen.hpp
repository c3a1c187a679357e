// A model of a terminal's cells, and the escape sequences that make the terminal show what the
// model holds. The POSIX console device feeds the model one console operation at a time and
// sends the bytes of the whole operation at its end, in one piece.
// Sequences used: CUP (ESC [ row ; column H), SGR (ESC [ 0 ; fg ; bg m, or ESC [ 0 m for the
// terminal's own colours), CR, a line feed on the bottom row to scroll, and REP (ESC [ n b) to
// repeat the freed row's first space.
#pragma once

#include <cstdint>
#include <vector>

#include "common/console_device.hpp"
#include "common/text.hpp"

// The SGR sequence of a console attribute: Windows colour bits (blue 1, green 2, red 4,
// intensity 8; background in the high half) as ANSI colours 30-37/90-97 on 40-47/100-107.
text sgr_of_attribute(uint8_t attribute);
// The cursor positioning sequence (the terminal counts from 1).
text cursor_position_sequence(console_position at);

class terminal_screen {
 public:
  terminal_screen(console_size size, console_position cursor);

  console_size size() const { return size_; }
  console_position cursor() const { return cursor_; }
  uint8_t cell(int column, int row) const { return cells_[index(column, row)].byte; }
  uint8_t attribute_at(int column, int row) const { return cells_[index(column, row)].attribute; }

  // The terminal changed its size: the model keeps what fits and the cursor stays inside.
  void resize(console_size size);

  // Each step changes the model and adds the bytes that draw the change to the drawing.
  void set_cursor(console_position at);
  void set_attribute(uint8_t attribute);
  void write_cells(console_position at, const text& bytes, uint8_t attribute);
  void scroll_up(uint8_t fill_attribute);
  // The drawing of the steps since the last call, ending with the terminal's cursor at the
  // model's cursor and its colours those of the last set_attribute (the terminal's own until
  // the first); the drawing starts afresh. A cursor move or colour change the terminal already
  // shows is left out.
  text take_drawing();

 private:
  struct screen_cell {
    uint8_t byte;
    uint8_t attribute;
  };
  static constexpr int unknown = -1;
  static constexpr int terminal_colours = -2;

  size_t index(int column, int row) const;
  void draw_colours(int attribute);
  void draw_cursor(console_position at);

  console_size size_;
  console_position cursor_;
  std::vector<screen_cell> cells_;  // rows from top_row_ on, wrapping round
  int top_row_ = 0;
  int attribute_ = terminal_colours;  // what later text by anyone shows in
  int drawn_attribute_ = unknown;     // the terminal's colours now
  bool drawn_cursor_known_ = false;
  console_position drawn_cursor_{0, 0};
  text drawing_;
};
