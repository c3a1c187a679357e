// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The terminal's cells and the escape sequences that draw them.
#include "common/console/terminal_screen_posix.hpp"

#include <algorithm>

#include "common/text/cp437.hpp"

namespace {

// Windows colour bits blue 1, green 2, red 4 as the ANSI colour number (red 1, green 2, blue 4).
int ansi_colour(int windows_colour) {
  return ((windows_colour & 1) != 0 ? 4 : 0) | (windows_colour & 2) | ((windows_colour & 4) != 0 ? 1 : 0);
}

console_size usable(console_size size) {
  return {std::max(size.columns, 1), std::max(size.rows, 1)};
}

}  // namespace

text sgr_of_attribute(uint8_t attribute) {
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4;
  const int fg = ((foreground & 8) != 0 ? 90 : 30) + ansi_colour(foreground);
  const int bg = ((background & 8) != 0 ? 100 : 40) + ansi_colour(background);
  return "\x1b[0;" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

text cursor_position_sequence(console_position at) {
  return "\x1b[" + std::to_string(at.row + 1) + ";" + std::to_string(at.column + 1) + "H";
}

freed_row_fill freed_row_fill_for(const char* term) {
  if (term == nullptr) return freed_row_fill::spaces;
  const text name = term;
  for (const char* family : {"xterm", "tmux", "linux"}) {
    const text prefix = family;
    if (name.compare(0, prefix.size(), prefix) == 0) return freed_row_fill::by_the_scroll;
  }
  return freed_row_fill::spaces;
}

terminal_screen::terminal_screen(console_size size, console_position cursor, freed_row_fill fill)
    : size_(usable(size)),
      cursor_(cursor),
      cells_(static_cast<size_t>(size_.columns) * static_cast<size_t>(size_.rows),
             screen_cell{' ', 7}),
      fill_(fill) {
  cursor_.column = std::clamp(cursor_.column, 0, size_.columns - 1);
  cursor_.row = std::clamp(cursor_.row, 0, size_.rows - 1);
}

terminal_screen::terminal_screen(console_size size, freed_row_fill fill)
    : terminal_screen(size, {0, 0}, fill) {
  cursor_known_ = false;
}

void terminal_screen::cursor_found(console_position at) {
  set_cursor(at);
  cursor_known_ = true;
  drawn_cursor_ = cursor_;
  drawn_cursor_known_ = true;
}

size_t terminal_screen::index(int column, int row) const {
  int stored_row = top_row_ + row;
  if (stored_row >= size_.rows) stored_row -= size_.rows;
  return static_cast<size_t>(stored_row) * static_cast<size_t>(size_.columns) +
         static_cast<size_t>(column);
}

void terminal_screen::resize(console_size size) {
  size = usable(size);
  if (size.columns == size_.columns && size.rows == size_.rows) return;
  std::vector<screen_cell> cells(static_cast<size_t>(size.columns) * static_cast<size_t>(size.rows),
                                 screen_cell{' ', 7});
  for (int row = 0; row < std::min(size.rows, size_.rows); ++row) {
    for (int column = 0; column < std::min(size.columns, size_.columns); ++column) {
      cells[static_cast<size_t>(row) * static_cast<size_t>(size.columns) +
            static_cast<size_t>(column)] = cells_[index(column, row)];
    }
  }
  cells_.swap(cells);
  top_row_ = 0;
  size_ = size;
  cursor_.column = std::min(cursor_.column, size_.columns - 1);
  cursor_.row = std::min(cursor_.row, size_.rows - 1);
  drawn_cursor_known_ = false;
}

void terminal_screen::draw_colours(int attribute) {
  if (attribute == drawn_attribute_) return;
  drawing_ += attribute == terminal_colours ? text("\x1b[0m")
                                            : sgr_of_attribute(static_cast<uint8_t>(attribute));
  drawn_attribute_ = attribute;
}

void terminal_screen::draw_cursor(console_position at) {
  if (drawn_cursor_known_ && drawn_cursor_.column == at.column && drawn_cursor_.row == at.row) {
    return;
  }
  drawing_ += cursor_position_sequence(at);
  drawn_cursor_ = at;
  drawn_cursor_known_ = true;
}

void terminal_screen::set_cursor(console_position at) {
  cursor_.column = std::clamp(at.column, 0, size_.columns - 1);
  cursor_.row = std::clamp(at.row, 0, size_.rows - 1);
}

void terminal_screen::set_attribute(uint8_t attribute) { attribute_ = attribute; }

void terminal_screen::write_cells(console_position at, const text& bytes, uint8_t attribute) {
  if (at.row < 0 || at.row >= size_.rows || at.column < 0 || at.column >= size_.columns) return;
  const size_t count = std::min(bytes.size(), static_cast<size_t>(size_.columns - at.column));
  if (count == 0) return;
  draw_cursor(at);
  draw_colours(attribute);
  screen_cell* cell = &cells_[index(at.column, at.row)];
  for (size_t i = 0; i < count; ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    cell[i] = {byte, attribute};
    // Printable ASCII is its own glyph: the common case, without a table look-up.
    if (byte >= 0x20 && byte < 0x7F) {
      drawing_ += static_cast<char>(byte);
    } else {
      drawing_ += cp437_glyph(byte);
    }
  }
  const int end_column = at.column + static_cast<int>(count);
  // Past the last column the terminal waits to wrap; only a fresh position is sure then.
  drawn_cursor_known_ = end_column < size_.columns;
  drawn_cursor_ = {end_column, at.row};
}

void terminal_screen::scroll_up(uint8_t fill_attribute) {
  const size_t columns = static_cast<size_t>(size_.columns);
  // The rows are a ring: the top row's storage becomes the freed bottom row.
  const auto freed_row = cells_.begin() + static_cast<std::ptrdiff_t>(index(0, 0));
  std::fill(freed_row, freed_row + static_cast<std::ptrdiff_t>(columns),
            screen_cell{' ', fill_attribute});
  top_row_ = top_row_ + 1 == size_.rows ? 0 : top_row_ + 1;

  // The model's rows are the whole screen, so the terminal's own scroll moves the same rows:
  // a line feed on the bottom row, from any column of it. The fill colours go first: a
  // terminal that erases in the current background clears the freed row in them.
  const int bottom = size_.rows - 1;
  if (!drawn_cursor_known_ || drawn_cursor_.row != bottom) draw_cursor({0, bottom});
  draw_colours(fill_attribute);
  // CR after the line feed: the left column whether or not the terminal adds a CR itself.
  drawing_ += "\n\r";
  // The freed row's cells are spaces in the fill colours: the scroll cleared them so, or they
  // are written out, followed by CR, which ends the wait to wrap at the last column.
  if (fill_ == freed_row_fill::spaces) {
    drawing_.append(columns, ' ');
    drawing_ += '\r';
  }
  drawn_cursor_known_ = true;
  drawn_cursor_ = {0, bottom};
}

text terminal_screen::take_drawing() {
  if (cursor_known_) draw_cursor(cursor_);
  draw_colours(attribute_);
  // A copy, so that the drawing keeps its room for the next operation.
  text out = drawing_;
  drawing_.clear();
  return out;
}
