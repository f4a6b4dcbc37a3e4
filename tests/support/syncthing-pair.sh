#!/usr/bin/env bash
# Two real Syncthing devices, A and B, that keep the folders DIR/a and DIR/b
# alike, on loopback only, for the tests of a note file in a synced folder.
#
# Usage: syncthing-pair.sh [--done FILE] [--owner PID | --owner-file FILE] COMMAND DIR [ARG]
#   start DIR [MAX_CONFLICTS]  makes both devices under DIR (homes DIR/home-a
#                  and DIR/home-b, folders DIR/a and DIR/b, one folder id),
#                  starts them and returns once they are connected and both
#                  folders are scanned. MAX_CONFLICTS is the folder's
#                  maxConflicts (default 10: a conflict leaves the losing
#                  version as NAME.sync-conflict-DATE-TIME-DEVICE.EXT on both;
#                  0: the losing version is gone without a trace).
#   stop DIR       ends every process the pair started.
#   pause A|B DIR  stops that device (a link that is down); the other runs on.
#   resume A|B DIR starts it again and returns once the two are connected.
#   wait-synced DIR [SECONDS]  returns once both folders are idle, hold the
#                  same files and each has all of the other's (default 60 s).
# --done FILE      when the command has ended, FILE holds its exit status
#                  (written whole, at once). A caller that cannot wait for a
#                  Unix program polls for it: a Windows test under Wine starts
#                  `Z:\bin\bash /unix/path/syncthing-pair.sh --done ...`
#                  with CreateProcess, deleting FILE first.
# --owner PID      (start) the pair ends when the Unix process PID ends; by
#                  default the process that called this script.
# --owner-file FILE  (start) the pair ends once no process holds FILE open
#                  (checked every second). For a Windows test under Wine,
#                  whose Unix programs are not its children: it opens FILE
#                  (CreateFileA, OPEN_ALWAYS) before the start and keeps the
#                  handle while the pair is to live; the wineserver holds
#                  the file while the handle is open and lets go of it when
#                  the test ends, however it ends.
# Exit status: 0 done, 1 failed (the message says why, also in DIR/pair.log),
# 2 wrong usage. Every process the pair starts ends with stop, and also when
# the owner ends (a watcher started with the pair sees to it).
set -u

finish() {
  local status=$1
  if [ -n "${done_file:-}" ]; then
    echo "$status" >"$done_file.tmp" && mv -f "$done_file.tmp" "$done_file"
  fi
  exit "$status"
}

usage() {
  echo "usage: syncthing-pair.sh [--done FILE] [--owner PID | --owner-file FILE] start DIR [MAX_CONFLICTS] | stop DIR |" \
       "pause A|B DIR | resume A|B DIR | wait-synced DIR [SECONDS]" >&2
  finish 2
}

done_file=
owner=$PPID
owner_file=
while [ $# -gt 0 ]; do
  case $1 in
  --done) [ $# -ge 2 ] || usage; done_file=$2; shift 2 ;;
  --owner) [ $# -ge 2 ] || usage; owner=$2; shift 2 ;;
  --owner-file) [ $# -ge 2 ] || usage; owner_file=$2; shift 2 ;;
  *) break ;;
  esac
done
[ $# -ge 2 ] || usage
command=$1
shift

. "$(dirname "${BASH_SOURCE[0]}")/recorded-process.sh"

folder_id=pinwick-notes
state=
log=

say() {
  echo "syncthing-pair: $*" >&2
  [ -n "$log" ] && echo "$(date +%T.%N | cut -c1-12) $*" >>"$log"
}

fail() {
  say "$*"
  finish 1
}

# Lowercase device letter of A or B.
peer_letter() {
  case $1 in
  A | a) echo a ;;
  B | b) echo b ;;
  *) return 1 ;;
  esac
}

other_of() {
  [ "$1" = a ] && echo b || echo a
}

use_dir() {
  dir=$(cd "$1" 2>/dev/null && pwd) || fail "no folder $1"
  state=$dir/run
  log=$dir/pair.log
}

