# Helpers shared by every library's CMakeLists.

# How the build is ordered: the root adds the folders in any order. Every library made
# here records what it names (LINKS, USES, INTERFACE_LINKS, PRIVATE_LINKS) and every
# program what it uses; target names resolve when the build is generated, and the
# plug-ins a program needs at run time are added after every folder has been read
# (z_resolve_runtime_dependencies, deferred to the end of the top-level CMakeLists), so
# a library may name one defined in a folder read after its own. A cycle among the
# libraries' USES stops the configuration.

# z_record_library(<name> <kind> INTERFACE <targets...> CODE <targets...>)
# Records a library for the layout check (cmake/check-layout.py): its kind (engine,
# static, shared, header), its folder, what its headers reach (INTERFACE) and what its
# code links (CODE); an engine library's code also sees its own headers. Written to
# <build>/layout/libraries.txt at the end.
function(z_record_library name kind)
  cmake_parse_arguments(ARG "" "" "INTERFACE;CODE" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY Z_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY Z_LIBRARY_KIND_${name} ${kind})
  set_property(GLOBAL PROPERTY Z_LIBRARY_FOLDER_${name} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY Z_LIBRARY_INTERFACE_${name} ${ARG_INTERFACE})
  set_property(GLOBAL PROPERTY Z_LIBRARY_CODE_${name} ${ARG_CODE})
endfunction()

# z_set_runtime(<library> [TARGETS <targets...>] [USES <libraries...>])
# What a program that creates the library's classes by class id needs built: its own
# plug-in and registry file (TARGETS, none for code that is only linked) and the same of
# every library it uses.
function(z_set_runtime name)
  cmake_parse_arguments(ARG "" "" "TARGETS;USES" ${ARGN})
  set_property(GLOBAL PROPERTY Z_RUNTIME_KNOWN_${name} TRUE)
  set_property(GLOBAL PROPERTY Z_RUNTIME_TARGETS_${name} ${ARG_TARGETS})
  set_property(GLOBAL PROPERTY Z_RUNTIME_USES_${name} ${ARG_USES})
endfunction()

# z_add_runtime_dependencies(<target> <libraries...>)
# The target creates classes of these libraries by class id: their plug-ins, those of
# the libraries they use and the registry files are built before it (resolved at the
# end, so the libraries may be defined in any folder).
function(z_add_runtime_dependencies target)
  set_property(GLOBAL APPEND PROPERTY Z_RUNTIME_PROGRAMS ${target})
  set_property(GLOBAL APPEND PROPERTY Z_RUNTIME_NEEDS_${target} ${ARGN})
endfunction()

# z_plugin_files(<variable> <libraries...>)
# The plug-in files of the libraries (an engine library's own, a static library's
# <name>_plugin, or its archive where it has none), for the DEPENDS of a custom command
# whose program creates their classes by class id: the command runs again when one of
# them is rebuilt, which relinks no program. Resolved when the build is generated, so
# the libraries may be defined in any folder.
function(z_plugin_files variable)
  set(files)
  foreach(library IN LISTS ARGN)
    list(APPEND files "$<TARGET_FILE:$<IF:$<TARGET_EXISTS:${library}_plugin>,${library}_plugin,${library}>>")
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# z_runtime_closure(<variable> <library> <libraries on the way...>)
function(z_runtime_closure variable name)
  if(name IN_LIST ARGN)
    string(JOIN " -> " path ${ARGN} ${name})
    message(FATAL_ERROR "The libraries use each other: ${path}")
  endif()
  get_property(known GLOBAL PROPERTY Z_RUNTIME_KNOWN_${name})
  if(NOT known)
    message(FATAL_ERROR "${name} is used as a library, but no folder defines it")
  endif()
  get_property(resolved GLOBAL PROPERTY Z_RUNTIME_CLOSURE_${name} SET)
  if(resolved)
    get_property(closure GLOBAL PROPERTY Z_RUNTIME_CLOSURE_${name})
  else()
    get_property(closure GLOBAL PROPERTY Z_RUNTIME_TARGETS_${name})
    get_property(uses GLOBAL PROPERTY Z_RUNTIME_USES_${name})
    foreach(used IN LISTS uses)
      z_runtime_closure(used_closure ${used} ${ARGN} ${name})
      list(APPEND closure ${used_closure})
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_property(GLOBAL PROPERTY Z_RUNTIME_CLOSURE_${name} "${closure}")
  endif()
  set(${variable} ${closure} PARENT_SCOPE)
