#!/bin/sh
# Runs a test program with a new, empty home folder of its own (HOME and
# XDG_CONFIG_HOME), so that the configuration it reads and writes (the per-user
# registry, ".zsdkrc") is neither the developer's nor another test's, and with SDL's
# offscreen video driver, so that tests that open windows need no display. Leaks
# inside system libraries (lsan-system.supp) are not reported. Mesa's software
# rasteriser draws on the calling thread (LP_NUM_THREADS=0): the tests' frames are
# small, and no rasteriser threads are left running at exit, where the leak checker
# stops every thread and its tracer has been seen to crash on them. The folder is
# removed afterwards; the program's exit status is kept.
home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
suppressions="suppressions=$(dirname "$0")/lsan-system.supp"
HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$suppressions" "$@"
status=$?
rm -rf "$home"
exit $status
