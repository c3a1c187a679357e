#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Makes a release of the checked-out commit in dist/ (made afresh):
#   showstop-webfetch-VERSION-windows.zip          the Windows programs (showstop.exe, webfetch.exe,
#                                                  jobcheck.exe) with README.txt,
#                                                  THIRD-PARTY-NOTICES.txt, REFERENCE.txt,
#                                                  LICENSE.txt and CHANGELOG.txt, in CR LF
#   showstop-webfetch-VERSION-linux-x86_64.tar.gz  the Linux programs with the same texts, in LF
#                                                  (scripts/archive.sh makes both)
#   showstop-webfetch-VERSION.tar.gz              the sources of the commit (git archive, the
#                                                  commit's time on every file)
#   showstop-webfetch-VERSION-host-developers.txt  for authors of host applications: the release's
#                                                  programs with their SHA-256 sums, then
#                                                  docs/reference.md; CR LF line ends
#   showstop-webfetch-VERSION.buildinfo            the record of the build, deb-buildinfo(5), by
#                                                  dpkg-genbuildinfo (scripts/buildinfo.sh): the
#                                                  files above with their sums, the packages the
#                                                  build used with their versions, the commit
#   showstop-webfetch-VERSION.spdx.json            the SBOM, SPDX 2.3 (scripts/sbom.py), checked
#                                                  by tests/shipping/sbom_check.py
#   SHA256SUMS                                     the sums of the six files above
#   SHA256SUMS.asc                                 its OpenPGP signature (gpg --detach-sign
#                                                  --armor), when a key is given: --sign KEY or
#                                                  RELEASE_SIGNING_KEY=KEY (a key id or user id of
#                                                  gpg's keyring, GNUPGHOME's)
# scripts/rebuild.sh DIST makes the release again from the buildinfo's commit and compares.
# VERSION is the one of project() in CMakeLists.txt; a CHANGELOG.md without an entry for it
# ("## [VERSION] - YYYY-MM-DD") is refused before anything is built.
# It installs what it needs, builds both trees (scripts/build.sh) and runs the release checks in
# both trees (ctest -L release: the shipped programs' sizes, quiet failure end, PE header, version
# resource, a second build compared byte for byte, the archive's contents; the Windows import
# check and the decision probe), the Windows ones on a 32-bit and a 64-bit Wine prefix. With
# --full it runs the whole test command (scripts/test.sh) instead. The archives in dist/ are
# checked again as made. Two runs on one commit give the same bytes in dist/ but for the
# buildinfo, which records the one build (its date, its folder), and so SHA256SUMS and its
# signature: the archives hold their files in a fixed order, with the commit's time and fixed
# owners and modes. A tree with changes not committed is refused (--allow-dirty to try the
# script anyway).
set -euo pipefail
cd "$(dirname "$0")/.."
full=0 allow_dirty=0 signing_key=${RELEASE_SIGNING_KEY:-}
usage() { echo "usage: scripts/release.sh [--full] [--allow-dirty] [--sign KEY]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --full) full=1 ;;
    --allow-dirty) allow_dirty=1 ;;
    --sign) [ $# -ge 2 ] || usage; signing_key=$2; shift ;;
    *) usage ;;
  esac
  shift
done
if [ -n "$signing_key" ] && ! gpg --batch --list-secret-keys "$signing_key" > /dev/null 2>&1; then
  echo "release.sh: no secret key $signing_key in gpg's keyring to sign with" >&2
  exit 1
fi
if [ "$allow_dirty" = 0 ] && [ -n "$(git status --porcelain)" ]; then
  echo "release.sh: the work tree has changes that are not committed (git status); commit them first" >&2
  exit 1
