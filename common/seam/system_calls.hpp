// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
//
// The system calls under a platform's devices, in a table per device file: each entry the
// call's name, the call in use and the system's own. A device calls the system only through
// its table, so that a test can put a stand-in in an entry's place for a scope (a call that
// fails, one that moves fewer bytes) and a fault plan can fail any call of a whole run, both
// without a seam of their own.
//
//   // files_posix.cpp: the table, and the device calling through it
//   system_call<ssize_t(int, const void*, size_t)> write_call{
//       "write", [](int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); },
//       -1, 2};                                   // -1 on failure; argument 2 counts bytes
//   system_call_entry* const entries[] = {&open_call, &write_call, ...};
//   system_call_table& files_system_calls() { static system_call_table table{entries}; ... }
//   ... write_call(fd, bytes, size) ...
//
//   // a test: write fails with EIO for the scope
//   scoped_system_call<ssize_t(int, const void*, size_t)> swap(
//       files_system_calls(), "write", [](int, const void*, size_t) -> ssize_t {
//         errno = EIO;
//         return -1;
//       });
//
// A new call is an entry in its device file's table, with the value it gives on failure and,
// for a call that moves a count of bytes which may come up short, the position of that count.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

// What a fault plan does to the call about to be made.
enum class system_fault {
  none,     // the call is made as it is
  fail,     // the call is not made: it gives its failure value, the plan set the error
  shorten,  // the call is made for half its count of bytes (one byte at least)
};

// A plan of faults for a run: told of every call made through a table, in order, it says what
// happens to each. None is in force unless a test program puts one there.
class system_call_faults {
 protected:
  ~system_call_faults() = default;

 public:
  // The call `name` is about to be made; `can_shorten`: it moves a count of bytes that can be
  // cut. A plan that answers fail has set the platform's error (errno, SetLastError) first.
  virtual system_fault next_call(const char* name, bool can_shorten) = 0;
};

inline system_call_faults* system_faults_in_force = nullptr;

// The part of an entry that a table lists, whatever the call's type.
class system_call_entry {
 public:
  const char* name() const { return name_; }

 protected:
  constexpr system_call_entry(const char* name, const void* signature)
      : name_(name), signature_(signature) {}
  ~system_call_entry() = default;

 private:
  template <class>
  friend class scoped_system_call;

  const char* name_;
  const void* signature_;  // one address per call type, so a stand-in of another type is refused
};

template <class Signature>
struct system_call_signature {
  static constexpr char tag = 0;
};

template <class Signature>
class system_call;

template <class Result, class... Arguments>
class system_call<Result(Arguments...)> : public system_call_entry {
 public:
  using function = Result (*)(Arguments...);
  static constexpr int no_count = -1;

  constexpr system_call(const char* name, function call, Result failed,
                        int count_argument = no_count)
      : system_call_entry(name, &system_call_signature<Result(Arguments...)>::tag),
        original_(call),
        current_(call),
        failed_(failed),
        count_argument_(count_argument) {}
  system_call(const system_call&) = delete;
  system_call& operator=(const system_call&) = delete;

  Result operator()(Arguments... arguments) const {
    if (system_faults_in_force != nullptr) {
      switch (system_faults_in_force->next_call(name(), count_argument_ != no_count)) {
        case system_fault::fail:
          return failed_;
        case system_fault::shorten:
          return shortened(std::index_sequence_for<Arguments...>{}, arguments...);
        case system_fault::none:
          break;
      }
    }
    return current_(arguments...);
  }

 private:
  template <class>
  friend class scoped_system_call;

  template <std::size_t... Index>
  Result shortened(std::index_sequence<Index...>, Arguments... arguments) const {
    return current_(cut<Index>(arguments)...);
  }

  template <std::size_t Index, class Value>
  Value cut(Value value) const {
    if constexpr (std::is_integral_v<Value>) {
      if (static_cast<int>(Index) == count_argument_ && value > 1) {
        return static_cast<Value>(value / 2);
      }
    }
    return value;
  }

  const function original_;
  function current_;
  const Result failed_;
  const int count_argument_;
};

// The entries of one device file, found by name.
class system_call_table {
 public:
  template <std::size_t Count>
  explicit system_call_table(system_call_entry* const (&entries)[Count])
      : entries_(entries), count_(Count) {}

  system_call_entry* find(const char* name) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (std::strcmp(entries_[i]->name(), name) == 0) return entries_[i];
    }
    return nullptr;
  }
  std::size_t size() const { return count_; }
  system_call_entry& operator[](std::size_t i) const { return *entries_[i]; }

 private:
  system_call_entry* const* entries_;
  std::size_t count_;
};

// Puts a stand-in in the place of the named call for the life of the scope, then the call that
// was in use before. A name the table lacks, or a stand-in of another type, ends the program:
// the test is wrong.
template <class Signature>
class scoped_system_call {
 public:
  using function = typename system_call<Signature>::function;

  scoped_system_call(const system_call_table& table, const char* name, function stand_in)
      : call_(entry(table, name)), before_(call_.current_) {
    call_.current_ = stand_in;
  }
  ~scoped_system_call() { call_.current_ = before_; }
  scoped_system_call(const scoped_system_call&) = delete;
  scoped_system_call& operator=(const scoped_system_call&) = delete;

  // The system's own call, for a stand-in that fails only some of the time.
  function original() const { return call_.original_; }

 private:
  static system_call<Signature>& entry(const system_call_table& table, const char* name) {
    system_call_entry* found = table.find(name);
    if (found == nullptr || found->signature_ != &system_call_signature<Signature>::tag) {
      std::abort();
    }
    return static_cast<system_call<Signature>&>(*found);
  }

  system_call<Signature>& call_;
  function before_;
};
