#!/usr/bin/env bash
# Installs what is missing, builds Pinwick and starts it under Wine on the
# user's X display, the way an installed program runs: from the user's data
# folder ($XDG_DATA_HOME/pinwick, by default ~/.local/share/pinwick), where
# its note file pinwick.dat lives beside it, so that rebuilding or deleting
# build/ never touches the notes. Pinwick starts in the background and the
# script returns; run again while Pinwick runs, it brings Pinwick's window
# to the front.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# sudo drops DISPLAY: take the one of the nearest caller that has it (the
# shell sudo was called from), and its XAUTHORITY with it.
if [ -z "${DISPLAY:-}" ] && [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ]; then
  pid=$PPID
  while [ -z "${DISPLAY:-}" ] && [ "$pid" -gt 1 ] && stat=$(cat /proc/"$pid"/stat 2>/dev/null); do
    while IFS= read -r -d '' var; do
      case $var in
        DISPLAY=?* | XAUTHORITY=?*) export "${var?}" ;;
      esac
    done < <(cat /proc/"$pid"/environ 2>/dev/null)
    stat=${stat##*) }
    pid=${stat#* }
    pid=${pid%% *}
  done
fi
. scripts/build-owner.sh
pw_continue_as_build_owner scripts/run.sh "$@"

# The toolchain file counts only at a tree's first configuration: given
# again, CMake would warn on every later run that it went unused.
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  --no-warn-unused-cli >/dev/null
cmake --build build/win -j "$(nproc)" --target pinwick pwfileprinter
built=build/win/src/app

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
run.sh: no X display (DISPLAY is not set).
Pinwick needs one. For example:
  - on a desktop, run this from a terminal of the desktop session;
  - from another machine, log in with "ssh -X" (or -Y) and run it there;
  - without a screen, start a virtual one:
        Xvfb :1 -screen 0 1024x768x24 &
        DISPLAY=:1 bash scripts/run.sh
MSG
  if [ -n "${SUDO_USER:-}" ]; then
    echo "Under sudo: run it as yourself instead (bash scripts/run.sh; it asks for sudo only to install)," >&2
    echo "or hand sudo the display: sudo DISPLAY=\$DISPLAY bash scripts/run.sh" >&2
  fi
  exit 1
fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/pinwick"
exe="$data/pinwick.exe"
mkdir -p "$data"

# Notes of an older version of this script, which ran Pinwick in build/run.
if [ -f build/run/pinwick.dat ] && [ ! -e "$data/pinwick.dat" ]; then
  cp -p build/run/pinwick.dat build/run/pwbackup.dat "$data/" 2>/dev/null || true
  echo "Copied your notes from build/run/ to $data/."
fi

# A Wine prefix of Pinwick's own, made once.
export WINEPREFIX="$data/wine"
export WINEDEBUG=-all
# No desktop menu entries for what happens inside the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
if [ ! -f "$WINEPREFIX/.pinwick-ready" ]; then
  echo "Making Pinwick's Wine prefix (once)..."
  if ! { wineboot -i && wineserver -w; } >"$data/wineprefix.log" 2>&1 </dev/null; then
    rm -rf "$WINEPREFIX"
    echo "run.sh: making the Wine prefix failed; Wine's output is in $data/wineprefix.log." >&2
    echo "Check that wine and wine32:i386 are installed (sudo bash scripts/setup.sh), then run this again." >&2
    exit 1
  fi
  touch "$WINEPREFIX/.pinwick-ready"
fi
bash scripts/wine-frame-font.sh
bash scripts/wine-font-links.sh
# Help and License open their texts with the program of .txt files, which a
# fresh prefix does not name.
if [ ! -f "$WINEPREFIX/.pinwick-txt" ]; then
  wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 </dev/null
  touch "$WINEPREFIX/.pinwick-txt"
fi
# The desktop's printers reach the prefix through CUPS. Without any, the
# prefix gets one, once, that prints into a PostScript file beside the notes.
printed="$data/printed.ps"
if [ ! -f "$WINEPREFIX/.pinwick-printer" ]; then
  if wine build/win/scripts/printer/pwfileprinter.exe "$PWD/tests/support/generic.ppd" "$printed" \
    >"$data/printer.log" 2>&1 </dev/null; then
    touch "$WINEPREFIX/.pinwick-printer"
    if grep -q '^Added the printer' "$data/printer.log"; then
      echo "Wine sees no printer of this desktop: Pinwick prints into $printed (PostScript)."
    fi
  else
    echo "run.sh: no printer could be added for Pinwick; Wine's output is in $data/printer.log." >&2
  fi
fi

# The ids of the processes that run this folder's pinwick.exe. Wine shows a
# program's Windows path as the first word of its command line.
windows_exe="Z:${exe//\//\\}"
# Read with the shell's own read: a program per process took a second a look
# on a busy machine.
running_pids() {
  local cmdline first
  for cmdline in /proc/[0-9]*/cmdline; do
    first=
    { IFS= read -r -d '' first <"$cmdline"; } 2>/dev/null
    if [ "${first,,}" = "${windows_exe,,}" ] || [ "$first" = "$exe" ]; then
      cmdline=${cmdline#/proc/}
      echo "${cmdline%/cmdline}"
    fi
  done
}

# The X windows captioned "Pinwick" of those processes. A message box has
# a fixed size; the main window can be resized: "main" lists only that.
pinwick_windows() {
  local kind=$1 pids=" $2 " w pid hints
  for w in $(xdotool search --name '^Pinwick$' 2>/dev/null); do
    pid=$(xprop -id "$w" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')
    [ -n "$pid" ] && [[ $pids == *" $pid "* ]] || continue
    hints=$(xprop -id "$w" WM_NORMAL_HINTS 2>/dev/null)
    if [ "$kind" = any ] || [[ $hints != *"maximum size"* ]]; then
      echo "$w"
    fi
  done
}

pids=$(running_pids | tr '\n' ' ')
if [ -n "${pids// /}" ]; then
  if ! cmp -s "$built/pinwick.exe" "$exe"; then
    echo "A newer build is ready; it takes the place of the running Pinwick's at the first start after you exit Pinwick."
  fi
  if [ -z "$(pinwick_windows main "$pids")" ]; then
    echo "Pinwick is already running and still starting: answer its question on the screen."
    exit 0
  fi
  # The program's own rule: a second start shows the running one and ends.
  wine "$exe" >/dev/null 2>&1 </dev/null || true
  echo "Pinwick is already running: its window is now in front."
  echo "Its note file is $data/pinwick.dat."
  exit 0
fi

# Nothing runs from the folder: the newest build may take its place.
for f in pinwick.exe pwhelp.txt license.txt; do
  if [ -f "$built/$f" ] && ! cmp -s "$built/$f" "$data/$f"; then
    cp "$built/$f" "$data/$f"
  fi
done

# Unmanaged windows on a display without a window manager: Wine then draws
# the frames and one click closes a dialog. Managed ones under a window
# manager, as a desktop user expects.
if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  managed=Y
else
  managed=N
fi
if [ "$(cat "$WINEPREFIX/.pinwick-managed" 2>/dev/null)" != "$managed" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1 </dev/null
  echo "$managed" >"$WINEPREFIX/.pinwick-managed"
fi

first_start=
[ -e "$data/pinwick.dat" ] || [ -e "$data/pwbackup.dat" ] || first_start=1

# Wine takes the Windows time zone from TZ (or the machine's zone), but the
# C library inside the program would misread TZ itself: clear it in there.
# The program's path is an argument of its own, which Wine quotes when it
# holds a blank. Detached from this terminal, so that the script returns at
# once.
(cd "$data" && exec setsid wine cmd /c set 'TZ=&&' "$windows_exe" >"$data/wine.log" 2>&1 </dev/null) &
starter=$!

# Whether process $1 runs (one that has ended but is not reaped yet does not).
alive() {
  local stat
  { IFS= read -r stat </proc/"$1"/stat; } 2>/dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Returns once Pinwick shows a window of its own (its main window, hidden,
# or a question), so that a run right after this one finds it; fails when
# Pinwick ends before that. The program that started it waits for it.
shown=
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ]; do
  pids=$(running_pids | tr '\n' ' ')
  if [ -n "${pids// /}" ] && [ -n "$(pinwick_windows any "$pids")" ]; then
    shown=1
    break
  fi
  alive "$starter" || [ -n "${pids// /}" ] || break
  sleep 0.1
done
if [ -z "$shown" ] && [ -z "$(running_pids)" ]; then
  echo "run.sh: Pinwick ended before it showed a window; Wine's output is in $data/wine.log." >&2
  echo "Check that Wine can open the display $DISPLAY (for example: xdpyinfo -display $DISPLAY), then run this again." >&2
  exit 1
fi
[ -n "$shown" ] || echo "Pinwick has not shown a window yet: it is still starting."

echo "Pinwick is running: it lives in the notification area (under Wine without"
echo "a desktop, the small \"Wine System Tray\" window at the top left of the screen)."
echo "Its note file is $data/pinwick.dat."
if [ -n "$first_start" ]; then
  echo "This is its first start: Pinwick makes a new note file, and tells you that it"
  echo "put a shortcut in your Startup folder (Options, \"Start Pinwick Automatically\")."
fi
