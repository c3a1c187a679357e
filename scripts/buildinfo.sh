#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Writes the record of a release's build on standard output, in the form of Debian's buildinfo
# files: the commit, its time (the one that stamps the programs and the archives) and the exact
# version of each package of the build's toolchain, as installed now.
#
#   scripts/buildinfo.sh VERSION COMMIT EPOCH
#
# scripts/rebuild.sh reads it back: it compares the versions with the machine's when a rebuild
# does not give the release's bytes.
set -euo pipefail
if [ $# != 3 ]; then
  echo "usage: scripts/buildinfo.sh VERSION COMMIT EPOCH" >&2
  exit 2
fi
version=$1 commit=$2 epoch=$3
source "$(dirname "$0")/lib/release-name.sh"

# The packages whose versions can change the release's bytes: the MinGW-w64 compiler, run time
# and binutils, the host compiler, its binutils and libc6-dev, the build tools and the archivers.
toolchain_packages=(
  g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32-runtime
  gcc-mingw-w64-base mingw-w64-i686-dev mingw-w64-common binutils-mingw-w64-i686
  g++ g++-12 gcc-12 cpp-12 libstdc++-12-dev libgcc-12-dev binutils binutils-x86-64-linux-gnu
  libc6-dev libc6
  cmake ninja-build zip tar gzip
)

echo "Format: 1.0"
echo "Source: $release_source"
echo "Version: $version"
echo "Commit: $commit"
echo "Commit-Time: $(date -u -d "@$epoch" '+%Y-%m-%dT%H:%M:%SZ') ($epoch)"
echo "Build-Architecture: $(dpkg --print-architecture)"
echo "Build-Origin: $(. /etc/os-release && echo "$NAME $VERSION_ID")"
echo "Installed-Build-Depends:"
last=${toolchain_packages[-1]}
architecture=$(dpkg --print-architecture)
for package in "${toolchain_packages[@]}"; do
  # A package of several architectures (libc6 beside the i386 one of Wine): the build's own.
  installed=$(dpkg-query -W -f='${Version}' "$package:$architecture" 2>/dev/null ||
              dpkg-query -W -f='${Version}' "$package" 2>/dev/null) || {
    echo "buildinfo.sh: the package $package is not installed" >&2
    exit 1
  }
  separator=,
  [ "$package" != "$last" ] || separator=
  echo " $package (= $installed)$separator"
done
