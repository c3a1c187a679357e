// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A program linked as the shipped ones are, but without --tsaware: the header check must refuse it.
int main() { return 0; }
