# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Run by the install before the shipped programs are stripped: SOURCE_DATE_EPOCH, which the strip
# writes as the Windows programs' COFF time stamp, is the commit time of the source tree's HEAD
# unless the environment gives it. Without either the install fails rather than stamp the hour.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C "${SHIP_SOURCE_DIR}" log -1 --format=%ct HEAD
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_result ERROR_QUIET)
  if(NOT git_result EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no commit time for ${SHIP_SOURCE_DIR}: set SOURCE_DATE_EPOCH for the install")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
endif()
