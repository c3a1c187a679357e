# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# Sourced by the release scripts: the release's name, the start of every file name in dist/.

release_source=showstop-webfetch

# release_name VERSION
release_name() {
  echo "$release_source-$1"
}
