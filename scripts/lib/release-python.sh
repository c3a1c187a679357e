# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# The one Python that runs the release's scripts (notices, SBOM, buildinfo, their checks):
# Debian's, with the Debian packages they import (python3-debian, python3-license-expression).
# A python3 earlier on the PATH (a pyenv shim, a virtual environment) is not it. The buildinfo
# names it.
release_python=/usr/bin/python3
