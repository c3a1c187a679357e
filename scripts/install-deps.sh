#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Installs everything the builds, tests, benchmarks and scripts need on Debian 12, as root. Safe
# to repeat.
#
#   bash scripts/install-deps.sh              # every scope of the table
#   bash scripts/install-deps.sh build        # only those scopes (the demo: the build alone)
#   bash scripts/install-deps.sh --table      # prints the table
#
# The table below is the one list of what they run: this script installs its packages, the
# configuration of each build tree fails when a program of its scopes is missing
# (cmake/required_programs.cmake), and scripts check theirs with scripts/lib/require-programs.sh.
# A program that a test or script starts belongs in this table.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

# program (- for a package with no program to look for)   package   scope   what for
# Scopes: build (every build), windows (the Windows tree), tests (every tree's tests),
# host-tests (the Linux tree's tests), windows-tests (the Windows tree's tests), fuzz, bench,
# stress (scripts/stress.sh), release (scripts/release.sh), picture (scripts/screenshot.sh).
programs_table=$(cat <<'TABLE'
cmake                         cmake                      build          the build
ninja                         ninja-build                build          the build
g++                           g++                        build          the Linux programs
-                             googletest                 tests          unit tests, built from /usr/src/googletest
i686-w64-mingw32-g++-win32    g++-mingw-w64-i686-win32   windows        the Windows programs, without a thread library
i686-w64-mingw32-gcc-win32    gcc-mingw-w64-i686-win32   windows        the Windows programs
i686-w64-mingw32-objdump      binutils-mingw-w64-i686    windows        the import check of the Windows programs
i686-w64-mingw32-dlltool      binutils-mingw-w64-i686    windows        the import check's fixture imported by ordinal
i686-w64-mingw32-windres      binutils-mingw-w64-i686    windows        the version resources of the Windows programs
i686-w64-mingw32-strip        binutils-mingw-w64-i686    windows        the shipped Windows programs, stripped
wine                          wine                       windows-tests  the Windows tests on 32-bit Windows
-                             wine32:i386                windows-tests  32-bit Wine
/usr/lib/wine/wine64          wine64                     windows-tests  the Windows tests on 64-bit Windows (WoW64)
wineserver                    wine                       windows-tests  the prefixes of the Windows tests
wineboot                      wine                       windows-tests  making a prefix
wineconsole                   wine                       windows-tests  the real console window test
Xvfb                          xvfb                       windows-tests  an X display for windows under Wine
python3                       python3                    tests          end-to-end tests and checks
bash                          bash                       host-tests     the tests of the scripts' tooling (tests/tooling)
tmux                          tmux                       tests          a real terminal for end-to-end tests
screen                        screen                     host-tests     GNU screen, a terminal without REP or colour clears
strace                        strace                     host-tests     the order of the Linux presenter's calls
ip                            iproute2                   tests          loopback and addresses in a test network namespace
unshare                       util-linux                 tests          network, host name and mount namespaces of a test
setpriv                       util-linux                 host-tests     programs run as an unprivileged user
mount                         mount                      tests          hosts files and scratch disks in a test mount namespace
umount                        mount                      tests          scratch disks in a test mount namespace
hostname                      hostname                   tests          a test namespace of its own host name
nginx                         nginx-light                tests          a real HTTP/1.1 server
/usr/bin/time                 time                       host-tests     peak memory of the programs under faults
aplay                         alsa-utils                 host-tests     the wave player of the Linux build
clang++                       clang                      fuzz           the fuzz targets and the sanitizers
-                             libclang-rt-14-dev         fuzz           the fuzzer and sanitizer runtimes
curl                          curl                       bench          the fetcher benchmark peer
valgrind                      valgrind                   bench          instruction counts
objdump                       binutils                   bench          the delay loop as compiled
stress-ng                     stress-ng                  stress         CPU load beside the stress run
git                           git                        build          the commit time stamped into the shipped programs
bash                          bash                       build          the configuration, which reads this table
zip                           zip                        release        the Windows programs' archive
zip                           zip                        windows-tests  the release check of the Windows archive
tar                           tar                        release        the Linux programs' archive
tar                           tar                        host-tests     the release check of the Linux archive
gzip                          gzip                       release        the Linux programs' archive compressed
gzip                          gzip                       host-tests     the release check of the Linux archive
sha256sum                     coreutils                  release        the sums of the release
python3                       python3                    release        the archives checked as made
/usr/bin/python3              python3                    release        Debian's Python: the SBOM's check with the SPDX licence library
-                             python3-license-expression release        SPDX licence expressions checked in the SBOM (sbom_check.py)
/usr/bin/python3              python3                    tests          Debian's Python: the release check of the SBOM (release_sbom)
-                             python3-license-expression tests          SPDX licence expressions checked in the SBOM (release_sbom)
dpkg-query                    dpkg                       release        the toolchain's package versions (buildinfo, notices, SBOM)
dpkg                          dpkg                       release        the packages of the Linux programs' libraries (notices, SBOM)
objdump                       binutils                   release        the libraries the Linux programs need (notices, SBOM)
objdump                       binutils                   host-tests     the release check of the Linux archive's notices
dpkg                          dpkg                       host-tests     the release check of the Linux archive's notices
dpkg-query                    dpkg                       tests          the toolchain's package versions in the notices and the buildinfo
git                           git                        release        scripts/rebuild.sh's fresh clone
join                          coreutils                  release        scripts/rebuild.sh: the buildinfo's versions beside the machine's
cmp                           diffutils                  release        scripts/rebuild.sh: the files made again, byte for byte
ar                            binutils                   windows-tests  the link-map check: the linked members taken out of their archives
join                          coreutils                  host-tests     scripts/rebuild.sh in its test (release_rebuilt)
cmp                           diffutils                  host-tests     scripts/rebuild.sh in its test (release_rebuilt)
sha256sum                     coreutils                  host-tests     scripts/rebuild.sh in its test (release_rebuilt)
dpkg-genbuildinfo             dpkg-dev                   release        the buildinfo, Debian's own (scripts/buildinfo.sh)
dpkg-genbuildinfo             dpkg-dev                   tests          the buildinfo of the SBOM's release check (release_sbom)
dpkg-shlibdeps                dpkg-dev                   release        the packages the Linux programs need at run time (notices, SBOM)
dpkg-shlibdeps                dpkg-dev                   host-tests     the release checks of the Linux archive's notices and SBOM
ninja                         ninja-build                release        the headers the build read, from ninja's log (the buildinfo)
-                             python3-debian             release        Debian's control files and copyright files read (buildinfo, notices, rebuild)
-                             python3-debian             tests          the same in the release checks
apt-get                       apt                        release        MinGW-w64's source package for upstream's notices (apt-get source)
apt-get                       apt                        windows-tests  the same in the release checks of the Windows archive and SBOM
-                             debian-keyring             release        the signature of MinGW-w64's source package checked (gpgv)
-                             debian-keyring             windows-tests  the same in the Windows tree's release checks
gpgv                          gpgv                       windows-tests  the signature of MinGW-w64's source package checked
diffoscope                    diffoscope-minimal         release        scripts/rebuild.sh: each member that differs, named
diffoscope                    diffoscope-minimal         host-tests     scripts/rebuild.sh in its test (release_rebuilt)
zipinfo                       unzip                      release        diffoscope's reading of the zip
zipinfo                       unzip                      host-tests     diffoscope's reading of the zip in rebuild.sh's test
gpg                           gpg                        release        SHA256SUMS signed (--sign KEY) and its signature verified (rebuild.sh)
gpg                           gpg                        host-tests     the throwaway signing key of rebuild.sh's test
gpgconf                       gpgconf                    host-tests     the gpg agent of rebuild.sh's test ended with it
gpgv                          gpgv                       release        scripts/rebuild.sh --keyring: the signature verified with the given keyring
gpgv                          gpgv                       host-tests     the signature verified in rebuild.sh's test
reuse                         reuse                      tests          reuse lint: every file's licence and copyright (scripts/test.sh)
xterm                         xterm                      picture        the terminal of the README's Linux picture
wine                          wine                       picture        the Windows presenter of the README's Windows picture
wineconsole                   wine                       picture        its real console window
wineserver                    wine                       picture        the picture's Wine prefix, ended with its programs
wineboot                      wine                       picture        making the picture's Wine prefix
Xvfb                          xvfb                       picture        an X display for the pictures
xwd                           x11-apps                   picture        the pictures taken of the windows
/usr/bin/convert              imagemagick                picture        the pictures made PNG files, their colours checked
-                             fonts-dejavu-core          picture        the Linux picture's monospaced font
-                             fonts-wine                 picture        Wine's own fonts: the title bar buttons of the console window's picture
TABLE
)

# Printing the table is how the configuration and the scripts read it (see the header).
if [ "${1:-}" = --table ]; then
  printf '%s\n' "$programs_table" | sed '/^$/d'
  exit 0
fi

scopes=("$@")
for wanted in "${scopes[@]}"; do
  if ! awk -v s="$wanted" '$3 == s { found = 1 } END { exit !found }' <<<"$programs_table"; then
    echo "install-deps.sh: no scope $wanted in the table" >&2
    exit 2
  fi
done
packages=()
while read -r program package scope purpose; do
  [ -n "${package:-}" ] || continue
  if [ ${#scopes[@]} -gt 0 ]; then
    case " ${scopes[*]} " in *" $scope "*) ;; *) continue ;; esac
  fi
  case " ${packages[*]} " in *" $package "*) ;; *) packages+=("$package") ;; esac
done <<<"$programs_table"

# A package counts as there when dpkg has it unpacked and configured ("... ok installed",
# whether it is wanted, held or marked for removal); one dpkg merely knows of (removed with its
# configuration left, never installed, half installed) is installed again.
missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *" ok installed" ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
