# Reflection data written at build time from a header that names the interfaces to
# describe.

# z_add_reflection_data(<target> OUTPUT <file> NAME <object> HEADER <header> PRELUDE <prelude>
#                       INCLUDES_OF <targets...> [DEPENDS <files or targets...>] COMMENT <text>)
# Preprocesses the header with the include folders of the targets named, against empty
# standard headers (the prelude declares what they would have; stdarg.h declares only
# va_list), and has the reflection data builder read the result through the shell
# host's database console and store it as the object <object> in <file>. The target
# <target> is built with every build and stands for the file.
function(z_add_reflection_data target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT;NAME;HEADER;PRELUDE;COMMENT" "INCLUDES_OF;DEPENDS")
  get_filename_component(header ${ARG_HEADER} ABSOLUTE)
  get_filename_component(prelude ${ARG_PRELUDE} ABSOLUTE)
  get_filename_component(output_folder ${ARG_OUTPUT} DIRECTORY)
  set(stubs ${CMAKE_CURRENT_BINARY_DIR}/reflection-stubs)
  file(MAKE_DIRECTORY ${stubs})
  foreach(standard_header bit cmath cstddef emmintrin.h float.h stddef.h stdint.h type_traits utility)
    if(NOT EXISTS ${stubs}/${standard_header})
      file(TOUCH ${stubs}/${standard_header})
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${stubs}/stdarg.h CONTENT "typedef char* va_list;\n")
  set(include_folders)
  foreach(include_target IN LISTS ARG_INCLUDES_OF)
    list(APPEND include_folders "-I$<JOIN:$<TARGET_PROPERTY:${include_target},INCLUDE_DIRECTORIES>,$<SEMICOLON>-I>")
  endforeach()
  set(input ${CMAKE_CURRENT_BINARY_DIR}/${target}.i)
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -nostdinc -nostdinc++ -isystem ${stubs} ${include_folders}
            -include ${prelude} -MD -MF ${input}.d -MT ${ARG_OUTPUT} ${header} -o ${input}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${ARG_OUTPUT}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-with-private-home.sh
            ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 LD_LIBRARY_PATH=${Z_BIN_DIR}
            $<TARGET_FILE:zshellhost> --mode=edit -O=${ARG_OUTPUT} "-c=reflection --name=${ARG_NAME} ${input}"
    DEPFILE ${input}.d
    DEPENDS ${header} ${prelude} zshellhost zreflectiontools zstoretools registry_zsdk_zcom registry_ztools_zcom
            ${ARG_DEPENDS}
    COMMENT ${ARG_COMMENT}
    COMMAND_EXPAND_LISTS
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
