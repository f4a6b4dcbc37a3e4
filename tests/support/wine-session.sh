#!/usr/bin/env bash
# Starts (start) or ends (stop) the Wine session a test run shares: the
# prefix, an Xvfb when there is no display, and a wineserver kept alive
# for the run. Usage: wine-session.sh start|stop BUILD_DIR
set -u
PW_BUILD=$2
. "$(dirname "$0")/wine-common.sh"
state="$PW_WINE_DIR/session"

case $1 in
start)
  pw_ensure_prefix
  mkdir -p "$state"
  if [ -z "${DISPLAY:-}" ]; then
    pw_start_xvfb
    echo "$PW_XVFB_PID" >"$state/xvfb.pid"
    echo "$DISPLAY" >"$state/display"
  fi
  # Started detached from our output so that Wine's services, which inherit
  # it, do not keep CTest's pipe open.
  "$pw_wineserver" -p >/dev/null 2>&1 </dev/null
  "$pw_wine" wineboot >/dev/null 2>&1 </dev/null
  ;;
stop)
  "$pw_wineserver" -k >/dev/null 2>&1
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null
  fi
  rm -rf "$state"
  ;;
esac
exit 0
