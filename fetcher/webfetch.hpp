// The web fetcher's main flow: job file in, address line out, one fetch, exit code 0.
#pragma once

#include "common/text.hpp"

// The job file in the current directory: URL and output name as read, the address as left.
extern const char* const webfetch_job_file_name;
// The most receives of the fetch beyond the first one.
const int webfetch_chunk_limit = 500;

// A machine whose address is the loopback address fetches only URLs that name "localhost"
// somewhere (letter case counting); every other address fetches whatever the URL holds.
bool should_fetch(const text& address_text, const text& url);

// The whole run; prints nothing and returns 0.
int webfetch_main();
