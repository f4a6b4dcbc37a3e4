#!/usr/bin/env bash
# Tests of syncthing-pair.sh with two real Syncthing devices: a change
# travels from one folder to the other (and how long it takes is printed),
# a change on both sides while one device is down leaves a conflict copy or,
# with conflict copies off, loses one side's change without a trace, and
# every process the pair started ends, also when its caller is killed.
# Usage: syncthing-pair-tests.sh SUPPORT_DIR (the folder of the script).
set -u
pair="$(cd "$1" && pwd)/syncthing-pair.sh"
. "$1/recorded-process.sh"
work=$(mktemp -d)
failures=0

clean_up() {
  local d
  kill $(jobs -p) 2>/dev/null
  for d in "$work"/*/; do
    [ -d "$d/run" ] && bash "$pair" stop "$d" 2>/dev/null
  done
  rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 143' TERM INT

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A fresh folder for one pair.
new_dir() {
  mkdir "$work/$1" && echo "$work/$1"
}

# Seconds since the epoch, to the millisecond.
now() {
  date +%s.%3N
}

# Waits up to $3 seconds until file $1 holds text $2.
wait_for_text() {
  local end=$((SECONDS + $3))
  while [ $SECONDS -lt $end ]; do
    [ "$(cat "$1" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.02
  done
  return 1
}

# How many of the processes recorded in folder $1 run.
recorded_alive_in() {
  local f alive=0
  for f in "$1"/a.pid "$1"/b.pid "$1"/watcher.pid; do
    pw_recorded_alive "$f" && alive=$((alive + 1))
  done
  echo $alive
}

conflict_copies() {
  find "$1" -maxdepth 1 -name 'note.sync-conflict-*.txt' | sort
}

# A note written in a/ turns up in b/, new and then changed; each change's
# time from a/ to b/ is printed, and their median.
dir=$(new_dir arrive)
if bash "$pair" start "$dir"; then
  # wait-synced right after a write: it waits for the change to be seen.
  echo "first" >"$dir/a/note.txt"
  bash "$pair" wait-synced "$dir" 30 || fail "a new file in a/ is not in b/ within 30 s"
  [ "$(cat "$dir/b/note.txt" 2>/dev/null)" = first ] || fail "wait-synced returned before a new file in a/ reached b/"
  times=()
  for i in 1 2 3 4 5; do
    start=$(now)
    echo "change $i" >"$dir/a/note.txt"
    if wait_for_text "$dir/b/note.txt" "change $i" 30; then
      times+=("$(awk -v a="$(now)" -v b="$start" 'BEGIN { printf "%.2f", a - b }')")
    else
      fail "change $i in a/ is not in b/ within 30 s"
    fi
    bash "$pair" wait-synced "$dir" || fail "not in sync after change $i"
  done
  if [ ${#times[@]} -gt 0 ]; then
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((${#times[@]} + 1) / 2))p")
    echo "a change from a/ to b/ took ${times[*]} s; median $median s"
  fi
  cp -r "$dir/run" "$dir.records"
  bash "$pair" stop "$dir"
  [ "$(recorded_alive_in "$dir.records")" -eq 0 ] || fail "a process of the pair runs on after stop"
  [ -d "$dir/run" ] && fail "the state of a stopped pair stays"
else
  fail "the pair does not start"
fi

# Both sides change the note while B is down; B comes back. Prints the
# folders' files, and sets "contents" to the texts of note.txt and its
# conflict copies in a/ (sorted, one a line) once a/ and b/ agree.
change_on_both_sides() {
  local dir=$1
  echo "before" >"$dir/a/note.txt"
  bash "$pair" wait-synced "$dir" || fail "the first note does not reach b/ ($2)"
  bash "$pair" pause B "$dir" || fail "B does not pause ($2)"
  echo "from A" >"$dir/a/note.txt"
  echo "from B" >"$dir/b/note.txt"
  bash "$pair" resume B "$dir" || fail "B does not resume ($2)"
  bash "$pair" wait-synced "$dir" || fail "a/ and b/ do not agree again ($2)"
  contents=$(cat "$dir/a/note.txt" $(conflict_copies "$dir/a") | sort)
}

# With conflict copies on, the losing version stays beside the note, on both.
dir=$(new_dir conflicts-kept)
if bash "$pair" start "$dir" 10; then
  change_on_both_sides "$dir" "maxConflicts 10"
  for side in a b; do
    [ "$(conflict_copies "$dir/$side" | wc -l)" -eq 1 ] ||
      fail "with maxConflicts 10, $side/ has not one conflict copy: $(ls -A "$dir/$side")"
  done
  [ "$contents" = $'from A\nfrom B' ] || fail "with maxConflicts 10, the note and its copy hold: $contents"
  bash "$pair" stop "$dir"
else
  fail "the pair with maxConflicts 10 does not start"
fi

# With conflict copies off, one side's change is gone and nothing tells.
dir=$(new_dir conflicts-lost)
if bash "$pair" start "$dir" 0; then
  change_on_both_sides "$dir" "maxConflicts 0"
  [ -z "$(find "$dir/a" "$dir/b" -name '*sync-conflict*')" ] ||
    fail "with maxConflicts 0, a conflict copy was kept"
  case $contents in
  "from A" | "from B") echo "with maxConflicts 0, the note kept \"$contents\"; the other change is gone" ;;
  *) fail "with maxConflicts 0, the note holds: $contents" ;;
  esac
  bash "$pair" stop "$dir"
else
  fail "the pair with maxConflicts 0 does not start"
fi

# Two pairs start at once, each from a caller of its own that then waits:
# one owned by its caller's process, one by a file its caller holds open (as
# a test under Wine does). Killing a caller ends its pair (devices and
# watcher) and leaves the other running. A done-file tells each start's end.
# A caller waits while this script runs: killed outright, it leaves none.
one=$(new_dir caller-one)
two=$(new_dir caller-two)
bash -c 'bash "$1" --done "$2/started" start "$2"; while kill -0 "$3"; do sleep 0.2; done' \
  caller "$pair" "$one" $$ </dev/null 2>/dev/null &
echo $! >"$one.caller"
bash -c 'exec 9>"$2.owner"; bash "$1" --done "$2/started" --owner-file "$2.owner" start "$2"
         while kill -0 "$3"; do sleep 0.2; done' caller "$pair" "$two" $$ </dev/null 2>/dev/null &
echo $! >"$two.caller"
for d in "$one" "$two"; do
  for _ in $(seq 600); do
    [ -f "$d/started" ] && break
    sleep 0.1
  done
  [ "$(cat "$d/started" 2>/dev/null)" = 0 ] || fail "a pair started beside another one does not come up"
done
# Kills the caller of the pair in $1; the pair's processes end within 10 s.
kill_caller() {
  kill -KILL "$(cat "$1.caller")"
  { wait "$(cat "$1.caller")"; } 2>/dev/null
  for _ in $(seq 100); do
    [ "$(recorded_alive_in "$1.records")" -eq 0 ] && break
    sleep 0.1
  done
  [ "$(recorded_alive_in "$1.records")" -eq 0 ] || fail "a pair runs on after its caller was killed ($2)"
  [ -d "$1/run" ] && fail "the state of a pair whose caller was killed stays ($2)"
}
if [ -d "$one/run" ] && [ -d "$two/run" ]; then
  cp -r "$one/run" "$one.records"
  cp -r "$two/run" "$two.records"
  [ "$(recorded_alive_in "$one.records")" -eq 3 ] || fail "a started pair does not run two devices and a watcher"
  kill_caller "$one" "owned by the caller"
  [ "$(recorded_alive_in "$two.records")" -eq 3 ] || fail "killing one caller ends another caller's pair"
  kill_caller "$two" "owned by a file the caller holds"
fi

# Wrong usage ends with status 2, in the done-file too.
bash "$pair" --done "$work/usage-done" resume C "$work" 2>/dev/null
[ $? -eq 2 ] && [ "$(cat "$work/usage-done" 2>/dev/null)" = 2 ] || fail "wrong usage does not end with 2 in the done-file"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
