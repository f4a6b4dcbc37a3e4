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
. "$(dirname "$0")/wine-common.sh"
state="$PW_WINE_DIR/session"

own_xvfb=
own_server=
if [ -z "${DISPLAY:-}" ]; then
  if [ -f "$state/display" ]; then
    export DISPLAY=$(cat "$state/display")
  else
    pw_start_xvfb
    own_xvfb=$PW_XVFB_PID
  fi
fi
if [ ! -d "$state" ]; then
  pw_ensure_prefix
  "$pw_wineserver" -p >/dev/null 2>&1 </dev/null
  "$pw_wine" wineboot >/dev/null 2>&1 </dev/null
  own_server=1
fi

"$pw_wine" "$prog" "$@"
rc=$?

[ -n "$own_server" ] && "$pw_wineserver" -k >/dev/null 2>&1
[ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null
exit $rc
