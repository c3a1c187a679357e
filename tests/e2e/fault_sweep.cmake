# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Every system call of a run failed in turn, each error kind through the whole run
# (fault_sweep.py, on the fault builds of tests/fixtures/faults.cmake). Under Wine, whose runs
# are slower, every third call; in a sanitizer tree every fourth, for the sanitizers' own cost.
if(NOT WIN32)
  set(sweep_step 1)
  if(WITH_SANITIZERS)
    set(sweep_step 4)
  endif()
  foreach(scenario showstop_wave showstop_player webfetch)
    if(scenario STREQUAL "webfetch")
      set(program fault_webfetch)
    else()
      set(program fault_showstop)
    endif()
    add_test(NAME fault_sweep_${scenario}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/fault_sweep.py --program $<TARGET_FILE:${program}>
              --every ${sweep_step} ${scenario})
    set_tests_properties(fault_sweep_${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
else()
  foreach(scenario showstop_wave webfetch)
    if(scenario STREQUAL "webfetch")
      set(program fault_webfetch)
    else()
      set(program fault_showstop)
    endif()
    add_test(NAME fault_sweep_wine_${scenario}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/fault_sweep.py --program $<TARGET_FILE:${program}>
              --wine --every 3 ${scenario})
    set_tests_properties(fault_sweep_wine_${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()
