#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Writes the record of a release's build on standard output: a Debian buildinfo file
# (deb-buildinfo(5)), made by Debian's own dpkg-genbuildinfo, of the build in the trees
# build/host and build/win32 of this checkout.
#
#   scripts/buildinfo.sh VERSION COMMIT EPOCH DIST FILE...
#
# Its Checksums fields list the FILEs of the folder DIST (the release's archives and texts). Its
# Installed-Build-Depends are the packages the build really used (scripts/lib/build_packages.py:
# the compilers, every system header read, every file of the toolchain linked, the archivers,
# the release's Python and its modules), with what they depend on and the essential packages,
# each "PACKAGE (= VERSION)" read by dpkg-genbuildinfo from dpkg's database for the package's
# own architecture; a package installed for a second architecture (libc6:i386, beside Wine)
# comes in only when the build used it, qualified "PACKAGE:ARCH". Build-Date and Build-Path are
# this build's; Environment holds the variables dpkg-genbuildinfo allows. Beside its fields the
# release adds its own: Commit, Commit-Time (the time that stamps the programs and archives) and
# Release-Python (the interpreter of the release's scripts, and its package). The Architecture
# field is the build's (the Windows programs have no Debian architecture).
# scripts/rebuild.sh compares it with the machine it runs on.
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: scripts/buildinfo.sh VERSION COMMIT EPOCH DIST FILE..." >&2
  exit 2
fi
version=$1 commit=$2 epoch=$3 dist=$4
shift 4
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/scripts/lib/release-name.sh"
source "$source_dir/scripts/lib/release-python.sh"
export LC_ALL=C SOURCE_DATE_EPOCH=$epoch

work=$(mktemp -d "${TMPDIR:-/tmp}/buildinfo.XXXXXX")
trap 'rm -rf "$work"' EXIT
used=$("$release_python" "$source_dir/scripts/lib/build_packages.py" \
         "$source_dir/build/host" "$source_dir/build/win32")
{
  echo "Source: $release_source"
  echo "Build-Depends: $(echo "$used" | paste -sd, | sed 's/,/, /g')"
  echo
  echo "Package: $release_source"
  echo "Architecture: any"
} > "$work/control"
{
  echo "$release_source ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version, commit $commit."
  echo
  echo " -- the showstop and webfetch authors <authors@invalid>  $(date -R -u -d "@$epoch")"
} > "$work/changelog"
for file in "$@"; do
  echo "$file - -"
done > "$work/files"

record=$(cd "$source_dir" && dpkg-genbuildinfo --build=any --always-include-path -O \
           -c"$work/control" -l"$work/changelog" -f"$work/files" -u"$dist" 2>"$work/errors") || {
  cat "$work/errors" >&2
  exit 1
}
printf '%s\n' "$record" |
  "$release_python" "$source_dir/scripts/lib/buildinfo_fields.py" "$commit" "$epoch" "$release_python"
