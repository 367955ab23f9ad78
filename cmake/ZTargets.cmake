# Helpers shared by every library's CMakeLists.

# z_add_tests(<suite> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program per library; every test is registered with CTest as
# "<suite>.<TestCase>.<test>" so that "ctest -R <suite>" selects a library. The program
# links the shared test support (ztestsupport) and reuses its precompiled GoogleTest
# headers. Each run of the program (the test listing at build time, every test)
# gets a private, empty home folder: the launcher is given as the target's
# CROSSCOMPILING_EMULATOR, the one launcher that test discovery also uses.
# The programs of suites listed in Z_SKIP_TESTS are left out of the default build and
# registered with no test (the sanitizer build of the test command skips the libraries
# that handle no outside bytes and no hand-managed memory).
function(z_add_tests suite)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(exe ${suite}_tests)
  if(suite IN_LIST Z_SKIP_TESTS)
    set(skipped EXCLUDE_FROM_ALL)
  endif()
  add_executable(${exe} ${skipped} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} ztestsupport GTest::gtest_main)
  set_target_properties(${exe} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ztestsupport)
  if(Z_SANITIZE)
    # GCC 12 with the sanitizers' instrumentation at -O1 reports variables inside std::regex
    # and std::function as maybe uninitialized; the release build keeps the warning.
    target_compile_options(${exe} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(skipped)
    return()
  endif()
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                        CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh)
  gtest_discover_tests(${exe} TEST_PREFIX "${suite}." DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
                       PROPERTIES ENVIRONMENT "Z_TEST_BIN_DIR=${Z_BIN_DIR}")
endfunction()

# z_add_test_support(<name> [LINKS <targets...>] [CODE_OF <engine library>])
# A library's test support, beside it in <library>/testing: helpers that the test
# programs (and benchmarks) of that library and of the libraries above it share. A
# static library of every .cpp below sdk/, headers in include/; it brings the shared
# test support (ztestsupport) along. Test programs name it in TEST_LINKS (or LIBS).
# CODE_OF: the helpers drive the classes of that engine library's code itself (its
# sdk/ headers are on their path); the test programs link that code (<library>_objects).
function(z_add_test_support name)
  cmake_parse_arguments(ARG "" "CODE_OF" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS sdk/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC include)
  target_link_libraries(${name} PUBLIC ztestsupport ${ARG_LINKS})
  if(ARG_CODE_OF)
    target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${ARG_CODE_OF}_objects,INCLUDE_DIRECTORIES>)
  endif()
endfunction()

