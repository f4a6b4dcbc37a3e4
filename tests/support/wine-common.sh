# Shared by wine-run.sh and wine-session.sh: where the build tree's Wine lives.
# Sourced, not run. Needs PW_BUILD set to the build tree.

PW_WINE_DIR="$PW_BUILD/wine"
export WINEPREFIX="$PW_WINE_DIR/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

pw_wine=$(command -v wine || command -v wine-stable || echo /usr/lib/wine/wine)
pw_wineserver=$(command -v wineserver || command -v wineserver-stable || echo /usr/lib/wine/wineserver)

# Starts an Xvfb on a free display; sets PW_XVFB_PID and DISPLAY.
pw_start_xvfb() {
  local size=${1:-1024x768x24} fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  PW_XVFB_PID=$!
  local num
  read -r num <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$num"
}

# Makes the prefix once per build tree: unmanaged windows, so that Wine
# does not wait for a window manager that is not there.
pw_ensure_prefix() {
  mkdir -p "$PW_WINE_DIR"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.pinwick-ready" ]; then
      rm -rf "$WINEPREFIX"
      "$pw_wine" wineboot -i >/dev/null 2>&1 </dev/null
      "$pw_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
      "$pw_wineserver" -w
      touch "$WINEPREFIX/.pinwick-ready"
    fi
  ) 9>"$PW_WINE_DIR/lock"
}
