# Sourced by scripts that run the Windows build: a quiet Wine prefix of our own, no Mono or
# Gecko installers, and a persistent wineserver so that each run starts fast.
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-showstop}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -d "$WINEPREFIX" ]; then
  wineboot -i >/dev/null 2>&1 || true
fi
wineserver -p >/dev/null 2>&1 || true
