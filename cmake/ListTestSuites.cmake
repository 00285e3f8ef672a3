# Run after a test program is built (cmake -D PROGRAM=... -D OUT=... -P ListTestSuites.cmake):
# writes the names of its GoogleTest suites, one a line, into OUT. A suite line of
# --gtest_list_tests is the unindented one ("Suite.", "Prefix/Suite.", "Typed/0.  # TypeParam = ...");
# the tests below it are indented.
# Listing is not a test run: no exit-time leak check for it.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
# A parameter's value may hold ';' or brackets, which CMake's lists treat specially: they are kept
# out of the split (suite names never hold them).
string(REPLACE ";" "<semicolon>" listing "${listing}")
string(REPLACE "[" "<" listing "${listing}")
string(REPLACE "]" ">" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.(  #.*)?$")
    string(APPEND suites "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
file(WRITE "${OUT}.new" "${suites}")
file(RENAME "${OUT}.new" "${OUT}")
