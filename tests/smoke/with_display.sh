#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under a virtual X display of its own, and leaves nothing running after it:
# the command runs in a process group of its own, and that whole group (the games it started
# included) and the display are stopped on any exit, a failure or a kill by a timeout alike.
# The display number is chosen by the server itself (-displayfd), so window tests started at
# the same time never share or race for one.
# Usage: with_display.sh [--size WIDTHxHEIGHT] COMMAND [ARGUMENT...]
# Needs: Xvfb (Debian xvfb).
set -u
size=1920x1080
if [[ ${1:-} == --size ]]; then
  size=$2
  shift 2
fi
[[ $# -gt 0 ]] || { echo "usage: with_display.sh [--size WxH] COMMAND..." >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "with_display: Xvfb not found" >&2; exit 1; }

scratch=$(mktemp -d)
server=""
child=""
cleanup() {
  if [[ -n $child ]]; then
    kill -TERM -- "-$child" 2>/dev/null
    # A hung game never gets to its quit event: whatever is left after a few seconds is killed.
    for _ in $(seq 1 30); do
      kill -0 -- "-$child" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$child" 2>/dev/null
  fi
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# The server writes its display number once it accepts clients; on a loaded machine that can
# take seconds, and a server that fails to start is tried again before giving up. -noreset
# keeps it from starting over whenever its last client leaves, which would refuse a test that
# starts the kit again at once.
display=""
for attempt in 1 2 3; do
  : >"$scratch/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$scratch/display" \
    2>"$scratch/server.log" &
  server=$!
  for _ in $(seq 1 300); do
    if grep -q '^[0-9]\+$' "$scratch/display" 2>/dev/null; then
      display=$(head -n 1 "$scratch/display")
      break
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n $display ]] && break
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=""
  echo "with_display: the virtual display did not start (try $attempt):" \
    "$(tail -n 3 "$scratch/server.log" | tr '\n' ' ')" >&2
done
[[ -n $display ]] || exit 1
export DISPLAY=":$display"

# A background job of a script is not a group leader, so setsid starts the new group in place
# and $! is its leader.
setsid "$@" &
child=$!
wait "$child"
code=$?
exit "$code"
