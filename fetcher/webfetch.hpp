// The web fetcher's main flow: job file in, address line out, one fetch, exit code 0.
#pragma once

#include "common/text/text.hpp"

// The job file in the current directory: URL and output name as read, the address as left.
extern const char* const webfetch_job_file_name;
// The most receives of the fetch beyond the first one.
const int webfetch_chunk_limit = 500;

// What webfetch reads from its job file: lines 1 and 2, empty when it did not open.
struct webfetch_job {
  bool opened = false;
  int open_error = 0;  // the error number of the open when it failed
  text url;
  text output_name;
};
// Opens the job file for input under `number`, reads the URL and the output name, closes it.
webfetch_job read_webfetch_job(int number);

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
bool should_fetch(const text& address_text, const text& url);

// The whole run; prints nothing and returns 0.
int webfetch_main();
