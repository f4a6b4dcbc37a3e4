#!/usr/bin/env bash
# Tests of scripts/test.sh against stand-ins for the set-up, CMake, CTest and
# the Wine session: a signal that ends the test command while the Windows
# tests run ends them too and stops the Wine session.
# Usage: test-command-tests.sh REPOSITORY
set -u
repository=$(cd "$1" && pwd)
work=$(mktemp -d)
failures=0
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# A copy of the repository's scripts whose set-up and Wine session are
# stand-ins; the session stand-in logs what it is asked to do.
copy=$work/repository
mkdir -p "$copy/scripts" "$copy/tests/support" "$copy/build/win/wine/session"
cp "$repository/scripts/test.sh" "$repository/scripts/build-owner.sh" "$copy/scripts/"
echo 'exit 0' >"$copy/scripts/setup.sh"
cat >"$copy/tests/support/wine-session.sh" <<'STANDIN'
echo "wine-session $*" >>"$FAKE_LOG"
[ "$1" = stop ] && rm -rf "$2/wine/session"
exit 0
STANDIN

# CMake does nothing; CTest of the Windows build records its process id and
# runs until it is ended, the other builds' pass at once.
bin=$work/bin
mkdir -p "$bin"
printf '#!/usr/bin/env bash\nexit 0\n' >"$bin/cmake"
cat >"$bin/ctest" <<'STANDIN'
#!/usr/bin/env bash
case " $* " in
*" build/win "*) echo $$ >"$FAKE_CTEST_PID"; exec sleep 300 ;;
esac
exit 0
STANDIN
chmod +x "$bin"/*
export PATH="$bin:$PATH" FAKE_LOG="$work/calls.log" FAKE_CTEST_PID="$work/ctest.pid"

for signal in INT TERM HUP; do
  rm -f "$FAKE_CTEST_PID"
  : >"$FAKE_LOG"
  mkdir -p "$copy/build/win/wine/session"
  # A command started in the background ignores SIGINT unless told not to;
  # from a terminal, Ctrl-C reaches it.
  env --default-signal=INT bash "$copy/scripts/test.sh" >"$work/output" 2>&1 &
  command=$!
  for _ in $(seq 100); do
    [ -s "$FAKE_CTEST_PID" ] && break
    sleep 0.1
  done
  if [ ! -s "$FAKE_CTEST_PID" ]; then
    fail "the test command did not reach the Windows tests: $(cat "$work/output")"
    kill "$command" 2>/dev/null
    wait "$command"
    continue
  fi
  kill -"$signal" "$command"
  wait "$command"
  rc=$?
  [ "$rc" -ne 0 ] || fail "SIG$signal: the test command exits 0"
  windows_tests=$(cat "$FAKE_CTEST_PID")
  for _ in $(seq 20); do
    alive "$windows_tests" || break
    sleep 0.1
  done
  if alive "$windows_tests"; then
    fail "SIG$signal: the Windows tests go on after the test command has ended"
    kill "$windows_tests"
  fi
  grep -q "wine-session stop" "$FAKE_LOG" || fail "SIG$signal: the Wine session is not stopped"
done

[ "$failures" -eq 0 ] && echo "all test command checks passed"
exit $((failures > 0))
