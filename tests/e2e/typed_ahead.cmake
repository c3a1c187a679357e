# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Input typed ahead of the Linux programs in a real terminal (tmux): webfetch leaves it to the
# next program, showstop takes it as its keys; the terminal's mode after both.
find_program(TMUX_PROGRAM tmux)
find_package(Python3 COMPONENTS Interpreter)
if(NOT WIN32 AND TMUX_PROGRAM AND Python3_Interpreter_FOUND AND TARGET webfetch AND TARGET showstop)
  add_test(NAME terminal_typed_ahead
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/typed_ahead.py
                   $<TARGET_FILE:webfetch> $<TARGET_FILE:showstop>)
  set_tests_properties(terminal_typed_ahead PROPERTIES TIMEOUT 120)
endif()
