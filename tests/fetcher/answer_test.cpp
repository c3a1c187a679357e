// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "fetcher/answer.hpp"

namespace {

// What the output file must hold for a whole answer, worked out from the answer at once.
text expected_body(const text& whole_answer, int64_t bound) {
  const text answer = whole_answer.substr(0, static_cast<size_t>(bound));
  if (answer.rfind("HTTP/1.0 404", 0) == 0 || answer.rfind("HTTP/1.1 404", 0) == 0) return "";
  const size_t end = answer.find("\r\n\r\n");
  return end == text::npos ? answer : answer.substr(end + 4);
}

// Feeds the answer in the given pieces the way the receive loop does and gives what it stores.
text stored_from_pieces(const std::vector<text>& pieces, int64_t bound) {
  answer_state answer = start_answer(bound);
  text stored;
  for (const text& piece : pieces) {
    if (answer_complete(answer)) break;
    stored += answer_take(answer, piece);
  }
  stored += answer_finish(answer);
  return stored;
}

// Every way of cutting the answer into up to three pieces, and into single bytes.
void expect_same_for_every_cut(const text& answer, int64_t bound, const text& expected) {
  const size_t n = answer.size();
  for (size_t i = 0; i <= n; ++i) {
    for (size_t j = i; j <= n; ++j) {
      const std::vector<text> pieces = {answer.substr(0, i), answer.substr(i, j - i),
                                        answer.substr(j)};
      ASSERT_EQ(stored_from_pieces(pieces, bound), expected)
          << "cut at " << i << " and " << j << " of " << testing::PrintToString(answer);
    }
  }
  std::vector<text> bytes;
  for (char c : answer) bytes.push_back(text(1, c));
  ASSERT_EQ(stored_from_pieces(bytes, bound), expected) << "single bytes";
}

const int64_t no_bound = 1 << 20;

TEST(Answer, HeaderEndFoundWhereverTheReceivesCutIt) {
  const text answer = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nfirst line\r\nsecond\r\n";
  expect_same_for_every_cut(answer, no_bound, "first line\r\nsecond\r\n");
}

TEST(Answer, OnlyTheFirstHeaderEndCounts) {
  expect_same_for_every_cut("HTTP/1.1 200 OK\r\n\r\n\r\n\r\nx\r\n\r\n", no_bound,
                            "\r\n\r\nx\r\n\r\n");
  // Almost-ends (CR LF CR, LF CR LF) inside the header do not end it.
  expect_same_for_every_cut("HTTP/1.0 200\r\nA: \r\n\rB\n\r\n\r\nbody", no_bound, "body");
}

TEST(Answer, ZeroBytesAreData) {
  const text body("\0a\0\0b\r\n\r\n\0", 10);
  expect_same_for_every_cut("HTTP/1.0 200 OK\r\n\r\n" + body, no_bound, body);
  // A zero byte in the header does not hide the header end.
  expect_same_for_every_cut(text("HTTP/1.0 200\0OK\r\n\r\nz", 20), no_bound, "z");
}

TEST(Answer, NotFoundOfEitherVersionStoresNothing) {
  expect_same_for_every_cut("HTTP/1.0 404 File not found\r\nServer: x\r\n\r\nmissing", no_bound,
                            "");
  expect_same_for_every_cut("HTTP/1.1 404 Not Found\r\n\r\n<html>missing</html>", no_bound, "");
  // Only the status itself stops the download: a 404 answer stops after 12 bytes.
  answer_state answer = start_answer(no_bound);
  EXPECT_EQ(answer_take(answer, "HTTP/1.1 404"), "");
  EXPECT_TRUE(answer_complete(answer));
  EXPECT_EQ(answer_finish(answer), "");
}

TEST(Answer, NotFoundTextAnywhereElseIsStored) {
  const text body = "HTTP/1.0 404 is what the other server said\r\n";
  expect_same_for_every_cut("HTTP/1.0 200 OK\r\n\r\n" + body, no_bound, body);
  expect_same_for_every_cut("HTTP/1.0 200 OK\r\nX-Note: HTTP/1.1 404\r\n\r\nok", no_bound, "ok");
  // Other statuses, other versions, and letter case that differs are stored like a success.
  expect_same_for_every_cut("HTTP/1.0 500 Oops\r\n\r\nerror page", no_bound, "error page");
  expect_same_for_every_cut("HTTP/2.0 404 x\r\n\r\nbody", no_bound, "body");
  expect_same_for_every_cut("http/1.0 404 x\r\n\r\nbody", no_bound, "body");
  expect_same_for_every_cut(" HTTP/1.0 404\r\n\r\nbody", no_bound, "body");
}

TEST(Answer, AnswerWithoutHeaderEndIsStoredWhole) {
  expect_same_for_every_cut("no header at all\r\n\r", no_bound, "no header at all\r\n\r");
  expect_same_for_every_cut("HTTP/1.0 40", no_bound, "HTTP/1.0 40");
  expect_same_for_every_cut("\r\n\r\n", no_bound, "");
  expect_same_for_every_cut("\r\n\r\nHTTP/1.0 404", no_bound, "HTTP/1.0 404");
  EXPECT_EQ(stored_from_pieces({}, no_bound), "");
}

TEST(Answer, BoundCountsBytesHoweverTheyArrive) {
  const text header = "HTTP/1.0 200 OK\r\n\r\n";  // 19 bytes
  const text body = "0123456789abcdefghij";
  const text answer = header + body;
  const int64_t whole = static_cast<int64_t>(answer.size());
  for (int64_t bound : {whole, whole - 1, whole - 10, whole + 1, int64_t{19}, int64_t{18},
                        int64_t{12}, int64_t{5}, int64_t{0}}) {
    SCOPED_TRACE(bound);
    expect_same_for_every_cut(answer, bound, expected_body(answer, bound));
  }
  // Checked against the oracle above; here the figures themselves.
  EXPECT_EQ(stored_from_pieces({answer}, whole), body);
  EXPECT_EQ(stored_from_pieces({answer}, whole - 1), body.substr(0, body.size() - 1));
  EXPECT_EQ(stored_from_pieces({answer}, 18), "HTTP/1.0 200 OK\r\n\r");
}

TEST(Answer, ReceiveSizesNeverPassTheBound) {
  answer_state answer = start_answer(10000);
  EXPECT_EQ(answer_next_size(answer, 4096), 4096);
  answer_take(answer, text(4096, 'a'));
  answer_take(answer, text(4096, 'b'));
  EXPECT_EQ(answer_next_size(answer, 4096), 10000 - 8192);
  answer_take(answer, text(1808, 'c'));
  EXPECT_TRUE(answer_complete(answer));
  EXPECT_EQ(answer_next_size(answer, 4096), 0);
}

TEST(Answer, FailedReceivesUseUpTheBound) {
  answer_state answer = start_answer(3 * 4096);
  answer_failed_receive(answer, 4096);
  answer_failed_receive(answer, 4096);
  EXPECT_FALSE(answer_complete(answer));
  answer_failed_receive(answer, 4096);
  EXPECT_TRUE(answer_complete(answer));
}

TEST(Answer, LargeBodyPassesThroughWithoutBeingHeld) {
  answer_state answer = start_answer(no_bound);
  EXPECT_EQ(answer_take(answer, "HTTP/1.0 200 OK\r\n\r\nab"), "ab");
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(answer_take(answer, text(4096, 'x')), text(4096, 'x'));
    ASSERT_TRUE(answer.held.empty());
  }
}

}  // namespace
