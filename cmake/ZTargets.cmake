# Helpers shared by every library's CMakeLists.

# z_add_tests(<suite> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program per library; every test is registered with CTest as
# "<suite>.<TestCase>.<test>" so that "ctest -R <suite>" selects a library.
function(z_add_tests suite)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(exe ${suite}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${exe} TEST_PREFIX "${suite}." DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
                       PROPERTIES ENVIRONMENT "Z_TEST_BIN_DIR=${Z_BIN_DIR}")
endfunction()

# z_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(z_add_benchmark name)
  if(NOT Z_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
