# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The programs a tree's builds and tests run, from the one table of them in
# scripts/install-deps.sh, which installs their packages. A missing one stops the configuration
# with its package named, instead of a test failing later on a machine that lacks it. The table
# is read by programs_of (scripts/lib/require-programs.sh), which the scripts use too.

# require_programs(SCOPE...): every program of the table in one of the scopes must be found.
function(require_programs)
  execute_process(
    COMMAND bash -c "source \"$0\" && programs_of \"$@\""
            ${CMAKE_SOURCE_DIR}/scripts/lib/require-programs.sh ${ARGN}
    OUTPUT_VARIABLE rows
    ERROR_VARIABLE failure
    RESULT_VARIABLE result)
  if(failure OR NOT result EQUAL 0)
    message(FATAL_ERROR "The table of required programs could not be read (bash, package bash, "
                        "reads it): ${result}\n${failure}")
  endif()
  string(REPLACE "\n" ";" rows "${rows}")
  set(missing)
  foreach(row IN LISTS rows)
    # PROGRAM PACKAGE WHAT FOR
    if(NOT row MATCHES "^([^ ]+) ([^ ]+) (.*)$")
      continue()
    endif()
    set(program ${CMAKE_MATCH_1})
    set(package ${CMAKE_MATCH_2})
    set(purpose ${CMAKE_MATCH_3})
    string(MAKE_C_IDENTIFIER "PROGRAM_${program}" variable)
    find_program(${variable} ${program})
    if(NOT ${variable})
      list(APPEND missing "  ${program} (package ${package}): ${purpose}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "\n" missing_lines)
    message(FATAL_ERROR "Programs this tree's builds and tests run are missing:\n${missing_lines}\n"
                        "Install them with: bash scripts/install-deps.sh (as root)")
  endif()
endfunction()
