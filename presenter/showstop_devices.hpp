// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The devices of showstop, in the order they start: the one list of them, for its main and for
// the builds that run its flow as a program (the fault tests').
#pragma once

#include "common/program/program.hpp"

program_devices showstop_devices();
