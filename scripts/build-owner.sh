# Sourced by run.sh and test.sh, in the top folder of the repository, after
# the set-up. build/ belongs to one user: the one who called sudo, else the
# one who owns build/ already, else whoever runs the script. Wine takes a
# prefix only from the user it belongs to, so a script run as root goes on
# as that user (handing build/ to them first), and a script run by another
# user stops and says what to do.

pw_build_owner() {
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    echo "$SUDO_USER"
  elif [ -d build ]; then
    stat -c %U build
  else
    id -un
  fi
}

# Usage: pw_continue_as_build_owner SCRIPT [ARGS...]. Returns when this user
# owns build/; as root, runs SCRIPT again as the owner instead.
pw_continue_as_build_owner() {
  local owner me foreign=
  owner=$(pw_build_owner)
  me=$(id -un)
  if [ -d build ]; then
    foreign=$(find build ! -user "$owner" -print -quit)
  fi
  if [ "$(id -u)" -ne 0 ]; then
    if [ "$owner" != "$me" ] || [ -n "$foreign" ]; then
      foreign=${foreign:-build}
      echo "$(basename "$1"): $foreign belongs to $(stat -c %U "$foreign"), not to you ($me): build/ is left from a run as another user." >&2
      echo "Hand it to yourself with: sudo chown -R $me: build" >&2
      echo "(or run: sudo bash $1, which does the same), then run this again." >&2
      exit 1
    fi
    return 0
  fi
  mkdir -p build
  if [ -n "$foreign" ] || [ "$(stat -c %U build)" != "$owner" ]; then
    chown -R "$owner": build
  fi
  [ "$owner" = "$me" ] && return 0
  exec runuser -u "$owner" -- bash "$@"
}
