// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Cutting an HTTP answer into header and body as its bytes arrive, however the receives cut
// them. The header ends at the first CR LF CR LF of the answer; nothing of it is ever stored.
// An answer whose first 12 bytes are "HTTP/1.0 404" or "HTTP/1.1 404" stores nothing at all.
// An answer that ends before any header end is stored whole. At most `bound` bytes of the
// answer are taken; every byte taken is data, zero bytes included.
#pragma once

#include <cstdint>

#include "common/text/text.hpp"

enum class answer_stage { header, body, not_found };

struct answer_state {
  answer_stage stage = answer_stage::header;
  int64_t room = 0;  // bytes of the answer that may still be taken
  text held;         // the answer's bytes while its header end has not been seen
};

answer_state start_answer(int64_t bound);

// Takes the bytes of one receive (those beyond the bound are dropped) and gives the body bytes
// that can be stored now.
text answer_take(answer_state& answer, const text& bytes);

// A receive that failed: it uses up one receive's worth of the bound, so that a connection that
// keeps failing still ends the download.
void answer_failed_receive(answer_state& answer, int32_t receive_size);

// True when nothing more is to be received: a 404 answer, or the bound reached.
bool answer_complete(const answer_state& answer);

// The count to ask the next receive for: at most receive_size, never past the bound.
int32_t answer_next_size(const answer_state& answer, int32_t receive_size);

// At the end of the answer (peer closed, bound reached or time-out): the bytes still held, that
// is the whole answer when it held no header end; nothing after a 404.
text answer_finish(answer_state& answer);
