# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The real console in a tmux pane: colours, code-page glyphs, wrapping, scrolling, raw keys and,
# on Linux, the terminal's mode after the program ends. The Windows build runs under Wine.
if(WIN32)
  set(console_e2e_name console_terminal_wine)
  set(console_e2e_flags --wine)
else()
  set(console_e2e_name console_terminal)
  set(console_e2e_flags)
endif()
add_test(NAME ${console_e2e_name}
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/console_terminal.py
                 ${console_e2e_flags} $<TARGET_FILE:console_probe>)
set_tests_properties(${console_e2e_name} PROPERTIES TIMEOUT 120)
