# Registers a GoogleTest program with CTest.
#
#   anglecrest_add_test_suites(<target> [BY_SUITE] [ENVIRONMENT <VAR=value>...] [COST <weight>])
#
# By default the program is one ctest test (named "<program>") that runs all its suites in one
# process: a sanitised test program pays a second or more to start and to end (its libraries loaded
# and relocated, the sanitizers' set-up, the exit-time leak check), more than most suites take.
#
# BY_SUITE registers one test per suite instead (ctest name "<program>:<Suite>", run with
# --gtest_filter=<Suite>.*), for the programs whose suites run long, so that a parallel run spreads
# them over the CPUs, and for those whose suites each need a process of their own. The tests of a
# suite share its start-up, and every test still reports its own result in the suite's output. After
# each build such a program lists its suites (cmake/ListTestSuites.cmake); ctest reads the list.
#
# COST tells a ctest that has no timings of its own yet (a clean build) to start these tests early,
# so that the long ones do not end a parallel run alone.
set(ANGLECREST_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

function(anglecrest_add_test_suites target)
  cmake_parse_arguments(arg "BY_SUITE" "COST" "ENVIRONMENT" ${ARGN})
  if(NOT arg_COST)
    set(arg_COST 0)
  endif()
  # A test runs in the tests' build folder; a whole suite of the launched game may take minutes.
  if(NOT arg_BY_SUITE)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target} PROPERTIES TIMEOUT 1500 ENVIRONMENT "${arg_ENVIRONMENT}" LABELS ${target}
      COST ${arg_COST})
    return()
  endif()

  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "OUT=${suites}"
            -P ${ANGLECREST_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${suites}
    VERBATIM)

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
