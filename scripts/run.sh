#!/usr/bin/env bash
# Installs what is missing, builds Pinwick and starts it under Wine on the
# user's X display. The program runs from build/run/, where its note file
# pinwick.dat stays between runs.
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

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j "$(nproc)" --target pinwick

run_dir=build/run
mkdir -p "$run_dir"
cp build/win/src/app/pinwick.exe build/win/src/app/pwhelp.txt build/win/src/app/license.txt "$run_dir/"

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

# A Wine prefix of its own, made once, so that the tests' prefix is left alone.
export WINEPREFIX="$PWD/build/run/wineprefix"
export WINEDEBUG=-all
# Without Wine's menu builder, the start-up shortcut stays out of the
# desktop's own menus and can be removed again at once.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/.pinwick-ready" ]; then
  echo "Making the Wine prefix (once)..."
  if ! { wineboot -i && wineserver -w; } >build/run/wineprefix.log 2>&1 </dev/null; then
    rm -rf "$WINEPREFIX"
    echo "run.sh: making the Wine prefix failed; Wine's output is in build/run/wineprefix.log." >&2
    echo "Check that wine and wine32:i386 are installed (sudo bash scripts/setup.sh), then run this again." >&2
    exit 1
  fi
  touch "$WINEPREFIX/.pinwick-ready"
fi
# Help and License open their texts with the program of .txt files, which a
# fresh prefix does not name.
if [ ! -f "$WINEPREFIX/.pinwick-txt" ]; then
  wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1 </dev/null
  touch "$WINEPREFIX/.pinwick-txt"
fi

echo "Starting Pinwick: it lives in the notification area (the Wine system tray);"
echo "its note file is $run_dir/pinwick.dat."
# Wine takes the Windows time zone from TZ (or the machine's zone), but the
# C library inside the program would misread TZ itself: clear it in there.
cd "$run_dir"
exec wine cmd /c "set TZ=&& pinwick.exe"
