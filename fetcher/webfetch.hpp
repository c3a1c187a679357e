// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// The web fetcher's main flow: job file in, address line out, one fetch, exit code 0. Each step
// adds what it decided to the plan and what it did, and what the devices answered, to the
// outcome, so that a dry run can tell both without deciding anything again.
#pragma once

#include "common/text/text.hpp"
#include "fetcher/download.hpp"

// The job file in the current directory: URL and output name as read, the address as left.
extern const char* const webfetch_job_file_name;
// The most receives of the fetch beyond the first one.
const int webfetch_chunk_limit = 500;

// What webfetch reads from its job file: lines 1 and 2, empty when it did not open.
struct webfetch_job {
  bool opened = false;
  int open_error = 0;  // the error number of the open when it failed
  int open_reason = 0;  // the system's reason behind it, 0 for none
  text url;
  text output_name;
  int line_with_lf = 0;  // the first of the two lines that holds an LF; 0 for none
};
// Opens the job file for input, reads the URL and the output name, closes it.
webfetch_job read_webfetch_job();

// The loopback address, and the word a URL must hold to be fetched on a machine that has no
// other address.
extern const text loopback_address_text;
extern const text loopback_url_word;

enum class fetch_reason {
  network_address,     // the address is not the loopback address: every URL is fetched
  loopback_named,      // the loopback address, and the URL holds "localhost"
  loopback_not_named,  // the loopback address, and the URL does not: no fetch
};
struct fetch_decision {
  bool fetch = false;
  fetch_reason reason = fetch_reason::network_address;
};
// A machine whose address is the loopback address fetches only URLs that name "localhost"
// somewhere (letter case counting); every other address fetches whatever the URL holds.
fetch_decision decide_fetch(const text& address_text, const text& url);

// What a run decides as its steps come: the job as read, the machine's address and whether to
// fetch, with the rule that held.
struct webfetch_plan {
  webfetch_job job;
  text address;
  fetch_decision decision;
};

// What a run did: the address written into the job file (or the error), and the fetch.
struct webfetch_outcome {
  bool address_written = false;
  int address_error = 0;  // the first error number of the job file's rewrite
  fetch_outcome fetch;    // when plan.decision.fetch
};

struct webfetch_run {
  webfetch_plan plan;
  webfetch_outcome outcome;
};
// The whole run: the socket layer started, the steps, the socket layer stopped.
webfetch_run run_webfetch();
// run_webfetch; prints nothing and returns 0.
int webfetch_main();
