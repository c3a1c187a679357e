// A program built the way the checker must refuse: it imports a function that Windows XP does
// not export (GetTickCount64, hidden by the XP headers, so declared here) and a DLL outside the
// allowed few (ADVAPI32).
#include <windows.h>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

int main() {
  char name[64];
  DWORD size = sizeof name;
  return GetTickCount64() == 0 && GetUserNameA(name, &size) ? 1 : 0;
}
