#!/bin/sh
# Runs a test program with a new, empty home folder of its own (HOME and
# XDG_CONFIG_HOME), so that the configuration it reads and writes (the per-user
# registry, ".zsdkrc") is neither the developer's nor another test's, and with SDL's
# offscreen video driver, so that tests that open windows need no display. Leaks
# inside system libraries (lsan-system.supp) are not reported. Mesa's software
# rasteriser draws on the calling thread (LP_NUM_THREADS=0): the tests' frames are
# small, and no rasteriser threads are left running at exit.
#
# The leak checker's own tracer sometimes crashes at the exit of a program that used
# OpenGL ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal
# error"): it walks the thread-local storage of libraries the GL driver has unloaded
# by then, and does so again on every run of the same program. That crash, and only
# that one, runs the program once more with the leak check off (its tests then decide);
# a leak report, a failed test or any other crash counts as it stands. The folders are
# removed afterwards; the program's exit status is kept.
suppressions="suppressions=$(dirname "$0")/lsan-system.supp"

run_once() {
    home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
    HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 \
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$suppressions" "$@" 2>"$home.stderr"
    status=$?
    cat "$home.stderr" >&2
    tracer_crash=no
    if [ $status -ne 0 ] && grep -q "Tracer caught signal" "$home.stderr" &&
        grep -q "LeakSanitizer has encountered a fatal error" "$home.stderr"; then
        tracer_crash=yes
    fi
    rm -rf "$home" "$home.stderr"
}

run_once "$@"
if [ $tracer_crash = yes ]; then
    echo "run-with-private-home: the leak checker's tracer crashed at exit; running once more without it" >&2
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run_once "$@"
fi
exit $status
