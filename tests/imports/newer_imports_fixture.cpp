// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// A program built the way the checker must refuse: it imports a function that Windows XP does
// not export (GetTickCount64, hidden by the XP headers, so declared here), a DLL outside the
// allowed few (ADVAPI32), a secure (_s) and a locale (_l) function of msvcrt, which came with
// Vista's msvcrt, and a function by its ordinal alone (WSOCK32's WSAGetLastError as ordinal 111,
// through the import library made from wsock32_by_ordinal.def). It is only read, never run.
#include <windows.h>
#include <winsock.h>

#include <stdlib.h>
#include <string.h>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

int main() {
  char name[64];
  DWORD size = sizeof name;
  const bool all = GetTickCount64() == 0 && GetUserNameA(name, &size) &&
                   strcpy_s(name, sizeof name, "x") == 0 && _strtod_l("1", nullptr, nullptr) == 1 &&
                   WSAGetLastError() == 0;
  return all ? 1 : 0;
}