# Settings of device $1 that start records: gui_port, listen_port, id, key.
load_device() {
  # shellcheck disable=SC1090
  . "$state/$1.settings"
}

# GET of REST path $2 on device $1; prints the JSON.
rest() {
  local gui_port key id
  load_device "$1"
  curl -fsS --max-time 5 -H "X-API-Key: $key" "http://127.0.0.1:$gui_port$2" 2>/dev/null
}

# Does anything listen on TCP port $1?
port_taken() {
  [ -n "$(ss -Htln "sport = :$1" 2>/dev/null)" ]
}

# Four distinct ports that nothing listens on, below the range the system
# hands out for outgoing connections, so that none of those can take one
# before the devices listen. Runs while the port lock is held.
pick_ports() {
  local picked=() p
  while [ ${#picked[@]} -lt 4 ]; do
    p=$((20000 + RANDOM % 12000))
    case " ${picked[*]} " in *" $p "*) continue ;; esac
    port_taken "$p" || picked+=("$p")
  done
  echo "${picked[*]}"
}

# The config.xml of device $1 (a or b) for the folder with maxConflicts $2:
# loopback only, no discovery, relays, NAT, usage reports, crash reports,
# upgrades or browser; the other device at its static address.
write_config() {
  local me=$1 other
  other=$(other_of "$me")
  local my_id my_key my_gui my_listen other_id other_listen
  load_device "$me"
  my_id=$id my_key=$key my_gui=$gui_port my_listen=$listen_port
  load_device "$other"
  other_id=$id other_listen=$listen_port
  local upper_me upper_other
  upper_me=$(echo "$me" | tr a-z A-Z)
  upper_other=$(echo "$other" | tr a-z A-Z)
  cat >"$dir/home-$me/config.xml" <<EOF
<configuration version="36">
    <folder id="$folder_id" label="$folder_id" path="$dir/$me" type="sendreceive" rescanIntervalS="2" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="$my_id" introducedBy=""></device>
        <device id="$other_id" introducedBy=""></device>
        <minDiskFree unit="%">0</minDiskFree>
        <maxConflicts>$2</maxConflicts>
        <markerName>.stfolder</markerName>
    </folder>
    <device id="$my_id" name="$upper_me" compression="metadata" introducer="false">
        <address>dynamic</address>
    </device>
    <device id="$other_id" name="$upper_other" compression="metadata" introducer="false">
        <address>tcp://127.0.0.1:$other_listen</address>
    </device>
    <gui enabled="true" tls="false" debugging="false">
        <address>127.0.0.1:$my_gui</address>
        <apikey>$my_key</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$my_listen</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <stunKeepaliveStartS>0</stunKeepaliveStartS>
        <reconnectionIntervalS>2</reconnectionIntervalS>
        <setLowPriority>false</setLowPriority>
        <minHomeDiskFree unit="%">0</minHomeDiskFree>
    </options>
</configuration>
EOF
}

# Makes device $1's keys and records its settings with the ports given.
make_device() {
  local home=$dir/home-$1 out id key
  rm -rf "$home"
  mkdir -p "$home" "$dir/$1/.stfolder" || return 1
  out=$(syncthing generate --home "$home" --no-default-folder --skip-port-probing 2>&1) || {
    say "syncthing generate failed: $out"
    return 1
  }
  id=$(sed -n 's/.*Device ID: *//p' <<<"$out" | head -n1)
  key=$(sed -n 's:.*<apikey>\(.*\)</apikey>.*:\1:p' "$home/config.xml")
  [ -n "$id" ] && [ -n "$key" ] || return 1
  printf 'id=%s\nkey=%s\ngui_port=%s\nlisten_port=%s\n' "$id" "$key" "$2" "$3" >"$state/$1.settings"
}

# Starts device $1 as one process, without the monitor that would restart
# it (so the recorded id is Syncthing itself); the lock on fd 8 does not go
# with it.
launch() {
  STMONITORED=1 STNORESTART=1 STNOUPGRADE=1 STNODEFAULTFOLDER=1 \
    syncthing serve --home "$dir/home-$1" --no-browser --no-restart --no-upgrade \
    </dev/null >>"$dir/home-$1/syncthing.log" 2>&1 8>&- &
  pw_record_process "$!" "$state/$1.pid"
}

# Waits until device $1 answers and listens on its port; fails at once if it
# has ended.
wait_listening() {
  local gui_port listen_port key id
  load_device "$1"
  for _ in $(seq 200); do
    pw_recorded_alive "$state/$1.pid" || return 1
    if rest "$1" /rest/system/ping >/dev/null && port_taken "$listen_port"; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Takes the machine-wide lock under which ports are picked and taken, so
# that two pairs starting at once never pick the same ones.
lock_ports() {
  exec 8>>"${TMPDIR:-/tmp}/pinwick-syncthing-ports.$(id -u).lock" || return 1
  flock -w 120 8
}

unlock_ports() {
  exec 8>&-
}

# Does device $1 see device $2 connected?
connected() {
  local id gui_port key listen_port
  load_device "$2"
  rest "$1" /rest/system/connections | jq -e --arg id "$id" '.connections[$id].connected == true' >/dev/null
}

folder_status() {
  rest "$1" "/rest/db/status?folder=$folder_id"
}

# Waits up to a minute until both devices see each other and have scanned
# their folders.
wait_connected() {
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    if connected a b && connected b a &&
       folder_status a | jq -e '.state == "idle"' >/dev/null &&
       folder_status b | jq -e '.state == "idle"' >/dev/null; then
      return 0
    fi
    for p in a b; do
      pw_recorded_alive "$state/$p.pid" || return 1
    done
    sleep 0.1
  done
  return 1
}

# Ends the pair when the owner ends (or lets go of the owner file) or the
# pair is stopped. The owner is known by its id and start time alone: one
# that execs another program stays the owner.
start_watcher() {
  mkfifo "$state/tick" || return 1
  (
    while [ -d "$state" ]; do
      if [ -n "$owner_file" ]; then
        pw_held_open "$owner_file" || break
        read -rt 1 <>"$state/tick"
      else
        [ "$(pw_start_time "$owner")" = "$owner_start" ] || break
        read -rt 0.5 <>"$state/tick"
      fi
    done
    if [ -d "$state" ]; then
      rm -f "$state/watcher.pid"
      exec bash "${BASH_SOURCE[0]}" stop "$dir"
    fi
  ) </dev/null >/dev/null 2>&1 8>&- &
  pw_record_process "$!" "$state/watcher.pid"
}

stop_device() {
  [ -f "$state/$1.pid" ] && pw_kill_recorded "$state/$1.pid"
  rm -f "$state/$1.pid"
}

# A listing of folder $1 that tells two folders apart: each file's path and
# content checksum, without the folder marker and Syncthing's own temporary
# files (a pull cut short, by a program writing the file meanwhile, leaves
# one that Syncthing keeps for a later pull and never syncs).
tree_of() {
  (cd "$1" && find . \( -path ./.stfolder -o -name '.syncthing.*.tmp' \) -prune -o -type f -print0 |
    sort -z | xargs -0r md5sum)
}

in_sync() {
  local me other id gui_port key listen_port
  [ "$(tree_of "$dir/a")" = "$(tree_of "$dir/b")" ] || return 1
  for me in a b; do
    other=$(other_of "$me")
    folder_status "$me" | jq -e '.state == "idle" and .needTotalItems == 0' >/dev/null || return 1
    load_device "$other"
    rest "$me" "/rest/db/completion?folder=$folder_id&device=$id" |
      jq -e '.completion == 100 and .needItems == 0 and .needDeletes == 0' >/dev/null || return 1
  done
}

case $command in
start)
  [ $# -le 2 ] || usage
  max_conflicts=${2:-10}
  [[ $max_conflicts =~ ^[0-9]+$ ]] || usage
  use_dir "$1"
  [ -d "$state" ] && fail "a pair already runs in $dir: stop it first"
  command -v syncthing >/dev/null || fail "no syncthing: run scripts/setup.sh"
  if [ -n "$owner_file" ]; then
    owner_file=$(readlink -f "$owner_file") && pw_let_go_of "$owner_file" && pw_held_open "$owner_file" ||
      fail "no process holds the owner file ${owner_file:-} open"
  else
    owner_start=$(pw_start_time "$owner") || fail "no owner process $owner"
  fi
  mkdir -p "$state" || fail "cannot write in $dir"
  lock_ports || fail "cannot take the port lock"
  started=
  for attempt in 1 2 3; do
    read -r gui_a listen_a gui_b listen_b <<<"$(pick_ports)"
    make_device a "$gui_a" "$listen_a" && make_device b "$gui_b" "$listen_b" ||
      { unlock_ports; rm -rf "$state"; fail "cannot make the devices in $dir"; }
    write_config a "$max_conflicts" && write_config b "$max_conflicts"
    # B starts once A listens: a device dials its peer as it starts, and
    # after a dial that failed only some seconds later.
    launch a
    if wait_listening a && launch b && wait_listening b; then
      started=1
      break
    fi
    say "attempt $attempt: a device did not come up on ports $gui_a $listen_a $gui_b $listen_b"
    stop_device a
    stop_device b
  done
  unlock_ports
  [ -n "$started" ] || { rm -rf "$state"; fail "the devices did not come up; see $dir/home-*/syncthing.log"; }
  start_watcher || { bash "${BASH_SOURCE[0]}" stop "$dir"; fail "cannot start the watcher"; }
  if ! wait_connected; then
    bash "${BASH_SOURCE[0]}" stop "$dir"
    fail "A and B did not connect; see $dir/home-*/syncthing.log"
  fi
  say "A and B run and are connected (maxConflicts $max_conflicts)"
  ;;
stop)
  [ $# -eq 1 ] || usage
  use_dir "$1"
  if [ -d "$state" ]; then
    [ -f "$state/watcher.pid" ] && pw_kill_recorded "$state/watcher.pid"
    stop_device a
    stop_device b
    rm -rf "$state"
    say "stopped"
  fi
  ;;
pause | resume)
  [ $# -eq 2 ] || usage
  peer=$(peer_letter "$1") || usage
  use_dir "$2"
  [ -d "$state" ] || fail "no pair runs in $dir"
  if [ "$command" = pause ]; then
    stop_device "$peer"
    say "$1 paused"
  else
    pw_recorded_alive "$state/$peer.pid" 2>/dev/null && fail "$1 runs already"
    lock_ports || fail "cannot take the port lock"
    launch "$peer"
    wait_listening "$peer"
    up=$?
    unlock_ports
    [ $up -eq 0 ] || { stop_device "$peer"; fail "$1 did not come up again; see $dir/home-$peer/syncthing.log"; }
    wait_connected || fail "$1 did not connect again; see $dir/home-$peer/syncthing.log"
    say "$1 resumed and connected"
  fi
  ;;
wait-synced)
  [ $# -le 2 ] || usage
  use_dir "$1"
  [ -d "$state" ] || fail "no pair runs in $dir"
  limit=${2:-60}
  [[ $limit =~ ^[0-9]+$ ]] || usage
  deadline=$((SECONDS + limit))
  # In sync twice in a row, half a second apart: a change that was written
  # but not yet noticed has had the watcher's delay to show.
  streak=0
  while [ $SECONDS -lt $deadline ]; do
    if in_sync; then
      streak=$((streak + 1))
      [ $streak -ge 2 ] && break
    else
      streak=0
    fi
    sleep 0.5
  done
  if [ $streak -lt 2 ]; then
    say "files that differ (< in a, > in b): $(diff <(tree_of "$dir/a") <(tree_of "$dir/b") | grep '^[<>]' | tr '\n' ' ')"
    for p in a b; do
      say "$p: $(folder_status "$p" | jq -c '{state, needTotalItems, errors}' 2>/dev/null)"
    done
    fail "A and B not in sync after $limit s"
  fi
  ;;
*)
  usage
  ;;
esac
finish 0
