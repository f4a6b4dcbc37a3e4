#!/usr/bin/env bash
# Makes the README's pictures from the real program: docs/main-window.png
# (a few boards and notes) and docs/alarm-dialog.png (a note whose alarm
# falls due), each on an Xvfb of its own, in a Wine prefix kept in
# build/screenshots/wine. Usage: bash scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
. scripts/build-owner.sh
pw_continue_as_build_owner scripts/screenshots.sh "$@"
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  --no-warn-unused-cli >/dev/null
cmake --build build/win -j "$(nproc)" --target pinwick demonotes >/dev/null

PW_BUILD=$root/build/screenshots
PW_NAME=screenshots
. tests/support/wine-common.sh
pw_start_xvfb
cleanup() {
  "$pw_wineserver" -k >/dev/null 2>&1 || true
  kill "$PW_XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
pw_ensure_prefix
bash scripts/wine-frame-font.sh
pw_start_server

# The windows captioned "Pinwick" or anything else of process $1 on screen.
shown_windows_of() {
  xdotool search --onlyvisible --pid "$1" --name '.' 2>/dev/null
}

# Saves the part of the screen that holds every window of process $1 as $2.
shoot() {
  local pid=$1 out=$2 w X Y WIDTH HEIGHT SCREEN WINDOW
  local left=10000 top=10000 right=0 bottom=0
  for w in $(shown_windows_of "$pid"); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$X" -lt "$left" ] && left=$X
    [ "$Y" -lt "$top" ] && top=$Y
    [ $((X + WIDTH)) -gt "$right" ] && right=$((X + WIDTH))
    [ $((Y + HEIGHT)) -gt "$bottom" ] && bottom=$((Y + HEIGHT))
  done
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out"
  echo "Wrote $out ($((right - left)) x $((bottom - top)))"
}

# Starts Pinwick on a note file made by demonotes with argument $1 (empty,
# or "alarm"); prints its process id once its main window exists.
start_pinwick() {
  local dir="$PW_BUILD/run-${1:-plain}" pid= w
  rm -rf "$dir"
  mkdir -p "$dir"
  cp build/win/src/app/pinwick.exe "$dir/"
  "$pw_wine" build/win/docs/demonotes.exe "Z:${dir//\//\\}\\pinwick.dat" ${1:+"$1"} </dev/null
  (cd "$dir" && exec env -u TZ "$pw_wine" "$dir/pinwick.exe" >/dev/null 2>&1 </dev/null) &
  for _ in $(seq 1 100); do
    pid=$(pgrep -f "^$dir/pinwick.exe" | head -n 1) || true
    [ -n "$pid" ] && w=$(xdotool search --pid "$pid" --name '^Pinwick$' 2>/dev/null | head -n 1) && [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$pid"
}

# The main window, shown by a second start, with the first note selected.
pid=$(start_pinwick "")
"$pw_wine" "$PW_BUILD/run-plain/pinwick.exe" >/dev/null 2>&1 </dev/null || true
sleep 1
main=$(xdotool search --onlyvisible --pid "$pid" --name '^Pinwick$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 80)) $((Y + 80)) click 1
xdotool mousemove 1000 750
sleep 0.5
shoot "$pid" docs/main-window.png
"$pw_wineserver" -k
pw_start_server

# A note whose alarm falls due now: the alarm monitor's next pass (every
# ten seconds) shows the main window and the alarm dialog.
pid=$(start_pinwick alarm)
for _ in $(seq 1 150); do
  [ "$(shown_windows_of "$pid" | wc -l)" -ge 2 ] && break
  sleep 0.2
done
if [ "$(shown_windows_of "$pid" | wc -l)" -lt 2 ]; then
  echo "screenshots: no alarm dialog came up" >&2
  exit 1
fi
sleep 1
xdotool mousemove 1000 750
shoot "$pid" docs/alarm-dialog.png
"$pw_wineserver" -k
pw_start_server

# Notes in many scripts: the main window, and beside it the note dialog of
# the first note, opened with Return (it opens over the main window).
pid=$(start_pinwick unicode)
"$pw_wine" "$PW_BUILD/run-unicode/pinwick.exe" >/dev/null 2>&1 </dev/null || true
sleep 1
main=$(xdotool search --onlyvisible --pid "$pid" --name '^Pinwick$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 80)) $((Y + 80)) click 1
xdotool mousemove 1000 750
sleep 0.5
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$PW_BUILD/unicode-main.png"
xdotool key Return
for _ in $(seq 1 50); do
  [ "$(shown_windows_of "$pid" | wc -l)" -ge 3 ] && break
  sleep 0.1
done
sleep 0.5
dialog=$(xdotool search --onlyvisible --pid "$pid" --name '^Pinwick$' | grep -vx "$main" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$dialog")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$PW_BUILD/unicode-dialog.png"
convert "$PW_BUILD/unicode-main.png" "$PW_BUILD/unicode-dialog.png" -background white -splice 10x0 +append \
  docs/unicode-notes.png
echo "Wrote docs/unicode-notes.png"
