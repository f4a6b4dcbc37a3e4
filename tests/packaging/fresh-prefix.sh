#!/usr/bin/env bash
# Runs a Windows test binary as a new user would meet Wine: in a prefix made
# for it alone, on an Xvfb of its own; both are gone afterwards.
# Usage: fresh-prefix.sh BUILD_DIR [--unzip ZIP] PROGRAM [ARGS...]
# With --unzip the zip is unpacked into a folder of its own, handed to the
# program as PW_PORTABLE_DIR.
set -u
PW_BUILD=$1
PW_NAME=fresh-prefix
shift
. "$(dirname "$0")/../support/wine-common.sh"

work=$(mktemp -d "$PW_BUILD/fresh-prefix.XXXXXX")
export WINEPREFIX="$work/prefix"
cleanup() {
  "$pw_wineserver" -k >/dev/null 2>&1
  [ -n "${PW_XVFB_PID:-}" ] && kill "$PW_XVFB_PID" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$1" = --unzip ]; then
  mkdir "$work/portable"
  (cd "$work/portable" && cmake -E tar xf "$2") || exit 1
  export PW_PORTABLE_DIR="Z:${work//\//\\}\\portable"
  shift 2
fi

pw_start_xvfb || exit 1
# Unmanaged windows: there is no window manager on this display. A
# crashing program ends at once instead of waiting in the debugger.
"$pw_wine" wineboot -i >/dev/null 2>&1 </dev/null
"$pw_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
"$pw_wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
"$pw_wineserver" -w
pw_start_server || exit 1

"$pw_wine" "$@"
