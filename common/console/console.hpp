// The console: text put straight into the cells of the screen buffer in the current colours,
// nothing interpreted; raw key input; the cursor row. Without a console every operation here
// has no effect, cursor_row gives 1 and wait_key returns at once.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

void console_colour(int foreground, int background);
void console_write(const text& bytes);
void console_newline();
int cursor_row();

// The next key: one byte for a character, or the two bytes 0 and the scan code for a key
// without a character or a key pressed with Alt; empty text when no key is waiting.
text poll_key();
// Shows what the console operations drew and the device still holds (the POSIX terminal holds
// its drawing; Windows writes each operation at once). Called when the program is about to
// pause, so that everything drawn is on the screen during the pause.
void console_before_pause();
// Pauses 1 ms and polls until a key comes, and gives it.
text wait_key();
