# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The presenter's end-to-end tests: the Windows build under Wine (with Xvfb) in the Windows tree,
# the Linux build in a real terminal (tmux) in the host tree.
set(PRESENTER_E2E ${CMAKE_CURRENT_LIST_DIR}/presenter)
if(WIN32)
  foreach(scenario closes hangs wave order)
    add_test(NAME presenter_wine_${scenario}
             COMMAND bash ${PRESENTER_E2E}/wine.sh ${scenario} ${CMAKE_SOURCE_DIR}
                     $<TARGET_FILE:showstop> $<TARGET_FILE:presenter_player> 51)
    # The tests share a Wine prefix of this build tree, which each one starts afresh: one at a
    # time. The prefix is made by the first run.
    set_tests_properties(presenter_wine_${scenario} PROPERTIES
                         RESOURCE_LOCK presenter_wine_desktop TIMEOUT 240
                         ENVIRONMENT PRESENTER_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-presenter-e2e)
  endforeach()
endif()
if(NOT WIN32)
  foreach(scenario typed skip quiet ended left order)
    add_test(NAME presenter_terminal_${scenario}
             COMMAND bash ${PRESENTER_E2E}/linux.sh ${scenario} $<TARGET_FILE:showstop>)
    set_tests_properties(presenter_terminal_${scenario} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
