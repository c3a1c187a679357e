# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
#
# Run at every build of jobcheck (jobcheck/CMakeLists.txt): writes the unit that defines what
# `jobcheck --version` tells (jobcheck/build_facts.hpp) to OUTPUT, and the commit's text alone to
# OUTPUT.commit, each only when it changes, so that a build of the same commit relinks nothing.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DPRODUCT=... -DVERSION=... -DBUILD_NAME=...
#         [-DCOMMIT=TEXT] -P build_facts.cmake
#
# COMMIT, when given (a build from sources without their git history, as the second build of
# the reproducibility check), is taken as it is; else git tells the commit of SOURCE_DIR.
if(NOT "${COMMIT}" STREQUAL "")
  set(commit "${COMMIT}")
else()
  set(commit "unknown: the sources are no git checkout")
  execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --show-toplevel HEAD
                  OUTPUT_VARIABLE answer RESULT_VARIABLE failed ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" answer "${answer}")
  list(LENGTH answer parts)
  # A folder inside some other checkout (a copy of the sources in a scratch folder) is not one.
  if(NOT failed AND parts EQUAL 2)
    list(GET answer 0 top)
    list(GET answer 1 id)
    file(REAL_PATH "${SOURCE_DIR}" source_real)
    file(REAL_PATH "${top}" top_real)
    if(top_real STREQUAL source_real)
      set(commit "${id}")
      execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                      OUTPUT_VARIABLE changes ERROR_QUIET)
      if(NOT changes STREQUAL "")
        string(APPEND commit ", with local changes")
      endif()
    endif()
  endif()
endif()

function(c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()
c_string(product "${PRODUCT}")
c_string(version "${VERSION}")
c_string(build "${BUILD_NAME}")
c_string(commit_literal "${commit}")

set(unit "// Written by cmake/build_facts.cmake at each build.
#include \"jobcheck/build_facts.hpp\"

const char programs_name[] = ${product};
const char programs_version[] = ${version};
const char build_name[] = ${build};
const char build_commit[] = ${commit_literal};
")
function(write_if_changed file content)
  set(old "")
  if(EXISTS "${file}")
    file(READ "${file}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${file}" "${content}")
  endif()
endfunction()
write_if_changed("${OUTPUT}" "${unit}")
write_if_changed("${OUTPUT}.commit" "${commit}")
