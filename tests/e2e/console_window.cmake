# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The Windows build of the presenter in a real Wine console window (wineconsole, Xvfb): the
# console is in front again after the wait for the player's window, for console titles of every
# length the lookup handles. Each case has an X display and a Wine prefix view of its own.
if(WIN32)
  set(display 81)
  foreach(case wine_title title_253 title_254 title_400)
    add_test(NAME console_window_${case}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/console_window.py
              --showstop $<TARGET_FILE:showstop> --player $<TARGET_FILE:presenter_player>
              --probe $<TARGET_FILE:console_window_probe> --display ${display} ${case})
    set_tests_properties(console_window_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
    math(EXPR display "${display} + 1")
  endforeach()
endif()
