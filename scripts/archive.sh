#!/usr/bin/env bash
# Makes one release archive, which stands alone: the shipped programs and, beside them, the
# documents a user needs.
#
#   scripts/archive.sh windows|linux SHIPPED_DIR VERSION EPOCH OUT_DIR
#
# windows: OUT_DIR/showstop-webfetch-VERSION-windows.zip, text files with CR LF line ends;
# linux:   OUT_DIR/showstop-webfetch-VERSION-linux-x86_64.tar.gz, text files with LF.
# Both hold one folder of the archive's name with the programs of SHIPPED_DIR and
#   README.txt     docs/user-readme.txt, with the version put in
#   REFERENCE.txt  docs/reference.md, for the authors of host applications
#   LICENSE.txt    LICENSE
#   CHANGELOG.txt  CHANGELOG.md
# The .txt names are the ones that open on a double click on every Windows from XP on, in a
# Notepad that wants CR LF. Two runs give the same bytes: names in sorted order, every file's
# time EPOCH (the commit's), fixed modes, no owners, no extra fields.
# scripts/release.sh makes dist/ with it; tests/shipping/release_archive.py checks what it makes.
set -euo pipefail
if [ $# != 5 ]; then
  echo "usage: scripts/archive.sh windows|linux SHIPPED_DIR VERSION EPOCH OUT_DIR" >&2
  exit 2
fi
kind=$1 shipped=$2 version=$3 epoch=$4 out=$5
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
case $kind in
  windows) name="showstop-webfetch-$version-windows" ;;
  linux) name="showstop-webfetch-$version-linux-x86_64" ;;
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

# text SOURCE MEMBER [SED]: the source file with the platform's line ends (a CR before an LF goes).
text() {
  local to_crlf=''
  [ "$kind" = windows ] && to_crlf='s/$/\r/'
  sed "${3:-}s/\r\$//; $to_crlf" "$source_dir/$1" > "$folder/$2"
  chmod 0644 "$folder/$2"
}
text docs/user-readme.txt README.txt "s/@VERSION@/$version/g; "
text docs/reference.md REFERENCE.txt
text LICENSE LICENSE.txt
text CHANGELOG.md CHANGELOG.txt
chmod 0755 "$folder"
find "$folder" -exec touch -h -d "@$epoch" {} +

mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ "$kind" = windows ]; then
  rm -f "$out/$name.zip"
  (cd "$stage" && find "$name" -type f | sort | zip -X -D -q -@ "$out/$name.zip")
else
  tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --format=gnu \
      -C "$stage" -cf - "$name" | gzip -n -9 > "$out/$name.tar.gz"
fi
