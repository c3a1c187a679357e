// The presenter's run from start to end.
#pragma once

#include <cstdint>

#include "common/files/files.hpp"
#include "common/text/text.hpp"

// The settings file with the players' commands, relative to the current directory.
extern const text settings_file_name;
// The job file in the current directory: two number lines and the text as read, the cursor
// row as left.
extern const text showstop_job_file_name;
// The pause after each text line, in busy_delay counts.
constexpr int32_t pause_after_line = 100000;

// True while the job file has a text line left to type; a job file that did not open has none.
bool more_job_lines(const input_file& file);

// Plays or starts the media file of the command tail, types the job file, hands the cursor
// row back in it, waits for a key unless skipped, closes the player and stops the sound.
// Always 0.
int showstop_main();
