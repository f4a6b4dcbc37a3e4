#!/usr/bin/env bash
# Runs one Windows program under Wine with the build tree's private prefix.
# Inside a test run it joins the shared session (wine-session.sh); run by
# hand it makes what it needs and cleans up after itself.
set -u
prog=$1
shift

# The build tree is the nearest folder above the program with a CMakeCache.txt.
PW_BUILD=$(cd "$(dirname "$prog")" && pwd)
while [ ! -f "$PW_BUILD/CMakeCache.txt" ]; do
  [ "$PW_BUILD" = / ] && { echo "wine-run: no build tree above $prog" >&2; exit 2; }
  PW_BUILD=$(dirname "$PW_BUILD")
done
PW_NAME=wine-run
. "$(dirname "$0")/wine-common.sh"
state="$PW_WINE_DIR/session"

own_xvfb=
own_server=
clean_up() {
  [ -n "$own_server" ] && "$pw_wineserver" -k >/dev/null 2>&1
  [ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null
}
trap clean_up EXIT
# A session counts only while the Xvfb it recorded still runs: a folder left
# by a run that was cut short names a display that is gone.
if [ -f "$state/display" ] && pw_recorded_alive "$state/xvfb"; then
  DISPLAY=$(cat "$state/display")
  export DISPLAY
else
  [ -d "$state" ] && pw_say "$state is left from an earlier run; running without it."
  pw_ensure_prefix || exit 1
  if [ -z "${DISPLAY:-}" ]; then
    pw_start_xvfb || exit 1
    own_xvfb=$PW_XVFB_PID
  fi
  own_server=1
  pw_start_server || exit 1
fi

"$pw_wine" "$prog" "$@"
