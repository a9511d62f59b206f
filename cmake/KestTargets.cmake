# The four kinds of target in this project. All of them take:
#
#   SOURCES <files>          a .qrc file is compiled in
#   DEPENDS <targets>        each must already exist, which is what rules out a cycle
#   PRIVATE_DEPENDS <targets>  the same, for what the public headers do not use
#   ALWAYS_OPTIMIZE          for pixel loops that would be too slow to test in a Debug build
#
# Every target gets the precompiled header that fits its dependencies, and moc if it uses Qt.

include(GoogleTest)
include(cmake/KestPrecompiledHeaders.cmake)

# The build tree has the launcher on top and everything else in KSO_DATA. An installation follows
# GNUInstallDirs: the launcher in bin, the other programs and the private libraries in lib/kest,
# the data in share/kest. Each finds the others by relative paths, so either tree may be moved.
include(GNUInstallDirs)
set(KEST_DATA_FOLDER KSO_DATA)
set(KEST_DATA_BUILD_DIR ${PROJECT_BINARY_DIR}/${KEST_DATA_FOLDER})
set(KEST_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/kest)
set(KEST_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kest)
set(KEST_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kest)
file(RELATIVE_PATH KEST_DATA_FROM_PROGRAMS /${KEST_INSTALL_PROGRAM_DIR} /${KEST_INSTALL_DATA_DIR})
file(RELATIVE_PATH KEST_LAUNCHER_FROM_PROGRAMS /${KEST_INSTALL_PROGRAM_DIR} /${CMAKE_INSTALL_BINDIR})
file(RELATIVE_PATH _kest_programs_from_launcher /${CMAKE_INSTALL_BINDIR} /${KEST_INSTALL_PROGRAM_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# kest_add_library(<name> [SHARED [TEST_ONLY]] ...)
# Static unless SHARED. A TEST_ONLY shared library goes to tests/bin and is not installed.
function(kest_add_library name)
  cmake_parse_arguments(arg "SHARED;TEST_ONLY" "" "" ${ARGN})
  if(NOT arg_SHARED)
    add_library(${name} STATIC)
  else()
    add_library(${name} SHARED)
    target_link_options(${name} PRIVATE $<$<NOT:$<OR:$<BOOL:${KEST_SANITIZE}>,$<BOOL:${KEST_FUZZ}>>>:LINKER:--no-undefined>)
    if(arg_TEST_ONLY)
      _kest_place(${name} tests/bin)
    else()
      _kest_deliver(${name} ${KEST_DATA_FOLDER})
    endif()
  endif()
  _kest_set_up(${name} ${arg_UNPARSED_ARGUMENTS})
endfunction()

# kest_add_program(<name> [INSTALL_IN <folder>] ...)
# With INSTALL_IN a deliverable: "." is the launcher's place (bin when installed),
# ${KEST_DATA_FOLDER} that of the other programs (lib/kest). Without, a tool in tests/bin.
function(kest_add_program name)
  cmake_parse_arguments(arg "" "INSTALL_IN" "" ${ARGN})
  add_executable(${name})
  if(arg_INSTALL_IN)
    _kest_deliver(${name} ${arg_INSTALL_IN})
  else()
    _kest_place(${name} tests/bin)
  endif()
  _kest_set_up(${name} ${arg_UNPARSED_ARGUMENTS})
endfunction()

# kest_add_test(<name>_test [QT | DISPLAY] [TIMEOUT <seconds>] [NEEDS <targets>] ...)
# A GoogleTest program whose cases each run as a process, labelled with their top folder. The
# target tests_<label> builds the label's programs and what they need, which is all that
# `./test <label>` builds: whatever a test loads, starts or reads belongs in NEEDS, or in the
# dependencies of the support library that provides it.
# QT provides a QApplication on the offscreen platform, DISPLAY one on an Xvfb of its own.
# NEEDS names what the test loads or starts at run time.
function(kest_add_test name)
  cmake_parse_arguments(arg "QT;DISPLAY" "TIMEOUT" "NEEDS" ${ARGN})
  if(arg_DISPLAY)
    set(main kest_test_main_display)
  elseif(arg_QT)
    set(main kest_test_main_qt)
  else()
    set(main kest_test_main)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 180)
  endif()
  kest_add_program(${name} ${arg_UNPARSED_ARGUMENTS} DEPENDS ${main})
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX MATCH "^[^/]+" label ${folder})
  kest_label_target(${label})
  add_dependencies(tests_${label} ${name})
  # A case that is still running at its time-out shows the stacks of its threads; ctest itself
  # waits long enough for them to be written.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tests/support/stacks_at_time_out;${arg_TIMEOUT}")
  math(EXPR ctest_timeout "${arg_TIMEOUT} + 60")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_PREFIX ${label}/ PROPERTIES LABELS ${label} TIMEOUT ${ctest_timeout})
