# Each GoogleTest test of a program as a ctest test of its own (a build
# without parts), run alone through scripts/run-test-part.sh under a part's
# limits. ctest lists the program's tests as it starts, through this same
# file, and keeps the list until the program or its settings change.
#
# Not gtest_discover_tests: it gives every test it adds a
# SKIP_REGULAR_EXPRESSION of "\[  SKIPPED \]", which ctest heeds before the
# exit status and which no later property takes back (ctest adds a later
# one to it), so a failed test whose output quotes the words (as a test of
# the part script's does) read as skipped. Here only an output that is the
# script's one line for a skipped test is a skip.

if(NOT DEFINED alone_program)
  set(run_alone_file ${CMAKE_CURRENT_LIST_FILE})
  set(run_test_part_script ${CMAKE_CURRENT_LIST_DIR}/../scripts/run-test-part.sh)
  # TARGET's tests, each alone under the limits WORK, STUCK, HEAVY (empty for
  # none) and POLL seconds, with BACKSTOP seconds on the clock, ctest's own
  # limit, far behind; COST orders them for ctest, and ENVIRONMENT (a list)
  # is set for them.
  function(add_tests_run_alone target work stuck heavy poll backstop cost environment)
    if(heavy STREQUAL "")
      set(heavy "-")
    endif()
    set(settings "${CMAKE_CURRENT_BINARY_DIR}/${target}_alone.cmake")
    file(GENERATE OUTPUT "${settings}" CONTENT
"set(alone_target ${target})
set(alone_program [==[$<TARGET_FILE:${target}>]==])
set(alone_settings [==[${settings}]==])
set(alone_command [==[${run_test_part_script};--alone;${work};${stuck};${heavy};${poll}]==])
set(alone_properties COST ${cost} TIMEOUT ${backstop})
set(alone_environment [==[${environment}]==])
include([==[${run_alone_file}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${settings}")
  endfunction()
  return()
endif()

# As ctest starts: the program's tests, listed by the program, added.
if(NOT EXISTS "${alone_program}")
  add_test(${alone_target}_NOT_BUILT ${alone_target}_NOT_BUILT)
  return()
endif()
set(alone_tests "${alone_settings}.tests")
if(NOT EXISTS "${alone_tests}" OR NOT "${alone_tests}" IS_NEWER_THAN "${alone_program}" OR
   NOT "${alone_tests}" IS_NEWER_THAN "${alone_settings}")
  execute_process(COMMAND "${alone_program}" --gtest_list_tests OUTPUT_VARIABLE listed ERROR_VARIABLE listed
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${alone_program} could not list its tests (${status}):\n${listed}")
  endif()
  # A suite's line starts in the first column and ends its name with a dot;
  # its tests follow, indented. What follows a # (a parameter's value) is
  # no part of a name. A disabled test is left out.
  string(REGEX REPLACE "#[^\n]*" "" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  set(suite "")
  set(added "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*\\.) *$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*) *$" AND NOT suite STREQUAL "")
      set(test "${suite}${CMAKE_MATCH_1}")
      if(test MATCHES "(^|[./])DISABLED_")
        continue()
      endif()
      string(APPEND added "add_test([==[${test}]==] \${alone_command} [==[${alone_program}]==] "
                          "[==[--gtest_filter=${test}]==])\n"
                          "set_tests_properties([==[${test}]==] PROPERTIES \${alone_properties} ENVIRONMENT \"\${alone_environment}\"\n"
                          "  SKIP_REGULAR_EXPRESSION [==[^[^\n]*: \\[  PASSED  \\] 0 tests\\. "
                          "\\[  SKIPPED \\] 1 test: [^\n]*\n?$]==])\n")
    endif()
  endforeach()
  file(WRITE "${alone_tests}" "${added}")
endif()
include("${alone_tests}")
