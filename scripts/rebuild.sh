#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Makes a release again and compares it with one made before:
#
#   bash scripts/rebuild.sh DIST-FOLDER
#
# DIST-FOLDER is a release's dist/ (its SHA256SUMS, its .buildinfo and the files they name). The
# script clones this repository afresh, checks out the buildinfo's commit, runs that commit's
# scripts/release.sh there (as root: it installs what it needs) and compares each file the
# folder's SHA256SUMS lists, byte for byte, with the one made again and with the sum listed.
# It says "match" and ends with 0 when every file is the same; otherwise it names each file
# that differs and each package of the toolchain whose version here is not the buildinfo's, and
# ends with 1. The release's run is written to the clone's folder, shown on a mismatch.
set -euo pipefail
export LC_ALL=C
if [ $# != 1 ] || [ ! -d "$1" ]; then
  echo "usage: bash scripts/rebuild.sh DIST-FOLDER" >&2
  exit 2
fi
dist=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
buildinfos=("$dist"/*.buildinfo)
if [ ${#buildinfos[@]} != 1 ] || [ ! -f "${buildinfos[0]}" ] || [ ! -f "$dist/SHA256SUMS" ]; then
  echo "rebuild.sh: $dist holds no SHA256SUMS and one .buildinfo" >&2
  exit 2
fi
buildinfo=${buildinfos[0]}
field() { sed -n "s/^$1: //p" "$buildinfo"; }
commit=$(field Commit) version=$(field Version)
epoch=$(field Commit-Time | sed -n 's/.*(\([0-9]*\))$/\1/p')
if [ -z "$commit" ] || [ -z "$version" ] || [ -z "$epoch" ]; then
  echo "rebuild.sh: $buildinfo has no Commit, Version or Commit-Time" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/rebuild.XXXXXX")
clone="$work/showstop-webfetch"
echo "== rebuilding $version, commit $commit, in $clone"
git clone -q "$source_dir" "$clone"
git -C "$clone" checkout -q "$commit"
log="$work/release.log"
release_status=0
(cd "$clone" && bash scripts/release.sh) > "$log" 2>&1 || release_status=$?

# The packages of the buildinfo whose installed versions are others: "PACKAGE: buildinfo X, here Y".
packages() { sed -n 's/^ \([^ ]*\) (= \([^)]*\)),\{0,1\}$/\1 \2/p' "$1"; }
changed=$(join -a 1 -e none -o 0,1.2,2.2 \
  <(packages "$buildinfo" | sort) \
  <(bash "$source_dir/scripts/buildinfo.sh" "$version" "$commit" "$epoch" 2>/dev/null |
    packages /dev/stdin | sort) |
  awk '$2 != $3 { printf "  %s: buildinfo %s, here %s\n", $1, $2, $3 }')

differ=""
if [ "$release_status" != 0 ]; then
  differ="  the release did not finish (exit code $release_status): see $log
"
else
  while read -r sum file; do
    made="$clone/dist/$file"
    if [ ! -f "$made" ]; then
      differ+="  $file: not made again
"
    elif [ "$(sha256sum "$made" | cut -d' ' -f1)" != "$sum" ]; then
      differ+="  $file: made again with another SHA-256 than SHA256SUMS lists
"
    elif [ ! -f "$dist/$file" ] || ! cmp -s "$made" "$dist/$file"; then
      differ+="  $file: the folder's file is not the one SHA256SUMS lists and the rebuild made
"
    fi
  done < "$dist/SHA256SUMS"
fi

if [ -z "$differ" ]; then
  echo "match: every file of $dist/SHA256SUMS made again, byte for byte"
  [ -z "$changed" ] || printf 'the bytes are the same, though these packages are others here:\n%s\n' "$changed"
  rm -rf "$work"
  exit 0
fi
echo "mismatch:"
printf '%s' "$differ"
if [ -n "$changed" ]; then
  echo "the packages whose versions here are not the buildinfo's:"
  printf '%s\n' "$changed"
else
  echo "every package of the buildinfo has its version here"
fi
echo "the release's run: $log; the rebuild: $clone/dist"
exit 1
