# The Qt set-up of the editing tools (the editor host and the editor plug-ins), in one
# place. Qt is linked by these targets only, never by the engine or the explorer.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

# zstudio_use_qt(<target> [PRECOMPILED])
# Runs moc on the target's Qt classes and links Qt Widgets. PRECOMPILED also gives the
# target the Qt Widgets headers as a precompiled header, a test program (a name ending in
# "_tests") with GoogleTest's and Qt Test's headers, which its files include too. The
# header is some 300 MB: making it costs a dozen processor seconds and each unit that
# reads it saves one to four, so only targets of several units take it (the clang check
# gives their files parsed on their own a precompiled header of the same text). A test
# program without one takes no precompiled header at all: ztestsupport's is made without
# the position independence Qt asks for.
function(zstudio_use_qt target)
  cmake_parse_arguments(ARG "PRECOMPILED" "" "" ${ARGN})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PRIVATE Qt6::Widgets)
  if(target MATCHES "_tests$" AND ARG_PRECOMPILED)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <QtWidgets/QtWidgets> <QtTest/QtTest>)
  elseif(target MATCHES "_tests$")
    set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
  elseif(ARG_PRECOMPILED)
    target_precompile_headers(${target} PRIVATE <QtWidgets/QtWidgets>)
  endif()
endfunction()

# zstudio_reuse_qt_headers(<target>)
# The code of an editor plug-in (zsscene and the plan editors) reuses the precompiled
# Qt Widgets headers of zsframework, which it links: it is compiled with the same
# definitions and options (position independent, hidden symbols), so one header serves
# all, instead of Qt's headers parsed again in each of their unity batches. Only in the
# sanitized build: at -O2, GCC 12 then warns of an out-of-bounds copy in the standard
# library's string concatenation (-Warray-bounds, a false report) in zsscene's code.
function(zstudio_reuse_qt_headers target)
  if(Z_SANITIZE)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM zsframework)
  endif()
  zstudio_editor_code_level(${target})
endfunction()

# zstudio_editor_code_level(<target>)
# In the sanitized build the editor's own code (the host, zsframework and the plug-ins)
# is optimised for debugging (-Og) instead of the build's -O1: their tests spend their
# time in Qt, in the engine and in waiting for the window system, not in this code, and
# -Og compiles it about a quarter faster. zsframework and the plug-ins take the same
# level, so that the precompiled header above stays valid for each.
function(zstudio_editor_code_level target)
  if(Z_SANITIZE)
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()
