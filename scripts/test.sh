#!/usr/bin/env bash
# Sets up what is missing, builds the Windows program, the host build and
# the fuzz target, and runs every test of the first two and the fuzz target
# for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
. scripts/build-owner.sh
pw_continue_as_build_owner scripts/test.sh "$@"
jobs=$(nproc)

# However the run ends (done, failed, Ctrl-C, killed), the Wine session of
# the Windows tests goes with it: no wineserver, Wine services or Xvfb stay.
child=
fuzzing=
clean_up() {
  # A step that the signal has ended already cannot be killed: no failure
  # here may end the clean-up before the session is stopped.
  set +e
  [ -n "$child" ] && kill "$child" 2>/dev/null
  [ -n "$fuzzing" ] && kill "$fuzzing" 2>/dev/null
  [ -d build/win/wine/session ] && bash tests/support/wine-session.sh stop build/win
  return 0
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Runs a step in the background and waits for it, so that a signal to this
# script is handled at once instead of after the step.
step() {
  local rc=0
  "$@" &
  child=$!
  wait "$child" || rc=$?
  child=
  return $rc
}

# Entries without a timeout of their own get this one.
ctest_run=(ctest --output-on-failure -j "$jobs" --timeout 300)

# The toolchain file counts only at a tree's first configuration: given
# again, CMake would warn on every later run that it went unused.
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  --no-warn-unused-cli >/dev/null
step cmake --build build/win -j "$jobs"
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
step cmake --build build/host -j "$jobs"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
step cmake --build build/fuzz -j "$jobs" --target notefile_fuzz

# The fuzz target runs on one core beside the other tests; its report
# follows theirs.
"${ctest_run[@]}" --test-dir build/fuzz -L fuzz >build/fuzz/fuzz-run.log 2>&1 &
fuzzing=$!

status=0
step "${ctest_run[@]}" --test-dir build/host || status=1
step "${ctest_run[@]}" --test-dir build/win || status=1
wait "$fuzzing" || status=1
fuzzing=
cat build/fuzz/fuzz-run.log
exit $status
