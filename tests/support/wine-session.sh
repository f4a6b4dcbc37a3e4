#!/usr/bin/env bash
# Starts (start) or ends (stop) the Wine session a test run shares: the
# prefix, an Xvfb of its own (never the user's screen, where the tests
# would steal the focus), and a wineserver kept alive for the run.
# Usage: wine-session.sh start|stop BUILD_DIR
# Exits 0 when done, 1 when something failed (the message says what to do),
# 2 on wrong usage.
set -u
if [ $# -ne 2 ] || { [ "$1" != start ] && [ "$1" != stop ]; }; then
  echo "usage: wine-session.sh start|stop BUILD_DIR" >&2
  exit 2
fi
PW_NAME=wine-session
if ! PW_BUILD=$(cd "$2" 2>/dev/null && pwd); then
  echo "$PW_NAME: no build tree at $2" >&2
  exit 1
fi
. "$(dirname "$0")/wine-common.sh"
state="$PW_WINE_DIR/session"

# Ends what a session recorded and forgets it. Only the recorded Xvfb is
# ended, and only while it is still the process that was started; the
# wineserver is the one of this build tree's own prefix.
stop_session() {
  if [ -d "$WINEPREFIX" ]; then
    "$pw_wineserver" -k >/dev/null 2>&1 </dev/null
  fi
  if [ -f "$state/xvfb" ]; then
    pw_kill_recorded "$state/xvfb"
  fi
  rm -rf "$state"
}

fail_start() {
  stop_session
  exit 1
}

case $1 in
start)
  # Whatever an earlier run that was cut short left behind goes first.
  stop_session
  pw_ensure_prefix || fail_start
  mkdir -p "$state" || fail_start
  unset DISPLAY
  pw_start_xvfb || fail_start
  pw_record_process "$PW_XVFB_PID" "$state/xvfb"
  echo "$DISPLAY" >"$state/display"
  pw_start_server || fail_start
  # The Xvfb goes with the wineserver: once the server's time-out has ended
  # it, nothing stays of a run that was cut short or left out its stop. The
  # watcher keeps its own record: woken late by a later start's stop, it
  # would otherwise end the Xvfb that start has just recorded.
  watched=$(mktemp)
  cp "$state/xvfb" "$watched"
  ("$pw_wineserver" -w; pw_kill_recorded "$watched"; rm -f "$watched") >/dev/null 2>&1 </dev/null &
  ;;
stop)
  stop_session
  ;;
esac
exit 0
