#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Makes a release again and compares it with one made before:
#
#   bash scripts/rebuild.sh [--keyring FILE] DIST-FOLDER
#
# DIST-FOLDER is a release's dist/. First the folder itself (scripts/lib/release_check.py): it
# must hold every file of a release (the archives, the sources, the host developers' text, the
# buildinfo, the SBOM, SHA256SUMS) and nothing else but SHA256SUMS.asc; SHA256SUMS must list
# each of them with its sum, and the SBOM and the buildinfo the same sums; a signature there
# must verify (gpgv with the keyring FILE, else gpg --verify with the user's keyring). Then the
# script clones this repository afresh, checks out the buildinfo's commit, runs that commit's
# scripts/release.sh there (as root: it installs what it needs) and compares each file of the
# folder with the one made again, byte for byte; for one that differs, diffoscope names each
# member that differs, inside archives in archives. The buildinfo, which records one build (its
# date and folder), is compared by what it says of the build: a package the rebuild used that
# it does not list is a difference.
# It says "match" and ends with 0 when all holds; otherwise "mismatch" and each difference, and
# ends with 1. Either way it names each package of the buildinfo whose version here is another,
# and the Python and environment when they are others. The release's run is written to the
# clone's folder, shown on a mismatch, with diffoscope's whole report of each file that differs.
set -euo pipefail
export LC_ALL=C
usage() { echo "usage: bash scripts/rebuild.sh [--keyring FILE] DIST-FOLDER" >&2; exit 2; }
keyring=
while [ $# -gt 1 ]; do
  case $1 in
    --keyring) keyring=$(cd "$(dirname "$2")" && pwd)/$(basename "$2"); shift 2 ;;
    *) usage ;;
  esac
done
[ $# = 1 ] && [ -d "$1" ] || usage
dist=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/scripts/lib/release-python.sh"
check() { "$release_python" "$source_dir/scripts/lib/release_check.py" "$@"; }
buildinfos=("$dist"/*.buildinfo)
if [ ${#buildinfos[@]} != 1 ] || [ ! -f "${buildinfos[0]}" ]; then
  echo "rebuild.sh: $dist holds no one .buildinfo to tell its release" >&2
  exit 2
fi
buildinfo=${buildinfos[0]}
field() { sed -n "s/^$1: //p" "$buildinfo"; }
commit=$(field Commit) version=$(field Version)
if [ -z "$commit" ] || [ -z "$version" ]; then
  echo "rebuild.sh: $buildinfo has no Commit or Version" >&2
  exit 2
fi

differ=$(check folder "$dist" $keyring)
# The signature's verdict is a line of its own, not a difference.
signature=$(printf '%s\n' "$differ" | sed -n 's/^signature: //p')
differ=$(printf '%s\n' "$differ" | sed '/^signature: /d; /^$/d')
[ -z "$signature" ] || echo "SHA256SUMS.asc: $signature"

work=$(mktemp -d "${TMPDIR:-/tmp}/rebuild.XXXXXX")
clone="$work/showstop-webfetch"
echo "== rebuilding $version, commit $commit, in $clone"
git clone -q "$source_dir" "$clone"
git -C "$clone" checkout -q "$commit"
log="$work/release.log"
release_status=0
(cd "$clone" && bash scripts/release.sh) > "$log" 2>&1 || release_status=$?
rebuilt_info="$clone/dist/$(basename "$buildinfo")"
if [ "$release_status" != 0 ]; then
  differ+=$'\n'"  the release did not finish (exit code $release_status): see $log"
else
  differ+=$'\n'$(check compare "$dist" "$clone/dist")
  differ+=$'\n'$(check listed "$buildinfo" "$rebuilt_info")
fi
differ=$(printf '%s\n' "$differ" | sed '/^$/d')
changed=$(check packages "$buildinfo" "$rebuilt_info")

if [ -z "$differ" ]; then
  echo "match: every file of $dist made again, byte for byte, and its sums and record true"
  [ -z "$changed" ] || printf 'the bytes are the same, though these are others here:\n%s\n' "$changed"
  rm -rf "$work"
  exit 0
fi
echo "mismatch:"
printf '%s\n' "$differ"
if [ -n "$changed" ]; then
  echo "what is another here than the buildinfo says:"
  printf '%s\n' "$changed"
else
  echo "every package of the buildinfo has its version here"
fi
if [ "$release_status" = 0 ]; then
  for file in "$dist"/*; do
    made="$clone/dist/$(basename "$file")"
    if [ -f "$made" ] && ! cmp -s "$file" "$made"; then
      diffoscope --text "$work/$(basename "$file").diffoscope.txt" "$file" "$made" > /dev/null 2>&1 || true
    fi
  done
fi
echo "the release's run: $log; the rebuild: $clone/dist; diffoscope's reports: $work/*.diffoscope.txt"
exit 1
