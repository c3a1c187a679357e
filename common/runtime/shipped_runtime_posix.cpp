// The Linux programs keep the C++ runtime as it is (showstop links it as a shared library) and
// only replace its terminate handler, which would print the exception's type: an exception that
// nothing catches ends the program quietly, as on Windows.
#include <exception>

#include "common/runtime/shipped_runtime.hpp"

namespace {
[[noreturn]] void quiet_terminate() { end_quietly_on_failure(); }

// Installed before main runs.
const std::terminate_handler previous_handler = std::set_terminate(quiet_terminate);
}  // namespace
