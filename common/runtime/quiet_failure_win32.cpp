// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The Windows programs link the C++ runtime statically, and the linker takes whole objects of
// it. Its default handlers print messages and bring in code that the programs never need: the
// terminate handler writes the exception's demangled type name (the demangler alone is about
// 46 KB), and the throw helpers of the standard containers build exception objects with strings
// of their own (about 90 KB with what they pull in). The definitions here take their place at
// link time, so that the library's objects that hold them are never linked; each ends the
// program quietly. A library object that still got linked would define a symbol twice, and the
// link would fail. README.md here lists the library's internal names these rest on.
#include <bits/functexcept.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>

#include "common/runtime/quiet_failure.hpp"

// The default terminate handler (libstdc++'s vterminate.cc), which std::terminate calls unless
// another is set.
namespace __gnu_cxx {
void __verbose_terminate_handler() { end_quietly_on_failure(); }
}  // namespace __gnu_cxx

// libstdc++'s throw helpers (functexcept.cc), all of that file's functions.
namespace std {
void __throw_bad_exception() { end_quietly_on_failure(); }
void __throw_bad_alloc() { end_quietly_on_failure(); }
void __throw_bad_array_new_length() { end_quietly_on_failure(); }
void __throw_bad_cast() { end_quietly_on_failure(); }
void __throw_bad_typeid() { end_quietly_on_failure(); }
void __throw_logic_error(const char*) { end_quietly_on_failure(); }
void __throw_domain_error(const char*) { end_quietly_on_failure(); }
void __throw_invalid_argument(const char*) { end_quietly_on_failure(); }
void __throw_length_error(const char*) { end_quietly_on_failure(); }
void __throw_out_of_range(const char*) { end_quietly_on_failure(); }
void __throw_out_of_range_fmt(const char*, ...) { end_quietly_on_failure(); }
void __throw_runtime_error(const char*) { end_quietly_on_failure(); }
void __throw_range_error(const char*) { end_quietly_on_failure(); }
void __throw_overflow_error(const char*) { end_quietly_on_failure(); }
void __throw_underflow_error(const char*) { end_quietly_on_failure(); }
}  // namespace std

// The replaceable allocation functions: memory from the C runtime, and exhausted memory ends
// the program instead of throwing std::bad_alloc.
void* operator new(std::size_t size) {
  void* memory = std::malloc(size != 0 ? size : 1);
  if (memory == nullptr) end_quietly_on_failure();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