endfunction()

function(z_resolve_runtime_dependencies)
  # Every library's uses, so that a cycle stops the configuration even where no program
  # needs the libraries at run time.
  get_property(libraries GLOBAL PROPERTY Z_LIBRARIES)
  foreach(library IN LISTS libraries)
    get_property(known GLOBAL PROPERTY Z_RUNTIME_KNOWN_${library})
    if(known)
      z_runtime_closure(ignored ${library})
    endif()
  endforeach()
  get_property(test_programs GLOBAL PROPERTY Z_TEST_PROGRAMS)
  foreach(program IN LISTS test_programs)
    # (unless the program precompiles headers of its own, as Qt's larger test programs do)
    get_target_property(own ${program} PRECOMPILE_HEADERS)
    if(NOT own)
      set_target_properties(${program} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ztestsupport)
    endif()
  endforeach()
  get_property(programs GLOBAL PROPERTY Z_RUNTIME_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  foreach(program IN LISTS programs)
    get_property(needs GLOBAL PROPERTY Z_RUNTIME_NEEDS_${program})
    z_depend_on_runtime(${program} ${needs})
  endforeach()
endfunction()

# z_depend_on_runtime(<target> <libraries...>)
# Builds the plug-ins of the libraries and of all they use, and the registry files,
# before the target; once every library is known (at the end of the configuration).
function(z_depend_on_runtime program)
  set(runtime)
  foreach(used IN LISTS ARGN)
    z_runtime_closure(used_closure ${used})
    list(APPEND runtime ${used_closure})
  endforeach()
  list(REMOVE_DUPLICATES runtime)
  if(runtime)
    # Every registry names zsdk.zcom's classes too: the foundation reads it at start.
    add_dependencies(${program} ${runtime} registry_zsdk_zcom)
  endif()
endfunction()

# Writes <build>/layout/libraries.txt, one line per library, tab-separated: its name,
# its kind, its folder (relative to the source tree), then the libraries its headers
# reach and those its code links, each comma-separated; a name ending in "_interfaces"
# stands for the headers of that library. Targets outside the project are left out.
function(z_write_library_graph)
  get_property(libraries GLOBAL PROPERTY Z_LIBRARIES)
  set(text "")
  foreach(library IN LISTS libraries)
    get_property(kind GLOBAL PROPERTY Z_LIBRARY_KIND_${library})
    get_property(folder GLOBAL PROPERTY Z_LIBRARY_FOLDER_${library})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(APPEND text "${library}\t${kind}\t${folder}")
    foreach(part INTERFACE CODE)
      get_property(named GLOBAL PROPERTY Z_LIBRARY_${part}_${library})
      set(depends)
      foreach(target IN LISTS named)
        string(REGEX REPLACE "_objects$" "" target "${target}")
        string(REGEX REPLACE "_interfaces$" "" base "${target}")
        if(base IN_LIST libraries AND NOT base STREQUAL library)
          list(APPEND depends ${target})
        endif()
      endforeach()
      list(REMOVE_DUPLICATES depends)
      string(JOIN "," depends ${depends})
      string(APPEND text "\t${depends}")
    endforeach()
    string(APPEND text "\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/layout/libraries.txt CONTENT "${text}" @ONLY)
endfunction()

# z_add_tests(<suite> SOURCES <files...> LIBS <targets...> [USES <libraries...>]
#             [INCLUDES <folders...>] [DEPENDS <targets...>])
# One GoogleTest program per suite, registered with CTest a group of tests (the tests
# of one fixture) at a time as "<suite>.<Group>", or, for the suites of
# cmake/tests-one-by-one.txt, test by test as "<suite>.<Group>.<test>"; either way
# "ctest -R <suite>" selects a library. The program
# links the shared test support (ztestsupport) and reuses its precompiled GoogleTest
# headers. USES names the libraries whose classes the tests create by class id (see
# z_add_runtime_dependencies), INCLUDES extra folders of headers (another suite's
# fixtures), DEPENDS other targets built first (plug-ins and programs of the tests' own).
# Each run of the program (the test listing at build time, every test)
# gets a private, empty home folder: the launcher is given as the target's
# CROSSCOMPILING_EMULATOR, the one launcher that test discovery also uses.
# Test code is compiled without optimisation and without line tables: it is a third of
# the project's code but two thirds of its compile time, and the code under test keeps
# the build's level (a failed expectation names its own file and line; a sanitizer's
# report names the test's functions, and the lines of the code under test).
# With Z_BUILD_TESTS off, the programs are left out of the default build and registered
# with no test (the build for running and benchmarks).
function(z_add_tests suite)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;USES;INCLUDES;DEPENDS" ${ARGN})
  set(exe ${suite}_tests)
  if(NOT Z_BUILD_TESTS)
    set(skipped EXCLUDE_FROM_ALL)
  endif()
  add_executable(${exe} ${skipped} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} ztestsupport GTest::gtest_main)
  target_include_directories(${exe} PRIVATE ${ARG_INCLUDES})
  # The precompiled headers are taken from ztestsupport once every folder is read.
  set_property(GLOBAL APPEND PROPERTY Z_TEST_PROGRAMS ${exe})
  z_add_runtime_dependencies(${exe} ${ARG_USES})
  if(ARG_DEPENDS)
    add_dependencies(${exe} ${ARG_DEPENDS})
  endif()
  target_compile_options(${exe} PRIVATE -O0 -g0)
  # Every group of tests runs in a process of its own: a position-dependent program starts
  # without the dynamic loader relocating each of its pointers (over a hundred thousand
  # in a sanitized test program).
  target_link_options(${exe} PRIVATE -no-pie)
  if(skipped)
    return()
  endif()
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                        CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh)
  if(suite IN_LIST Z_TESTS_ONE_BY_ONE)
    gtest_discover_tests(${exe} TEST_PREFIX "${suite}." DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
                         PROPERTIES ENVIRONMENT "Z_TEST_BIN_DIR=${Z_BIN_DIR}")
  else()
    z_add_test_groups(${exe} ${suite} ${CMAKE_CURRENT_SOURCE_DIR}/tests Z_TEST_BIN_DIR=${Z_BIN_DIR})
  endif()
  z_test_costs(${suite} ${exe})
