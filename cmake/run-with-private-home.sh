#!/bin/sh
# Runs a test program with a new, empty home folder of its own (HOME and
# XDG_CONFIG_HOME), so that the configuration it reads and writes (the per-user
# registry, ".zsdkrc") is neither the developer's nor another test's, and with SDL's
# offscreen video driver, so that tests that open windows need no display. Leaks
# inside system libraries (lsan-system.supp) are not reported. Mesa's software
# rasteriser draws on the calling thread (LP_NUM_THREADS=0): the tests' frames are
# small, and no rasteriser threads are left running at exit.
#
# The leak check always runs and its outcome always counts: a program whose leak
# checker cannot finish (its tracer crashing at exit, "Tracer caught signal") fails, with
# a line saying so, as a program with a leak does; it is never run again without the
# check. The folder is removed afterwards; the program's exit status is kept.
suppressions="suppressions=$(dirname "$0")/lsan-system.supp"

home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=0 \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$suppressions" "$@" 2>"$home.stderr"
status=$?
cat "$home.stderr" >&2
if [ $status -ne 0 ] && grep -q "Tracer caught signal" "$home.stderr"; then
    echo "run-with-private-home: the leak checker's tracer crashed at exit, so leaks went unchecked: $1 fails" >&2
fi
rm -rf "$home" "$home.stderr"
exit $status
