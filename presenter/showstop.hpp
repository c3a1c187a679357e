// The presenter's run from start to end.
#pragma once

#include "common/text.hpp"

// The settings file with the players' commands, relative to the current directory.
extern const text settings_file_name;
// The job file in the current directory: two number lines and the text as read, the cursor
// row as left.
extern const text showstop_job_file_name;

// Plays or starts the media file of the command tail, types the job file, hands the cursor
// row back in it, waits for a key unless skipped, closes the player and stops the sound.
// Always 0.
int showstop_main();
