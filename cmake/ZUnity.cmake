# Unity builds: each target's sources are compiled in batches, several files to one
# translation unit, so that the headers they share are parsed, and the inline functions
# and templates they use are compiled, once per batch instead of once per file. Most of
# the build's time is spent so (the test programs' files, compiled unoptimised, spend
# about half of it in the headers); batches cut it by about half.
#
# Files of one batch see each other's file-local names (anonymous namespaces, static
# functions, using-declarations, macros): two files defining the same local name do not
# compile together. Such a file is compiled on its own: it is listed in
# cmake/unity-apart.txt (a target whose files mostly clash in Z_UNITY_OFF_TARGETS
# below). The editor host and its plug-ins (zstudio/) are batched too: their files,
# each parsing Qt's headers, were two fifths of the build's compile time one by one. With
# -DZ_UNITY_BUILD=OFF every file is compiled on its own, as a developer may prefer while
# editing.
option(Z_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(Z_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity batch")

# Targets compiled file by file: the show plan's base library, because a plug-in
# linking it defines one of its functions again, which links only while the plug-in
# needs nothing else of that function's file (an archive member per file).
set(Z_UNITY_OFF_TARGETS zsshowplanbase_objects)

if(Z_UNITY_BUILD AND NOT Z_FUZZ)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${Z_UNITY_BATCH_SIZE})
endif()

# Files compiled on their own, relative to the source tree, one a line.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/unity-apart.txt Z_UNITY_APART REGEX "^[^#]")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unity-apart.txt)

# z_unity_exclude(<directory>): switches batching off for the listed targets and takes
# the listed files out of the batches, from <directory> down.
function(z_unity_exclude directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    if(target IN_LIST Z_UNITY_OFF_TARGETS)
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${absolute})
      if(path IN_LIST Z_UNITY_APART)
        set_source_files_properties(${absolute} DIRECTORY ${source_dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    z_unity_exclude(${below})
  endforeach()
endfunction()

if(CMAKE_UNITY_BUILD)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_unity_exclude ${CMAKE_SOURCE_DIR})
endif()
