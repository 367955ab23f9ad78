#!/bin/sh
# Runs a test program with a new, empty home folder of its own (HOME and
# XDG_CONFIG_HOME), so that the configuration it reads and writes (the per-user
# registry, ".zsdkrc") is neither the developer's nor another test's, and with SDL's
# offscreen video driver, so that tests that open windows need no display. Leaks
# inside system libraries (lsan-system.supp) are not reported. The folder is removed
# afterwards; the program's exit status is kept.
home=$(mktemp -d "${TMPDIR:-/tmp}/ztest-home.XXXXXX") || exit 1
suppressions="suppressions=$(dirname "$0")/lsan-system.supp"
HOME=$home XDG_CONFIG_HOME=$home/.config SDL_VIDEODRIVER=offscreen \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}$suppressions" "$@"
status=$?
rm -rf "$home"
exit $status
