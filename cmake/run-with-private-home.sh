#!/bin/sh
# Runs a test program with a new, empty home folder of its own (HOME and
# XDG_CONFIG_HOME), so that the configuration it reads and writes (the per-user
# registry, ".zsdkrc") is neither the developer's nor another test's, and with SDL's
# offscreen video driver, so that tests that open windows need no display. Leaks
# inside system libraries (lsan-system.supp) are not reported. Mesa's software
# rasteriser draws on the calling thread (LP_NUM_THREADS=0): the tests' frames are
# small, and no rasteriser threads are left running at exit. Its programs work on four
# pixels at a time (LP_NATIVE_VECTOR_WIDTH=128, unless set already) rather than the eight
# of its default with AVX: the main program's in-process tests of the world draw their
# frames for about a third less processor time so (the program under X and the demo draw
# as fast either way). Mesa keeps the shaders it
# compiled in one cache beside the test programs (unless MESA_SHADER_CACHE_DIR names
# another) rather than in the new home, where every test would compile them afresh.
#
# The leak check always runs and its outcome always counts. In some builds the leak
# checker's tracer crashes at exit ("Tracer caught signal") on a thread's dynamic TLS
# table that the sanitizer runtime misreads (an entry far outside any mapping); the
# program then runs once more with the leak check still on but without scanning thread
# storage, and what only thread storage holds in system libraries (lsan-tls.supp) is not
# reported. A leak of ours is still found, and a second crash fails the program with a
# line saying so. The folder is removed afterwards; the program's exit status is kept.
here=$(dirname "$0")
suppressions="suppressions=$here/lsan-system.supp"

export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$(dirname "$1")/mesa-shader-cache}"
export LP_NATIVE_VECTOR_WIDTH="${LP_NATIVE_VECTOR_WIDTH:-128}"

home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$suppressions" "$@" 2>"$home.stderr"
status=$?
if [ $status -ne 0 ] && grep -q "Tracer caught signal" "$home.stderr"; then
    rm -rf "$home" "$home.stderr"
    echo "run-with-private-home: the leak checker's tracer crashed at exit; running again without scanning thread storage" >&2
    cat "$here/lsan-system.supp" "$here/lsan-tls.supp" >"${TMPDIR:-/tmp}/ztest-supp.$$"
    home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
    HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 \
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_tls=0:suppressions=${TMPDIR:-/tmp}/ztest-supp.$$" "$@" \
        2>"$home.stderr"
    status=$?
    rm -f "${TMPDIR:-/tmp}/ztest-supp.$$"
    if [ $status -ne 0 ] && grep -q "Tracer caught signal" "$home.stderr"; then
        echo "run-with-private-home: the leak checker's tracer crashed at exit, so leaks went unchecked: $1 fails" >&2
    fi
fi
cat "$home.stderr" >&2
rm -rf "$home" "$home.stderr"
exit $status
