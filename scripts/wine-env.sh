# Sourced by scripts that run the Windows build: a quiet Wine prefix of our own, no Mono or
# Gecko installers, and a persistent wineserver so that each run starts fast.
export WINEPREFIX="${WINEPREFIX:-${HOME:-/root}/.wine-showstop}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -d "$WINEPREFIX" ]; then
  wineboot -i >/dev/null 2>&1 || true
fi
wineserver -p >/dev/null 2>&1 || true
# Start Wine's background services now, outside any test runner: started from inside ctest
# they would keep its output pipe open and ctest would never finish.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
