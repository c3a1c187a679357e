# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by scripts that run the Windows build: a quiet Wine prefix of our own, no Mono or
# Gecko installers, and a persistent wineserver so that each run starts fast.
#
# WINEARCH picks the kind of Windows of a prefix made here: win32, or win64 (32-bit programs
# under WoW64). Without it Wine makes a 64-bit prefix when wine64 is installed.
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
WINEPREFIX=$(wine_prefix_base)
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# A prefix is complete once its registry is on disk: wineboot returns before it is written, and
# a test that copies or overlays the prefix at once would see half of it. The wineserver writes
# the registry when it ends; wait for that.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-env.sh: the Wine prefix $WINEPREFIX was not made" >&2
  return 1 2>/dev/null || exit 1
fi
wine_prefix_arch=$(sed -n 's/^#arch=//p' "$WINEPREFIX/system.reg")
if [ -n "${WINEARCH:-}" ] && [ "$wine_prefix_arch" != "$WINEARCH" ]; then
  echo "wine-env.sh: $WINEPREFIX is a $wine_prefix_arch prefix, not $WINEARCH" >&2
  return 1 2>/dev/null || exit 1
fi
wineserver -p >/dev/null 2>&1 || true
# Start Wine's background services now, outside any test runner: started from inside ctest
# they would keep its output pipe open and ctest would never finish.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
