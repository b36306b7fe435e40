#!/bin/sh
# Runs one window-test program on a private Xvfb display, so window tests can run in parallel
# and never depend on the session's own display.
set -e
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"
