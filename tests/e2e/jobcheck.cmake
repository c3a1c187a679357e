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
# The differential test: jobcheck in one copy of each job folder, the real program in another.
foreach(program showstop webfetch)
  add_test(NAME jobcheck_differential_${program}
    COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/jobcheck_differential.py --jobcheck $<TARGET_FILE:jobcheck>
            --webfetch $<TARGET_FILE:webfetch> --showstop $<TARGET_FILE:showstop>
            ${jobcheck_e2e_flags} ${program})
  set_tests_properties(jobcheck_differential_${program} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
