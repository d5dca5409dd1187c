# Run after a test program is linked: lists its gtest suites and writes one
# CTest test per suite (a process per suite rather than per test: under the
# sanitizers a process start costs about half a second).
#   -DEXE=<test program> -DNAME=<program name> -DOUT=<file to write>
#   -DWORKDIR=<working directory> -DTIMEOUT=<seconds>
execute_process(COMMAND ${EXE} --gtest_list_tests
  OUTPUT_VARIABLE _out RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 60)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc}): ${_err}")
endif()
string(REPLACE "\n" ";" _lines "${_out}")
set(_script "")
foreach(_line ${_lines})
  # Suite lines start in the first column and end with a dot (a comment may
  # follow for typed suites); test lines are indented.
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    set(_test "${NAME}:${_suite}")
    string(APPEND _script
      "add_test([==[${_test}]==] [==[${EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n"
      "set_tests_properties([==[${_test}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
if(_script STREQUAL "")
  message(FATAL_ERROR "${EXE} lists no tests")
endif()
file(WRITE "${OUT}" "${_script}")
