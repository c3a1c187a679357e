// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Forced into every file of the Windows tree by the top CMakeLists.txt. README.md here lists the
// library's internal names this rests on, and what tells you that a toolchain broke it.
//
// libstdc++ declares the members of std::string as instantiated in the library's own object
// (extern template), so that a program links that whole object, 33 KB, however few members it
// uses. The library's own switch for this, _GLIBCXX_EXTERN_TEMPLATE, set to -1 (as its
// assertion mode does), leaves std::string's members to be compiled where they are used and
// keeps every other extern template of the library as it is.
#pragma once
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
