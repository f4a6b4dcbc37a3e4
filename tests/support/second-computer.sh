#!/usr/bin/env bash
# A second computer for the tests of notes kept alike on two: a Wine prefix
# of its own beside the build tree's, with a wineserver of its own (so no
# window, message or named object of the test's reaches it), on the display
# of the build's Wine session. The prefix is made once per build tree.
#
# Usage: second-computer.sh [--done FILE] --owner-file FILE start BUILD_DIR PROGRAM [ARG...]
#        second-computer.sh [--done FILE] stop BUILD_DIR
#   start  makes the prefix when needed and starts the Windows program
#          PROGRAM (a Unix path) in it; returns once it has started it.
#          Every program of the prefix, and its wineserver, ends with stop,
#          and once no process holds FILE open any more (checked every
#          second): a Windows test under Wine opens FILE before the start and
#          keeps the handle while the computer is to live; the wineserver of
#          the test lets go of it when the test ends, however it ends.
#   stop   ends every program of the prefix and its wineserver.
# --done FILE  when the command has ended, FILE holds its exit status
#          (written whole, at once), for a caller that cannot wait for a
#          Unix program.
# Exit status: 0 done, 1 failed (the log says why: BUILD_DIR/wine/second-computer.log),
# 2 wrong usage. Nothing of this script writes to the caller's output:
# the Wine programs it starts would keep a pipe there open.
set -u

done_file=
owner_file=
finish() {
  if [ -n "$done_file" ]; then
    echo "$1" >"$done_file.tmp" && mv -f "$done_file.tmp" "$done_file"
  fi
  exit "$1"
}
usage() {
  echo "usage: second-computer.sh [--done FILE] --owner-file FILE start BUILD_DIR PROGRAM [ARG...] |" \
       "[--done FILE] stop BUILD_DIR" >&2
  finish 2
}
while [ $# -gt 0 ]; do
  case $1 in
  --done) [ $# -ge 2 ] || usage; done_file=$2; shift 2 ;;
  --owner-file) [ $# -ge 2 ] || usage; owner_file=$2; shift 2 ;;
  *) break ;;
  esac
done
[ $# -ge 2 ] || usage
command=$1
PW_BUILD=$(cd "$2" 2>/dev/null && pwd) || { echo "second-computer: no build tree at $2" >&2; finish 1; }
shift 2
case $command in
start) [ $# -ge 1 ] && [ -n "$owner_file" ] || usage ;;
stop) [ $# -eq 0 ] || usage ;;
*) usage ;;
esac

PW_NAME=second-computer
. "$(dirname "${BASH_SOURCE[0]}")/wine-common.sh"
export WINEPREFIX="$PW_WINE_DIR/prefix-b"
state="$PW_WINE_DIR/second-computer"
exec >>"$PW_WINE_DIR/second-computer.log" 2>&1 </dev/null

stop_computer() {
  [ -f "$state/watcher" ] && pw_kill_recorded "$state/watcher"
  [ -d "$WINEPREFIX" ] && "$pw_wineserver" -k
  rm -rf "$state"
}

# Stops the computer once no process holds the owner file or the computer
# was stopped.
start_watcher() {
  (
    while [ -d "$state" ] && pw_held_open "$owner_file"; do
      sleep 1
    done
    if [ -d "$state" ]; then
      rm -f "$state/watcher"
      stop_computer
    fi
  ) &
  pw_record_process "$!" "$state/watcher"
}

case $command in
start)
  owner_file=$(readlink -f "$owner_file") && pw_let_go_of "$owner_file" && pw_held_open "$owner_file" ||
    { pw_say "no process holds the owner file ${owner_file:-} open"; finish 1; }
  stop_computer
  if [ -z "${DISPLAY:-}" ] || [ -f "$PW_WINE_DIR/session/display" ]; then
    DISPLAY=$(cat "$PW_WINE_DIR/session/display" 2>/dev/null) || { pw_say "no Wine session runs for $PW_BUILD"; finish 1; }
    export DISPLAY
  fi
  pw_ensure_prefix || finish 1
  mkdir -p "$state" || finish 1
  start_watcher
  "$pw_wine" "$@" &
  pw_say "started $* in $WINEPREFIX on $DISPLAY"
  ;;
stop)
  stop_computer
  pw_say "stopped"
  ;;
esac
finish 0
