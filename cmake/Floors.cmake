# Floors: the code is a stack of libraries, each built from a few folders. A library's only
# include root is a folder of the build tree holding links to its own folders, and it sees the
# floors below through the roots they pass on. An include that reaches up the stack does not
# compile, so the layering holds without a review catching it; "engine/core/Log.h" is still
# spelled the same everywhere.

set(HOMESTEAD_FLOOR_LINKS "${CMAKE_BINARY_DIR}/floors")
set_property(GLOBAL PROPERTY HOMESTEAD_FLOORS "")

# Makes ${HOMESTEAD_FLOOR_LINKS}/NAME hold one link per path of PATHS (folders or single
# files of the source tree, at the same relative path) and nothing else: a link left from
# an earlier configuration would let a floor see what it no longer owns.
function(homestead_floor_root name)
  set(root "${HOMESTEAD_FLOOR_LINKS}/${name}")
  set(wanted "")
  foreach(path ${ARGN})
    set(link "${root}/${path}")
    list(APPEND wanted "${link}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(IS_SYMLINK "${link}")
      file(READ_SYMLINK "${link}" target)
      if(NOT target STREQUAL "${CMAKE_SOURCE_DIR}/${path}")
        file(REMOVE "${link}")
      endif()
    endif()
    if(NOT IS_SYMLINK "${link}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${path}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  # Links sit one or two levels down ("app", "engine/core"); only real folders of the root
  # are looked into, never a link into the source tree.
  file(GLOB top LIST_DIRECTORIES true "${root}/*")
  foreach(entry ${top})
    set(entries "${entry}")
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
      file(GLOB entries LIST_DIRECTORIES true "${entry}/*")
    endif()
    foreach(link ${entries})
      if(IS_SYMLINK "${link}" AND NOT link IN_LIST wanted)
        file(REMOVE "${link}")
      endif()
    endforeach()
  endforeach()
endfunction()

# homestead_floor(NAME PATH... [EXCLUDE REGEX]): a static library from every source file
# under PATHS (folders, searched recursively, or single files), standing on the floor declared
# before it. EXCLUDE drops the sources whose path matches.
function(homestead_floor name)
  cmake_parse_arguments(F "" "EXCLUDE" "" ${ARGN})
  homestead_floor_root(${name} ${F_UNPARSED_ARGUMENTS})
  set(sources "")
  foreach(path ${F_UNPARSED_ARGUMENTS})
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${path}")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${path}/*.cpp")
      list(APPEND sources ${found})
    elseif(path MATCHES "\\.cpp$")
      list(APPEND sources "${CMAKE_SOURCE_DIR}/${path}")
    endif()
  endforeach()
  if(F_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${F_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${HOMESTEAD_FLOOR_LINKS}/${name}")
  get_property(floors GLOBAL PROPERTY HOMESTEAD_FLOORS)
  if(floors)
    list(GET floors -1 below)
    target_link_libraries(${name} PUBLIC ${below})
  endif()
  homestead_pch(${name})
  set_property(GLOBAL APPEND PROPERTY HOMESTEAD_FLOORS ${name})
  set_property(GLOBAL PROPERTY HOMESTEAD_FLOOR_PATHS_${name} ${F_UNPARSED_ARGUMENTS})
endfunction()

# Every folder of engine/ and every source file beside them must stand on some floor: a folder
# on none would be left out of the build, and its includes of no one's checking.
function(homestead_check_floors)
  get_property(floors GLOBAL PROPERTY HOMESTEAD_FLOORS)
  set(placed "")
  foreach(floor ${floors})
    get_property(paths GLOBAL PROPERTY HOMESTEAD_FLOOR_PATHS_${floor})
    list(APPEND placed ${paths})
  endforeach()
  file(GLOB entries RELATIVE "${CMAKE_SOURCE_DIR}" LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/engine/*")
  foreach(entry ${entries})
    if((IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${entry}" OR entry MATCHES "\\.(cpp|h)$")
       AND NOT entry IN_LIST placed)
      message(FATAL_ERROR "${entry} stands on no floor: add it to the floors in CMakeLists.txt "
                          "(docs/architecture.md, \"Layers\", says how)")
    endif()
  endforeach()
endfunction()

# One test per pair of neighbouring floors: a header of the upper floor must not be found from
# the lower one, and must be found from the upper one (so the failure is the floor's, not a
# misspelt probe). Only the preprocessor runs.
function(homestead_floor_probes)
  get_property(floors GLOBAL PROPERTY HOMESTEAD_FLOORS)
  list(LENGTH floors count)
  math(EXPR last "${count} - 1")
  set(roots "")
  foreach(i RANGE 0 ${last})
    list(GET floors ${i} floor)
    list(APPEND roots "${HOMESTEAD_FLOOR_LINKS}/${floor}")
    if(i EQUAL 0)
      set(below_roots "${roots}")
      set(below "${floor}")
      continue()
    endif()
    get_property(paths GLOBAL PROPERTY HOMESTEAD_FLOOR_PATHS_${floor})
    list(GET paths 0 first)
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${first}")
      file(GLOB_RECURSE headers RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${first}/*.h")
    else()
      list(FILTER paths INCLUDE REGEX "\\.h$")
      set(headers ${paths})
    endif()
    list(SORT headers)
    list(GET headers 0 header)
    add_test(NAME "Floors.${below}CannotInclude_${floor}"
             COMMAND ${CMAKE_COMMAND} "-DCXX=${CMAKE_CXX_COMPILER}" "-DHEADER=${header}"
                     "-DBELOW=${below_roots}" "-DABOVE=${roots}"
                     "-DWORK=${HOMESTEAD_FLOOR_LINKS}/probes/${floor}"
                     -P "${CMAKE_SOURCE_DIR}/cmake/FloorProbe.cmake")
    set(below_roots "${roots}")
    set(below "${floor}")
  endforeach()
endfunction()
