#!/usr/bin/env bash
# Installs what building and testing Pinwick needs on Debian 12, and nothing
# that is already there. Runs as root or through sudo.
set -euo pipefail

# Liberation Sans is the face Wine gives the program's default fonts; DejaVu,
# the Noto fonts and Symbola are there for it to fall back on
# (scripts/wine-font-links.sh): with them, text in other scripts and emoji
# show their characters instead of boxes.
packages=(cmake make g++ googletest libbenchmark-dev tzdata
          g++-mingw-w64-i686 wine wine32:i386 xvfb xauth xdotool imagemagick fonts-wine
          ghostscript clang libclang-rt-dev llvm nsis x11-utils openbox
          fonts-liberation fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-symbola syncthing curl jq iproute2)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: missing: ${missing[*]}. Installing them needs root, and there is no sudo:" >&2
    echo "run this script (or run.sh, test.sh) as root once, e.g. su -c 'bash scripts/setup.sh'." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
