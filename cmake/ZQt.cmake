# z_qt_target(<target> [COMPONENTS <Qt 6 modules...>] [PRECOMPILE <headers...>]
#             [PRECOMPILE_FROM <target>])
# Sets up a target whose code uses Qt 6 (an editor library's objects, its tests, the
# editor host):
#   - links the Qt 6 modules (COMPONENTS, default Core Gui Widgets);
#   - runs moc on the target's headers and sources that declare Q_OBJECT (AUTOMOC); every
#     header's moc output is compiled in one translation unit of the target
#     (mocs_compilation.cpp), so a header of signals costs no compile of its own; a
#     source that declares a Q_OBJECT class itself ends with #include "<source name>.moc";
#   - precompiles the Qt headers the target's code includes most (PRECOMPILE, default
#     <QtCore> <QtGui> <QtWidgets> of the modules it links, by their usual class headers)
#     once for the target: parsing the Qt headers is most of the compile time of a
#     source that includes them (eight widget sources took half the time). A target of
#     a few sources gains little; PRECOMPILE_FROM <other> reuses the precompiled header
#     of another Qt target (same compile flags: both engine objects, or both test
#     programs) instead of making its own.
# Qt 6 is built to be linked from position-independent code (-fPIC, which Qt's targets
# add to their users), which every library of the project is already. It comes from
# Debian's qt6-base-dev and qt6-base-dev-tools (moc), which build.sh must list once a
# target uses this.
#   z_add_engine_library(zsome ...)
#   z_qt_target(zsome_objects)
#   if(TARGET some_tests)
#     z_qt_target(some_tests)
#   endif()
function(z_qt_target target)
  cmake_parse_arguments(ARG "" "PRECOMPILE_FROM" "COMPONENTS;PRECOMPILE" ${ARGN})
  if(NOT ARG_COMPONENTS)
    set(ARG_COMPONENTS Core Gui Widgets)
  endif()
  find_package(Qt6 REQUIRED COMPONENTS ${ARG_COMPONENTS})
  set(qt_targets ${ARG_COMPONENTS})
  list(TRANSFORM qt_targets PREPEND Qt6::)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL OBJECT_LIBRARY)
    # Users of the objects (the plug-in, the tests) link Qt too.
    target_link_libraries(${target} PUBLIC ${qt_targets})
  else()
    target_link_libraries(${target} PRIVATE ${qt_targets})
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  if(ARG_PRECOMPILE_FROM)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${ARG_PRECOMPILE_FROM})
    return()
  endif()
  if(NOT ARG_PRECOMPILE)
    set(ARG_PRECOMPILE <QObject> <QString> <QList>)
    if(Gui IN_LIST ARG_COMPONENTS)
      list(APPEND ARG_PRECOMPILE <QColor> <QImage> <QPainter>)
    endif()
    if(Widgets IN_LIST ARG_COMPONENTS)
      list(APPEND ARG_PRECOMPILE <QWidget> <QLayout> <QAction>)
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARG_PRECOMPILE})
endfunction()