endfunction()

# z_add_test_groups(<test program> <suite> <working folder> [<VAR=value>...])
# Registers a test per group of the program's tests (cmake/ZListTestGroups.cmake) as
# "<suite>.<Group>", listed once the program is linked, each run in the folder with the
# environment given and a private home (the program's CROSSCOMPILING_EMULATOR).
function(z_add_test_groups exe suite folder)
  list(JOIN ARGN "|" environment)
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${exe}_groups.cmake)
  add_custom_command(TARGET ${exe} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${exe}> -D LAUNCHER=${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh
            -D SUITE=${suite} -D WORKING_DIRECTORY=${folder} -D ENVIRONMENT=${environment} -D OUTPUT=${listing}
            -P ${PROJECT_SOURCE_DIR}/cmake/ZListTestGroups.cmake
    BYPRODUCTS ${listing} VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
  file(WRITE ${include} "if(EXISTS [==[${listing}]==])\n  include([==[${listing}]==])\n"
                        "else()\n  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# z_compile_shader_profile(OUTPUT <database> WORKING_DIRECTORY <folder>
#                          COMMANDS <console commands...> [DEPENDS <files or targets...>]
#                          COMMENT <text>)
# A database of shader profiles made at build time: the shell host, in edit mode with a
# private home, runs the console commands in turn in the folder ("profilecompile <file>"
# compiles a profile text and the programs it names) and writes the database, made anew
# each time. The commands' files and programs are named in DEPENDS; the shell host and
# the tools it loads are added.
function(z_compile_shader_profile)
  cmake_parse_arguments(ARG "" "OUTPUT;WORKING_DIRECTORY;COMMENT" "COMMANDS;DEPENDS" ${ARGN})
  list(JOIN ARG_COMMANDS ";" commands)
  get_filename_component(folder ${ARG_OUTPUT} DIRECTORY)
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${ARG_OUTPUT}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh
            ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 LD_LIBRARY_PATH=${Z_BIN_DIR}
            $<TARGET_FILE:zshellhost> --mode=edit -O=${ARG_OUTPUT} "-c=${commands}"
    WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
    DEPENDS ${ARG_DEPENDS} zshellhost zrendertools zstoretools registry_zsdk_zcom
    COMMENT ${ARG_COMMENT}
    VERBATIM)
endfunction()

# z_test_costs(<suite> <test program>)
# The costs and cores of the suite's long tests (cmake/long-tests.txt), set once CTest
# has read the tests the program lists: CTest runs the costliest first. A long test may
# run three times CTest's usual 300 s: on a machine whose cores are shared several times
# over it takes four times as long as its cost, and it still ends once it has passed.
set(Z_LONG_TEST_TIMEOUT 900)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/long-tests.txt Z_LONG_TESTS REGEX "^[0-9]")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/long-tests.txt)
# The suites named on the lines of cmake/tests-one-by-one.txt run a test to a process.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/tests-one-by-one.txt Z_TESTS_ONE_BY_ONE REGEX "^[^# ]+$")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests-one-by-one.txt)
function(z_test_costs suite program)
  set(script "")
  foreach(line IN LISTS Z_LONG_TESTS)
    if(line MATCHES "^([0-9]+) ([0-9]+) ([^ ]+) (.+)$" AND CMAKE_MATCH_3 STREQUAL suite)
      string(APPEND script "  elseif(test MATCHES [[^${suite}\\.${CMAKE_MATCH_4}]])\n"
                           "    set_tests_properties(\"\${test}\" PROPERTIES COST ${CMAKE_MATCH_1} PROCESSORS ${CMAKE_MATCH_2}"
                           " TIMEOUT ${Z_LONG_TEST_TIMEOUT})\n")
    endif()
  endforeach()
  if(script)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_costs.cmake)
    file(WRITE ${file} "foreach(test IN LISTS ${program}_TESTS)\n  if(FALSE)\n${script}  endif()\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()

# z_library_tests(<library> <code target>)
# The test program of a library, from the calling template's arguments: every .cpp in
# tests/ and, unless tests/ has a CMakeLists.txt of its own, every *_test.cpp in its
# sub-folders (groups of a large suite; tests/ is on their include path), as the suite named SUITE or after the folder (set as "suite"),
# linking the library's code, TEST_LINKS and the interfaces of TEST_USES, with the
# plug-ins of the library and of TEST_USES and the TEST_DEPENDS built first.
macro(z_library_tests library code)
  file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
  # A tests/ folder with a CMakeLists.txt of its own makes its programs itself.
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    file(GLOB grouped_tests CONFIGURE_DEPENDS tests/*/*_test.cpp)
    list(APPEND tests ${grouped_tests})
  endif()
  if(tests)
    if(ARG_SUITE)
      set(suite ${ARG_SUITE})
    else()
      get_filename_component(suite ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    endif()
    set(test_interfaces)
    foreach(used IN LISTS ARG_TEST_USES)
      list(APPEND test_interfaces ${used}_interfaces)
    endforeach()
    z_add_tests(${suite} SOURCES ${tests} LIBS ${code} ${ARG_TEST_LINKS} ${test_interfaces}
                USES ${library} ${ARG_TEST_USES} DEPENDS ${ARG_TEST_DEPENDS}
                INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
endmacro()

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

# z_add_shared_library(<name> [HIDDEN] [LINKS <targets...>] [PRIVATE_LINKS <targets...>]
#                      [TEST_LINKS <targets...>] [TEST_USES <libraries...>]
#                      [TEST_DEPENDS <targets...>])
# An ordinary shared library that others link (zsys23, zutils, zmath ...): its code is
# every .cpp below sdk/ (the whole sdk/ tree on its include path), its public headers
# are in include/. With HIDDEN only what the headers mark for export leaves the library.
# Tests: every .cpp in tests/, as the suite named after the library's folder, with the
# sdk/ tree on their include path; TEST_USES names the engine libraries whose classes
# they create by class id (their plug-ins and registry files are built first).
function(z_add_shared_library name)
  cmake_parse_arguments(ARG "HIDDEN" "" "LINKS;PRIVATE_LINKS;TEST_LINKS;TEST_USES;TEST_DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS sdk/*.cpp)
  z_source_folders(source_folders ${CMAKE_CURRENT_SOURCE_DIR}/sdk)
  add_library(${name} SHARED ${sources})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC include)
  endif()
  target_include_directories(${name} PRIVATE ${source_folders})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(ARG_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # Calls inside the library bind locally.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
  z_record_library(${name} shared INTERFACE ${ARG_LINKS} CODE ${ARG_LINKS} ${ARG_PRIVATE_LINKS})
  z_set_runtime(${name})
  z_library_tests(${name} ${name})
  if(TARGET ${suite}_tests)
    target_include_directories(${suite}_tests PRIVATE ${source_folders})
  endif()
endfunction()

# z_add_header_library(<name> [USES <libraries...>] [LINKS <targets...>] [SUITE <suite>]
#                      [TEST_LINKS <targets...>] [TEST_USES <libraries...>])
# Headers only (include/): the target <name>_interfaces carries them, with the
# interfaces of the libraries it USES and its LINKS. Tests: every .cpp in tests/.
function(z_add_header_library name)
  cmake_parse_arguments(ARG "" "SUITE" "USES;LINKS;TEST_LINKS;TEST_USES;TEST_DEPENDS" ${ARGN})
  set(used_interfaces)
  foreach(used IN LISTS ARG_USES)
    list(APPEND used_interfaces ${used}_interfaces)
  endforeach()
  add_library(${name}_interfaces INTERFACE)
  target_include_directories(${name}_interfaces INTERFACE include)
  target_link_libraries(${name}_interfaces INTERFACE ${used_interfaces} ${ARG_LINKS})
  z_record_library(${name} header INTERFACE ${used_interfaces} ${ARG_LINKS})
  z_set_runtime(${name} USES ${ARG_USES})
  z_library_tests(${name} ${name}_interfaces)
endfunction()

# z_add_fuzz_target(<name> SOURCES <files...> CODE_OF <engine libraries...>
#                   [LINKS <targets...>] [USES <engine libraries...>])
# A libFuzzer target, made only with Z_FUZZ on and clang as the compiler (libFuzzer
# comes with clang). The code of the CODE_OF libraries is compiled into the target
# itself, instrumented for coverage and checked by the address and undefined-behaviour
# sanitizers; USES names the engine libraries whose classes it creates by class id.
# The target is made at the end, once every library's code is known.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZ_FUZZ=ON -DZ_BUILD_BENCHMARKS=OFF
#   ninja -C build-fuzz <name> zio registry_zsdk_zcom
function(z_add_fuzz_target name)
  if(NOT Z_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;CODE_OF;LINKS;USES" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY \${PROJECT_SOURCE_DIR} CALL z_make_fuzz_target ${name}
                   SOURCES ${ARG_SOURCES} CODE_OF ${ARG_CODE_OF} LINKS ${ARG_LINKS} USES ${ARG_USES})")
endfunction()

function(z_make_fuzz_target name)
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
  # Generated sources (a scanner and a grammar) and their headers come first.
  foreach(library IN LISTS ARG_CODE_OF)
    if(TARGET ${library}_objects)
      add_dependencies(${name} ${library}_objects)
    endif()
  endforeach()
  # io/fuzz holds what several targets share (an input media object ...).
  target_include_directories(${name} PRIVATE ${folders} ${PROJECT_SOURCE_DIR}/io/fuzz)
  target_link_libraries(${name} PRIVATE ${links})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  # Made after the runtime dependencies were resolved: its own are added now.
  z_depend_on_runtime(${name} ${ARG_USES})
endfunction()

# z_add_static_library(<name> [SOURCES_IN <folder>] [USES <libraries...>]
#                      [LINKS <targets...>] [TEST_LINKS <targets...>]
#                      [TEST_USES <libraries...>] [TEST_DEPENDS <targets...>] [SUITE <suite>]
#                      [PLUGIN <registry file>])
# Code that each library linking it builds into itself (every .cpp below sdk/, or
# below SOURCES_IN, headers in include/), with hidden symbols, so every user keeps its
# own private copy. <name>_interfaces carries only its headers (and the interfaces of
# what it uses and links), for libraries that create its classes by class id. USES names
# the engine libraries whose interfaces its code includes and whose classes it creates.
# Tests: every .cpp in tests/ (suite: the folder's name, or SUITE). With PLUGIN the
# whole library is also the plug-in <name> (target <name>_plugin, file <name>.so)
# declared in that registry file, so that other libraries can create its classes by
# class id as well as link it: their test programs and benchmarks name it among the
# libraries they use (TEST_USES, z_add_benchmark's USES, z_add_runtime_dependencies).
function(z_add_static_library name)
  cmake_parse_arguments(ARG "" "SUITE;PLUGIN;SOURCES_IN" "LINKS;TEST_LINKS;TEST_USES;TEST_DEPENDS;USES" ${ARGN})
  if(NOT ARG_SOURCES_IN)
    set(ARG_SOURCES_IN sdk)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCES_IN}/*.cpp)
  z_source_folders(source_folders ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SOURCES_IN})
  set(used_interfaces)
  foreach(used IN LISTS ARG_USES)
    list(APPEND used_interfaces ${used}_interfaces)
  endforeach()
  set(linked_interfaces)
  foreach(linked IN LISTS ARG_LINKS)
    list(APPEND linked_interfaces "$<IF:$<TARGET_EXISTS:${linked}_interfaces>,${linked}_interfaces,${linked}>")
  endforeach()
  add_library(${name}_interfaces INTERFACE)
  target_include_directories(${name}_interfaces INTERFACE include)
  target_link_libraries(${name}_interfaces INTERFACE ${used_interfaces} ${linked_interfaces})
  # The code is compiled once: the archive and the plug-in are made of its objects.
  add_library(${name}_objects OBJECT ${sources})
  target_include_directories(${name}_objects PUBLIC include PRIVATE ${source_folders})
  target_link_libraries(${name}_objects PUBLIC ${used_interfaces} ${ARG_LINKS})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_include_directories(${name} PUBLIC include)
  target_link_libraries(${name} PUBLIC ${used_interfaces} ${ARG_LINKS})
  z_record_library(${name} static INTERFACE ${used_interfaces} ${ARG_LINKS} CODE ${used_interfaces} ${ARG_LINKS})
  if(ARG_PLUGIN)
    # Every object, so that the registrations (reached only by their static
    # constructors) come along.
    z_add_plugin(${name}_plugin LIBRARY ${name} VERSION 0 0 ZCOM ${ARG_PLUGIN} LIBS ${name}_objects)
    string(MAKE_C_IDENTIFIER "${ARG_PLUGIN}" registry_id)
    z_set_runtime(${name} TARGETS ${name}_plugin registry_${registry_id} USES ${ARG_USES})
  else()
    z_set_runtime(${name} USES ${ARG_USES})
  endif()
  z_library_tests(${name} ${name})
  if(TARGET ${suite}_tests)
    target_include_directories(${suite}_tests PRIVATE ${source_folders})
  endif()
endfunction()

# z_add_engine_library(<name> [VERSION <major> <minor>] [ZCOM <registry file>]
#                      [USES <libraries...>] [INTERFACE_LINKS <targets...>]
#                      [LINKS <targets...>] [TEST_LINKS <targets...>]
#                      [TEST_USES <libraries...>] [TEST_DEPENDS <targets...>] [SUITE <suite>]
#                      [TESTS_BY_CLASS_ID])
# An engine library: a plug-in loaded when one of its classes is first created by class
# id. It makes
#   <name>_interfaces  its headers (include/) and those of the libraries it USES,
#   <name>_objects     its code (every .cpp below sdk/), compiled once,
#   <name>             the plug-in (see z_add_plugin), declared in the ZCOM registry,
#   <suite>_tests      every .cpp in tests/ (suite: the folder's name), linking the
#                      library's code so the program installs the library's classes
#                      itself (with TESTS_BY_CLASS_ID the program links only the
#                      interfaces and every class comes from the plug-in).
# The test program depends on the plug-ins and registry files of the library and of
# every library it uses, directly or not, and of TEST_USES: tests create those classes
# by class id.
function(z_add_engine_library name)
  cmake_parse_arguments(ARG "TESTS_BY_CLASS_ID" "ZCOM;SUITE;DEBUG_LIBRARY"
                        "VERSION;USES;INTERFACE_LINKS;LINKS;TEST_LINKS;TEST_USES;TEST_DEPENDS" ${ARGN})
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

  set(own ${name})
  if(ARG_ZCOM)
    string(MAKE_C_IDENTIFIER "${ARG_ZCOM}" registry_id)
    list(APPEND own registry_${registry_id})
  endif()
  z_record_library(${name} engine INTERFACE zutils ${used_interfaces} ${ARG_INTERFACE_LINKS}
                   CODE ${name}_interfaces ${ARG_LINKS})
  z_set_runtime(${name} TARGETS ${own} USES ${ARG_USES})

  if(ARG_TESTS_BY_CLASS_ID)
    set(code ${name}_interfaces)
  else()
    set(code ${name}_objects)
  endif()
  z_library_tests(${name} ${code})
endfunction()

# z_add_test_support(<name> [LINKS <targets...>] [PRIVATE_LINKS <targets...>]
#                    [CODE_OF <engine library>] [PRECOMPILE <headers...>])
# A library of test helpers (every .cpp below sdk/, headers in include/) that test
# programs (and benchmarks) link: the shared one (ztestsupport, in utils/testing), and a
# library's own beside it in <library>/testing, shared by the tests of that library and
# of the libraries above it, which brings ztestsupport along. Test programs name it in
# TEST_LINKS (or LIBS). It is compiled as the test programs are: position independent
# for an executable, without optimisation, with the precompiled headers of ztestsupport.
# PRECOMPILE: headers precompiled once, in ztestsupport, which every test program
# reuses (a precompiled header is only valid with the flags it was made with).
# CODE_OF: the helpers drive the classes of that engine library's code itself (its
# sdk/ headers are on their path); the test programs link that code (<library>_objects).
function(z_add_test_support name)
  cmake_parse_arguments(ARG "" "CODE_OF" "LINKS;PRIVATE_LINKS;PRECOMPILE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS sdk/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC include)
  if(NOT name STREQUAL ztestsupport)
    list(APPEND ARG_LINKS ztestsupport)
    set_property(GLOBAL APPEND PROPERTY Z_TEST_PROGRAMS ${name})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -fPIE -O0 -g0)
  if(ARG_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${ARG_PRECOMPILE})
  endif()
  if(ARG_CODE_OF)
    target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${ARG_CODE_OF}_objects,INCLUDE_DIRECTORIES>)
  endif()
endfunction()

# z_add_program(<name> SOURCES <files...> [LINKS <targets...>] [USES <libraries...>])
# A program of the build (the shell host, the registry writer, the demo scene's maker):
# it links LINKS and the interfaces of USES, whose plug-ins are built before it.
function(z_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;USES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY Z_PROGRAMS ${name})
  set(used_interfaces)
  foreach(used IN LISTS ARG_USES)
    list(APPEND used_interfaces ${used}_interfaces)
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${used_interfaces} ${ARG_LINKS})
  if(ARG_USES)
    z_add_runtime_dependencies(${name} ${ARG_USES})
  endif()
endfunction()

# z_add_benchmark(<name> SOURCES <files...> LIBS <targets...> [USES <engine libraries...>])
# USES: engine libraries whose classes the benchmark creates by class id (their
# plug-ins and registry files are built first).
function(z_add_benchmark name)
  # Declared in every build, made only with Z_BUILD_BENCHMARKS: the suite "programs"
  # checks the optimised build's benchmarks from the test build (Z_EXECUTABLES_LIST).
  set_property(GLOBAL APPEND PROPERTY Z_BENCHMARKS ${name})
  if(NOT Z_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;USES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # zutils and zregistry: the command line read as every program reads it, and the
  # registry kept unchanged when it only asks for an answer (zbench/BenchmarkArguments.h).
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zutils zregistry benchmark::benchmark)
  # The shared benchmark helpers (the best-time reporter, the command line).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/utils/bench/include)
  z_add_runtime_dependencies(${name} ${ARG_USES})
  # Under the sanitizers a benchmark is never timed, only started (the suite "programs"):
  # its own files are compiled as test code is, without optimisation or line tables; the
  # code it measures keeps the build's level.
  if(Z_SANITIZE)
    target_compile_options(${name} PRIVATE -O0 -g0)
  endif()
endfunction()

# z_add_plugin(<name> VERSION <major> <minor> SOURCES <files...> [LIBS <targets...>]
#              [ZCOM <registry file>] [DEBUG_LIBRARY <name>] [DEFINITIONS <defines...>]
#              [LIBRARY <library name>] [HIDDEN])
# A plug-in: a MODULE that the foundation loads when one of its classes is first
# created. Its library name is <name>, or LIBRARY when a target of that name exists
# already (a static library of the same code). Its file in build/bin is the library
# name followed by <major><minor> and ".so" (just ".so" for 0 0), as the loader
# derives it from the registry entry. With ZCOM, its classes are written into that
# registry file in build/bin ("zsdk.zcom", "ztools.zcom" or a file of the library's
# own), generated after the build from the plug-in's registration table; every class
# must register the library name. DEBUG_LIBRARY names the library loaded first when
# "ZSDK"/"DebugRuntime" is set. With HIDDEN its own sources export only what they mark.
function(z_add_plugin name)
  cmake_parse_arguments(ARG "HIDDEN" "ZCOM;DEBUG_LIBRARY;LIBRARY" "VERSION;SOURCES;LIBS;DEFINITIONS" ${ARGN})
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
  if(ARG_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()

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
  # The plug-ins that the programs of Z_REGISTRY_FOR load, when it names some.
  set(wanted)
  foreach(program IN LISTS Z_REGISTRY_FOR)
    get_property(needs GLOBAL PROPERTY Z_RUNTIME_NEEDS_${program})
    foreach(used IN LISTS needs)
      z_runtime_closure(used_closure ${used})
      list(APPEND wanted ${used_closure})
    endforeach()
  endforeach()
  foreach(registry IN LISTS registries)
    string(MAKE_C_IDENTIFIER "${registry}" registry_id)
    get_property(all_plugins GLOBAL PROPERTY Z_REGISTRY_${registry_id})
    get_property(all_targets GLOBAL PROPERTY Z_REGISTRY_${registry_id}_TARGETS)
    # Five arguments of the generator per plug-in, in the order of the targets.
    set(plugins)
    set(targets)
    set(index 0)
    foreach(target IN LISTS all_targets)
      if(NOT Z_REGISTRY_FOR OR target IN_LIST wanted)
        list(SUBLIST all_plugins ${index} 5 entry)
        list(APPEND plugins ${entry})
        list(APPEND targets ${target})
      endif()
      math(EXPR index "${index} + 5")
    endforeach()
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
# The target "programs": what running the system needs, without the benchmarks and the
# test helpers: every program, every plug-in, and every step of the default build that
# makes a file (the registries, the profiles, the demo's data). `./build.sh run` builds
# only this.
function(z_collect_run_targets variable directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
    if(NOT excluded AND (type STREQUAL MODULE_LIBRARY OR type STREQUAL UTILITY))
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    z_collect_run_targets(below ${folder})
    list(APPEND found ${below})
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

function(z_add_programs_target)
  get_property(programs GLOBAL PROPERTY Z_PROGRAMS)
  z_collect_run_targets(made ${CMAKE_SOURCE_DIR})
  add_custom_target(programs)
  add_dependencies(programs ${programs} ${made})
  # Every program and benchmark the build declares, one name a line.
  get_property(benchmarks GLOBAL PROPERTY Z_BENCHMARKS)
  set(executables ${programs} ${benchmarks})
  list(SORT executables)
  list(JOIN executables "\n" lines)
  file(CONFIGURE OUTPUT ${Z_EXECUTABLES_LIST} CONTENT "${lines}\n")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_generate_registries)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_add_programs_target)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_resolve_runtime_dependencies)
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_write_library_graph)
