// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// How wide jobcheck's own lines may be: the console or terminal each of its streams goes to.
#pragma once

enum class output_stream { standard_output, standard_error };

// The columns of the console or terminal the stream goes to (Windows: its screen buffer); 0
// when it goes to none (a pipe, a file). Only asks: the console's modes and content stay as
// they are.
int console_columns_of(output_stream stream);
