# Registers a GoogleTest program with CTest as one test per test suite (ctest name
# "<program>:<Suite>", run with --gtest_filter=<Suite>.*), instead of one process per test: the
# tests of a suite then share its start-up (the program's libraries, the suite's generated bundle,
# the GL context) and every test still runs and reports its own result in the suite's output.
# After each build the program lists its suites (cmake/ListTestSuites.cmake); ctest reads the list.
#
#   anglecrest_add_test_suites(<target> [ENVIRONMENT <VAR=value>...] [COST <weight>])
#
# COST tells a ctest that has no timings of its own yet (a clean build) to start these suites
# early, so that the long ones do not end a parallel run alone.
set(ANGLECREST_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(anglecrest_add_test_suites target)
  cmake_parse_arguments(arg "" "COST" "ENVIRONMENT" ${ARGN})
  if(NOT arg_COST)
    set(arg_COST 0)
  endif()
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "OUT=${suites}"
            -P ${ANGLECREST_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${suites}
    VERBATIM)

  # A suite runs in the tests' build folder; a whole suite of the launched game may take minutes.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[${suites}]==])
  file(STRINGS [==[${suites}]==] _suites)
  foreach(_suite IN LISTS _suites)
    add_test(\"${target}:\${_suite}\" [==[$<TARGET_FILE:${target}>]==] \"--gtest_filter=\${_suite}.*\")
    set_tests_properties(\"${target}:\${_suite}\" PROPERTIES
      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] TIMEOUT 1500
      ENVIRONMENT \"${arg_ENVIRONMENT}\" LABELS ${target} COST ${arg_COST})
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
