// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A model of a terminal's cells, and the escape sequences that make the terminal show what the
// model holds. The POSIX console device feeds the model one console operation at a time and
// sends the drawing of all of them when the program is about to pause, in one piece.
// Sequences used: CUP (ESC [ row ; column H), SGR (ESC [ 0 ; fg ; bg m, or ESC [ 0 m for the
// terminal's own colours), CR, a line feed on the bottom row to scroll, and spaces in the fill
// colours for the freed row where the scroll itself does not give them (see freed_row_fill).
#pragma once

#include <cstdint>
#include <vector>

#include "common/console/console.hpp"
#include "common/text/text.hpp"

// The SGR sequence of a console attribute: Windows colour bits (blue 1, green 2, red 4,
// intensity 8; background in the high half) as ANSI colours 30-37/90-97 on 40-47/100-107.
text sgr_of_attribute(uint8_t attribute);
// The cursor positioning sequence (the terminal counts from 1).
text cursor_position_sequence(console_position at);

// How the freed row of a scroll gets its fill colours. Terminals that erase in the current
// background (xterm and its kin, tmux, the Linux text console) clear the row that their line
// feed frees in the colours set before it: nothing more to draw. Others (GNU screen) clear it
// in their own colours and need the row written out as spaces.
enum class freed_row_fill { by_the_scroll, spaces };

// The fill that the terminal of this TERM value shows right: by the scroll only for the families
// known to erase in the current background, spaces for every other (and for an unknown or
// missing TERM).
freed_row_fill freed_row_fill_for(const char* term);

class terminal_screen {
 public:
  // The terminal's cursor stands at `cursor`.
  terminal_screen(console_size size, console_position cursor,
                  freed_row_fill fill = freed_row_fill::spaces);
  // The terminal's cursor is not known yet: no drawing places it until cursor_found.
  terminal_screen(console_size size, freed_row_fill fill);
  // The terminal said where its cursor stands: the model's cursor is there, and drawn.
  void cursor_found(console_position at);
  // Bytes of drawing waiting for take_drawing.
  size_t drawing_size() const { return drawing_.size(); }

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
  bool cursor_known_ = true;
  freed_row_fill fill_;
  text drawing_;
};
