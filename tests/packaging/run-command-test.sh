#!/usr/bin/env bash
# The README's run command, as a new user meets it: a copy of the source
# tree, a HOME of its own (its path with a blank, as many are) and an Xvfb
# of its own. Run twice in a row, the first run starts Pinwick in the data
# folder and returns, the second brings its window to the front and ends
# with 0, and configures the build again without a warning; a newer build
# waits while Pinwick runs; without a printer on the desktop Pinwick prints
# into a PostScript file; the note file survives "rm -rf build" and a
# rebuild.
# Usage: run-command-test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
PW_BUILD=$2
PW_NAME=run-command-test
. "$source_dir/tests/support/wine-common.sh"

work=$(mktemp -d "$PW_BUILD/run-command.XXXXXX")
export HOME="$work/home of a user"
unset XDG_DATA_HOME
data="$HOME/.local/share/pinwick"
tree="$work/pinwick"
cleanup() {
  WINEPREFIX="$data/wine" "$pw_wineserver" -k >/dev/null 2>&1
  [ -n "${PW_XVFB_PID:-}" ] && kill "$PW_XVFB_PID" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
expect_output() {
  grep -qF -- "$2" <<<"$1" || fail "the output of $3 lacks \"$2\""
}

mkdir -p "$HOME" "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
pw_start_xvfb || exit 1

run_command() {
  (cd "$work" && timeout 240 bash "$tree/scripts/run.sh" 2>&1)
}

# The ids of the X windows captioned "Pinwick" that are on the screen.
shown_windows() {
  local w
  for w in $(xdotool search --name '^Pinwick$' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && echo "$w"
  done
}

# Activates window $1 with a click at its left edge (its icon, in a message
# box), then sends keys $2...
press_in() {
  local w=$1 X Y WIDTH HEIGHT SCREEN WINDOW
  shift
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + 20)) $((Y + HEIGHT / 2)) click 1
  sleep 0.3
  xdotool key "$@"
}

