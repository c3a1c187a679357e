#!/usr/bin/env bash
# Installs everything the builds and tests need on Debian 12, as root. Safe to repeat.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
  cmake ninja-build g++ googletest         # host build and unit tests
  g++-mingw-w64-i686 g++-mingw-w64-i686-win32   # Windows build (the -win32 compiler ships)
  wine wine32:i386 wine64                  # running the Windows build on 32- and 64-bit Windows
  tmux xvfb                                # real terminal and X display for end-to-end tests
  python3 iproute2 util-linux curl         # loopback servers, namespaces, benchmark peer
  time                                     # peak memory (fetcher benchmark, programs under faults)
  nginx-light                              # a real HTTP/1.1 server
  alsa-utils                               # the wave player of the Linux build
  clang libclang-rt-14-dev                 # fuzzing and sanitizers
  valgrind                                 # instruction counts
  git zip                                  # shipped programs' time stamp, release archives
  xterm x11-apps imagemagick fonts-dejavu-core   # the README's picture (scripts/screenshot.sh)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
