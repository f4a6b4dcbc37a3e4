#!/usr/bin/env bash
# Builds the benchmarks (a host build without sanitizers, and the Release
# build of the Windows program), runs every one of them and prints one table:
# each figure beside its baseline and their ratio. Takes some minutes.
# Usage: bash bench/run.sh [host|wine]   (both when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
. scripts/build-owner.sh
pw_continue_as_build_owner bench/run.sh "$@"
jobs=$(nproc)
what=${1:-all}
rows=$(mktemp)
win=$PWD/build/win
session=
# Only a session of our own is stopped: a host-only run beside the tests
# leaves theirs alone.
clean_up() {
  rm -f "$rows"
  [ -n "$session" ] && bash tests/support/wine-session.sh stop "$win"
  return 0
}
trap clean_up EXIT

# Google Benchmark's CSV: "name/size",iterations,real_time,cpu_time,unit,...
# A figure named x pairs with x_baseline; a loop without a baseline is set
# beside its own smallest size, scaled to the size (linear growth gives 1).
host_rows() {
  awk -F, -v goal_of="$1" '
    NR == 1 || $1 !~ /\// { next }
    {
      name = $1; gsub(/"/, "", name)
      split(name, part, "/"); key = part[1]; size = part[2] + 0
      ms = $3; if ($5 == "us") ms /= 1000; if ($5 == "ns") ms /= 1e6
      time[key, size] = ms
      if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
      if (!((key, "first") in time)) { time[key, "first"] = size }
      sizes[key, ++count[key]] = size
    }
    END {
      n = split(goal_of, g, ";")
      for (i = 1; i <= n; i++) { split(g[i], kv, "~"); goal[kv[1]] = kv[2]; label[kv[1]] = kv[3] }
      for (k = 1; k <= keys; k++) {
        key = order[k]
        if (key ~ /_baseline$/) continue
        for (j = 1; j <= count[key]; j++) {
          size = sizes[key, j]
          if ((key "_baseline", size) in time) base = time[key "_baseline", size]
          else { first = time[key, "first"]; base = time[key, first] * size / first }
          printf "%s|%d|%.3f|%.3f|ms|%s\n", label[key], size, time[key, size], base, goal[key]
        }
      }
    }'
}

if [ "$what" != wine ]; then
  cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DPW_SANITIZE=OFF >/dev/null
  cmake --build build/bench -j "$jobs" --target pwstorebench pwloopbench pwalarmbench >/dev/null
  build/bench/bench/host/pwstorebench --benchmark_format=csv 2>/dev/null |
    host_rows "load~<= 3x~load (host);save~<= 3x~save (host)" >>"$rows"
  build/bench/bench/host/pwloopbench --benchmark_format=csv 2>/dev/null |
    host_rows "alarmPass~linear, < 1 ms at 10000~alarm pass, none due (host);find~linear~find, no match (host)" >>"$rows"
  build/bench/bench/host/pwalarmbench --benchmark_format=csv 2>/dev/null |
    host_rows "advanceHourly~< 0.1 ms~hourly alarm of year past now (host)" >>"$rows"
fi

if [ "$what" != host ]; then
  cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/win -j "$jobs" --target pinwick pwempty pwinproc pwtimes >/dev/null
  session=1
  bash tests/support/wine-session.sh start "$win"
  run_wine() { tests/support/wine-run.sh "$@" | tr -d '\r' >>"$rows"; }
  run_wine "$win/bench/wine/pwinproc.exe"
  run_wine "$win/bench/wine/pwtimes.exe"
fi

awk -F'|' '
  BEGIN {
    printf "%-38s %8s %12s %12s %8s  %s\n", "What", "Size", "Pinwick", "Baseline", "Ratio", "Goal"
  }
  {
    ratio = $4 > 0 ? sprintf("%.2fx", $3 / $4) : "-"
    printf "%-38s %8d %9.3f %-2s %9.3f %-2s %8s  %s\n", $1, $2, $3, $5, $4, $5, ratio, $6
  }' "$rows"
