# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced: where this project's Wine prefixes are, written here alone.

# wine_prefix_base: $WINEPREFIX, or ~/.wine-showstop without it. The test command makes its two
# prefixes beside it: BASE-win32 and BASE-win64.
wine_prefix_base() {
  printf '%s\n' "${WINEPREFIX:-${HOME:-/root}/.wine-showstop}"
}
