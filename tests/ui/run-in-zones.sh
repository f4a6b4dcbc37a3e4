#!/usr/bin/env bash
# Runs a Windows test binary once per time zone, all at the same time, and
# fails when one of the runs fails. Usage: run-in-zones.sh PROGRAM ZONE=BIAS...
# where BIAS is the zone's standard bias in minutes, as Windows gives it.
set -u
prog=$1
shift
run=$(dirname "$0")/../support/wine-run.sh
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
for zone in "$@"; do
  name=${zone%%=*}
  TZ=$name PW_ZONE_BIAS=${zone#*=} "$run" "$prog" >"$logs/${name//\//_}.log" 2>&1 &
  pids+=($!)
done

status=0
i=0
for zone in "$@"; do
  name=${zone%%=*}
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  echo "=== $name: $result"
  cat "$logs/${name//\//_}.log"
  i=$((i + 1))
done
exit $status
