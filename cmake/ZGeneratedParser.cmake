# A library's scanner (flex) and grammar (bison), generated at build time into the
# folder "generated" of the library's build folder.

# z_add_generated_parser(<library> GRAMMAR <file.y> SCANNER <file.l> [BISON_FLAGS <flags>]
#                        [OPTIONS <compile options...>])
# Generates <name>.cpp and <name>.hpp from the grammar and <name>.cpp from the scanner
# (each named after its source), compiles them into <library>_objects with the folder
# on its public include path, and counts them among the library's own code wherever it
# is compiled. BISON_FLAGS go to bison. The generated code is compiled without the
# warnings of unused functions and parameters and of sign comparisons (its own warnings
# are not ours to fix), and with OPTIONS.
function(z_add_generated_parser library)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "GRAMMAR;SCANNER;BISON_FLAGS" "OPTIONS")
  find_package(BISON 3.5 REQUIRED)
  find_package(FLEX REQUIRED)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${generated})
  get_filename_component(grammar ${ARG_GRAMMAR} NAME_WE)
  get_filename_component(scanner ${ARG_SCANNER} NAME_WE)
  BISON_TARGET(${library}_${grammar} ${ARG_GRAMMAR} ${generated}/${grammar}.cpp
               DEFINES_FILE ${generated}/${grammar}.hpp COMPILE_FLAGS "${ARG_BISON_FLAGS}")
  FLEX_TARGET(${library}_${scanner} ${ARG_SCANNER} ${generated}/${scanner}.cpp)
  ADD_FLEX_BISON_DEPENDENCY(${library}_${scanner} ${library}_${grammar})
  set(outputs ${BISON_${library}_${grammar}_OUTPUTS} ${FLEX_${library}_${scanner}_OUTPUTS})
  target_sources(${library}_objects PRIVATE ${outputs})
  target_include_directories(${library}_objects PUBLIC ${generated})
  set_property(GLOBAL APPEND PROPERTY Z_ENGINE_SOURCES_${library} ${outputs})
  set_property(GLOBAL APPEND PROPERTY Z_ENGINE_SOURCE_FOLDERS_${library} ${generated})
  set(options -Wno-unused-function -Wno-sign-compare -Wno-unused-parameter ${ARG_OPTIONS})
  set_source_files_properties(${generated}/${scanner}.cpp ${generated}/${grammar}.cpp PROPERTIES
                              COMPILE_OPTIONS "${options}")
endfunction()
