// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A Windows command line split into a program name and its arguments, by the rules that
// Windows programs use for their command lines, so that a command meant for WinExec can be
// started without a shell.
#pragma once

#include <vector>

#include "common/text/text.hpp"

// The program name first: up to the next double quote when the line begins with one, else up
// to the first space or TAB. Then the arguments: separated by spaces and TABs outside double
// quotes; 2n backslashes before a double quote give n backslashes and the quote opens or closes
// a quoted part, 2n+1 give n backslashes and a literal quote; "" inside a quoted part is a
// literal quote; other backslashes stand for themselves. An empty line gives no words.
std::vector<text> split_into_arguments(const text& line);
