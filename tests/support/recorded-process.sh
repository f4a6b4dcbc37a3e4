# Processes recorded by id, start time and name, so that a later process
# that got the same id is never taken for them. Sourced, not run.

# The start time of process $1 (clock ticks after boot), which tells it from
# a later process that got the same id; fails when there is no such process
# or it has ended and waits only to be reaped.
pw_start_time() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  [ "$1" != Z ] && echo "${20}"
}

# Writes to file $2 what identifies process $1: its id, start time and name.
pw_record_process() {
  echo "$1 $(pw_start_time "$1") $(cat "/proc/$1/comm")" >"$2"
}

# Succeeds when the process recorded in file $1 still runs.
pw_recorded_alive() {
  local pid start name
  read -r pid start name 2>/dev/null <"$1" || return 1
  [ -n "$pid" ] && [ -n "$start" ] &&
    [ "$(pw_start_time "$pid")" = "$start" ] &&
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ]
}

# Ends the process recorded in file $1, if it is still the one recorded;
# a process that merely got the same id is left alone.
pw_kill_recorded() {
  local pid
  pw_recorded_alive "$1" || return 0
  read -r pid _ <"$1"
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do
    pw_recorded_alive "$1" || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
}

# Does some process hold file $1 open?
pw_held_open() {
  find /proc/[0-9]*/fd -maxdepth 1 -type l -printf '%l\n' 2>/dev/null | grep -Fxq "$1"
}

# Closes what this shell inherited of file $1, so that neither it nor the
# processes it starts hold it: an owner file whose holder the caller is.
pw_let_go_of() {
  local fd
  for fd in /proc/$$/fd/*; do
    [ "$(readlink "$fd")" = "$1" ] && eval "exec ${fd##*/}>&-"
  done
  return 0
}
