// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
#include "fetcher/webfetch.hpp"

#include "common/files/errors.hpp"
#include "common/files/files.hpp"
#include "fetcher/download.hpp"
#include "fetcher/sockets.hpp"

const char* const webfetch_job_file_name = "webfetch.dat";
const text loopback_address_text = "127.0.0.1";
const text loopback_url_word = "localhost";

webfetch_job read_webfetch_job(int number) {
  procedure_errors errors;
  webfetch_job job;
  // A missing or unreadable job file leaves both texts empty; the run goes on.
  open_file(webfetch_job_file_name, file_mode::input, number);
  job.open_error = errors.value();
  job.opened = job.open_error == 0;
  job.url = read_line(number);
  job.output_name = read_line(number);
  close_file(number);
  return job;
}

fetch_decision decide_fetch(const text& address_text, const text& url) {
  if (address_text != loopback_address_text) return {true, fetch_reason::network_address};
  if (text_contains(url, loopback_url_word)) return {true, fetch_reason::loopback_named};
  return {false, fetch_reason::loopback_not_named};
}

bool should_fetch(const text& address_text, const text& url) {
  return decide_fetch(address_text, url).fetch;
}

webfetch_plan plan_webfetch() {
  webfetch_plan plan;
  plan.job = read_webfetch_job(free_file_number());
  plan.url = url_parts_of(plan.job.url);
  plan.request = request_text(plan.url.path);
  plan.address = local_address_text();
  plan.decision = decide_fetch(plan.address, plan.job.url);
  return plan;
}

void carry_out_webfetch(const webfetch_plan& plan) {
  procedure_errors errors;
  // The address goes into the job file before any traffic, so it is there even when the fetch
  // fails or hangs.
  const int number = free_file_number();
  open_file(webfetch_job_file_name, file_mode::output, number);
  write_line(number, plan.address);
  close_file(number);

  if (plan.decision.fetch) {
    fetch_request(plan.url.host, plan.request, plan.job.output_name, webfetch_chunk_limit);
  }
}

webfetch_plan run_webfetch() {
  const webfetch_plan plan = plan_webfetch();
  carry_out_webfetch(plan);
  return plan;
}

int webfetch_main() {
  run_webfetch();
  return 0;
}
