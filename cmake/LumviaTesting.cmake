# Test helpers. Unit tests need no display; window tests run under their own Xvfb.
find_package(GTest REQUIRED)
include(GoogleTest)

set(LUMVIA_GUI_RUNNER ${CMAKE_SOURCE_DIR}/tests/run_gui.sh)

# Compile options of the test programs alone, after the build type's (the last -O counts): the
# unit-test build under the sanitizers compiles the tests at -O0, which takes about 40 % less time,
# while the code they test keeps its optimisation and with it the checks that need one.
set(LUMVIA_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the test programs only")

# The time one test run may take, in seconds, unless the run table gives its own.
set(LUMVIA_TEST_TIMEOUT 300)
# The sanitizers slow the programs down (the computing ones many times over, the window tests,
# which mostly wait for timers and the device, less), and so does a machine of two cores: a
# sanitizer build gives each run four times its timeout, so that the limit still stops a run that
# hangs but never one that is only slow.
if(LUMVIA_ASAN OR LUMVIA_TSAN)
  set(LUMVIA_TEST_TIMEOUT_SCALE 4)
else()
  set(LUMVIA_TEST_TIMEOUT_SCALE 1)
endif()

# lumvia_test_runs(<program> <shards> <timeout> [<program> <shards> <timeout>...])
# The run table of the long test programs (tests/CMakeLists.txt): CTest runs <program> as
# <shards> runs side by side, each a GoogleTest shard of its tests, each with <timeout> seconds
# (scaled in sanitizer builds). A program that is not in the table runs whole.
function(lumvia_test_runs)
  set(_rows ${ARGN})
  list(LENGTH _rows _count)
  math(EXPR _rest "${_count} % 3")
  if(NOT _rest EQUAL 0)
    message(FATAL_ERROR "lumvia_test_runs: every row is <program> <shards> <timeout>")
  endif()
  while(_rows)
    list(POP_FRONT _rows _name _shards _timeout)
    if(NOT _shards MATCHES "^[1-9][0-9]*$" OR NOT _timeout MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "lumvia_test_runs: ${_name} needs a shard count and a timeout in seconds")
    endif()
    set_property(GLOBAL APPEND PROPERTY LUMVIA_TEST_RUN_TABLE ${_name})
    set_property(GLOBAL PROPERTY LUMVIA_TEST_SHARDS_${_name} ${_shards})
    set_property(GLOBAL PROPERTY LUMVIA_TEST_TIMEOUT_${_name} ${_timeout})
  endwhile()
endfunction()

# lumvia_add_gtest(<name> SOURCES <files...> LIBS <targets...> [GUI] [LABELS <l...>])
# Builds one GoogleTest program and registers it with CTest. GUI programs are
# started through tests/run_gui.sh, which gives each one a private Xvfb display.
# The run table says into how many runs CTest splits the program (<name>_1 .. <name>_n, each a
# shard of its tests, so that the shards can run side by side) and how long each may take.
function(lumvia_add_gtest name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lumvia_add_gtest(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS} "
      "(shards and timeouts are given in the run table of tests/CMakeLists.txt)")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_GUI)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LUMVIA_BIN_DIR})
  target_compile_options(${name} PRIVATE ${LUMVIA_TEST_COMPILE_OPTIONS})
  # Window-test programs are those on the window-test support, which brings wx.
  if(lumvia_gui_test_support IN_LIST T_LIBS)
    lumvia_precompile(${name} WX_TESTS)
  else()
    lumvia_precompile(${name} TESTS)
  endif()
  get_property(T_SHARDS GLOBAL PROPERTY LUMVIA_TEST_SHARDS_${name})
  get_property(T_TIMEOUT GLOBAL PROPERTY LUMVIA_TEST_TIMEOUT_${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${LUMVIA_TEST_TIMEOUT})
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${LUMVIA_TEST_TIMEOUT_SCALE}")
  set_property(GLOBAL APPEND PROPERTY LUMVIA_TEST_PROGRAMS ${name})
  set(_command $<TARGET_FILE:${name}>)
  if(T_GUI)
    set(_command ${LUMVIA_GUI_RUNNER} ${_command})
    list(APPEND T_LABELS gui)
  else()
    list(APPEND T_LABELS unit)
  endif()
  set(_env "LUMVIA_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts;LUMVIA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(LUMVIA_ASAN)
    list(APPEND _env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
  if(LUMVIA_TSAN)
    list(APPEND _env "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp:print_suppressions=0:second_deadlock_stack=1")
  endif()
  if(NOT T_SHARDS OR T_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${_command})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}" ENVIRONMENT "${_env}")
    set_property(GLOBAL APPEND PROPERTY LUMVIA_TEST_TIMEOUTS "${name} ${T_TIMEOUT}")
    return()
  endif()
  math(EXPR _last "${T_SHARDS} - 1")
  foreach(_shard RANGE ${_last})
    math(EXPR _number "${_shard} + 1")
    add_test(NAME ${name}_${_number} COMMAND ${_command})
    set_tests_properties(${name}_${_number} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}"
      ENVIRONMENT "${_env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${_shard}")
    set_property(GLOBAL APPEND PROPERTY LUMVIA_TEST_TIMEOUTS "${name}_${_number} ${T_TIMEOUT}")
  endforeach()
endfunction()

# Once the whole project is configured: every program of the run table must be a test program
# (the window tests exist only with LUMVIA_GUI), and every test run and its timeout go one a line
# into <build>/test_timeouts.txt, for scripts/test-times to compare the runs' times with.
function(_lumvia_write_test_timeouts)
  get_property(_table GLOBAL PROPERTY LUMVIA_TEST_RUN_TABLE)
  get_property(_programs GLOBAL PROPERTY LUMVIA_TEST_PROGRAMS)
  foreach(_name ${_table})
    if(LUMVIA_GUI AND NOT _name IN_LIST _programs)
      message(FATAL_ERROR "The run table of tests/CMakeLists.txt names ${_name}, which is no test program")
    endif()
  endforeach()
  get_property(_lines GLOBAL PROPERTY LUMVIA_TEST_TIMEOUTS)
  list(JOIN _lines "\n" _text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_timeouts.txt CONTENT "${_text}\n" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _lumvia_write_test_timeouts)

# lumvia_add_gtest_folder(<name> [GUI] LIBS <targets...> [EXTRA_SOURCES <files...>]
#                         [EXCLUDE <files of the folder...>] [LABELS <l...>])
# One test program from every *.cpp of a tests/ folder (less EXCLUDE).
function(lumvia_add_gtest_folder name)
  cmake_parse_arguments(T "GUI" "" "LIBS;LABELS;EXTRA_SOURCES;EXCLUDE" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lumvia_add_gtest_folder(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS} "
      "(shards and timeouts are given in the run table of tests/CMakeLists.txt)")
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_excluded ${T_EXCLUDE})
    list(REMOVE_ITEM _srcs ${CMAKE_CURRENT_SOURCE_DIR}/${_excluded})
  endforeach()
  set(_gui)
  if(T_GUI)
    set(_gui GUI)
  endif()
  lumvia_add_gtest(${name} ${_gui} SOURCES ${_srcs} ${T_EXTRA_SOURCES} LIBS ${T_LIBS} LABELS ${T_LABELS})
endfunction()
