# Run after a test program is linked (cmake/ZTargets.cmake, z_add_tests): lists the
# program's tests and writes the CTest file that registers them, one test per group of
# the program (a GoogleTest test suite: the tests of one fixture), run in one process
# as "<suite>.<Group>". A group shares the start of the process (with the
# sanitizers, loading the program's libraries and the leak check at its exit cost more
# than most tests), and only a failing test's output is shown.
#
#   cmake -D PROGRAM=<program> -D LAUNCHER=<launcher> -D SUITE=<suite>
#         -D WORKING_DIRECTORY=<folder> -D ENVIRONMENT=<VAR=value>|<VAR=value>...
#         -D OUTPUT=<file> -P ZListTestGroups.cmake
string(REPLACE "|" ";" ENVIRONMENT "${ENVIRONMENT}")
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${LAUNCHER} ${PROGRAM} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${status}):\n${listing}")
endif()

# A group's line is its name and a dot (a typed group's is followed by a comment); its
# tests' lines follow, indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
set(script "")
macro(z_register name)
  string(APPEND script "add_test([==[${name}]==] ${LAUNCHER} ${PROGRAM} --gtest_brief=1 [==[--gtest_filter=${filter}]==])\n"
                       "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
                       " ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  list(APPEND names "${name}")
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( +#.*)?$")
    set(filter "${CMAKE_MATCH_1}.*")
    z_register("${SUITE}.${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} lists no test:\n${listing}")
endif()
# The names, for the costs (z_test_costs) that are read after this file.
get_filename_component(program ${PROGRAM} NAME)
string(APPEND script "set(${program}_TESTS [==[${names}]==])\n")
file(WRITE ${OUTPUT} "${script}")
