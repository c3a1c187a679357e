# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# jobcheck end to end: the real program in job folders (both builds), with no connection made
# to a listening server (own namespaces, root), no player started and the terminal left alone
# (Linux build), and the console's width (Windows build under Wine, in tmux).
set(JOBCHECK_E2E_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/jobcheck_e2e.py)
if(WIN32)
  set(JOBCHECK_E2E_SCENARIOS folders no_connection console)
  set(jobcheck_e2e_flags --wine)
else()
  set(JOBCHECK_E2E_SCENARIOS folders no_connection no_program terminal)
  set(jobcheck_e2e_flags)
endif()
foreach(scenario ${JOBCHECK_E2E_SCENARIOS})
  add_test(NAME jobcheck_e2e_${scenario}
    COMMAND python3 ${JOBCHECK_E2E_SCRIPT} --jobcheck $<TARGET_FILE:jobcheck>
            --webfetch $<TARGET_FILE:webfetch> --showstop $<TARGET_FILE:showstop>
            --programs-version ${PROJECT_VERSION} --source ${CMAKE_SOURCE_DIR}
            ${jobcheck_e2e_flags} ${scenario})
  set_tests_properties(jobcheck_e2e_${scenario} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endforeach()
# The differential test: jobcheck in one copy of each job folder, the real program in another;
# the folders of its table, and a short draw of folders from a new seed each run (printed; a
# longer draw by hand: --count N --seed S). Each draw takes well under a minute; a folder under
# Wine costs about twice as much.
if(WIN32)
  set(jobcheck_drawn_showstop 12)
  set(jobcheck_drawn_webfetch 24)
else()
  set(jobcheck_drawn_showstop 24)
  set(jobcheck_drawn_webfetch 48)
endif()
foreach(program showstop webfetch)
  set(jobcheck_differential python3 ${CMAKE_CURRENT_LIST_DIR}/jobcheck_differential.py
      --jobcheck $<TARGET_FILE:jobcheck> --webfetch $<TARGET_FILE:webfetch>
      --showstop $<TARGET_FILE:showstop> ${jobcheck_e2e_flags})
  add_test(NAME jobcheck_differential_${program} COMMAND ${jobcheck_differential} ${program})
  add_test(NAME jobcheck_differential_drawn_${program}
    COMMAND ${jobcheck_differential} --count ${jobcheck_drawn_${program}} ${program})
  set_tests_properties(jobcheck_differential_${program} jobcheck_differential_drawn_${program}
    PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
