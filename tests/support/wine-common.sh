# Shared by wine-run.sh and wine-session.sh: where the build tree's Wine lives.
# Sourced, not run. Needs PW_BUILD set to the build tree and PW_NAME to the
# name of the calling script, for its messages.

PW_WINE_DIR="$PW_BUILD/wine"
export WINEPREFIX="$PW_WINE_DIR/prefix"
export WINEDEBUG=-all
# Wine's menu builder would read every shortcut the tests make, hold it
# open for a while (so that it cannot be deleted) and put it in the host's
# menus: it stays off.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

pw_wine=$(command -v wine || command -v wine-stable || echo /usr/lib/wine/wine)
pw_font_links="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/wine-font-links.sh"
pw_wineserver=$(command -v wineserver || command -v wineserver-stable || echo /usr/lib/wine/wineserver)

# Seconds the wineserver (and Wine's services with it) stays up once no Wine
# program runs: a run cut short leaves nothing behind for longer than this.
pw_server_linger=60

pw_say() {
  echo "$PW_NAME: $*" >&2
}

. "$(dirname "${BASH_SOURCE[0]}")/recorded-process.sh"

# Starts an Xvfb on a free display; sets PW_XVFB_PID and DISPLAY. Fails with
# a message when there is no Xvfb or it does not come up.
pw_start_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    pw_say "Xvfb is not installed. Install it with: sudo bash scripts/setup.sh (or as root without sudo)"
    return 1
  fi
  local fifo log num=
  fifo=$(mktemp -u)
  log=$(mktemp)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >"$log" 2>&1 &
  PW_XVFB_PID=$!
  read -r -t 30 num <"$fifo"
  rm -f "$fifo"
  if [ -z "$num" ]; then
    kill "$PW_XVFB_PID" 2>/dev/null
    pw_say "Xvfb did not start; it said:"
    sed 's/^/    /' "$log" >&2
    pw_say "check that the xvfb package works (sudo bash scripts/setup.sh, or as root without sudo) and run the tests again."
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  export DISPLAY=":$num"
}

# Makes the prefix once per build tree: unmanaged windows, so that Wine
# does not wait for a window manager that is not there, no crash dialog
# or debugger, so that a crashing program ends at once instead of waiting,
# and the run command's fonts to fall back on, so that the tests see text
# in every script as a user does.
# Fails with a message, and marks nothing ready, when Wine fails. The mark
# holds the version of these settings: a prefix made with older ones is made
# again.
pw_prefix_version=3
pw_ensure_prefix() {
  if ! mkdir -p "$PW_WINE_DIR"; then
    pw_say "cannot make $PW_WINE_DIR: check that $PW_BUILD belongs to you, or delete it to have it made again, then run the tests again."
    return 1
  fi
  (
    flock 9
    [ "$(cat "$WINEPREFIX/.pinwick-ready" 2>/dev/null)" = "$pw_prefix_version" ] && exit 0
    log="$PW_WINE_DIR/prefix.log"
    rm -rf "$WINEPREFIX"
    if ! {
      "$pw_wine" wineboot -i &&
        "$pw_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
        "$pw_wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f &&
        bash "$pw_font_links" &&
        "$pw_wineserver" -w
    } >"$log" 2>&1 </dev/null; then
      "$pw_wineserver" -k >/dev/null 2>&1
      rm -rf "$WINEPREFIX"
      pw_say "making the Wine prefix $WINEPREFIX failed; Wine's output is in $log."
      pw_say "check that wine and wine32:i386 are installed (sudo bash scripts/setup.sh, or as root without sudo) and that $PW_WINE_DIR belongs to you, then run the tests again."
      exit 1
    fi
    echo "$pw_prefix_version" >"$WINEPREFIX/.pinwick-ready"
  ) 9>"$PW_WINE_DIR/lock"
}

# Starts the wineserver for a run, persistent for pw_server_linger seconds
# after the last program, and Wine's services on display DISPLAY. Both are
# detached from our output: the services inherit it and would keep a
# caller's pipe open.
pw_start_server() {
  if ! "$pw_wineserver" -p"$pw_server_linger" >/dev/null 2>&1 </dev/null ||
    ! "$pw_wine" wineboot >/dev/null 2>&1 </dev/null; then
    pw_say "Wine did not start in $WINEPREFIX. Delete $PW_WINE_DIR to have it made again, and run the tests again."
    return 1
  fi
}
