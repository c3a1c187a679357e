# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Fault injection on the real programs (the Linux build): full disks, read-only files and folders, files held by
# another process, garbage job and settings files, misbehaving HTTP servers. Each scenario runs in
# namespaces of its own and needs root (skipped otherwise). In a sanitizer tree the memory bounds
# are scaled for the sanitizers' own memory.
if(NOT WIN32)
  set(RELIABILITY_SCENARIOS
    presenter_full_disk presenter_read_only presenter_held_files presenter_job_files
    presenter_settings_garbage
    fetcher_servers fetcher_full_disk fetcher_read_only fetcher_held_files fetcher_job_files)
  set(reliability_flags)
  if(WITH_SANITIZERS)
    set(reliability_flags --sanitized)
  endif()
  foreach(scenario ${RELIABILITY_SCENARIOS})
    add_test(NAME reliability_${scenario}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/reliability_e2e.py
              --showstop $<TARGET_FILE:showstop> --webfetch $<TARGET_FILE:webfetch>
              ${reliability_flags} ${scenario})
    set_tests_properties(reliability_${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()

# The Windows build of the presenter under Wine with an X display of its own: a player that never
# answers the close request, and a close log that cannot be written.
if(WIN32)
  set(display 91)
  foreach(scenario hung_player close_log_full_disk close_log_read_only)
    add_test(NAME reliability_wine_${scenario}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/reliability_wine.py
              --showstop $<TARGET_FILE:showstop> --player $<TARGET_FILE:presenter_player>
              --display ${display} ${scenario})
    set_tests_properties(reliability_wine_${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
    math(EXPR display "${display} + 1")
  endforeach()
endif()

# Both Windows programs under Wine: the faults that can be made there too.
if(WIN32)
  foreach(scenario fetcher_servers fetcher_full_disk fetcher_job_files fetcher_held_files
                   presenter_full_disk presenter_job_files presenter_settings_garbage
                   presenter_held_files)
    add_test(NAME reliability_wine_${scenario}
      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/reliability_e2e.py
              --showstop $<TARGET_FILE:showstop> --webfetch $<TARGET_FILE:webfetch>
              --wine --holder $<TARGET_FILE:reliability_holder> ${scenario})
    set_tests_properties(reliability_wine_${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()
