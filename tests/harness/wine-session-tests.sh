#!/usr/bin/env bash
# Tests of wine-session.sh and wine-run.sh against stand-ins for wine,
# wineserver and Xvfb: what they start is recorded and checked, stale state
# is cleared, nothing foreign is killed, and failures stop with a message.
# Usage: wine-session-tests.sh SUPPORT_DIR (the folder of the scripts).
set -u
support=$(cd "$1" && pwd)
work=$(mktemp -d)
failures=0
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The stand-ins log their calls; FAKE_WINEBOOT_RC and FAKE_XVFB_FAILS make
# them fail.
bin=$work/bin
mkdir -p "$bin"
cat >"$bin/wine" <<'EOF'
#!/usr/bin/env bash
echo "wine $* DISPLAY=${DISPLAY:-}" >>"$FAKE_LOG"
if [ "$1 ${2:-}" = "wineboot -i" ]; then
  mkdir -p "$WINEPREFIX"
  exit "${FAKE_WINEBOOT_RC:-0}"
fi
exit 0
EOF
# The server "runs" while the file $FAKE_SERVER exists: -p makes it, -k
# removes it, and -w waits until it is gone (and FAKE_WAIT_LATE seconds more).
cat >"$bin/wineserver" <<'EOF'
#!/usr/bin/env bash
echo "wineserver $*" >>"$FAKE_LOG"
case $1 in
-p*) touch "$FAKE_SERVER" ;;
-k) rm -f "$FAKE_SERVER" ;;
-w) while [ -e "$FAKE_SERVER" ]; do sleep 0.1; done; sleep "${FAKE_WAIT_LATE:-0}" ;;
esac
EOF
cat >"$bin/Xvfb" <<'EOF'
#!/usr/bin/env bash
if [ -n "${FAKE_XVFB_FAILS:-}" ]; then
  echo "no screens found" >&2
  exit 1
fi
echo 97 >&3
exec 3>&-
while :; do sleep 0.2; done
EOF
chmod +x "$bin"/*
export PATH="$bin:$PATH" FAKE_LOG="$work/calls.log" FAKE_SERVER="$work/server-runs"

build=$work/build
state=$build/wine/session
mkdir -p "$build"
touch "$build/CMakeCache.txt" "$build/prog.exe"

session() {
  bash "$support/wine-session.sh" "$@" "$build" 2>"$work/stderr"
}

# A process that has ended but is not reaped yet counts as gone.
alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

recorded_pid() {
  cut -d' ' -f1 "$state/xvfb"
}

# A Wine folder that cannot be made: a message.
echo "not a folder" >"$build/wine"
session start
[ $? -eq 1 ] || fail "a Wine folder that cannot be made does not fail the start"
grep -q "cannot make $build/wine" "$work/stderr" || fail "a Wine folder that cannot be made gives no message"
rm "$build/wine"

# Wine that fails to make the prefix: a message, nothing marked ready.
FAKE_WINEBOOT_RC=1 session start
[ $? -eq 1 ] || fail "a failed wineboot -i does not fail the start"
grep -q "making the Wine prefix" "$work/stderr" || fail "a failed wineboot -i gives no message"
[ -f "$build/wine/prefix/.pinwick-ready" ] && fail "a failed wineboot -i marks the prefix ready"
[ -d "$state" ] && fail "a failed start leaves a session behind"

# An Xvfb that does not come up: a message, no display of ":".
FAKE_XVFB_FAILS=1 session start
[ $? -eq 1 ] || fail "a failed Xvfb does not fail the start"
grep -q "Xvfb did not start" "$work/stderr" || fail "a failed Xvfb gives no message"
[ -d "$state" ] && fail "a failed Xvfb leaves a session behind"

# A good start uses an Xvfb of its own even when a display is set.
: >"$FAKE_LOG"
DISPLAY=:5 FAKE_WAIT_LATE=1 session start || fail "start fails: $(cat "$work/stderr")"
[ "$(cat "$state/display" 2>/dev/null)" = :97 ] || fail "the session does not use its own Xvfb"
grep -q "wineserver -p[1-9]" "$FAKE_LOG" || fail "the wineserver has no time-out"
first=$(recorded_pid)
alive "$first" || fail "the session's Xvfb does not run"

# wine-run joins a live session.
: >"$FAKE_LOG"
bash "$support/wine-run.sh" "$build/prog.exe" 2>"$work/stderr" || fail "wine-run fails in a live session"
grep -q "prog.exe DISPLAY=:97" "$FAKE_LOG" || fail "wine-run does not use the live session's display"

# A start over a session that was never stopped ends the old Xvfb first;
# the old session's watcher, waking late, leaves the new one alone.
session start || fail "a start over an old session fails: $(cat "$work/stderr")"
alive "$first" && fail "a start leaves the Xvfb of the old session running"
second=$(recorded_pid)
sleep 1.5
[ "$second" != "$first" ] && alive "$second" || fail "a start over an old session has no Xvfb of its own"

# When the wineserver ends by itself, at its time-out, the Xvfb goes too.
rm -f "$FAKE_SERVER"
for _ in $(seq 50); do
  alive "$second" || break
  sleep 0.1
done
alive "$second" && fail "the session's Xvfb outlives the wineserver"
session start || fail "a start after the time-out fails: $(cat "$work/stderr")"
second=$(recorded_pid)

# Stop ends the recorded Xvfb and the prefix's wineserver.
: >"$FAKE_LOG"
session stop || fail "stop fails"
alive "$second" && fail "stop leaves the session's Xvfb running"
grep -q "wineserver -k" "$FAKE_LOG" || fail "stop does not end the wineserver"
[ -d "$state" ] && fail "stop leaves the session folder"

# A stale record whose process id now belongs to another process: that
# process is left alone, told apart once by its start time, once by its name.
sleep 300 &
other=$!
for record in "$other 1 sleep" "$other $(cut -d' ' -f22 "/proc/$other/stat") Xvfb"; do
  mkdir -p "$state"
  echo "$record" >"$state/xvfb"
  echo :96 >"$state/display"
  session stop
  alive "$other" || fail "stop killed an unrelated process named by a stale record ($record)"

  # wine-run does not take the stale folder for a live session.
  mkdir -p "$state"
  echo "$record" >"$state/xvfb"
  echo :96 >"$state/display"
  : >"$FAKE_LOG"
  bash "$support/wine-run.sh" "$build/prog.exe" 2>"$work/stderr"
  grep -q "left from an earlier run" "$work/stderr" || fail "wine-run takes a stale folder for a live session"
  grep -q "prog.exe DISPLAY=:96" "$FAKE_LOG" && fail "wine-run uses the display of a stale folder"
  alive "$other" || fail "wine-run killed an unrelated process"
done
kill "$other"

bash "$support/wine-session.sh" 2>/dev/null
[ $? -eq 2 ] || fail "wrong usage does not exit 2"

[ "$failures" -eq 0 ] && echo "all wine session checks passed"
exit $((failures > 0))
