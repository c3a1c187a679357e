// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "common/seam/system_calls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int copied_count = 0;

// A call that moves `count` bytes and says how many it moved.
int copy_bytes(const char*, char*, int count) {
  copied_count = count;
  return count;
}
int answer(int value) { return value + 1; }

system_call<int(const char*, char*, int)> copy_call{"copy", copy_bytes, -1, 2};
system_call<int(int)> answer_call{"answer", answer, -1};
system_call_entry* const entries[] = {&copy_call, &answer_call};
const system_call_table table{entries};

// Fails the nth call, or cuts it, and keeps the names of all calls it was told of.
class nth_call final : public system_call_faults {
 public:
  nth_call(int n, system_fault fault) : n_(n), fault_(fault), before_(system_faults_in_force) {
    system_faults_in_force = this;
  }
  ~nth_call() { system_faults_in_force = before_; }
  system_fault next_call(const char* name, bool can_shorten) override {
    names.push_back(text_of(name, can_shorten));
    return static_cast<int>(names.size()) == n_ ? fault_ : system_fault::none;
  }
  std::vector<std::string> names;

 private:
  static std::string text_of(const char* name, bool can_shorten) {
    return std::string(name) + (can_shorten ? " (bytes)" : "");
  }
  int n_;
  system_fault fault_;
  system_call_faults* before_;
};

TEST(system_calls, AnEntryIsFoundByNameAndCallsTheSystemsOwnCall) {
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.find("answer"), &answer_call);
  EXPECT_EQ(table.find("missing"), nullptr);
  EXPECT_EQ(answer_call(4), 5);
}

TEST(system_calls, AStandInTakesTheEntrysPlaceForItsScopeOnly) {
  {
    scoped_system_call<int(int)> swap(table, "answer", [](int) { return -7; });
    EXPECT_EQ(answer_call(4), -7);
    EXPECT_EQ(swap.original()(4), 5);
    {
      scoped_system_call<int(int)> inner(table, "answer", [](int value) { return value * 10; });
      EXPECT_EQ(answer_call(4), 40);
    }
    EXPECT_EQ(answer_call(4), -7);
  }
  EXPECT_EQ(answer_call(4), 5);
}

TEST(system_calls, AFaultPlanFailsTheCallItNamesAndIsToldOfEveryCall) {
  char buffer[8];
  nth_call plan(2, system_fault::fail);
  EXPECT_EQ(answer_call(1), 2);
  copied_count = 0;
  EXPECT_EQ(copy_call("abcdefgh", buffer, 8), -1);  // the failure value; not called
  EXPECT_EQ(copied_count, 0);
  EXPECT_EQ(copy_call("abcdefgh", buffer, 8), 8);
  EXPECT_EQ(plan.names, (std::vector<std::string>{"answer", "copy (bytes)", "copy (bytes)"}));
}

TEST(system_calls, AShortenedCallMovesHalfItsBytesAndAtLeastOne) {
  char buffer[8];
  const struct {
    int asked;
    int moved;
  } cases[] = {{8, 4}, {3, 1}, {1, 1}, {0, 0}};
  for (const auto& one : cases) {
    nth_call plan(1, system_fault::shorten);
    EXPECT_EQ(copy_call("abcdefgh", buffer, one.asked), one.moved) << one.asked;
  }
  nth_call plan(1, system_fault::shorten);
  EXPECT_EQ(answer_call(4), 5);  // a call without a count of bytes is made as it is
}

}  // namespace
