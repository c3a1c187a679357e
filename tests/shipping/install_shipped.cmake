# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# cmake -DTREE=BUILD_TREE -DPREFIX=DIR -P install_shipped.cmake: the shipped programs, stripped,
# in DIR made afresh, as scripts/build.sh installs them.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${TREE}" --strip --prefix "${PREFIX}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the install of the shipped programs failed")
endif()
