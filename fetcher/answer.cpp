// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/answer.hpp"

namespace {

const text header_end = "\r\n\r\n";
const text not_found_status_1_0 = "HTTP/1.0 404";
const text not_found_status_1_1 = "HTTP/1.1 404";
const size_t status_size = 12;

bool starts_with(const text& s, const text& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

answer_state start_answer(int64_t bound) {
  answer_state answer;
  answer.room = bound > 0 ? bound : 0;
  return answer;
}

// The state moves from header to body or not_found and never back; until then the bytes collect in
// held, and an empty result only means that nothing can be stored yet.
text answer_take(answer_state& answer, const text& bytes) {
  if (answer.stage == answer_stage::not_found || answer.room <= 0 || bytes.empty()) return text();
  const size_t taken = static_cast<int64_t>(bytes.size()) > answer.room
                           ? static_cast<size_t>(answer.room)
                           : bytes.size();
  // Header bytes use up room as well, so the bound covers the whole answer and not just its body.
  answer.room -= static_cast<int64_t>(taken);
  if (answer.stage == answer_stage::body) return bytes.substr(0, taken);

  // Still in the header: only the last three bytes held before can start the header end.
  const size_t search_from = answer.held.size() < 3 ? 0 : answer.held.size() - 3;
  answer.held.append(bytes, 0, taken);
  // Tested on the collected bytes, so a status cut across receives still matches; it comes before
  // the header end search so that a 404 gives out no body bytes.
  if (answer.held.size() >= status_size &&
      (starts_with(answer.held, not_found_status_1_0) ||
       starts_with(answer.held, not_found_status_1_1))) {
    answer.stage = answer_stage::not_found;
    answer.held.clear();
    return text();
  }
  // With 20 bytes held that end in CR LF CR, the search starts at index 17 and an LF arriving next
  // completes the match there.
  const size_t end = answer.held.find(header_end, search_from);
  if (end == text::npos) return text();
  // A header end within the first 12 bytes rules the status out: the status holds no CR.
  text body = answer.held.substr(end + header_end.size());
  answer.held.clear();
  answer.held.shrink_to_fit();
  answer.stage = answer_stage::body;
  return body;
}

void answer_failed_receive(answer_state& answer, int32_t receive_size) {
  answer.room -= receive_size > 0 ? receive_size : 0;
  // With 5000 left and a receive size of 4096, one failure leaves 904 and a second leaves 0, which
  // completes the answer.
  if (answer.room < 0) answer.room = 0;
}

bool answer_complete(const answer_state& answer) {
  return answer.stage == answer_stage::not_found || answer.room <= 0;
}

int32_t answer_next_size(const answer_state& answer, int32_t receive_size) {
  if (answer.room <= 0) return 0;
  return answer.room < receive_size ? static_cast<int32_t>(answer.room) : receive_size;
}

text answer_finish(answer_state& answer) {
  text rest;
  // The swap empties held, so a second call gives nothing.
  if (answer.stage == answer_stage::header) rest.swap(answer.held);
  return rest;
}
