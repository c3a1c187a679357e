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

webfetch_job read_webfetch_job() {
  procedure_errors errors;  // the reads' failures stay inside too
  // A missing or unreadable job file leaves both texts empty; the run goes on.
  const input_file file = open_for_input(webfetch_job_file_name);
  webfetch_job job;
  job.opened = file.opened;
  job.open_error = file.error;
  job.open_reason = file.system_reason;
  job.url = read_line(file.number);
  job.output_name = read_line(file.number);
  if (job.url.find('\n') != text::npos) {
    job.line_with_lf = 1;
  } else if (job.output_name.find('\n') != text::npos) {
    job.line_with_lf = 2;
  }
  close_file(file.number);
  return job;
}

fetch_decision decide_fetch(const text& address_text, const text& url) {
  if (address_text != loopback_address_text) return {true, fetch_reason::network_address};
  if (text_contains(url, loopback_url_word)) return {true, fetch_reason::loopback_named};
  return {false, fetch_reason::loopback_not_named};
}

namespace {

// The address goes into the job file before any traffic, so it is there even when the fetch
// fails or hangs.
void write_address(const text& address, webfetch_outcome& outcome) {
  procedure_errors errors;
  const int number = free_file_number();
  open_file(webfetch_job_file_name, file_mode::output, number);
  write_line(number, address);
  close_file(number);
  outcome.address_error = errors.value();
  outcome.address_written = outcome.address_error == 0;
}

}  // namespace

webfetch_run run_webfetch() {
  webfetch_run run;
  webfetch_plan& plan = run.plan;
  plan.job = read_webfetch_job();
  plan.address = local_address_text();
  write_address(plan.address, run.outcome);
  plan.decision = decide_fetch(plan.address, plan.job.url);
  if (plan.decision.fetch) {
    fetch_url(plan.job.url, plan.job.output_name, webfetch_chunk_limit, run.outcome.fetch);
  }
  return run;
}

int webfetch_main() {
  run_webfetch();
  return 0;
}
