/* SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
   SPDX-License-Identifier: MIT

   A sys/pidfd.h of the form Debian 12's libc6-dev 2.36-9+deb12u14 ships: the pidfd functions
   declared without extern "C" (no __BEGIN_DECLS), so that a C++ unit calling them asks the
   linker for C++ names that no library defines. */
#ifndef _PIDFD_H

#include <fcntl.h>
#include <bits/types/siginfo_t.h>

#define PIDFD_NONBLOCK O_NONBLOCK

extern int pidfd_open (__pid_t __pid, unsigned int __flags) __THROW;
extern int pidfd_send_signal (int __pidfd, int __sig, siginfo_t *__info,
                              unsigned int __flags) __THROW;

#endif
