# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by the release scripts: the release's name, the start of every file name in dist/.

# release_name VERSION
release_name() {
  echo "showstop-webfetch-$1"
}
