#!/bin/sh
# Runs a test program with a new, empty home folder of its own (HOME and
# XDG_CONFIG_HOME), so that the configuration it reads and writes (the per-user
# registry, ".zsdkrc") is neither the developer's nor another test's, and with SDL's
# offscreen video driver, so that tests that open windows need no display. Leaks
# inside system libraries (lsan-system.supp) are not reported. Mesa's software
# rasteriser draws on the calling thread (LP_NUM_THREADS=0): the tests' frames are
# small, and no rasteriser threads are left running at exit.
#
# The leak check always runs. Its tracer now and then crashes at exit ("Tracer caught
# signal", seen after OpenGL unloaded its libraries); the program then runs once more
# with the check on, and when the tracer crashes again, a last time without it, saying
# so on a line of its own. The folder is removed afterwards; the program's exit status
# is kept.
suppressions="suppressions=$(dirname "$0")/lsan-system.supp"

run() {
    home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
    HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 \
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$suppressions" "$@" 2>"$home.stderr"
    status=$?
    if [ $status -ne 0 ] && grep -q "Tracer caught signal" "$home.stderr"; then
        tracer=crashed
    else
        tracer=finished
    fi
    cat "$home.stderr" >&2
    rm -rf "$home" "$home.stderr"
}

run "$@"
if [ $tracer = crashed ]; then
    echo "run-with-private-home: the leak checker's tracer crashed at exit; $1 runs once more with the check" >&2
    run "$@"
    if [ $tracer = crashed ]; then
        echo "run-with-private-home: the leak checker's tracer crashed again; $1 runs without the check, its leaks unchecked" >&2
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run "$@"
    fi
fi
exit $status
