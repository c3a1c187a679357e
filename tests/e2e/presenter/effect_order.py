#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""The order of a real presenter run's effects, read from a trace of its calls.

    effect_order.py strace|relay TRACE TEXT STEP...

TRACE is `strace -o` of the Linux program (its own process only), or the Wine relay log
(WINEDEBUG=+relay) of the Windows program. TEXT is a line of the job file's text. Each STEP is
the name of an effect below; the first call of each must come in the order given, each after the
one before, and the job file must be opened for reading exactly once. Prints what is wrong and
exits 1, or prints the steps found and exits 0."""
import re
import sys

# The first call that shows each effect, per trace kind. {text} is the typed line.
EFFECTS = {
    "strace": {
        "sound": r"^clone3?\(",  # the sound player's child is the first process made
        "start": r"^pidfd_open\(",  # the started player, held by a pidfd
        "read": r'^openat\(.*"match\.tmp", O_RDONLY',
        "text": r'^write\(1, ".*{text}',
        "rewrite": r'^openat\(.*"match\.tmp", O_WRONLY',
        "key wait": r"^(clock_)?nanosleep\(",  # the key wait looks once a millisecond
        "close": r"^pidfd_send_signal\(.*SIGTERM",
        "sound stop": r"^kill\(\d+, SIGTERM",
    },
    "relay": {
        "sound": r"Call WINMM\.sndPlaySoundA\((?!00000000)[0-9a-f]+,00000001\)",  # a name
        "start": r"Call KERNEL32\.WinExec\(",
        "window wait": r"Call USER32\.EnumWindows\(",
        "read": r'Call KERNEL32\.CreateFileA\([0-9a-f]+ "match\.tmp",80000000,',
        "text": r"Call KERNEL32\.WriteConsoleOutputA\(",
        "rewrite": r'Call KERNEL32\.CreateFileA\([0-9a-f]+ "match\.tmp",40000000,',
        "key wait": r"Call KERNEL32\.Sleep\(00000001\)",
        "close": r"Call USER32\.SendMessageTimeoutA\([0-9a-f]+,00000010,",
        "sound stop": r"Call WINMM\.sndPlaySoundA\(00000000,00000001\)",
    },
}


def main():
    kind, trace, typed, steps = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    # Wine names a library in the case its import table gives (USER32, user32).
    flags = re.IGNORECASE if kind == "relay" else 0
    patterns = {name: re.compile(p.replace("{text}", re.escape(typed)), flags)
                for name, p in EFFECTS[kind].items()}
    first = {}
    reads = 0
    with open(trace, "r", encoding="latin-1") as lines:
        for number, line in enumerate(lines, 1):
            for name in steps:
                if name not in first and patterns[name].search(line):
                    first[name] = number
            if patterns["read"].search(line):
                reads += 1
    problems = [f"no {name} in the trace" for name in steps if name not in first]
    found = [name for name in steps if name in first]
    for before, after in zip(found, found[1:]):
        if first[before] >= first[after]:
            problems.append(f"{after} (line {first[after]}) comes before {before} "
                            f"(line {first[before]})")
    if reads != 1:
        problems.append(f"the job file is opened for reading {reads} times")
    if problems:
        print("; ".join(problems))
        return 1
    print(", ".join(f"{name} {first[name]}" for name in steps))
    return 0


if __name__ == "__main__":
    sys.exit(main())
