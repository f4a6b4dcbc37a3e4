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

work=$(mktemp -d "$PW_BUILD/fresh-prefix.XXXXXX") || exit 1
# The prefix is made as the build tree's own is, but in the work folder.
PW_WINE_DIR=$work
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
# Wine's output goes with the work folder when this script ends: shown here.
if ! pw_ensure_prefix; then
  [ -f "$work/prefix.log" ] && sed 's/^/    /' "$work/prefix.log" >&2
  exit 1
fi
pw_start_server || exit 1

"$pw_wine" "$@"