# The Pinwick of this HOME's data folder only: other runs of the run
# command on the machine have data folders of their own.
windows_exe="Z:${data//\//\\}\\pinwick.exe"
pinwick_pid() {
  local cmdline first
  for cmdline in /proc/[0-9]*/cmdline; do
    first=
    { IFS= read -r -d '' first <"$cmdline"; } 2>/dev/null
    if [ "${first,,}" = "${windows_exe,,}" ]; then
      cmdline=${cmdline#/proc/}
      echo "${cmdline%/cmdline}"
    fi
  done
}

wait_until() {
  local i
  for i in $(seq 1 100); do
    eval "$1" && return 0
    sleep 0.2
  done
  return 1
}

# Whether Wine finds printers of the machine's own (CUPS) for the prefix.
desktop_has_printers() {
  command -v lpstat >/dev/null && [ -n "$(lpstat -e 2>/dev/null)" ]
}
printed="$data/printed.ps"

# 1. The first run builds, starts Pinwick from the data folder and returns.
out=$(run_command); rc=$?
[ $rc -eq 0 ] || fail "the first run ended with $rc: $out"
expect_output "$out" "Its note file is $data/pinwick.dat." "the first run"
expect_output "$out" "first start" "the first run"
desktop_has_printers || expect_output "$out" "Pinwick prints into $printed (PostScript)." "the first run"
[ -n "$(pinwick_pid)" ] || fail "no Pinwick runs from $data"
cmp -s "$tree/build/win/src/app/pinwick.exe" "$data/pinwick.exe" || fail "the data folder has not the built program"
[ -f "$data/wine/drive_c/windows/Fonts/marlett.ttf" ] || fail "the window frames' buttons have no font in the prefix"

# Its first start asks nothing and makes the note file at once; the notice
# of the start-up shortcut: OK.
wait_until '[ -f "$data/pinwick.dat" ]' || fail "no note file after the first start"
wait_until '[ -n "$(shown_windows)" ]' || fail "no notice of the start-up shortcut"
press_in "$(shown_windows | head -n 1)" Return
wait_until '[ -z "$(shown_windows)" ]' || fail "a message stays open after the first start"

# 2. A newer build while Pinwick runs: the second run leaves the program in
# place and brings the window to the front.
before=$(sha256sum <"$data/pinwick.exe")
touch "$tree/src/app/WinMain.cpp"
out=$(run_command); rc=$?
[ $rc -eq 0 ] || fail "the second run ended with $rc: $out"
expect_output "$out" "already running: its window is now in front" "the second run"
expect_output "$out" "A newer build is ready" "the second run"
grep -qF "Manually-specified variables were not used" <<<"$out" &&
  fail "configuring the build again warned: $out"
[ "$(sha256sum <"$data/pinwick.exe")" = "$before" ] || fail "the running program was replaced"
wait_until '[ -n "$(shown_windows)" ]' || fail "the second run did not show the main window"

# Ctrl+P prints all noteboards: the print dialog offers the prefix's
# printer, which prints into the file.
if desktop_has_printers; then
  echo "The desktop has printers: printing into a file is not tried."
else
  press_in "$(shown_windows | head -n 1)" ctrl+p
  wait_until 'print=$(xdotool search --onlyvisible --name "^Print$" 2>/dev/null | head -n 1); [ -n "$print" ]' ||
    fail "Ctrl+P showed no print dialog"
  press_in "$print" Return
  # Ghostscript's text has no-break spaces for the blanks.
  wait_until '[ -s "$printed" ] && gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- "$printed" 2>/dev/null |
    grep -q "Noteboard.*Default"' || fail "the noteboards were not printed into $printed"
  wait_until '[ "$(shown_windows | wc -l)" -eq 1 ]' || fail "a box stays open after printing"
fi

# Exit from the menu, confirmed; the note file is written beside the program.
press_in "$(shown_windows | head -n 1)" alt+f x
wait_until '[ "$(shown_windows | wc -l)" -ge 2 ]' || fail "no confirmation of Exit"
press_in "$(xdotool search --name '^Pinwick$' | while read -r w; do xwininfo -id "$w" | grep -q IsViewable && xprop -id "$w" WM_NORMAL_HINTS | grep -q 'maximum size' && echo "$w"; done | head -n 1)" Return
wait_until '[ -z "$(pinwick_pid)" ]' || fail "Pinwick did not end"
[ -f "$data/pinwick.dat" ] || fail "no note file in $data"
notes=$(sha256sum <"$data/pinwick.dat")

# 3. The build goes, the next run builds anew and starts on the same notes.
rm -rf "$tree/build"
out=$(run_command); rc=$?
[ $rc -eq 0 ] || fail "the run after rm -rf build ended with $rc: $out"
grep -qF "first start" <<<"$out" && fail "the run after rm -rf build took it for a first start"
cmp -s "$tree/build/win/src/app/pinwick.exe" "$data/pinwick.exe" || fail "the newer build did not take the program's place"
wait_until '[ -n "$(pinwick_pid)" ] && [ -f "$data/pwbackup.dat" ]' || fail "Pinwick did not start on its notes"
[ "$(sha256sum <"$data/pwbackup.dat")" = "$notes" ] || fail "the notes changed across rm -rf build"

[ "$(pinwick_pid | wc -l)" -eq 1 ] || fail "not one Pinwick runs but $(pinwick_pid | wc -l)"

# 4. A display that Wine cannot open: Pinwick ends at once, and the run says
# so and fails instead of announcing a Pinwick that is not there.
WINEPREFIX="$data/wine" "$pw_wineserver" -k >/dev/null 2>&1
wait_until '[ -z "$(pinwick_pid)" ]' || fail "Pinwick did not end for the run on a closed display"
closed=
for n in $(seq 990 999); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { closed=":$n"; break; }
done
out=$(DISPLAY=$closed run_command); rc=$?
[ $rc -ne 0 ] || fail "the run on the closed display $closed ended with 0: $out"
expect_output "$out" "Pinwick ended before it showed a window" "the run on a closed display"
grep -qF "Pinwick is running" <<<"$out" && fail "the run on a closed display announced a running Pinwick"
[ $failures -eq 0 ] && echo "run command: all passed"
exit $((failures > 0))
