# Run after a test program is linked (cmake -P): lists its test suites and writes the ctest file
# that runs each suite as one test, `Suite.*`, in one process, labelled with the program's name
# (`ctest -L '^test_host_dxf$'` runs one program's suites). Starting a sanitizer test program
# costs 0.2 to 0.5 s of processor time: with a process a test, about a quarter of the suite's
# time went on starting programs.
#   -D EXE=program -D OUT=file.cmake -D WORKDIR=folder -D TIMEOUT=seconds -D ENV=NAME=VALUE|NAME=VALUE...
#   -D SKIP=text: a suite whose output holds it is skipped (a missing Python reference), or none
execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}" TIMEOUT ${TIMEOUT}
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "|" ";" ENV "${ENV}")
string(REPLACE "\n" ";" lines "${listing}")
get_filename_component(programme "${EXE}" NAME)
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends with its dot, before any comment that
  # names a type or a parameter; the tests' lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND script
           "add_test([==[${suite}.*]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${suite}.*]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
           " ENVIRONMENT [==[${ENV}]==] LABELS [==[${programme}]==])\n")
    if(NOT SKIP STREQUAL "")
      string(APPEND script "set_tests_properties([==[${suite}.*]==] PROPERTIES SKIP_REGULAR_EXPRESSION [==[${SKIP}]==])\n")
    endif()
  endif()
endforeach()
if(script STREQUAL "")
  message(FATAL_ERROR "${EXE} lists no test suite")
endif()
file(WRITE "${OUT}" "${script}")