endfunction()

# The target tests_<label>, for the tests of that label; made once.
function(kest_label_target label)
  if(NOT TARGET tests_${label})
    add_custom_target(tests_${label})
  endif()
endfunction()

# kest_add_benchmark(<name> [NEEDS <targets>] ...)
# The target bench_<name> and the program benchmarks/bin/<name>, which prints its rows.
function(kest_add_benchmark name)
  cmake_parse_arguments(arg "" "" "NEEDS" ${ARGN})
  add_executable(bench_${name})
  set_target_properties(bench_${name} PROPERTIES OUTPUT_NAME ${name})
  _kest_place(bench_${name} benchmarks/bin)
  _kest_set_up(bench_${name} ${arg_UNPARSED_ARGUMENTS} DEPENDS kest_bench_harness)
  if(arg_NEEDS)
    add_dependencies(bench_${name} ${arg_NEEDS})
  endif()
  add_dependencies(benchmarks bench_${name})
endfunction()

# Adds the given sub-folders, in that order.
function(kest_add_folders)
  foreach(folder IN LISTS ARGN)
    add_subdirectory(${folder})
  endforeach()
endfunction()

function(_kest_place target folder)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
endfunction()

function(_kest_deliver target folder)
  _kest_place(${target} ${folder})
  if(folder STREQUAL ".")
    install(TARGETS ${target} DESTINATION ${CMAKE_INSTALL_BINDIR})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${_kest_programs_from_launcher}")
  else()
    install(TARGETS ${target} DESTINATION ${KEST_INSTALL_PROGRAM_DIR})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
  add_dependencies(deliverables ${target})
endfunction()

function(_kest_set_up target)
  cmake_parse_arguments(arg "ALWAYS_OPTIMIZE" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  target_sources(${target} PRIVATE ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})

  _kest_dependency_closure(exported ${target} ${arg_DEPENDS})
  _kest_dependency_closure(hidden ${target} ${arg_PRIVATE_DEPENDS})
  set_target_properties(${target} PROPERTIES
    KEST_EXPORTS "${exported}" KEST_SEES "${exported};${hidden}")
  if("${exported};${hidden}" MATCHES "Qt6::")
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_ORIGIN_DEPENDS OFF)
  endif()

  if(arg_ALWAYS_OPTIMIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O2)
  else()
    _kest_reuse_precompiled_header(${target})
  endif()
endfunction()

# Sets `result` to the given dependencies of `target` and everything that they export in turn.
function(_kest_dependency_closure result target)
  set(closure ${ARGN})
  foreach(dependency IN LISTS ARGN)
    if(TARGET ${dependency})
      get_target_property(inherited ${dependency} KEST_EXPORTS)
      if(inherited)
        list(APPEND closure ${inherited})
      endif()
    elseif(dependency MATCHES "^(kest_|[A-Z])")
      message(FATAL_ERROR "${target} depends on ${dependency}, which is not in a layer below it")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set(${result} ${closure} PARENT_SCOPE)
endfunction()

add_custom_target(deliverables)
add_custom_target(benchmarks)
