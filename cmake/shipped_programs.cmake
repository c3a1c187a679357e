# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The shipped programs. SHIPPED_PROGRAMS (set in the top CMakeLists.txt) is the one list of them:
# the install (and so build/*/ship and the release archives), the size, header, version and
# reproducibility checks all take it. A program is shipped by being named there, with its
# version resource's description given beside its add_executable, and, where it may be larger
# than SHIPPED_SIZE_LIMIT_DEFAULT, its own bound of the stripped Windows program in bytes
# (shipped_programs_small checks it; common/runtime/README.md lists every size measure):
#
#   set_property(TARGET jobcheck PROPERTY SHIPPED_DESCRIPTION "Job checker")
#   set_property(TARGET jobcheck PROPERTY SHIPPED_SIZE_LIMIT 230000)
set(SHIPPED_SIZE_LIMIT_DEFAULT 160000)

# shipped_size_limit(PROGRAM OUT): the program's bound, its SHIPPED_SIZE_LIMIT or the default.
function(shipped_size_limit program out)
  get_target_property(limit ${program} SHIPPED_SIZE_LIMIT)
  if(NOT limit)
    set(limit ${SHIPPED_SIZE_LIMIT_DEFAULT})
  endif()
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# How the Windows programs are linked: terminal-server aware, address space layout randomization
# and data execution prevention, the subsystem version of Windows XP, and no link time stamp.
set(SHIPPED_WINDOWS_LINK_OPTIONS
  -Wl,--tsaware
  -Wl,--dynamicbase -Wl,--nxcompat
  -Wl,--major-subsystem-version,5 -Wl,--minor-subsystem-version,1
  -Wl,--no-insert-timestamp)

# The shipped programs' link maps, in the build tree.
set(SHIPPED_LINK_MAP_DIR ${CMAKE_BINARY_DIR}/link_maps)
file(MAKE_DIRECTORY ${SHIPPED_LINK_MAP_DIR})

# The shipped programs' code is compiled without exceptions and run-time type information: it
# has no throw, try or catch, and no dynamic_cast or typeid, and a failure of the C++ runtime
# ends the program quietly either way (common/runtime/quiet_failure*). Its local statics are
# made without the thread-safe guard, as the programs run one thread: the guard is what links
# the runtime's exception handling into the Windows programs (about 42 KB each). Every target
# of the project that a shipped program links takes the options, the rooms of common/
# included; the tests link those same libraries.
set(SHIPPED_CODE_OPTIONS -fno-exceptions -fno-threadsafe-statics)
# A sanitizer tree, whose programs are not the shipped ones, keeps the type information: the
# vptr check of UndefinedBehaviorSanitizer needs it for every class with virtual functions.
if(NOT WITH_SANITIZERS)
  list(APPEND SHIPPED_CODE_OPTIONS -fno-rtti)
endif()

function(compile_as_shipped target)
  get_target_property(done ${target} SHIPPED_CODE)
  if(done)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY SHIPPED_CODE TRUE)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(used ${target} INTERFACE_LINK_LIBRARIES)
  else()
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS ${SHIPPED_CODE_OPTIONS})
    get_target_property(used ${target} LINK_LIBRARIES)
  endif()
  foreach(library IN LISTS used)
    # What a library of headers alone links for its users (cmake/floors.cmake).
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" library "${library}")
    if(TARGET ${library})
      compile_as_shipped(${library})
    endif()
  endforeach()
endfunction()

# One shipped program: the runtime room (the quiet end of a failure), and on Windows the
# version resource and the link options above.
function(ship_program program)
  if(NOT TARGET ${program})
    message(FATAL_ERROR "SHIPPED_PROGRAMS names ${program}, which is no target (add it before the list is used)")
  endif()
  get_target_property(description ${program} SHIPPED_DESCRIPTION)
  if(NOT description)
    message(FATAL_ERROR "shipped program ${program} has no description for its version resource: "
                        "set_property(TARGET ${program} PROPERTY SHIPPED_DESCRIPTION \"...\")")
  endif()
  target_link_libraries(${program} PRIVATE common_runtime)
  compile_as_shipped(${program})
  if(WIN32)
    get_target_property(output_name ${program} OUTPUT_NAME)
    if(NOT output_name)
      set(output_name ${program})
    endif()
    set(VERSION_FILE_DESCRIPTION "${description}")
    set(VERSION_INTERNAL_NAME "${output_name}")
    set(VERSION_ORIGINAL_FILENAME "${output_name}${CMAKE_EXECUTABLE_SUFFIX}")
    configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_BINARY_DIR}/version/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/version/${program}.rc)
    # The link map says which archive members went in (tests/shipping/runtime_members.py).
    target_link_options(${program} PRIVATE ${SHIPPED_WINDOWS_LINK_OPTIONS}
                        -Wl,-Map=${SHIPPED_LINK_MAP_DIR}/${program}.map)
  else()
    # The build id is a hash over the whole linked file, debug information and its folder names
    # included: without it, builds of one commit in two folders give the same stripped program.
    # The link map names what the link took of the toolchain (the Linux notices and SBOM).
    target_link_options(${program} PRIVATE -Wl,--build-id=none
                        -Wl,-Map=${SHIPPED_LINK_MAP_DIR}/${program}.map)
  endif()
endfunction()

foreach(program IN LISTS SHIPPED_PROGRAMS)
  ship_program(${program})
endforeach()

# `cmake --install TREE --strip --prefix DIR` puts the shipped programs, stripped, in DIR
# (scripts/build.sh makes build/*/ship). The strip writes the Windows programs' COFF time stamp
# anew; it takes SOURCE_DATE_EPOCH, which the install sets to the time of the source tree's last
# commit unless it is given, so that two builds of one commit give the same bytes.
install(CODE "set(SHIP_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/source_date_epoch.cmake)
install(TARGETS ${SHIPPED_PROGRAMS} RUNTIME DESTINATION .)
