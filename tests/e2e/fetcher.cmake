# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# webfetch end to end: real HTTP servers on loopback, each scenario in a network, UTS and mount
# namespace of its own (needs root). The Windows build runs under Wine.
set(FETCHER_E2E_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/fetcher_e2e.py)
set(FETCHER_E2E_SCENARIOS
  python_server nginx scripted silent_peer own_address loopback_only failures missing_job)
foreach(scenario ${FETCHER_E2E_SCENARIOS})
  set(test_name fetcher_e2e_${scenario})
  if(WIN32)
    add_test(NAME ${test_name}
      COMMAND python3 ${FETCHER_E2E_SCRIPT} --program $<TARGET_FILE:webfetch> --wine ${scenario})
  else()
    add_test(NAME ${test_name}
      COMMAND python3 ${FETCHER_E2E_SCRIPT} --program $<TARGET_FILE:webfetch> ${scenario})
  endif()
  set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endforeach()
