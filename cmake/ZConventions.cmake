# The library map of docs/CONVENTIONS.md (the floor picture and the library table),
# made from the build's own graph once every folder has been read, right after
# cmake/ZTargets.cmake wrote <build>/layout/libraries.txt: written to
# <build>/layout/conventions-map.md, which cmake/check-layout.py compares with the page.
find_program(Z_PYTHON3 python3)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/conventions_map.py)

function(z_write_conventions_map)
  if(NOT Z_PYTHON3)
    message(WARNING "python3 not found: the library map of docs/CONVENTIONS.md is not made")
    return()
  endif()
  execute_process(COMMAND ${Z_PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/conventions_map.py ${CMAKE_BINARY_DIR}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake/conventions_map.py could not make the library map")
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL z_write_conventions_map)
