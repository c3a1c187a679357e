# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The Linux showstop's keys on a pseudo-terminal that misbehaves: /dev/tty that cannot be
# opened, a terminal that never answers the cursor question.
find_package(Python3 COMPONENTS Interpreter)
if(NOT WIN32 AND Python3_Interpreter_FOUND AND TARGET showstop AND TARGET tty_open_failure)
  add_test(NAME terminal_faults
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/terminal_faults.py
                   $<TARGET_FILE:showstop> $<TARGET_FILE:tty_open_failure>)
  set_tests_properties(terminal_faults PROPERTIES TIMEOUT 120)
endif()
