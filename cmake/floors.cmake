# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The floors and their walls. The code is in folders, each one library: the rooms of common/ on
# floor 0, presenter/ and fetcher/ on floor 1, jobcheck/ on floor 2. A folder declares what it
# uses: rooms of common/ and folders of a lower floor, nothing of its own floor above 0. Nothing
# uses jobcheck/ but its tests.
#
# A folder's code sees its own headers and those of what it declares, never what those use in
# turn, and never the source tree as a whole. Headers are reached through the build tree alone:
#
#   <build>/floors/<folder>/headers   a link to each header of the folder, and beside them, under
#                                     their own names (common/time, presenter, ...), the headers
#                                     folders of the folder itself and of what it declares;
#   <build>/floors/<folder>/view      one entry, <folder> (common/console, presenter), a link to
#                                     the headers folder above.
#
# A library has its own view and those of what it declares on its include path, and gives its
# users its own view alone. A header that includes another folder's header finds it beside
# itself first (a quoted include is looked for beside the including file before the include
# path), in what its own folder declares: console.hpp reaches the time room's clock for every
# user of console, and a user of console that does not declare time cannot include time's
# headers itself. An include spelt with "../" is not held by this; tests/tooling/include_names.py
# refuses it.
include_guard(GLOBAL)

set(FLOORS_DIR ${CMAKE_BINARY_DIR}/floors)

# The headers of a folder, under the folder's own name, in the headers folder `headers` of
# another (or of itself).
function(floor_headers_beside headers name of)
  get_filename_component(parent ${headers}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${FLOORS_DIR}/${of}/headers ${headers}/${name} SYMBOLIC)
endfunction()

# floor_library(TARGET FLOOR n [DIRECTORY dir] [OBJECT] [SOURCES extra...] [USES targets...]
#               [SYSTEM_LIBRARIES libraries...])
# The library of one folder (DIRECTORY, the current one by default): its platform's sources
# (platform_sources) and SOURCES, or an interface library for a folder of headers alone; USES
# the libraries of other folders, made before it; SYSTEM_LIBRARIES on Windows.
function(floor_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OBJECT" "FLOOR;DIRECTORY" "SOURCES;USES;SYSTEM_LIBRARIES")
  if(NOT DEFINED arg_DIRECTORY)
    set(arg_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT arg_FLOOR MATCHES "^[0-9]+$")
    message(FATAL_ERROR "floor_library(${target}): FLOOR takes the floor's number")
  endif()
  file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${arg_DIRECTORY})

  # The views, made anew at each configuration: a header added or removed is seen by the
  # glob below, which configures again.
  set(floor ${FLOORS_DIR}/${name})
  file(REMOVE_RECURSE ${floor})
  file(MAKE_DIRECTORY ${floor}/headers)
  file(GLOB headers CONFIGURE_DEPENDS ${arg_DIRECTORY}/*.hpp)
  foreach(header IN LISTS headers)
    get_filename_component(header_name ${header} NAME)
    file(CREATE_LINK ${header} ${floor}/headers/${header_name} SYMBOLIC)
  endforeach()
  floor_headers_beside(${floor}/headers ${name} ${name})
  floor_headers_beside(${floor}/view ${name} ${name})
  foreach(used IN LISTS arg_USES)
    if(NOT TARGET ${used})
      message(FATAL_ERROR "${name} uses ${used}, which is not made before it")
    endif()
    get_target_property(used_name ${used} FLOOR_NAME)
    get_target_property(used_floor ${used} FLOOR)
    if(NOT used_name)
      message(FATAL_ERROR "${name} uses ${used}, which is no folder's library")
    endif()
    if(NOT (used_floor LESS arg_FLOOR OR (used_floor EQUAL 0 AND arg_FLOOR EQUAL 0)))
      message(FATAL_ERROR "${name} (floor ${arg_FLOOR}) uses ${used_name} (floor ${used_floor}): "
                          "a folder uses the rooms of common/ and folders of the floors below it")
    endif()
    floor_headers_beside(${floor}/headers ${used_name} ${used_name})
  endforeach()

  file(GLOB any_source CONFIGURE_DEPENDS ${arg_DIRECTORY}/*.cpp)
  if(NOT any_source AND NOT arg_SOURCES)
    # Headers alone (the seam template): nothing to compile, nothing of its uses to see.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${floor}/view)
    foreach(used IN LISTS arg_USES)
      target_link_libraries(${target} INTERFACE "$<LINK_ONLY:${used}>")
    endforeach()
  else()
    set(sources ${arg_SOURCES})
    if(any_source)
      platform_sources(sources ${arg_DIRECTORY})
      list(APPEND sources ${arg_SOURCES})
    endif()
    if(arg_OBJECT)
      add_library(${target} OBJECT ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${floor}/view)
    # Its users link what it uses, and see none of it.
    target_link_libraries(${target} PRIVATE ${arg_USES})
    target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
  endif()
  if(WIN32 AND arg_SYSTEM_LIBRARIES)
    target_link_libraries(${target} PUBLIC ${arg_SYSTEM_LIBRARIES})
  endif()
  set_target_properties(${target} PROPERTIES FLOOR_NAME ${name} FLOOR ${arg_FLOOR}
                                             FLOOR_USES "${arg_USES}")

  if(BUILD_TESTING)
    # Each header compiled on its own, as a user of the folder sees it: a header that only
    # compiles after another include, or that includes what its folder does not declare, fails
    # the build. The other platform's headers are not compiled here, as its sources are not.
    list(FILTER headers EXCLUDE REGEX "_${OTHER_PLATFORM_SUFFIX}\\.hpp$")
    set(header_units)
    foreach(header IN LISTS headers)
      get_filename_component(header_name ${header} NAME)
      set(unit ${CMAKE_BINARY_DIR}/header_units/${name}/${header_name}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${name}/${header_name}\"\n")
      list(APPEND header_units ${unit})
    endforeach()
    if(header_units)
      add_library(${target}_headers OBJECT ${header_units})
      target_link_libraries(${target}_headers PRIVATE ${target})
      target_compile_options(${target}_headers PRIVATE ${PROJECT_WARNINGS})
    endif()
  endif()
endfunction()

# floor_program(PROGRAM LIBRARY library DESCRIPTION text)
# The folder's program, its main.cpp on the folder's library: main.cpp sees what the library's
# own units see (the views alone: the program links what the library links, in its order).
# DESCRIPTION is the version resource's (cmake/shipped_programs.cmake).
function(floor_program program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LIBRARY;DESCRIPTION" "")
  get_target_property(uses ${arg_LIBRARY} FLOOR_USES)
  add_executable(${program} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${program} PRIVATE ${arg_LIBRARY})
  foreach(used IN LISTS uses)
    target_include_directories(${program} PRIVATE
                               $<TARGET_PROPERTY:${used},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_options(${program} PRIVATE ${PROJECT_WARNINGS})
  set_property(TARGET ${program} PROPERTY SHIPPED_DESCRIPTION "${arg_DESCRIPTION}")
endfunction()
