// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "presenter/desktop.hpp"

seam<desktop_device> desktop_seam{platform_desktop_device};