fi
version=$(sed -n 's/^project(showstop_webfetch VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "release.sh: no version in the project() line of CMakeLists.txt" >&2
  exit 1
fi
if ! grep -Eq "^## \[${version//./\\.}\] - [0-9]{4}-[0-9]{2}-[0-9]{2}\$" CHANGELOG.md 2>/dev/null; then
  echo "release.sh: CHANGELOG.md has no entry for version $version (a line \"## [$version] - YYYY-MM-DD\"); write it first" >&2
  exit 1
fi

bash scripts/install-deps.sh
source scripts/lib/require-programs.sh
require_programs release
if [ "$full" = 1 ]; then
  bash scripts/test.sh
else
  bash scripts/build.sh
  echo "== release checks, Linux programs"
  ctest --preset host -L release
  source scripts/lib/windows-suites.sh
  windows_suites "release checks, Windows programs, under Wine" -L release
fi

built_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
if [ "$built_version" != "$version" ]; then
  echo "release.sh: the build has version $built_version, CMakeLists.txt $version" >&2
  exit 1
fi
commit=$(git rev-parse HEAD)
epoch=$(git log -1 --format=%ct)
source scripts/lib/release-name.sh
name=$(release_name "$version")
export TZ=UTC LC_ALL=C

source scripts/lib/release-python.sh
rm -rf dist
zip_file=$(bash scripts/archive.sh windows build/win32/ship "$version" "$epoch" dist build/win32/link_maps)
tar_file=$(bash scripts/archive.sh linux build/host/ship "$version" "$epoch" dist build/host/link_maps)
windows=$(basename "$zip_file" .zip) linux=$(basename "$tar_file" .tar.gz)
# The sources: git writes the commit's time on every file; gzip -n leaves out name and time.
source_file="dist/$name.tar.gz"
git archive --format=tar --prefix="$name/" "$commit" | gzip -n -9 > "$source_file"
echo "== the archives as made"
"$release_python" tests/shipping/release_archive.py check --kind windows --source . \
  --shipped build/win32/ship --version "$version" --programs $(ls build/win32/ship) \
  --link-maps build/win32/link_maps --archive "$zip_file"
"$release_python" tests/shipping/release_archive.py check --kind linux --source . \
  --shipped build/host/ship --version "$version" --programs $(ls build/host/ship) \
  --link-maps build/host/link_maps --archive "$tar_file"

# The text for host developers: what the release holds, then the reference, with CR LF.
text="dist/$name-host-developers.txt"
{
  echo "showstop and webfetch $version, for authors of host applications"
  echo
  echo "Commit $commit, of $(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S UTC')."
  echo
  echo "The programs and their SHA-256 sums (sha256sum, or on Windows"
  echo "certutil -hashfile FILE SHA256):"
  echo
  for f in build/win32/ship/* build/host/ship/*; do
    case $f in build/win32/*) folder=$windows ;; *) folder=$linux ;; esac
    printf '    %s  %s/%s (%d bytes)\n' "$(sha256sum "$f" | cut -d' ' -f1)" "$folder" \
      "$(basename "$f")" "$(stat -c %s "$f")"
  done
  echo
  echo "The Windows programs are 32-bit console programs for Windows XP SP3 to Windows 11; their"
  echo "version resource (Properties, Details) gives the version $version. The archives' sums"
  echo "are in SHA256SUMS beside this file: sha256sum -c SHA256SUMS."
  echo
  echo "--------------------------------------------------------------------------------"
  echo
  cat docs/reference.md
} | sed 's/\r$//; s/$/\r/' > "$text"

echo "== the build's record and the SBOM"
buildinfo="dist/$name.buildinfo" spdx="dist/$name.spdx.json"
bash scripts/buildinfo.sh "$version" "$commit" "$epoch" dist "$windows.zip" "$linux.tar.gz" \
  "$name.tar.gz" "$(basename "$text")" > "$buildinfo"
maps=(--link-maps windows=build/win32/link_maps --link-maps linux=build/host/link_maps)
"$release_python" scripts/sbom.py --buildinfo "$buildinfo" "${maps[@]}" --archive "$zip_file" \
  --archive "$tar_file" --source-archive "$source_file" > "$spdx"
"$release_python" tests/shipping/sbom_check.py --document "$spdx" "${maps[@]}" \
  --archive "$zip_file" --archive "$tar_file" --source-archive "$source_file"

(cd dist && sha256sum "$windows.zip" "$linux.tar.gz" "$name.tar.gz" "$(basename "$text")" \
   "$(basename "$buildinfo")" "$(basename "$spdx")" > SHA256SUMS)
if [ -n "$signing_key" ]; then
  source scripts/lib/sign-sums.sh
  sign_sums dist "$signing_key"
fi

echo "== dist/ (commit $commit)"
(cd dist && ls -l && cat SHA256SUMS)
echo "== shipped programs, stripped"
ls -l build/win32/ship build/host/ship | grep -v '^total'