# z_add_shared_library(<name> [HIDDEN] [LINKS <targets...>] [PRIVATE_LINKS <targets...>]
#                      [TEST_LINKS <targets...>] [TEST_USES <engine libraries...>])
# An ordinary shared library that others link (zsys23, zutils, zmath ...): its code is
# every .cpp below sdk/, its public headers are in include/. With HIDDEN only what the
# headers mark for export leaves the library. Tests: every .cpp in tests/, as the suite
# named after the library's folder; TEST_USES names the engine libraries whose classes
# they create by class id (their plug-ins and registry files are built first).
function(z_add_shared_library name)
  cmake_parse_arguments(ARG "HIDDEN" "" "LINKS;PRIVATE_LINKS;TEST_LINKS;TEST_USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS sdk/*.cpp)
  add_library(${name} SHARED ${sources})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC include)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(ARG_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # Calls inside the library bind locally.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
  if(tests)
    get_filename_component(suite ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    z_add_tests(${suite} SOURCES ${tests} LIBS ${name} ${ARG_TEST_LINKS})
    z_add_runtime_dependencies(${suite}_tests ${ARG_TEST_USES})
  endif()
endfunction()

# z_source_folders(<variable> <folder>)
# The folder and every folder below it: a library's sdk/ tree is on its include path
# whole, so files in feature sub-folders include each other by name.
function(z_source_folders variable folder)
  set(folders ${folder})
  file(GLOB_RECURSE entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${folder}/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
      list(APPEND folders ${entry})
    endif()
  endforeach()
  set(${variable} ${folders} PARENT_SCOPE)
endfunction()

# z_add_fuzz_target(<name> SOURCES <files...> CODE_OF <engine libraries...>
#                   [LINKS <targets...>] [USES <engine libraries...>])
# A libFuzzer target, made only with Z_FUZZ on and clang as the compiler (libFuzzer
# comes with clang). The code of the CODE_OF libraries is compiled into the target
# itself, instrumented for coverage and checked by the address and undefined-behaviour
# sanitizers; USES names the engine libraries whose classes it creates by class id.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZ_FUZZ=ON -DZ_BUILD_BENCHMARKS=OFF
#   ninja -C build-fuzz <name> zio registry_zsdk_zcom
function(z_add_fuzz_target name)
  if(NOT Z_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;CODE_OF;LINKS;USES" ${ARGN})
  set(sources ${ARG_SOURCES})
  set(folders)
  set(links ${ARG_LINKS})
  foreach(library IN LISTS ARG_CODE_OF)
    get_property(library_sources GLOBAL PROPERTY Z_ENGINE_SOURCES_${library})
    get_property(library_folders GLOBAL PROPERTY Z_ENGINE_SOURCE_FOLDERS_${library})
    get_property(library_links GLOBAL PROPERTY Z_ENGINE_LINKS_${library})
    list(APPEND sources ${library_sources})
    list(APPEND folders ${library_folders})
    list(APPEND links ${library_links})
  endforeach()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${folders})
  target_link_libraries(${name} PRIVATE ${links})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  z_add_runtime_dependencies(${name} ${ARG_USES})
endfunction()

# z_add_runtime_dependencies(<target> <engine libraries...>)
# The target creates classes of these engine libraries by class id: their plug-ins,
# those of the libraries they use and the registry files are built before it.
function(z_add_runtime_dependencies target)
  foreach(used IN LISTS ARGN)
    get_property(runtime GLOBAL PROPERTY Z_ENGINE_RUNTIME_${used})
    if(NOT runtime)
      message(FATAL_ERROR "${target}: ${used} is not an engine library defined before it")
    endif()
    add_dependencies(${target} ${runtime} registry_zsdk_zcom)
  endforeach()
endfunction()

# z_add_static_library(<name> [LINKS <targets...>] [TEST_LINKS <targets...>]
#                      [TEST_USES <engine libraries...>] [SUITE <suite>]
#                      [PLUGIN <registry file> [USES <engine libraries...>]])
# Code that each library linking it builds into itself (every .cpp below sdk/, headers
# in include/), with hidden symbols, so every user keeps its own private copy. Tests:
# every .cpp in tests/ (suite: the folder's name, or SUITE). With PLUGIN the whole
# library is also the plug-in <name> (target <name>_plugin, file <name>.so) declared in
# that registry file, so that other libraries can create its classes by class id as
# well as link it: their test programs and benchmarks name it among the engine
# libraries they use (TEST_USES, z_add_benchmark's USES, z_add_runtime_dependencies);
# USES names the engine libraries whose classes the plug-in creates.
function(z_add_static_library name)
  cmake_parse_arguments(ARG "" "SUITE;PLUGIN" "LINKS;TEST_LINKS;TEST_USES;USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS sdk/*.cpp)
  z_source_folders(source_folders ${CMAKE_CURRENT_SOURCE_DIR}/sdk)
  # The code is compiled once: the archive and the plug-in are made of its objects.
  add_library(${name}_objects OBJECT ${sources})
  target_include_directories(${name}_objects PUBLIC include PRIVATE ${source_folders})
  target_link_libraries(${name}_objects PUBLIC ${ARG_LINKS})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_include_directories(${name} PUBLIC include)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(ARG_PLUGIN)
    # Every object, so that the registrations (reached only by their static
    # constructors) come along.
    z_add_plugin(${name}_plugin LIBRARY ${name} VERSION 0 0 ZCOM ${ARG_PLUGIN} LIBS ${name}_objects)
    z_set_engine_runtime(${name} ${name}_plugin ${ARG_PLUGIN} ${ARG_USES})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
  if(tests)
    if(ARG_SUITE)
      set(suite ${ARG_SUITE})
    else()
      get_filename_component(suite ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    endif()
    z_add_tests(${suite} SOURCES ${tests} LIBS ${name} ${ARG_TEST_LINKS})
    target_include_directories(${suite}_tests PRIVATE ${source_folders})
    z_add_runtime_dependencies(${suite}_tests ${ARG_TEST_USES})
  endif()
endfunction()

# z_set_engine_runtime(<library> <plug-in target> <registry file or -> <used engine libraries...>)
# Records what the test programs of the library and of those that use it need built:
# its plug-in, its registry file and the same of every engine library it uses.
function(z_set_engine_runtime name plugin registry)
  set(runtime ${plugin})
  if(NOT registry STREQUAL "-")
    string(MAKE_C_IDENTIFIER "${registry}" registry_id)
    list(APPEND runtime registry_${registry_id})
  endif()
  foreach(used IN LISTS ARGN)
    get_property(used_runtime GLOBAL PROPERTY Z_ENGINE_RUNTIME_${used})
    if(NOT used_runtime)
      message(FATAL_ERROR "${name}: ${used} is not an engine library defined before it")
    endif()
    list(APPEND runtime ${used_runtime})
  endforeach()
  list(REMOVE_DUPLICATES runtime)
  set_property(GLOBAL PROPERTY Z_ENGINE_RUNTIME_${name} ${runtime})
endfunction()

# z_add_engine_library(<name> [VERSION <major> <minor>] [ZCOM <registry file>]
#                      [USES <engine libraries...>] [INTERFACE_LINKS <targets...>]
#                      [LINKS <targets...>] [TEST_LINKS <targets...>] [SUITE <suite>]
#                      [TESTS_BY_CLASS_ID])
# An engine library: a plug-in loaded when one of its classes is first created by class
# id. It makes
#   <name>_interfaces  its headers (include/) and those of the engine libraries it USES,
#   <name>_objects     its code (every .cpp below sdk/), compiled once,
#   <name>             the plug-in (see z_add_plugin), declared in the ZCOM registry,
#   <suite>_tests      every .cpp in tests/ (suite: the folder's name), linking the
#                      library's code so the program installs the library's classes
#                      itself (with TESTS_BY_CLASS_ID the program links only the
#                      interfaces and every class comes from the plug-in).
# The test program depends on the plug-ins and registry files of the library and of
# every engine library it uses, directly or not: tests create those classes by class id.
function(z_add_engine_library name)
  cmake_parse_arguments(ARG "TESTS_BY_CLASS_ID" "ZCOM;SUITE;DEBUG_LIBRARY"
                        "VERSION;USES;INTERFACE_LINKS;LINKS;TEST_LINKS" ${ARGN})
  if(NOT ARG_VERSION)
    set(ARG_VERSION 0 0)
  endif()

  add_library(${name}_interfaces INTERFACE)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name}_interfaces INTERFACE include)
  endif()
  set(used_interfaces)
  foreach(used IN LISTS ARG_USES)
    list(APPEND used_interfaces ${used}_interfaces)
  endforeach()
  target_link_libraries(${name}_interfaces INTERFACE zutils ${used_interfaces} ${ARG_INTERFACE_LINKS})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS sdk/*.cpp)
  z_source_folders(source_folders ${CMAKE_CURRENT_SOURCE_DIR}/sdk)
  add_library(${name}_objects OBJECT ${sources})
  target_include_directories(${name}_objects PUBLIC ${source_folders})
  target_link_libraries(${name}_objects PUBLIC ${name}_interfaces ${ARG_LINKS})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # What a fuzz target needs to compile the library's code into itself.
  set_property(GLOBAL PROPERTY Z_ENGINE_SOURCES_${name} ${sources})
  set_property(GLOBAL PROPERTY Z_ENGINE_SOURCE_FOLDERS_${name} ${source_folders})
  set_property(GLOBAL PROPERTY Z_ENGINE_LINKS_${name} ${name}_interfaces ${ARG_LINKS})

  set(plugin_arguments VERSION ${ARG_VERSION} LIBS ${name}_objects)
  if(ARG_ZCOM)
    list(APPEND plugin_arguments ZCOM ${ARG_ZCOM})
  endif()
  if(ARG_DEBUG_LIBRARY)
    list(APPEND plugin_arguments DEBUG_LIBRARY ${ARG_DEBUG_LIBRARY})
  endif()
  z_add_plugin(${name} ${plugin_arguments})

  if(ARG_ZCOM)
    set(registry ${ARG_ZCOM})
  else()
    set(registry "-")
  endif()
  z_set_engine_runtime(${name} ${name} ${registry} ${ARG_USES})
  get_property(runtime GLOBAL PROPERTY Z_ENGINE_RUNTIME_${name})

  file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
  if(tests)
    if(ARG_SUITE)
      set(suite ${ARG_SUITE})
    else()
      get_filename_component(suite ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    endif()
    if(ARG_TESTS_BY_CLASS_ID)
      set(code ${name}_interfaces)
    else()
      set(code ${name}_objects)
    endif()
    z_add_tests(${suite} SOURCES ${tests} LIBS ${code} ${ARG_TEST_LINKS})
    # Every registry names zsdk.zcom's classes too: the foundation reads it at start.
    add_dependencies(${suite}_tests ${runtime} registry_zsdk_zcom)
  endif()
endfunction()

# z_add_benchmark(<name> SOURCES <files...> LIBS <targets...> [USES <engine libraries...>])
# USES: engine libraries whose classes the benchmark creates by class id (their
# plug-ins and registry files are built first).
function(z_add_benchmark name)
  if(NOT Z_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;USES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  # The shared benchmark helpers (the best-time reporter).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/utils/bench/include)
  z_add_runtime_dependencies(${name} ${ARG_USES})
endfunction()

# z_add_plugin(<name> VERSION <major> <minor> SOURCES <files...> [LIBS <targets...>]
#              [ZCOM <registry file>] [DEBUG_LIBRARY <name>] [DEFINITIONS <defines...>]
#              [LIBRARY <library name>])
# A plug-in: a MODULE that the foundation loads when one of its classes is first
# created. Its library name is <name>, or LIBRARY when a target of that name exists
# already (a static library of the same code). Its file in build/bin is the library
# name followed by <major><minor> and ".so" (just ".so" for 0 0), as the loader
# derives it from the registry entry. With ZCOM, its classes are written into that
# registry file in build/bin ("zsdk.zcom", "ztools.zcom" or a file of the library's
# own), generated after the build from the plug-in's registration table; every class
# must register the library name. DEBUG_LIBRARY names the library loaded first when
# "ZSDK"/"DebugRuntime" is set.
function(z_add_plugin name)
  cmake_parse_arguments(ARG "" "ZCOM;DEBUG_LIBRARY;LIBRARY" "VERSION;SOURCES;LIBS;DEFINITIONS" ${ARGN})
  list(LENGTH ARG_VERSION version_count)
  if(NOT version_count EQUAL 2)
    message(FATAL_ERROR "z_add_plugin(${name}): VERSION takes the major and the minor version")
  endif()
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY ${name})
  endif()
  list(GET ARG_VERSION 0 major)
  list(GET ARG_VERSION 1 minor)
  if(major EQUAL 0 AND minor EQUAL 0)
    set(file_name ${ARG_LIBRARY})
  else()
    set(file_name ${ARG_LIBRARY}${major}${minor})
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
                 "$<TARGET_FILE:${name}>" ${ARG_LIBRARY} ${major} ${minor} ${ARG_DEBUG_LIBRARY})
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
