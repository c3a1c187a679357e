# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The pieces the end-to-end scripts share: reports, requirements, the re-run in namespaces and
# the webfetch runner. Plain Python, checked once, in the host tree.
if(NOT WIN32)
  add_test(NAME e2e_support
           COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/e2e_support_test.py)
  set_tests_properties(e2e_support PROPERTIES TIMEOUT 120)
endif()
