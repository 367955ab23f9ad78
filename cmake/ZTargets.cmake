# Helpers shared by every library's CMakeLists.

# z_add_tests(<suite> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program per library; every test is registered with CTest as
# "<suite>.<TestCase>.<test>" so that "ctest -R <suite>" selects a library.
# Each run of the program (the test listing at build time, every test) gets a
# private, empty home folder: the launcher is given as the target's
# CROSSCOMPILING_EMULATOR, the one launcher that test discovery also uses.
function(z_add_tests suite)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(exe ${suite}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                        CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh)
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

# z_add_plugin(<name> VERSION <major> <minor> SOURCES <files...> [LIBS <targets...>]
#              [ZCOM <registry file>] [DEBUG_LIBRARY <name>] [DEFINITIONS <defines...>])
# A plug-in: a MODULE that the foundation loads when one of its classes is first
# created. Its file in build/bin is <name><major><minor>.so (<name>.so for 0 0), as
# the loader derives it from the registry entry. With ZCOM, its classes are written
# into that registry file in build/bin ("zsdk.zcom", "ztools.zcom" or a file of the
# library's own), generated after the build from the plug-in's registration table;
# every class must register the library name <name>. DEBUG_LIBRARY names the
# library loaded first when "ZSDK"/"DebugRuntime" is set.
function(z_add_plugin name)
  cmake_parse_arguments(ARG "" "ZCOM;DEBUG_LIBRARY" "VERSION;SOURCES;LIBS;DEFINITIONS" ${ARGN})
  list(LENGTH ARG_VERSION version_count)
  if(NOT version_count EQUAL 2)
    message(FATAL_ERROR "z_add_plugin(${name}): VERSION takes the major and the minor version")
  endif()
  list(GET ARG_VERSION 0 major)
  list(GET ARG_VERSION 1 minor)
  if(major EQUAL 0 AND minor EQUAL 0)
    set(file_name ${name})
  else()
    set(file_name ${name}${major}${minor})
  endif()

  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE zutils ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${file_name}
                        LIBRARY_OUTPUT_DIRECTORY ${Z_BIN_DIR})

  if(ARG_ZCOM)
    if(NOT ARG_DEBUG_LIBRARY)
      set(ARG_DEBUG_LIBRARY "-")
    endif()
    string(MAKE_C_IDENTIFIER "${ARG_ZCOM}" registry_id)
    set_property(GLOBAL APPEND PROPERTY Z_REGISTRY_FILES ${ARG_ZCOM})
    set_property(GLOBAL APPEND PROPERTY Z_REGISTRY_${registry_id}
                 "$<TARGET_FILE:${name}>" ${name} ${major} ${minor} ${ARG_DEBUG_LIBRARY})
    set_property(GLOBAL APPEND PROPERTY Z_REGISTRY_${registry_id}_TARGETS ${name})
  endif()
endfunction()

# Runs at the end of the top-level CMakeLists: one build step per registry file,
# rerun whenever one of its plug-ins changes. "zsdk.zcom", which the foundation reads
# at every start, is always written (without entries when no plug-in names it).
function(z_generate_registries)
  get_property(registries GLOBAL PROPERTY Z_REGISTRY_FILES)
  list(APPEND registries zsdk.zcom)
  list(REMOVE_DUPLICATES registries)
  foreach(registry IN LISTS registries)
    string(MAKE_C_IDENTIFIER "${registry}" registry_id)
    get_property(plugins GLOBAL PROPERTY Z_REGISTRY_${registry_id})
    get_property(targets GLOBAL PROPERTY Z_REGISTRY_${registry_id}_TARGETS)
    set(output ${Z_BIN_DIR}/${registry})
    # The generator itself starts the foundation, which reads zsdk.zcom: give it a
    # file without entries until the first generation.
    if(NOT EXISTS ${output})
      file(WRITE ${output} "# Component registry: written by the build.\n")
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh
              ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:zcomgen> ${output} ${plugins}
      DEPENDS zcomgen ${targets}
      COMMENT "Writing the component registry ${registry}"
      VERBATIM)
    add_custom_target(registry_${registry_id} ALL DEPENDS ${output})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_generate_registries)
