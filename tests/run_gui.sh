#!/bin/sh
# Runs one program on a private Xvfb display, so window tests can run in parallel and never
# depend on the session's own display.
#
# Xvfb picks a free display number itself and reports it once it accepts connections
# (-displayfd). Choosing the number here instead (as xvfb-run -a does, by looking for a free lock
# file) races when many tests start at once: two can choose the same number, one server fails to
# start, and its program then meets the other's display and cannot open it. The display takes
# only clients that hold its random cookie, as with xvfb-run.
set -e
dir=$(mktemp -d "${TMPDIR:-/tmp}/lumvia-xvfb.XXXXXX")
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server accepts every cookie of its authority file, whatever display the entry names; the
# client's entry is added under the real number once the server has chosen it.
touch "$dir/server" "$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"
mkfifo "$dir/ready"
Xvfb -displayfd 3 -auth "$dir/server" -screen 0 1600x1000x24 -nolisten tcp \
  3>"$dir/ready" >"$dir/log" 2>&1 &
xvfb=$!
read -r number <"$dir/ready" || true
if [ -z "$number" ]; then
  echo "run_gui.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
xauth -q -f "$dir/client" add ":$number" . "$cookie"

status=0
DISPLAY=":$number" XAUTHORITY="$dir/client" "$@" || status=$?
exit "$status"
