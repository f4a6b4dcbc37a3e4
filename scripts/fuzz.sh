#!/usr/bin/env bash
# Runs the fuzz target of the note file reader for longer than the test
# command does (default 600 s; the first argument says how many seconds),
# from the seed note files and all that earlier runs found, then says how
# many inputs a second it ran and which lines of the reader the inputs it
# kept reach. Usage: bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
. scripts/build-owner.sh
pw_continue_as_build_owner scripts/fuzz.sh "$@"
seconds=${1:-600}
jobs=$(nproc)

fuzz_dir=build/fuzz/tests/fuzz
found=$fuzz_dir/found
log=build/fuzz/fuzz-long.log

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/fuzz -j "$jobs" --target notefile_fuzz
mkdir -p "$found"
echo "Fuzzing for $seconds s; the log is $log"
"$fuzz_dir/notefile_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$fuzz_dir/" "$found" tests/fuzz/corpus >"$log" 2>&1 || {
  tail -40 "$log"
  echo "The fuzz target failed; the input that did it is $fuzz_dir/crash-* (or leak-*, timeout-*)." >&2
  exit 1
}

# What the kept inputs reach: the same target built with source coverage,
# each input run once.
cover=build/fuzz-coverage
CC=clang CXX=clang++ cmake -S . -B "$cover" -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" >/dev/null
cmake --build "$cover" -j "$jobs" --target notefile_fuzz
rm -f "$cover"/*.profraw
LLVM_PROFILE_FILE="$cover/run-%p.profraw" "$cover/tests/fuzz/notefile_fuzz" -runs=0 "$found" tests/fuzz/corpus \
  >"$cover/replay.log" 2>&1
llvm_tool() { command -v "$1" || command -v "$1-14"; }
"$(llvm_tool llvm-profdata)" merge -sparse "$cover"/*.profraw -o "$cover/merged.profdata"

echo
echo "== Inputs"
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
grep -E 'DONE' "$log" | tail -1 || true
echo "inputs kept: $(find "$found" -type f | wc -l)"
echo
echo "== What the kept inputs reach of each reader: lines, branches (missed of all)"
"$(llvm_tool llvm-cov)" report -show-functions "$cover/tests/fuzz/notefile_fuzz" \
  -instr-profile="$cover/merged.profdata" src/store/*.cpp src/alarm/*.cpp src/tools/*.cpp 2>/dev/null |
  awk '$1 ~ /(4read|readVersion|readInt)/ { printf "%s lines %s/%s branches %s/%s\n", $1, $6, $5, $9, $8 }' |
  c++filt | sort -u
