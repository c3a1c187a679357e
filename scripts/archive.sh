#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Makes one release archive, which stands alone: the shipped programs and, beside them, the
# documents a user needs.
#
#   scripts/archive.sh windows|linux SHIPPED_DIR VERSION EPOCH OUT_DIR LINK_MAP_DIR
#
# windows: OUT_DIR/showstop-webfetch-VERSION-windows.zip, text files with CR LF line ends;
# linux:   OUT_DIR/showstop-webfetch-VERSION-linux-x86_64.tar.gz, text files with LF.
# It prints the archive's path: the archive's name is made here alone, and the release and its
# checks take it from this output (or from the archive's file name).
# Both hold one folder of the archive's name with the programs of SHIPPED_DIR and
#   README.txt                 docs/user-readme.txt, with the version put in
#   THIRD-PARTY-NOTICES.txt    what the programs hold of others' code, and its licences
#                              (scripts/notices.py, from the programs' link maps,
#                              LINK_MAP_DIR/PROGRAM.map)
#   REFERENCE.txt              docs/reference.md, for the authors of host applications
#   LICENSE.txt                LICENSE
#   CHANGELOG.txt              CHANGELOG.md
# The .txt names are the ones that open on a double click on every Windows from XP on, in a
# Notepad that wants CR LF. Two runs give the same bytes: names in sorted order, every file's
# time EPOCH (the commit's), fixed modes, no owners, no extra fields.
# scripts/release.sh makes dist/ with it; tests/shipping/release_archive.py checks what it makes.
set -euo pipefail
usage() {
  echo "usage: scripts/archive.sh windows|linux SHIPPED_DIR VERSION EPOCH OUT_DIR LINK_MAP_DIR" >&2
  exit 2
}
[ $# = 6 ] || usage
kind=$1 shipped=$2 version=$3 epoch=$4 out=$5 maps=$6
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
source "$source_dir/scripts/lib/release-name.sh"
case $kind in
  windows) name="$(release_name "$version")-windows" ;;
  linux) name="$(release_name "$version")-linux-x86_64" ;;
  *) echo "archive.sh: no archive kind $kind (windows or linux)" >&2; exit 2 ;;
esac
# zip writes the time of day of the zone it runs in.
export TZ=UTC LC_ALL=C

stage=$(mktemp -d "${TMPDIR:-/tmp}/archive-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir "$folder"
cp "$shipped"/* "$folder/"
chmod 0755 "$folder"/*

# text SOURCE MEMBER [SED]: the source file (in the sources, or an absolute path) with the
# platform's line ends (a CR before an LF goes).
text() {
  local to_crlf=''
  [ "$kind" = windows ] && to_crlf='s/$/\r/'
  local from=$1
  [ "${from#/}" != "$from" ] || from="$source_dir/$from"
  sed "${3:-}s/\r\$//; $to_crlf" "$from" > "$folder/$2"
  chmod 0644 "$folder/$2"
}
text docs/user-readme.txt README.txt "s/@VERSION@/$version/g; "
source "$source_dir/scripts/lib/release-python.sh"
programs=()
if [ "$kind" = windows ]; then
  for program in "$shipped"/*; do
    programs+=("$maps/$(basename "$program" .exe).map")
  done
else
  programs=("$maps" "$shipped"/*)
fi
"$release_python" "$source_dir/scripts/notices.py" "$kind" "$version" "${programs[@]}" > "$stage/notices"
text "$stage/notices" THIRD-PARTY-NOTICES.txt
text docs/reference.md REFERENCE.txt
text LICENSE LICENSE.txt
text CHANGELOG.md CHANGELOG.txt
chmod 0755 "$folder"
find "$folder" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ "$kind" = windows ]; then
  made="$out/$name.zip"
  rm -f "$made"
  (cd "$stage" && find "$name" -type f | sort | zip -X -D -q -@ "$made")
else
  made="$out/$name.tar.gz"
  tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --format=gnu \
      -C "$stage" -cf - "$name" | gzip -n -9 > "$made"
fi
echo "$made"
